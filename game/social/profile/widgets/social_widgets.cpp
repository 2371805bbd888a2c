/*
 * Drives the small widgets the social screens are built from: notification dots, tool tips,
 * pop-out button menus, text entry, text-driven sizing and tab groups. Each ReadLayout adds its
 * component, reads plain fields and binds other objects through `ctx.Part` callbacks;
 * RegisterSocialWidgets ties these types to the names used in layouts. Dots share a static list
 * and flags in the preference store, so changing one flag refreshes the dots that show it. Tab
 * groups listen to their buttons and switch views through SetCurrentView. Callbacks that may
 * outlive a widget hold an `engine::Ref` and test it before use.
 */
#include "game/social/profile/widgets/social_widgets.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/routine.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/widgets/selectable_grid.h"
#include "game/social/profile/widgets/ui_list_view.h"

namespace Plexa {

namespace {
// True just in the frame in which the left button or any finger goes down, so callers have to poll
// it each frame.
bool PressBegan() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}
bool PressEnded() {
    if (engine::Input::GetMouseButtonUp(0)) return true;
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        auto phase = engine::Input::GetTouch(i).phase;
        // A cancelled touch counts as an end too; otherwise PlxSubView would keep its press marks
        // after the system takes a touch away.
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) return true;
    }
    return false;
}
// Continues behind each replacement, which matters when `to` contains `from`: the tool tip turns
// "<sprite " into "<sprite color=#00000000 ", and searching from the start again would never
// finish. `from` must not be empty, as an empty string is found at every position.
void Replace(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}
}  // namespace

// ---- NotificationDot ----

std::vector<engine::Ref<NotificationDot>>& NotificationDot::AllDots() {
    // Dots enter this list in InitIfNeed. The loops over it test each entry, because a listed dot
    // may have been destroyed since.
    static std::vector<engine::Ref<NotificationDot>> dots;
    static engine::StaticReset reset{[] { dots.clear(); }};
    return dots;
}

// These texts become part of the preference keys, so changing one makes the states already stored
// under it unreachable.
std::string NotificationDot::KeyName(NotificationType key) {
    switch (key) {
        case NotificationType::SocialLeaderboard:
            return "SocialLeaderboard";
        case NotificationType::SocialTeam:
            return "SocialTeam";
        case NotificationType::SocialSetupProfile:
            return "SocialSetupProfile";
        case NotificationType::Custom:
            return "Custom";
        case NotificationType::Nope:
            return "Nope";
    }
    // Reached only by a number cast to the type that matches no member.
    return "";
}

void NotificationDot::InitIfNeed() {
    if (inited) return;
    // Set before the work below, so further calls return early and the dot is listed once.
    inited = true;
    // A dot without a bound target switches its own object.
    if (!_TargetObject) _TargetObject = gameObject();
    AllDots().emplace_back(this);
    RefreshNotificationStatus();
}

void NotificationDot::SetAdditiveTriggerFunc(std::function<bool()> f) {
    _additiveTriggerFunc = std::move(f);
    RefreshNotificationStatus();
}

// The extra condition can only veto: when it returns false the dot is hidden whatever is stored,
// and when it returns true the stored flag still decides.
bool NotificationDot::NeedToShowDot() const {
    if (_additiveTriggerFunc && !_additiveTriggerFunc()) return false;
    // Nope has no stored flag, so such a dot shows whenever the extra condition allows it.
    if (NotificationKey == NotificationType::Nope) return true;
    std::string key;
    if (NotificationKey == NotificationType::Custom) {
        if (CustomNotificationKey.empty()) return true;
        key = CustomNotificationKey;
    } else {
        key = KeyName(NotificationKey);
    }
    // Zero means show and is also the default, so a key that was never written shows its dot.
    // After a status of false is saved the entry holds 1 and the dot is hidden.
    return engine::Prefs::GetInt(NotificationRootKey + key, 0) == 0;
}

void NotificationDot::RefreshNotificationStatus() {
    // Without a target this does nothing; InitIfNeed refreshes again once it has set one.
    if (_TargetObject) _TargetObject->SetActive(NeedToShowDot());
}

void NotificationDot::SetNotificationStatus(bool enable) {
    if (NotificationKey == NotificationType::Custom) {
        // A custom dot without a key has nowhere to store its state, so the call is ignored.
        if (!CustomNotificationKey.empty()) SetCustomNotificationStatus(CustomNotificationKey, enable);
    } else {
        SetNotificationStatus(NotificationKey, enable);
    }
}

void NotificationDot::SetNotificationStatus(NotificationType key, bool enable) {
    // Custom needs a key text of its own, and Nope would make RefreshNotificationDots below
    // refresh every listed dot.
    if (key == NotificationType::Custom || key == NotificationType::Nope) return;
    SaveNotificationStatus(KeyName(key), enable);
    RefreshNotificationDots(key);
}

void NotificationDot::SetCustomNotificationStatus(const std::string& key, bool enable) {
    if (key.empty()) return;
    // Saved before the loop, because each dot reads the stored flag again when it refreshes.
    SaveNotificationStatus(key, enable);
    for (const auto& d : AllDots())
        if (d && d->NotificationKey == NotificationType::Custom && d->CustomNotificationKey == key)
            d->RefreshNotificationStatus();
}

void NotificationDot::SaveNotificationStatus(const std::string& key, bool enable) {
    // The flag is stored inverted, 0 for shown and 1 for hidden, to match the default of 0 in
    // NeedToShowDot.
    engine::Prefs::SetInt(NotificationRootKey + key, enable ? 0 : 1);
}

// Nope serves as a wildcard here: it refreshes every live dot in the list, whatever its key.
void NotificationDot::RefreshNotificationDots(NotificationType key) {
    for (const auto& d : AllDots())
        if (d && (key == NotificationType::Nope || d->NotificationKey == key)) d->RefreshNotificationStatus();
}

void NotificationDot::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* d = go->AddComponent<NotificationDot>();
    int key = static_cast<int>(d->NotificationKey);
    // A number outside 0 to 4 is ignored and the component keeps its default key.
    if (ctx.Read(f, "notificationKey", key) && key >= 0 && key <= 4)
        d->NotificationKey = static_cast<NotificationType>(key);
    ctx.Read(f, "customNotificationKey", d->CustomNotificationKey);
    ctx.Part<engine::GameObject>(f, "target", d, [d](engine::GameObject* t) {
        d->_TargetObject = t;
        // Refreshed at once, so the newly bound object takes the stored state instead of the one
        // it was laid out with.
        d->RefreshNotificationStatus();
    });
}

// ---- PlxText ----

void PlxText::UpdateValue(const std::string& value) {
    // Looked up on first use and kept; if there is no text component, the next call looks again.
    if (!_text) _text = gameObject()->GetComponent<engine::Text>();
    if (_text) _text->SetText(value.empty() ? _defaultValue : value);
}

// Returns the text of the child called `name`, first making that child as a copy of `text` laid
// exactly over it. Null when there is no text, or when a child of that name carries no text
// component.
engine::Text* TextLayerOver(engine::Text* text, const std::string& name) {
    if (!text) return nullptr;
    // Reusing the child keeps repeated calls from stacking copies.
    if (engine::Transform* found = text->transform()->Find(name))
        return found->gameObject()->GetComponent<engine::Text>();
    engine::GameObject* copy = engine::Instantiate(text->gameObject(), text->transform());
    copy->name = name;
    if (auto* r = copy->GetComponent<engine::RectTransform>()) {
        // Anchors at the parent's corners with no size difference make the copy fill the original
        // and follow it when it is resized.
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({1, 1});
        r->SetSizeDelta({0, 0});
        r->SetAnchoredPosition({0, 0});
    }
    // The copy of a switched-off text may start switched off as well.
    copy->SetActive(true);
    return copy->GetComponent<engine::Text>();
}

// ---- PlxToolTip ----

void PlxToolTip::SetData(const ToolTipData& data) {
    if (!textMessage) return;
    // A copy over the message carries the visible sprites; the message itself only lays the panel out.
    if (!textSubMessage) textSubMessage = engine::Ref<engine::Text>(TextLayerOver(textMessage.get(), "SubMessage"));
    // Sizes below 1 count as not given and fall back to the default.
    fontSize_ = data.FontSize < 1 ? defaultSize : data.FontSize;
    for (engine::Text* t : {textMessage.get(), textSubMessage.get()}) {
        if (!t) continue;
        // Both layers follow the message's own setting, so they get their size in the same way.
        // With auto sizing the given size is an upper limit, otherwise it is the size itself.
        if (textMessage->enableAutoSizing)
            t->fontSizeMax = static_cast<float>(fontSize_);
        else
            t->SetFontSize(static_cast<float>(fontSize_));
    }
    StartRoutine(ShowRoutine(data.Position, data.Message));
}

// Shows the tip in two passes: it sets the texts, waits a frame for their layout, limits the
// width, waits again, then grows the arrow and moves the panel inside the screen. The parameters
// are taken by value so that the coroutine keeps its own copies after the caller's data is gone.
engine::Routine PlxToolTip::ShowRoutine(engine::Vector3 position, std::string message) {
    // A local copy, so the correction made for one position does not carry over to the next tip.
    engine::Vector2 offset = panelMessageOffset;
    // Clears the width a previous long message may have forced; otherwise the new text would be
    // measured against it.
    if (layoutElementPanelMessage) layoutElementPanelMessage->preferredWidthValue = -1;
    if (rectTransformArrow) {
        rectTransformArrow->gameObject()->SetActive(true);
        // Scale 0 keeps the arrow invisible until the layout has been measured.
        rectTransformArrow->transform()->SetLocalScale(0.0f);
        rectTransformArrow->transform()->SetPosition(position);
        // Has to follow SetPosition, which would overwrite the offset.
        rectTransformArrow->SetAnchoredPosition(rectTransformArrow->anchoredPosition() + arrowOffset);
    }
    // The message's glyphs become transparent but still take up space, so this layer keeps
    // determining the panel's size.
    textMessage->SetText("<alpha=#00>" + message);
    std::string sub = message;
    // The colour goes in front of the tag's other attributes: "<sprite name=x>" becomes "<sprite
    // color=#00000000 name=x>".
    Replace(sub, "<sprite ", "<sprite color=#00000000 ");
    if (textSubMessage) textSubMessage->SetText(sub);
    co_await engine::Wait::EndOfFrame();
    float W = rectTransformFullScreen ? rectTransformFullScreen->width() : 1080.0f;
    // The width is valid only after the wait above. A message as wide as the screen or wider is
    // fixed to the screen width, and the second wait lets that take effect.
    if (rectTransformMessage && layoutElementPanelMessage && rectTransformMessage->width() >= W)
        layoutElementPanelMessage->preferredWidthValue = W;
    co_await engine::Wait::EndOfFrame();
    // The objects may have been destroyed during the two waits, so they are tested again before
    // use.
    if (!textMessage || !rectTransformMessage || !rectTransformArrow) co_return;
    textMessage->gameObject()->SetActive(false);
    textMessage->gameObject()->SetActive(true);
    engine::DOScale(rectTransformArrow->transform(), 1.0f, durationIn).SetEase(engine::Ease::OutBack);
    const float w = rectTransformMessage->width() / 2, a = rectTransformArrow->anchoredPosition().x;
    // Moves the panel left when its right edge would pass the screen's. With W = 1080, w = 300, a
    // = 400 and zero offsets, 700 exceeds 540, so offset.x becomes -160 and the edge lands on 400
    // - 160 + 300 = 540.
    if (w + offset.x + arrowOffset.x + a > W / 2) offset.x = W / 2 - (w + a + offset.x);
    // The same for the left edge: with a = -400 instead, -700 lies below -540 and offset.x becomes
    // 160.
    if (offset.x + arrowOffset.x + a - w < -W / 2) offset.x = -W / 2 - (a + offset.x - w);
    rectTransformMessage->SetAnchoredPosition({offset.x, rectTransformMessage->anchoredPosition().y});
    // A positive preferred width means the panel was fixed to the screen width above. Cancelling
    // the arrow's x then centres it, in place of the offset just applied.
    if (layoutElementPanelMessage && layoutElementPanelMessage->preferredWidthValue > 0)
        rectTransformMessage->SetAnchoredPositionX(-a);
}

void PlxToolTip::Hide() {
    if (!rectTransformArrow) return;
    // Stops the growing animation so that it does not keep changing the scale of a hidden arrow.
    engine::Tweens::Kill(rectTransformArrow->transform());
    rectTransformArrow->gameObject()->SetActive(false);
}

// Any new press closes the tip, wherever it lands. The manager is asked first if there is one; the
// direct Hide also covers a tip used without it.
void PlxToolTip::LateUpdate() {
    if (!PressBegan()) return;
    if (SocialPopUpManager* m = SocialPopUpManager::Instance()) m->HidePopUp(SocialPopUpType::ToolTip);
    Hide();
}

void PlxToolTip::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* t = go->AddComponent<PlxToolTip>();
    ctx.Read(f, "defaultSize", t->defaultSize);
    ctx.Read(f, "panelMessageOffset", t->panelMessageOffset);
    ctx.Read(f, "arrowOffset", t->arrowOffset);
    ctx.Part<engine::RectTransform>(f, "fullScreen", t,
                                    [t](engine::RectTransform* r) { t->rectTransformFullScreen = r; });
    ctx.Part<engine::RectTransform>(f, "message", t, [t](engine::RectTransform* r) {
        t->rectTransformMessage = r;
        // The width limit in ShowRoutine needs this element; it stays null when the message object
        // has none, and the limit is then skipped.
        t->layoutElementPanelMessage = r->gameObject()->GetComponent<engine::LayoutElement>();
    });
    ctx.Part<engine::RectTransform>(f, "arrow", t, [t](engine::RectTransform* r) { t->rectTransformArrow = r; });
    ctx.Part<engine::Text>(f, "textMessage", t, [t](engine::Text* x) { t->textMessage = x; });
}

// ---- PlxSubView ----

void PlxSubViewGraphic::UpdateGraphic(const SubViewButton& button, PlxSubView* menu) {
    // Empty content keeps the text the layout gave the button.
    if (!button.Content.empty() && _viewText) _viewText->SetText(button.Content);
    engine::Ref<PlxSubView> m(menu);
    // The action is copied and the menu held by reference object, because the click comes long
    // after `button` may be gone.
    auto clicked = button.OnClicked;
    OnClicked = [clicked, m] {
        // The button's own action runs before the menu is hidden. It may destroy the menu, which
        // is why `m` is tested afterwards.
        if (clicked) clicked();
        if (m && m->HideAction) m->HideAction();
    };
}

void PlxSubViewGraphic::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* g = go->AddComponent<PlxSubViewGraphic>();
    std::string type;
    // Kept as text: PlxSubView::SetData compares it with the display text of each button's type.
    if (ctx.Read(f, "viewButtonType", type)) g->ViewButtonType.StringValue = type;
    ctx.Part<engine::Text>(f, "text", g, [g](engine::Text* t) { g->_viewText = t; });
    if (auto* b = go->GetComponent<engine::Button>()) {
        g->_viewButton = b;
        engine::Ref<PlxSubViewGraphic> self(g);
        b->onClick.AddListener([self] {
            if (self) self->OnViewButtonClicked();
        });
    }
}

// Searches the children once, switched-off ones included, because SetData switches unused graphics
// off. `found_` also remembers an empty result, and graphics added after the first call are not
// picked up.
const std::vector<engine::Ref<PlxSubViewGraphic>>& PlxSubView::SubViewGraphics() {
    if (!found_) {
        found_ = true;
        for (auto* g : gameObject()->GetComponentsInChildren<PlxSubViewGraphic>(true)) _subViewGraphics.emplace_back(g);
    }
    return _subViewGraphics;
}

void PlxSubView::SetData(const SubViewData* data) {
    if (!data) return;
    // Placed first, since the mirroring below depends on the resulting local position.
    transform()->SetPosition(data->Position);
    engine::Vector3 mirror{1, 1, 1};
    if (allowRotate) {
        engine::Vector3 local = transform()->localPosition();
        // The menu is flipped on each axis where it lies at or beyond its parent's origin: local
        // (200, -50) gives a mirror of (-1, 1).
        mirror.x = local.x >= 0 ? -1.0f : 1.0f;
        mirror.y = local.y >= 0 ? -1.0f : 1.0f;
    }
    for (const auto& g : SubViewGraphics()) {
        if (!g) continue;
        bool shown = false;
        for (const SubViewButton& b : data->Buttons) {
            // Types are matched through their display texts, and two missing texts compare equal.
            // If several buttons match one graphic, the last one sets its action.
            if (EnumString<SubViewButtonType>::GetStringValue(b.SubType) != g->ViewButtonType.StringValue) continue;
            shown = true;
            g->UpdateGraphic(b, this);
            // The graphic gets the same flip as the menu, so the two cancel out (-1 times -1 is 1)
            // and its content stays readable.
            g->transform()->SetLocalScale(mirror);
        }
        g->gameObject()->SetActive(shown);
    }
    // A tween left from an earlier opening would go on writing the scale set next.
    engine::Tweens::Kill(transform());
    // Keeping the mirror's signs in the start scale lets the menu grow without turning over on the
    // way.
    transform()->SetLocalScale(mirror * startScale);
    engine::DOScale(transform(), mirror, subViewDurationIn).SetEase(engine::Ease::OutBack);
}

void PlxSubView::OnPress(bool down) {
    if (down) {
        // One marked graphic is enough to make this true and keep the menu open; a press with no
        // mark asks the owner to hide it. The list is filled by SetData, so before that no press
        // finds a mark.
        areAllMySelf = std::any_of(_subViewGraphics.begin(), _subViewGraphics.end(),
                                   [](const auto& g) { return g && g->IsMySeft; });
        if (!areAllMySelf && HideAction) HideAction();
    } else {
        for (const auto& g : _subViewGraphics)
            if (g) g->IsMySeft = false;
    }
}

void PlxSubView::LateUpdate() {
    // The press is handled before the release, so when both fall in one frame the marks are still
    // there to be judged.
    if (PressBegan()) OnPress(true);
    if (PressEnded()) OnPress(false);
}

void PlxSubView::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* v = go->AddComponent<PlxSubView>();
    ctx.Read(f, "allowRotate", v->allowRotate);
    ctx.Read(f, "startScale", v->startScale);
}

// ---- LayoutHelper ----

const LineData* LayoutHelper::GetLineData(int line) const {
    if (static_cast<int>(ListLineDataLayout.size()) < line)
        return ListLineDataLayout.empty() ? nullptr : &ListLineDataLayout.back();
    for (const LineData& d : ListLineDataLayout)
        if (d.Line == line) return &d;
    return nullptr;
}

void LayoutHelper::UpdateLayout(int line) {
    const LineData* d = GetLineData(line);
    // Without data for the line the grid keeps its current settings.
    if (!d || !LayoutGroup) return;
    LayoutGroup->cellSize = {static_cast<float>(d->CellSize), static_cast<float>(d->CellSize)};
    // Just the horizontal spacing comes from the data; the vertical one is carried over.
    LayoutGroup->spacing = {static_cast<float>(d->Spacing), LayoutGroup->spacing.y};
    LayoutGroup->constraintCount = d->ConstraintCount;
}

// ---- InputEditor and keyboard ----

void InputEditor::Show(std::function<void(const std::string&)> action) {
    gameObject()->SetActive(true);
    _Action = std::move(action);
}

void InputEditor::OnClickOK() {
    // Read before Hide, which empties the field.
    std::string text = _inputField ? _inputField->text() : std::string();
    // Copied because the action runs after Hide and may call Show again, which replaces `_Action`
    // while the old one is still running.
    auto action = _Action;
    Hide();
    // An empty entry closes the editor without calling back.
    if (!text.empty() && action) action(text);
}

void InputEditor::Hide() {
    if (_inputField) _inputField->SetText("");
    gameObject()->SetActive(false);
}

void InputEditor::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* e = go->AddComponent<InputEditor>();
    ctx.Part<engine::InputField>(f, "inputField", e, [e](engine::InputField* i) { e->_inputField = i; });
    engine::Ref<InputEditor> self(e);
    ctx.Part<engine::Button>(f, "buttonOK", e, [self](engine::Button* b) {
        b->onClick.AddListener([self] {
            if (self) self->OnClickOK();
        });
    });
}

void TouchScreenKeyboardController::CreateInputEditor() {
    // The overlay is made on the first call and reused later; an editor bound by the layout means
    // the template is not needed at all.
    if (!_inputEditor) {
        engine::GameObject* go = engine::InstantiatePrefab(overlayTemplate, _parent ? _parent.get() : transform());
        _inputEditor = go ? go->GetComponentInChildren<InputEditor>(true) : nullptr;
        if (!_inputEditor) {
            engine::Log::Error("TouchScreenKeyboardController: the input overlay '" + overlayTemplate +
                               "' has no editor");
            return;
        }
    }
    engine::Ref<TouchScreenKeyboardController> self(this);
    _inputEditor->Show([self](const std::string& text) {
        // `_action` is looked up when the text is confirmed, so an action set after the editor
        // opened is the one that gets called.
        if (self && self->_action) self->_action(text);
    });
}

void TouchScreenKeyboardController::ReadLayout(engine::GameObject* go, const nlohmann::json& f,
                                               game::LayoutContext& ctx) {
    auto* k = go->AddComponent<TouchScreenKeyboardController>();
    ctx.Read(f, "overlayTemplate", k->overlayTemplate);
    ctx.Part<engine::Transform>(f, "parent", k, [k](engine::Transform* t) { k->_parent = t; });
    ctx.Part<InputEditor>(f, "inputEditor", k, [k](InputEditor* e) { k->_inputEditor = e; });
}

void AutoScaleCanvasText::RefreshCanvas() {
    if (!_text) return;
    auto* r = _text->gameObject()->GetComponent<engine::RectTransform>();
    // A text sized by its fitter takes its height for the text it shows now.
    if (r) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    // With a base height of 40 and a text 120 high, each canvas becomes 160 high. A text without a
    // rect adds nothing.
    float h = _defaultHeightCanvas + (r ? r->height() : 0);
    for (const auto& c : _canvases) {
        if (!c) continue;
        c->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
        // Moves the canvas down by its own height, to y = -160 in the same example.
        if (isPivot01) c->SetAnchoredPositionY(-h);
    }
}

void AutoScaleCanvasText::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* a = go->AddComponent<AutoScaleCanvasText>();
    ctx.Read(f, "defaultHeight", a->_defaultHeightCanvas);
    ctx.Read(f, "isPivot01", a->isPivot01);
    ctx.Part<engine::Text>(f, "text", a, [a](engine::Text* t) { a->_text = t; });
    auto canvases = f.find("canvases");
    if (canvases == f.end()) return;
    if (!canvases->is_array()) return ctx.FieldError("canvases", "a list of paths");
    for (const auto& path : *canvases) {
        // A wrong entry is reported and skipped; the ones after it are still bound.
        if (!path.is_string()) {
            ctx.FieldError("canvases", "a list of paths");
            continue;
        }
        // `ctx.Part` reads a named field of an object, so each bare path is wrapped in one.
        nlohmann::json one = {{"canvas", path}};
        ctx.Part<engine::RectTransform>(one, "canvas", a,
                                        [a](engine::RectTransform* r) { a->_canvases.emplace_back(r); });
    }
}

// ---- tabs ----

bool ItemGroupView::IsViewShowing() const { return _view && _view->activeSelf(); }

namespace {
// A tab button's look: a sprite by name and a tint, each when given.
void TabLook(engine::Button* button, const std::string& sprite, const std::optional<engine::Color>& color) {
    // Used by both kinds of tab. A missing button or image, an empty sprite name, an unknown
    // sprite or an unset colour leaves that part of the look unchanged.
    auto* image = button ? button->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    if (!sprite.empty())
        if (engine::SpritePtr picture = game::SpriteManager::GetUICommon(sprite)) image->sprite = picture;
    if (color) image->color = *color;
}
}  // namespace

void ItemGroupView::Look(const std::string& sprite, const std::optional<engine::Color>& color) {
    TabLook(_button.get(), sprite, color);
}

void ItemGroupView::Show() {
    if (_view) _view->SetActive(true);
    Look(_spriteSelected, _colorSelected);
}

void ItemGroupView::Hide() {
    if (_view) _view->SetActive(false);
    Look(_spriteDefault, _colorDefault);
}

void ItemGroupView::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* i = go->AddComponent<ItemGroupView>();
    ctx.Part<engine::GameObject>(f, "view", i, [i](engine::GameObject* v) { i->_view = v; });
    ctx.Read(f, "spriteDefault", i->_spriteDefault);
    ctx.Read(f, "spriteSelected", i->_spriteSelected);
    engine::Color c;
    // `c` is shared by both reads and copied only after a successful one, so a colour the layout
    // omits stays unset and TabLook leaves the tint alone.
    if (ctx.Read(f, "colorDefault", c)) i->_colorDefault = c;
    if (ctx.Read(f, "colorSelected", c)) i->_colorSelected = c;
    i->_button = go->GetComponent<engine::Button>();
}

void GroupViewController::Awake() {
    engine::Ref<GroupViewController> self(this);
    // `wired_` keeps its value between calls, so running this again adds listeners just for tabs
    // appended since. Tabs skipped for lack of an item or button are counted too and not tried
    // again.
    for (; wired_ < _groupViewData.size(); ++wired_) {
        const GroupViewData& d = _groupViewData[wired_];
        if (!d.Item || !d.Item->Button()) continue;
        engine::Ref<ItemGroupView> item = d.Item;
        d.Item->Button()->onClick.AddListener([self, item] {
            if (self && item) self->SetCurrentView(item.get());
        });
    }
}

void GroupViewController::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* g = go->AddComponent<GroupViewController>();
    if (auto tabs = f.find("tabs"); tabs != f.end() && tabs->is_array()) {
        // Sized before any binding, because the callbacks below reach their entry by index. A
        // malformed tab leaves an entry without an item, which the other methods skip.
        g->_groupViewData.resize(tabs->size());
        for (size_t i = 0; i < tabs->size(); ++i) {
            const nlohmann::json& tab = (*tabs)[i];
            if (!tab.is_object()) {
                ctx.FieldError("tabs", "objects with an \"item\"");
                continue;
            }
            ctx.Read(tab, "details", g->_groupViewData[i].Details);
            ctx.Read(tab, "showDetails", g->_groupViewData[i].IsShowDetails);
            ctx.Part<ItemGroupView>(tab, "item", g, [g, i](ItemGroupView* item) { g->_groupViewData[i].Item = item; });
            // A tab's view need not lie below its button: the controller may name it (bound after the item).
            ctx.Part<engine::GameObject>(tab, "view", g, [g, i](engine::GameObject* view) {
                if (ItemGroupView* item = g->_groupViewData[i].Item.get()) item->_view = view;
            });
        }
    }
    ctx.Part<ItemGroupView>(f, "default", g, [g](ItemGroupView* item) { g->_defaultItem = item; });
    ctx.Part<engine::Text>(f, "textDetail", g, [g](engine::Text* t) { g->_textDetail = t; });
}

void GroupViewController::SetCurrentView(ItemGroupView* item) {
    // Hiding comes first and includes the chosen tab, so no two views stay on together. A null
    // item leaves the listed tabs hidden.
    for (const GroupViewData& d : _groupViewData)
        if (d.Item) d.Item->Hide();
    _currentItem = item;
    if (item) {
        item->Show();
        engine::GameTrace::Emit("tab_shown", {{"tab", item->gameObject()->name}});
    }
    if (!_textDetail) return;
    const GroupViewData* entry = nullptr;
    for (const GroupViewData& d : _groupViewData)
        if (d.Item.get() == item) entry = &d;
    if (auto* parent = _textDetail->transform()->parent())
        parent->gameObject()->SetActive(entry && entry->IsShowDetails);
    _textDetail->SetText(entry ? entry->Details : std::string());
}

// Here the view is a TabView with its own Show and Hide, not a plain object switched on and off;
// the button's look changes the same way.
void ItemGroupViewCanvas::Show() {
    if (customViewCanvas) customViewCanvas->Show();
    TabLook(button.get(), spriteSelected, colorSelected);
}

void ItemGroupViewCanvas::Hide() {
    if (customViewCanvas) customViewCanvas->Hide();
    TabLook(button.get(), spriteDefault, colorDefault);
}

void ItemGroupViewCanvas::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* i = go->AddComponent<ItemGroupViewCanvas>();
    ctx.Part<TabView>(f, "view", i, [i](TabView* v) { i->customViewCanvas = v; });
    ctx.Read(f, "spriteDefault", i->spriteDefault);
    ctx.Read(f, "spriteSelected", i->spriteSelected);
    engine::Color c;
    if (ctx.Read(f, "colorDefault", c)) i->colorDefault = c;
    if (ctx.Read(f, "colorSelected", c)) i->colorSelected = c;
    i->button = go->GetComponent<engine::Button>();
}

void GroupViewControllerCanvas::Awake() {
    engine::Ref<GroupViewControllerCanvas> self(this);
    // Resumes at the first tab not yet wired, so a repeated call does not make one click switch
    // twice.
    for (; wired_ < groupViewData.size(); ++wired_) {
        const auto& item = groupViewData[wired_];
        if (!item || !item->button) continue;
        engine::Ref<ItemGroupViewCanvas> it = item;
        item->button->onClick.AddListener([self, it] {
            if (self && it) self->SetCurrentView(it.get());
        });
    }
}

void GroupViewControllerCanvas::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* g = go->AddComponent<GroupViewControllerCanvas>();
    if (auto tabs = f.find("tabs"); tabs != f.end() && tabs->is_array()) {
        g->groupViewData.resize(tabs->size());
        for (size_t i = 0; i < tabs->size(); ++i) {
            const nlohmann::json& tab = (*tabs)[i];
            if (!tab.is_object()) {
                ctx.FieldError("tabs", "objects with an \"item\"");
                continue;
            }
            ctx.Part<ItemGroupViewCanvas>(tab, "item", g,
                                          [g, i](ItemGroupViewCanvas* item) { g->groupViewData[i] = item; });
            // Has to follow the item's binding: the view is stored in the item, and without an
            // item it is dropped.
            ctx.Part<TabView>(tab, "view", g, [g, i](TabView* view) {
                if (g->groupViewData[i]) g->groupViewData[i]->customViewCanvas = view;
            });
        }
    }
    ctx.Part<ItemGroupViewCanvas>(f, "default", g, [g](ItemGroupViewCanvas* item) { g->defaultItem = item; });
}

void GroupViewControllerCanvas::SetDefault() {
    HideAll();
    auto* own = gameObject()->GetComponent<engine::Canvas>();
    // If the controller has a canvas and it is disabled, no tab is opened; having no canvas counts
    // as enabled.
    if (!own || own->enabled()) SetCurrentView(defaultItem.get());
    isFirstShow = false;
}

// Unlike GroupViewController, a null item changes nothing here.
void GroupViewControllerCanvas::SetCurrentView(ItemGroupViewCanvas* item) {
    if (!item) return;
    chosen_ = true;
    // Choosing the tab already on display refreshes it, without hiding it, showing it again or
    // emitting a trace event.
    if (item->IsShow()) {
        item->Refresh();
        return;
    }
    // Only tabs that are showing get hidden, and this happens before the new one is shown.
    for (const auto& other : groupViewData)
        if (other && other.get() != item && other->IsShow()) other->Hide();
    currentItem = item;
    item->Show();
    engine::GameTrace::Emit("tab_shown", {{"tab", item->gameObject()->name}});
}

// The first call opens the default tab, later ones the tab chosen last. HideAll leaves
// `currentItem` set, which is what makes that return possible.
void GroupViewControllerCanvas::Show() {
    if (isFirstShow) {
        SetDefault();
        isFirstShow = false;
    } else if (currentItem) {
        currentItem->Show();
    }
}

void GroupViewControllerCanvas::HideAll() {
    for (const auto& item : groupViewData)
        if (item) item->Hide();
}

// ---- hub ----

engine::Event<bool, const std::string&>& SocialAdvanceListener::LogIn::OnUpdateProviderName() {
    // Made on the first call, so subscribers and senders share one event whichever comes first.
    // The reset callback drops the subscribers but keeps the event object; the two events below
    // work the same way.
    static engine::Event<bool, const std::string&> e;
    static engine::StaticReset reset{[] { e.Clear(); }};
    return e;
}
engine::Event<engine::Component*>& SocialAdvanceListener::PopUp::OnUpdateUINotice() {
    static engine::Event<engine::Component*> e;
    static engine::StaticReset reset{[] { e.Clear(); }};
    return e;
}
engine::Event<>& SocialAdvanceListener::Profile::OnSetupProfile() {
    static engine::Event<> e;
    static engine::StaticReset reset{[] { e.Clear(); }};
    return e;
}

// Must run before layouts that use these names are read. The names are the type texts in layout
// data, so renaming one here breaks the layouts that mention it.
void RegisterSocialWidgets() {
    game::RegisterLayoutComponent<NotificationDot>("NotificationDot");
    game::RegisterLayoutComponent<PlxToolTip>("PlxToolTip");
    game::RegisterLayoutComponent<PlxSubView>("PlxSubView");
    game::RegisterLayoutComponent<PlxSubViewGraphic>("PlxSubViewGraphic");
    game::RegisterLayoutComponent<InputEditor>("InputEditor");
    game::RegisterLayoutComponent<TouchScreenKeyboardController>("TouchScreenKeyboardController");
    game::RegisterLayoutComponent<ItemGroupView>("ItemGroupView");
    game::RegisterLayoutComponent<GroupViewController>("GroupViewController");
    game::RegisterLayoutComponent<ItemGroupViewCanvas>("ItemGroupViewCanvas");
    game::RegisterLayoutComponent<GroupViewControllerCanvas>("GroupViewControllerCanvas");
    game::RegisterLayoutComponent<UIListViewCustom>("UIListViewCustom");
    game::RegisterLayoutComponent<AutoScaleCanvasText>("AutoScaleCanvasText");
    RegisterSelectableGrids();
}

}  // namespace Plexa
