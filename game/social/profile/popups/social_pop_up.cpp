/*
 * Shows, stacks and hides the social dialogs and their loading overlay. `ShowPopUp` finds or
 * builds the dialog and passes it to `Enter`, which raises it, gives it its data and actions, and
 * lets `OnEnter` place the dim background through the shared manager instance. Closing goes the
 * other way: the button handler runs the no action, then `HidePopUp` calls `OnExit` and decides
 * whether the canvas stays on. Sibling order under the common parent is what defines the front
 * dialog, so the steps that reorder children have to keep their sequence.
 */
#include "game/social/profile/popups/social_pop_up.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/tools/game_trace.h"
#include "engine/tools/screen_probe.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/selectable.h"

namespace Plexa {

namespace {
engine::Ref<SocialPopUpManager> s_instance;
engine::StaticReset s_reset{[] { s_instance = nullptr; }};

// Indexed by the enum's number, so the order must follow `SocialPopUpType`: `SelectBadge` is 12
// and reads `kNames[12]`. A new member needs its name at the same position.
constexpr const char* kNames[] = {
    "None",         "DeleteAccount",     "SetUpProfile",     "LoginFailedFB", "LoginFailedApple",
    "NewAccountFB", "NewAccountApple",   "SwitchAccount",    "GuildInfor",    "Notice",
    "SubView",      "SendMailPopup",     "SelectBadge",      "ToolTip",       "UserProfile",
    "EditProfile",  "LoginFailedGoogle", "NewAccountGoogle", "TeamChest",     "TeamChestLayer"};

void Trace(const SocialPopUp* popup, bool shown) {
    engine::GameTrace::Emit("social_popup", {{"popup", ToString(popup->PopUpType())}, {"shown", shown}});
}
}  // namespace

std::string ToString(SocialPopUpType type) {
    int i = static_cast<int>(type);
    // The range test covers values cast from other integers: with 20 names, both -1 and 20 give an
    // empty string.
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "";
}

// ---- SocialPopUp ----

void SocialPopUp::SetUp(const std::any& data, PopUpActionYes yes, PopUpActionNo no) {
    ReceiveData(data);
    actionYes = std::move(yes);
    actionNo = std::move(no);
}

void SocialPopUp::OnEnter() {
    IsShow = true;
    // The background is placed by child index, so the pop-up must already be the last sibling
    // here; `Enter` sees to that.
    if (SocialPopUpManager* m = SocialPopUpManager::Instance()) m->SetBackground(BGAlpha, true);
    if (Panel) {
        // A scale tween from an earlier entry could still be running and would fight the new one.
        // The body then restarts at 0.8 and grows to 1.0 within `DurationIn`.
        engine::Tweens::Kill(Panel->transform());
        Panel->gameObject()->SetActive(true);
        Panel->transform()->SetLocalScale(0.8f);
        engine::DOScale(Panel->transform(), 1.0f, DurationIn);
    }
    Trace(this, true);
}

void SocialPopUp::OnExit() {
    // `HideAllPopUp` also calls this on pop-ups that are already hidden; remembering the old state
    // keeps those out of the trace.
    bool was = IsShow;
    IsShow = false;
    if (Panel) {
        engine::Tweens::Kill(Panel->transform());
        Panel->gameObject()->SetActive(false);
    }
    // Clearing the actions releases what they captured and keeps them from leaking into a later
    // show.
    actionYes = nullptr;
    actionNo = nullptr;
    if (was) Trace(this, false);
}

void SocialPopUp::OnClickClose() {
    // The opener's close callback may show another pop-up: take it before it can be replaced.
    PopUpActionNo no = actionNo;
    // If the callback hides this pop-up itself, `OnExit` clears the member, but the local copy
    // stays valid until the call returns.
    if (no) no();
    if (SocialPopUpManager* m = SocialPopUpManager::Instance()) m->HidePopUp(PopUpType());
}

void SocialPopUp::OnClickYes() {
    // Copied for the same reason as in `OnClickClose`: the action may hide or re-show this pop-up
    // while it runs.
    PopUpActionYes yes = actionYes;
    if (yes) yes(std::any{});
}

void SocialPopUp::ReadBaseFields(SocialPopUp* popup, const nlohmann::json& f, game::LayoutContext& ctx) {
    ctx.Read(f, "durationIn", popup->DurationIn);
    ctx.Read(f, "bgAlpha", popup->BGAlpha);
    ctx.Part<engine::RectTransform>(f, "panel", popup, [popup](engine::RectTransform* r) { popup->Panel = r; });
    engine::Ref<SocialPopUp> self(popup);
    ctx.Part<engine::Button>(f, "buttonClose", popup, [self](engine::Button* b) {
        // The handlers are virtual, so a subclass that overrides `OnClickClose` or `OnClickYes`
        // gets the click without wiring the button again.
        b->onClick.AddListener([self] {
            if (self) self->OnClickClose();
        });
    });
    ctx.Part<engine::Button>(f, "buttonYes", popup, [self](engine::Button* b) {
        b->onClick.AddListener([self] {
            if (self) self->OnClickYes();
        });
    });
}

// ---- SocialLoading ----

void SocialLoading::Show(const std::string& msg, float seconds) {
    timeRemain = seconds;
    // Unlike `Hide`, an empty message clears the text here.
    if (txtInfor) txtInfor->SetText(msg);
    gameObject()->SetActive(true);
    engine::GameTrace::Emit("social_loading", {{"text", msg}, {"seconds", seconds}});
}

void SocialLoading::Hide(const std::string& msg, float timeDelay) {
    if (!msg.empty() && txtInfor) txtInfor->SetText(msg);
    // Nothing disappears yet: this restarts the countdown, and `FixedUpdate` does the hiding. A
    // delay of 1 lasts about 50 steps; a delay of 0 ends on the next step.
    timeRemain = timeDelay;
    gameObject()->SetActive(true);
    // Reads the text back from the label, so the trace shows the kept message when `msg` is empty.
    engine::GameTrace::Emit("social_loading", {{"text", Text()}, {"seconds", timeDelay}});
}

void SocialLoading::HideInstant() {
    timeRemain = 0;
    gameObject()->SetActive(false);
}

bool SocialLoading::IsShowing() const { return gameObject()->activeSelf(); }

void SocialLoading::OnEnable() {
    if (panel) panel->SetActive(true);
}

void SocialLoading::FixedUpdate() {
    // A fixed 0.02 a step: the times callers give are seconds at 50 fixed steps a second.
    timeRemain -= 0.02f;
    if (timeRemain <= 0) HideInstant();
}

void SocialLoading::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* l = go->AddComponent<SocialLoading>();
    ctx.Part<engine::GameObject>(f, "panel", l, [l](engine::GameObject* p) { l->panel = p; });
    ctx.Part<engine::Text>(f, "txtInfor", l, [l](engine::Text* t) { l->txtInfor = t; });
}

// ---- SocialPopUpManager ----

SocialPopUpManager* SocialPopUpManager::Instance() { return s_instance.get(); }

void SocialPopUpManager::Awake() {
    // A later manager leaves the first one in charge and does not replace its screen probe reader.
    if (!s_instance) {
        s_instance = this;
        engine::Ref<SocialPopUpManager> self(this);
        engine::ScreenProbe::SetOverlayPopupReader([self]() -> std::string {
            if (!self) return "";
            SocialPopUp* front = self->FrontPopUp();
            return front ? ToString(front->PopUpType()) : "";
        });
    }
}

void SocialPopUpManager::Start() {
    started_ = true;
    if (canvas) canvas->SetEnabled(false);
    if (background) background->gameObject()->SetActive(false);
    if (loading) loading->HideInstant();
}

void SocialPopUpManager::OnDestroy() {
    // Destroying a second manager must not unhook the one in charge.
    if (s_instance.get() == this) {
        s_instance = nullptr;
        engine::ScreenProbe::SetOverlayPopupReader(nullptr);
    }
}

bool SocialPopUpManager::AddPopup(SocialPopUpType type, const std::string& prefabPath) {
    // The first path registered for a type stays; a repeated call changes nothing.
    if (HasPopup(type)) return false;
    listPopUp_.push_back({type, prefabPath});
    return true;
}

bool SocialPopUpManager::HasPopup(SocialPopUpType type) const {
    return std::any_of(listPopUp_.begin(), listPopUp_.end(), [type](const Template& t) { return t.type == type; });
}

// Also returns a pop-up that is hidden at the moment; callers that care must check `IsShow`.
SocialPopUp* SocialPopUpManager::Created(SocialPopUpType type) const {
    for (const auto& p : listPopUpSpawn_)
        if (p && p->PopUpType() == type) return p.get();
    return nullptr;
}

SocialPopUp* SocialPopUpManager::FrontPopUp() const {
    SocialPopUp* front = nullptr;
    // Starts below the lowest sibling index, so a pop-up at index 0 still counts. With showing
    // pop-ups at 1 and 3, the one at 3 wins.
    int best = -1;
    for (const auto& p : listPopUpSpawn_)
        if (p && p->IsShow && p->transform()->GetSiblingIndex() > best) {
            best = p->transform()->GetSiblingIndex();
            front = p.get();
        }
    return front;
}

void SocialPopUpManager::Enter(SocialPopUp* popup, const std::any& data, PopUpActionYes yes, PopUpActionNo no) {
    // Raising comes first because `OnEnter` places the background relative to the last child.
    // `SetUp` precedes `OnEnter` so that an override can already use the data and actions.
    popup->transform()->SetAsLastSibling();
    popup->gameObject()->SetActive(true);
    popup->SetUp(data, std::move(yes), std::move(no));
    popup->OnEnter();
    ShowCanvas();
}

void SocialPopUpManager::ShowPopUp(SocialPopUpType type, const std::any& data, PopUpActionYes actionYes,
                                   PopUpActionNo actionNo) {
    if (type == SocialPopUpType::None) return;
    // A pop-up created earlier skips `Init` and goes straight to entry, so state from its last
    // show remains unless `ReceiveData` or `OnEnter` resets it.
    if (SocialPopUp* popup = Created(type)) {
        Enter(popup, data, std::move(actionYes), std::move(actionNo));
        return;
    }
    for (const Template& t : listPopUp_) {
        if (t.type != type) continue;
        engine::GameObject* go =
            engine::InstantiatePrefab(t.prefab, PopUpParent ? PopUpParent->transform() : transform());
        SocialPopUp* popup = go ? go->GetComponent<SocialPopUp>() : nullptr;
        // `Created` searches by the pop-up's own type. One that reports another type would not be
        // found on the next show and would be built again, so it is rejected and destroyed.
        if (!popup || popup->PopUpType() != type) {
            engine::Log::Error("PopUp '" + ToString(type) + "' Not Found! (template " + t.prefab + " builds none)");
            if (go) engine::Destroy(go);
            HideLoadingInstant();
            return;
        }
        // The pop-up must be in the list before `Enter`, because `SetSiblingBG` computes its index
        // from the list's size.
        listPopUpSpawn_.emplace_back(popup);
        go->SetActive(true);
        popup->Init();
        Enter(popup, data, std::move(actionYes), std::move(actionNo));
        return;
    }
    // Reached when no template matches the type. The overlay is removed because no pop-up will
    // arrive to replace it.
    HideLoadingInstant();
    engine::Log::Error("PopUp '" + ToString(type) + "' Not Found!");
}

void SocialPopUpManager::HidePopUp(SocialPopUpType type) {
    bool anyShowing = false;
    for (const auto& p : listPopUpSpawn_) {
        if (!p) continue;
        if (p->PopUpType() == type) {
            p->OnExit();
            // Moving the hidden pop-up to the bottom leaves the remaining ones on top in their old
            // order.
            p->transform()->SetAsFirstSibling();
        }
        // Evaluated after `OnExit`, so the pop-up just hidden no longer counts.
        anyShowing = anyShowing || p->IsShow;
    }
    if (anyShowing)
        SetSiblingBG();
    else
        HideCanvas();
}

void SocialPopUpManager::HideAllPopUp() {
    // The base `OnExit` drops the actions without running them, so openers get no close callback
    // from here.
    for (const auto& p : listPopUpSpawn_)
        if (p) p->OnExit();
    if (canvas) canvas->SetEnabled(false);
}

bool SocialPopUpManager::IsAnyPopUpShowing() const {
    return std::any_of(listPopUpSpawn_.begin(), listPopUpSpawn_.end(), [](const auto& p) { return p && p->IsShow; });
}

bool SocialPopUpManager::IsPopUpShowing(SocialPopUpType type) const {
    SocialPopUp* p = Created(type);
    return p && p->IsShow;
}

void SocialPopUpManager::SetBackground(float alpha, bool active) {
    SetAlphaBG(alpha);
    SetSiblingBG();
    if (background) background->gameObject()->SetActive(active);
}

void SocialPopUpManager::SetAlphaBG(float alpha) {
    if (background) background->SetAlpha(alpha);
}

// Hidden pop-ups stay children and are counted too. With three created there are four children, 0
// to 3: the background goes to 2 and the front pop-up keeps 3.
void SocialPopUpManager::SetSiblingBG() {
    // The background is the parent's one other child: this index puts it right below the last child.
    if (background) background->transform()->SetSiblingIndex(static_cast<int>(listPopUpSpawn_.size()) - 1);
}

void SocialPopUpManager::SetRaycastBG(bool on) {
    if (background) background->raycastTarget = on;
}

void SocialPopUpManager::ShowCanvas() {
    if (canvas) canvas->SetEnabled(true);
    // Each entry ends here, so a pop-up that opens also ends the loading overlay that covered the
    // wait.
    HideLoadingInstant();
}

void SocialPopUpManager::HideCanvas() {
    if (canvas) canvas->SetEnabled(false);
    if (background) background->gameObject()->SetActive(false);
}

void SocialPopUpManager::ShowLoading(const std::string& msg, float timeRemain) {
    // A layout that turns `usingLoading` off makes the manager's loading calls do nothing.
    if (usingLoading && loading) loading->Show(msg, timeRemain);
}

void SocialPopUpManager::HideLoading(const std::string& msg, float timeDelay) {
    if (usingLoading && loading) loading->Hide(msg, timeDelay);
}

void SocialPopUpManager::HideLoadingInstant() {
    if (usingLoading && loading) loading->HideInstant();
}

void SocialPopUpManager::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* m = go->AddComponent<SocialPopUpManager>();
    ctx.Read(f, "usingLoading", m->usingLoading);
    ctx.Part<engine::Canvas>(f, "canvas", m, [m](engine::Canvas* c) { m->canvas = c; });
    ctx.Part<engine::Graphic>(f, "background", m, [m](engine::Graphic* g) { m->background = g; });
    ctx.Part<engine::RectTransform>(f, "popUpParent", m, [m](engine::RectTransform* r) { m->PopUpParent = r; });
    ctx.Part<SocialLoading>(f, "loading", m, [m](SocialLoading* l) { m->loading = l; });
}

void RegisterSocialPopUpKit() {
    game::RegisterLayoutComponent<SocialLoading>("SocialLoading");
    game::RegisterLayoutComponent<SocialPopUpManager>("SocialPopUpManager");
    game::LayoutBuilder::RegisterTemplate("Social/SocialPopUpManager", "Layouts/Social/SocialPopUpManager");
}

}  // namespace Plexa
