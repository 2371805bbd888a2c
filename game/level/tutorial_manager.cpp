/*
 * Teaches boosters and the first level by reacting to events: the pre-level and fail popups
 * opening, the goal cards having come in, a prop being eaten and the level view closing. A booster
 * tutorial lifts the real button out of its row onto a panel above a dark cover, points a looping
 * hand at it, and puts it back once it is pressed (pre-level) or successfully used (in-level).
 * In-level teaching also freezes physics through `SetInGameTut`, which has to be released again on
 * every way out. The pictures are optional: without them the same flags and subscriptions still
 * carry the tutorial.
 */
#include "game/level/tutorial_manager.h"

#include "engine/audio/haptics.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/game_event_log.h"
#include "game/data/game_data.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/props/prop_type.h"
#include "game/gameplay/props/prop_type_extensions.h"
#include "game/level/booster_button_manager.h"
#include "game/level/booster_info.h"
#include "game/level/booster_manager.h"
#include "game/level/boosters/in_game_booster_button.h"
#include "game/level/boosters/pre_booster_button.h"
#include "game/level/game_ref_manager.h"
#include "game/level/screens/state_fail.h"
#include "game/level/screens/state_prebooster.h"
#include "game/level/state_game.h"
#include "game/level/tutorial_box_collider.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/view_manager.h"

namespace game {
namespace {
// The order is also the priority: if Growth and Magnet unlock on the same display level, Growth is
// taught first.
constexpr BoosterType kInLevelOrder[] = {BoosterType::Growth, BoosterType::Magnet, BoosterType::Compass,
                                         BoosterType::Freeze, BoosterType::Shield};
// An exact match: a booster with `unlockLvl` 7 qualifies on display level 7 and no longer on 8.
// Missing info never qualifies.
bool UnlocksNow(const BoosterInfo* info) { return info && info->unlockLvl == GameData::GetCurrentDisplayLevel(); }

// Null for a null component and also for one whose transform is not a `RectTransform`; callers
// treat both as "no pictures".
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

void Show(const engine::Ref<engine::RectTransform>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

// Asks the whole hierarchy, so a part that is active under a hidden parent counts as hidden.
bool Shown(const engine::Ref<engine::RectTransform>& part) { return part && part->gameObject()->activeInHierarchy(); }

void Front(const engine::Ref<engine::RectTransform>& part) {
    if (part) part->SetAsLastSibling();
}

// The description as written in the booster's asset, with its "\n" pairs made line breaks.
std::string Description(const BoosterInfo* info) {
    std::string text = info ? info->unlockDescription : std::string();
    // Two characters become one, so the search can resume right behind the break: a pair found at
    // 4 leaves the line break at 4 and the next search starts at 5.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// The other buttons of a row keep their places while one is lifted out of it (the row's layout pauses).
void HoldRow(engine::Transform* row, bool hold) {
    if (!row) return;
    if (auto* layout = row->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) layout->SetEnabled(!hold);
}

template <typename T>
T* PartOf(engine::Component* screen, const std::string& path) {
    return screen ? LayoutContext::FindIn<T>(screen->gameObject(), path) : nullptr;
}
}  // namespace

void TutorialManager::Awake() {
    _preTut = false;
    _inGameTut = false;
}

void TutorialManager::SetInGameTut(bool value) {
    // The flag is stored before the early return, while physics, player control and the trace
    // change only when the hold really flips. Callers may therefore pass false at any time, as
    // `ResetTutComponents` and `OnDisable` do.
    _inGameTut = value;
    if (worldHeld_ == value) return;
    worldHeld_ = value;
    engine::Physics::autoSimulation = !value;
    // The hole waits with the world; whoever ends the wait gives the control back (the level's start, the panel).
    if (value) LevelController::DisablePlayerController();
    nlohmann::json trace{{"held", value}};
    if (PlayerBehavior* hole = PlayerBehavior::Player()) {
        const engine::Vector3 at = hole->transform()->position();
        trace["hole"] = {at.x, at.z};
    }
    engine::GameTrace::Emit("level_held", trace);
}

void TutorialManager::OnEnable() {
    preEnter_ = StatePrebooster::OnStatePreEnter().Subscribe([this] { CheckPreTutorial(); });
    failEnter_ = StateFail::OnStateEnter().Subscribe([this] { CheckPreTutorialFail(); });
    // Sampled once per enable and read later by the handlers below; the first-level methods they
    // call ask for the current level again themselves.
    firstLevelAttached_ = GameData::GetCurrentLevel() == 0;
    cardsDone_ = GameRefManager::OnCardStartAnimComplete().Subscribe([this] {
        if (firstLevelAttached_) {
            // The walls and the guide box are set up before the text, and `CheckTutorial` follows
            // on every level, first or not.
            StartTutorialNewVersion();
            OnEnterCheckTutorialLvl1();
        }
        CheckTutorial();
    });
    eatProp_ = GameRefManager::OnEatProp().Subscribe([this] {
        // Raised for each eaten prop, but `_isDoneText2` lets only the first one change the text.
        if (firstLevelAttached_) SetupTutorialSecondLevelTxt();
    });
    viewExit_ = StateGame::OnStateExit().Subscribe([this] {
        // OnExitCheckTutorialLvl1: the first level's text shrinks away after the view has gone; a level left
        // before its first goal leaves no walls behind.
        RemoveWalls();
        if (!firstLevelAttached_ || !descriptionBelowBox) return;
        // The delayed tween may fire after the scene has gone, so it holds a checked reference to
        // the text and does not touch the manager.
        engine::Ref<engine::Text> text = descriptionBelowBox;
        engine::Tweens::DelayedCall(
            0.2f,
            [text] {
                if (!text) return;
                engine::DOScale(text->transform(), 0, 0.35f).SetEase(engine::Ease::Linear).OnComplete([text] {
                    if (text) text->gameObject()->SetActive(false);
                });
            },
            true);
    });
}

void TutorialManager::OnDisable() {
    // The simulation switch is global: a manager disabled while holding the level would otherwise
    // leave physics off for whatever comes next.
    SetInGameTut(false);
    StatePrebooster::OnStatePreEnter().Unsubscribe(preEnter_);
    StateFail::OnStateEnter().Unsubscribe(failEnter_);
    GameRefManager::OnCardStartAnimComplete().Unsubscribe(cardsDone_);
    GameRefManager::OnEatProp().Unsubscribe(eatProp_);
    StateGame::OnStateExit().Unsubscribe(viewExit_);
    // The pre-level popup's buttons outlive the level's scene: none may call into a manager that is gone.
    for (auto& [button, token] : pressTokens_)
        if (button) button->OnPress.Unsubscribe(token);
    pressTokens_.clear();
}

// ---- the pictures ----

// Where one tutorial's pictures sit in its screen, below `base`; an empty name is a part the screen has not.
struct TutorialManager::PartPaths {
    const char *panel, *cover, *hand, *arrow, *right, *left, *tapFx, *tag;
};

TutorialManager::Parts TutorialManager::BindParts(engine::Component* screen, const std::string& base,
                                                  const PartPaths& paths) {
    // An empty name yields null; otherwise the name is appended to `base`, so "preCover/preArrow"
    // under "Panel/Tutorial/" is looked up as "Panel/Tutorial/preCover/preArrow".
    auto rect = [&](const char* name) -> engine::RectTransform* {
        return *name ? PartOf<engine::RectTransform>(screen, base + name) : nullptr;
    };
    Parts parts;
    parts.panel = rect(paths.panel);
    parts.cover = rect(paths.cover);
    parts.hand = rect(paths.hand);
    parts.arrow = rect(paths.arrow);
    parts.right = rect(paths.right);
    parts.left = rect(paths.left);
    parts.tapFx = rect(paths.tapFx);
    parts.tag = rect(paths.tag);
    parts.rightText = PartOf<engine::Text>(screen, base + paths.right + "/Text");
    parts.leftText = PartOf<engine::Text>(screen, base + paths.left + "/Text");
    // An unbound set is returned all the same: the callers start the tutorial and stop just before
    // they would move a button.
    if (!parts.Bound())
        engine::Log::Warning("TutorialManager: no " + base + paths.panel + "; teaching without pictures");
    return parts;
}

void TutorialManager::BindPreParts() {
    // Bound once and then kept; as long as binding has not succeeded, each call tries again.
    if (pre_.Bound()) return;
    if (StatePrebooster* popup = StatePrebooster::Get())
        pre_ = BindParts(popup, "Panel/Tutorial/",
                         {"prePanel", "preCover", "preTutHand", "preCover/preArrow", "preDes", "preDesLeft",
                          "PreBoosterTapFx", "freePreboosterTag"});
}

void TutorialManager::BindInLevelParts() {
    StateGame* view = StateGame::instance();
    // The guide box is looked up in the same pass, so `StartTutorialNewVersion` has to call this
    // before it reads `tutorialBoxRect`.
    if (in_.Bound() || !view) return;
    in_ = BindParts(view, "TutorialLayer/", {"panel", "cover", "tutHand", "", "des", "desLeft", "", "freeBoosterTag"});
    tutorialBoxRect = PartOf<engine::RectTransform>(view, "TutorialLayer/TutorialGuideBox");
}

engine::GameObject* TutorialManager::freePreboosterTag() const { return pre_.tag ? pre_.tag->gameObject() : nullptr; }

bool TutorialManager::HandShown() const { return Shown(pre_.hand) || Shown(in_.hand); }
bool TutorialManager::CoverShown() const { return Shown(pre_.cover) || Shown(in_.cover); }

std::string TutorialManager::BubbleText() const {
    // Pre-level bubbles are asked before in-level ones, and right before left; the result is empty
    // when no bubble is visible.
    for (const Parts* parts : {&pre_, &in_}) {
        if (Shown(parts->right) && parts->rightText) return parts->rightText->text();
        if (Shown(parts->left) && parts->leftText) return parts->leftText->text();
    }
    return "";
}

void TutorialManager::KillHandSequence() {
    // The hand's sequences loop without end, so they never finish by themselves: one has to be
    // killed before another moves the hand or the hand is hidden.
    if (_mainSeq.IsActive()) _mainSeq.Kill();
    _mainSeq = engine::Sequence();
}

void TutorialManager::DoScaleInPopup(engine::Transform* rect, float d) {
    if (!rect) return;
    // The three steps take 0.4, 0.3 and 0.3 of `d`, so `d` is the total time: 0.5 gives 0.2 + 0.15
    // + 0.15 s. It starts from the current scale, so callers that want a pop from nothing set 0
    // first.
    engine::Sequence::Create()
        .Append(engine::DOScale(rect, 1.1f, 0.4f * d).SetEase(engine::Ease::InOutSine))
        .Append(engine::DOScale(rect, 0.9f, 0.3f * d).SetEase(engine::Ease::InOutSine))
        .Append(engine::DOScale(rect, 1.0f, 0.3f * d).SetEase(engine::Ease::OutElastic, 1.5f, 0.3f))
        .SetTarget(rect);
}

std::string TutorialManager::LowerText() const {
    if (!descriptionBelowBox || !descriptionBelowBox->gameObject()->activeInHierarchy()) return "";
    return descriptionBelowBox->text();
}

void TutorialManager::SetLowerText(const std::string& text, bool shown) {
    if (!descriptionBelowBox) return;
    descriptionBelowBox->SetText(text);
    descriptionBelowBox->gameObject()->SetActive(shown);
}

void TutorialManager::PunchLowerText() {
    if (!descriptionBelowBox) return;
    engine::Transform* t = descriptionBelowBox->transform();
    // Finishes a scale tween still running on the text, so the punch starts from its end scale and
    // not from a value halfway.
    engine::Tweens::Complete(t);
    engine::DOPunchScale(t, {0.1f, 0.1f, 0.1f}, 0.2f, 1, 1);
}

// ---- pre-level ----

void TutorialManager::CheckPreTutorial() {
    // Looks for the first pre-level booster that unlocks on this display level and has not been
    // taught, then stages the lesson around its button. With no such booster, only the clean-up of
    // an earlier lesson takes place.
    BindPreParts();
    PutPreButtonBack();  // a tutorial left open when the popup closed starts over
    Show(pre_.tag, false);
    std::vector<PreBoosterButton*> buttons = BoosterManager::PreBoosterButtons();
    if (buttons.empty()) return;
    for (PreBoosterButton* button : buttons) {
        if (!UnlocksNow(button->Info()) || BoosterTypeExtensions::DidShowTutorial(button->Type())) continue;
        button->SetTutorial(true);
        // Picks the side of the bubble: extra time uses the left one, the other boosters the right
        // one.
        _isPreTutLeft = button->Type() == BoosterType::ExtraTime;
        button->OnSetupTutorial();
        _currentPreBoost = button;
        GameEventLog::TrackStartTutorialBooster(button->Type());
        engine::GameTrace::Emit("tutorial_started",
                                {{"tutorial", BoosterTypeExtensions::GetTutorialKey(button->Type())}});
        // The popup can open many times with the same button, so each button is subscribed once. A
        // press outside a tutorial reaches `TurnOffPreTut` and is ignored there.
        bool known = false;
        for (auto& [b, token] : pressTokens_) known = known || b.get() == button;
        if (!known) pressTokens_.emplace_back(button, button->OnPress.Subscribe([this] { TurnOffPreTut(); }));
        _preTut = true;

        engine::RectTransform* rt = RectOf(button);
        // `_preTut` and the press subscription are already in place, so the lesson still ends
        // normally without pictures.
        if (!pre_.Bound() || !rt) return;  // taught without the pictures
        // Parent and index have to be read before the button moves; `PutPreButtonBack` needs them
        // to restore the row.
        preBoostPlacement = rt->parent();
        preSiblingIndex_ = rt->GetSiblingIndex();
        HoldRow(preBoostPlacement.get(), true);
        engine::RectTransform* panel = pre_.panel.get();
        rt->SetParent(panel, true);
        for (const auto& part : {pre_.hand, pre_.right, pre_.left})
            if (part) part->SetParent(panel, true);
        // Later siblings draw on top, so the order of these calls is the stacking: cover, panel,
        // and within the panel the button, the bubbles and finally the hand.
        Front(pre_.cover);
        Front(pre_.panel);
        rt->SetAsLastSibling();
        Front(pre_.right);
        Front(pre_.left);
        Front(pre_.hand);
        if (engine::RectTransform* tag = pre_.tag.get()) {
            // As a child of the button the tag follows it; rotation and scale are reset because it
            // may come from another button. It is shown only outside the game view, and a missing
            // `ViewManager` counts as outside.
            tag->SetParent(rt, false);
            tag->SetAnchoredPosition({0, -80});
            tag->SetAsLastSibling();
            tag->SetLocalEulerAngles({0, 0, 0});
            tag->SetLocalScale({1, 1, 1});
            ViewManager* views = ViewManager::instance();
            Show(pre_.tag, !(views && views->IsInGameView()));
        }
        rt->SetAnchoredPosition({rt->anchoredPosition().x, 6});
        if (StateGame* view = StateGame::instance(); view && view->BlackScreenCover())
            view->BlackScreenCover()->transform()->SetAsLastSibling();
        // Hand offsets are taken in the panel's own space: the button keeps the row's anchors, the hand has its own,
        // so anchored positions of the two would not line up.
        const engine::Vector3 at = rt->localPosition();
        if (pre_.hand) {
            // The hand starts 190 below the button and the loop raises it to 150 below: with the
            // button at y 300 it swings between 110 and 150, 0.8 s each way.
            pre_.hand->SetLocalPosition({at.x, at.y - 190, 0});
            pre_.hand->SetLocalScale({1, 1, 1});
        }
        if (pre_.arrow) pre_.arrow->SetAnchoredPosition({rt->anchoredPosition().x, pre_.arrow->anchoredPosition().y});
        const std::string text = Description(button->Info());
        // Both bubbles get the text, but only the one on the chosen side is shown.
        if (pre_.rightText) pre_.rightText->SetText(text);
        if (pre_.leftText) pre_.leftText->SetText(text);
        Show(pre_.hand, true);
        Show(_isPreTutLeft ? pre_.left : pre_.right, true);
        Show(_isPreTutLeft ? pre_.right : pre_.left, false);
        Show(pre_.cover, true);

        KillHandSequence();
        if (engine::RectTransform* hand = pre_.hand.get()) {
            // The looping callback can outlive the pictures or the button, so it works on checked
            // references. It puts the tap effect on the button at the end of the hand's stroke.
            engine::Ref<engine::RectTransform> fx = pre_.tapFx;
            engine::Ref<engine::RectTransform> target(rt);
            _mainSeq = engine::Sequence::Create()
                           .Append(engine::DOLocalMove(hand, {at.x, at.y - 150, 0}, 0.8f))
                           .Join(engine::DOScale(hand, 0.95f, 0.8f))
                           .AppendCallback([fx, target] {
                               if (!fx || !target) return;
                               fx->SetPosition(target->position());
                               fx->SetAsLastSibling();
                               fx->gameObject()->SetActive(true);
                           })
                           .SetEase(engine::Ease::Linear)
                           .SetLoops(-1, engine::LoopType::Yoyo)
                           .SetTarget(hand);
        }
        return;  // the first such booster only
    }
}

void TutorialManager::TurnOffPreTut() {
    // Called on each press of a subscribed button; the flag makes it act only once per open
    // tutorial.
    if (!_preTut) return;
    _preTut = false;
    PreBoosterButton* button = _currentPreBoost.get();
    if (button) button->isUsedOnTutorial = true;  // its use marks the tutorial done
    PutPreButtonBack();
}

void TutorialManager::PutPreButtonBack() {
    // Serves both as the end of a lesson and as the clean-up before a new one, so it has to cope
    // with no button, no pictures or a button already back in its row.
    Show(pre_.tag, false);
    KillHandSequence();
    for (const auto& part : {pre_.hand, pre_.cover, pre_.right, pre_.left, pre_.tapFx}) Show(part, false);
    PreBoosterButton* button = _currentPreBoost.get();
    if (!button) return;
    if (engine::RectTransform* rt = RectOf(button);
        rt && preBoostPlacement && rt->parent() != preBoostPlacement.get()) {
        // Reparenting comes before the index, since the index counts among the new parent's
        // children. The row's layout is resumed only afterwards, so it arranges the buttons in
        // their old order.
        rt->SetParent(preBoostPlacement.get(), false);
        rt->SetSiblingIndex(preSiblingIndex_);  // back in its place in the row
    }
    HoldRow(preBoostPlacement.get(), false);
    button->SetTutorial(false);
}

void TutorialManager::CheckPreTutorialFail() {
    // The fail popup gets a lighter version: matching buttons stay in their row without hand,
    // cover or bubble. Whether the tutorial was shown before is not asked, so a retry on the
    // unlock level offers it again.
    BindPreParts();
    PutPreButtonBack();
    Show(pre_.tag, false);
    for (PreBoosterButton* button : BoosterManager::PreBoosterButtons()) {
        if (!UnlocksNow(button->Info())) continue;
        _preTut = true;
        button->OnSetupTutorial();
        if (engine::RectTransform* tag = pre_.tag.get(); tag && RectOf(button)) {
            tag->SetParent(RectOf(button), false);
            tag->SetAnchoredPosition({0, -80});
            tag->SetAsLastSibling();
            tag->SetLocalScale({1, 1, 1});
            ViewManager* views = ViewManager::instance();
            Show(pre_.tag, !(views && views->IsInGameView()));
        }
    }
}

// ---- in-level ----

void TutorialManager::CheckTutorial() {
    _isCheckTutDone = false;
    bool anyButton = false;
    // A level with no in-level booster button skips the whole block, including the
    // `OnGamePrepareCompleted` call.
    for (BoosterType type : kInLevelOrder) anyButton = anyButton || BoosterButtonManager::I().GetButton(type);
    if (anyButton) {
        StateGame* view = StateGame::instance();
        // The bomb lesson goes first, and its panel's callback starts the booster lesson, so the
        // two never overlap.
        if (PropTypeExtensions::IsOnLevelTutorialBoomLevel(PropType::Bomb) && view) {
            GameRefManager* flow = GameRefManager::I();
            flow->EnableGameplayInteraction(false, false);
            flow->DisableGameplayInteraction(true, false);
            if (view->ShowTutorialMechanic(PropType::Bomb, [this] { StartInLevelBoosterTutorial(); }))
                SetInGameTut(true);  // the panel holds the level until it is hidden
            else
                flow->EnableGameplayInteraction(false, false);
        } else {
            StartInLevelBoosterTutorial();
        }
        // Only a level that nobody holds is reported as prepared here; one held by a booster
        // lesson is started by `TurnOffTut` instead.
        if (!_inGameTut && LevelController::instance) LevelController::instance->OnGamePrepareCompleted();
    }
    _isCheckTutDone = true;
}

void TutorialManager::StartInLevelBoosterTutorial() {
    // Teaches one booster: it blocks interaction, holds the level and waits for the booster to be
    // used. The pictures come last, as they may be missing.
    for (BoosterType type : kInLevelOrder) {
        auto* button = dynamic_cast<BaseInGameBoosterButton*>(BoosterButtonManager::I().GetButton(type));
        if (!button || !UnlocksNow(button->Info()) || BoosterTypeExtensions::DidShowTutorial(type)) continue;
        _isBoostTutLeft = type == BoosterType::Compass || type == BoosterType::Freeze;
        GameRefManager* flow = GameRefManager::I();
        flow->EnableGameplayInteraction(false, false);
        flow->DisableGameplayInteraction(true, false);
        _currentBoost = button;
        GameEventLog::TrackStartTutorialBooster(type);
        engine::GameTrace::Emit("tutorial_started", {{"tutorial", BoosterTypeExtensions::GetTutorialKey(type)}});
        button->OnSetupTutorial();
        // The lesson ends on a successful use and not on a mere press; the token is kept so that
        // `TurnOffTut` can detach again.
        boostUse_ = button->OnUseSuccess.Subscribe([this] { TurnOffTut(); });
        SetInGameTut(true);

        BindInLevelParts();
        engine::RectTransform* rt = RectOf(button);
        if (!in_.Bound() || !rt) return;  // taught without the pictures
        const engine::Ref<engine::RectTransform>& bubble = _isBoostTutLeft ? in_.left : in_.right;
        const engine::Ref<engine::Text>& bubbleText = _isBoostTutLeft ? in_.leftText : in_.rightText;
        // Recorded before the button is lifted, for `TurnOffTut` to restore.
        boosterPlacement = rt->parent();
        _currentBoosterSiblingIndex = rt->GetSiblingIndex();
        HoldRow(boosterPlacement.get(), true);
        engine::RectTransform* panel = in_.panel.get();
        rt->SetParent(panel, true);
        if (bubble) bubble->SetParent(panel, true);
        if (in_.hand) in_.hand->SetParent(panel, true);
        // The same stacking as before the level, except that the bubbles end up above the hand.
        Front(in_.cover);
        Front(in_.panel);
        rt->SetAsLastSibling();
        Front(in_.hand);
        Front(in_.right);
        Front(in_.left);
        engine::Vector3 local = rt->localPosition();
        rt->SetLocalPosition({local.x, local.y, local.z - 100});
        KillHandSequence();
        if (engine::RectTransform* hand = in_.hand.get()) {
            // Above the button (measured from its top edge, so the hand never covers it), in the panel's space.
            const engine::Vector3 at = rt->localPosition();
            // For a button at y -20 with height 160 the hand rests at -20 + 100 + 80 = 160 and
            // bobs up to 210 and back.
            const float y = at.y + 100 + rt->rect().height / 2;
            hand->SetLocalScale({1, 1, 1});
            hand->SetLocalPosition({at.x, y, 0});
            _mainSeq = engine::Sequence::Create()
                           .Append(engine::DOLocalMoveY(hand, y + 50, 0.75f))
                           .SetLoops(-1, engine::LoopType::Yoyo)
                           .SetTarget(hand);
        }
        if (bubbleText) bubbleText->SetText(Description(button->Info()));
        if (engine::RectTransform* tag = in_.tag.get()) {
            // The tag hangs on the button's own clickable control if it has one, otherwise on the
            // button's root.
            engine::Selectable* control = button->gameObject()->GetComponentInChildren<engine::Selectable>();
            tag->SetParent(control ? control->transform() : rt, false);
            tag->SetAnchoredPosition({0, -45});
            tag->SetAsLastSibling();
            tag->gameObject()->SetActive(true);
        }
        Show(in_.hand, true);
        if (bubble) {
            bubble->gameObject()->SetActive(true);
            bubble->SetLocalScale({0, 0, 0});
            engine::DOScale(bubble.get(), 1, 0.35f).SetEase(engine::Ease::OutBack);
        }
        if (in_.cover) {
            // `TurnOffTut` fades this alpha to 0, so it is set again before the cover is shown.
            if (auto* image = in_.cover->gameObject()->GetComponent<engine::Image>()) image->color.a = kCoverAlpha;
            Show(in_.cover, true);
        }
        return;  // the first in the list only; the next is taught when its level is played again
    }
}

void TutorialManager::TurnOffTut() {
    // Both tests are needed: while the bomb panel holds the level the flag is set without a
    // booster being taught, and that hold must not end here.
    if (!_inGameTut || !_currentBoost) return;
    GameRefManager::I()->EnableGameplayInteraction(false, false);
    // The world is released before the level starts, since releasing it does not give control of
    // the hole back; that is left to the level's start.
    SetInGameTut(false);
    if (LevelController::instance) LevelController::instance->AutoStartLevel();
    Show(in_.tag, false);
    KillHandSequence();
    BaseInGameBoosterButton* button = _currentBoost.get();
    engine::RectTransform* rt = RectOf(button);
    if (rt && boosterPlacement && rt->parent() != boosterPlacement.get()) rt->SetParent(boosterPlacement.get(), false);
    GameEventLog::TrackCompleteTutorialBooster(button->Type());
    button->OnTutorialComplete();
    button->OnUseSuccess.Unsubscribe(boostUse_);
    // Cleared once the button has been detached, so a repeated call stops at the guard; the local
    // pointer serves the rest of the method.
    _currentBoost = nullptr;
    Show(in_.hand, false);
    if (in_.cover) {
        // The cover is hidden only when its fade is over, and then gets its alpha back for the
        // next lesson. The callback holds its own reference because the view may have closed by
        // then.
        engine::Ref<engine::RectTransform> cover = in_.cover;
        if (auto* image = cover->gameObject()->GetComponent<engine::Image>())
            engine::DOFade(image, 0, 0.2f).OnComplete([cover] {
                if (!cover) return;
                cover->gameObject()->SetActive(false);
                if (auto* img = cover->gameObject()->GetComponent<engine::Image>()) img->color.a = kCoverAlpha;
            });
        else
            Show(in_.cover, false);
    }
    engine::Ref<engine::RectTransform> bubble = _isBoostTutLeft ? in_.left : in_.right;
    if (bubble)
        engine::DOScale(bubble.get(), 0, 0.2f).OnComplete([bubble] {
            if (bubble) bubble->gameObject()->SetActive(false);
        });
    // The index is restored while the row's layout is still paused; resuming it first would
    // arrange the row with the button in the wrong place.
    if (rt) rt->SetSiblingIndex(_currentBoosterSiblingIndex);
    HoldRow(boosterPlacement.get(), false);
}

// ---- first level ----

void TutorialManager::StartTutorialNewVersion() {
    if (GameData::GetCurrentLevel() >= 1) return;
    // The guided level starts without waiting for the player, unless play is already active.
    if (!LevelController::IsGamePlayActive && LevelController::instance) LevelController::instance->AutoStartLevel();
    BindInLevelParts();
    engine::Ref<engine::RectTransform> box = tutorialBoxRect;
    engine::Tweens::DelayedCall(
        1,
        [box] {
            if (!box) return;
            box->gameObject()->SetActive(true);
            box->SetLocalScale({1, 1, 1});
        },
        true);
    // Walls of an earlier start go first, so there is one set at most. With no scene root the new
    // ones are created without a parent.
    RemoveWalls();
    auto* views = ViewManager::I();
    engine::GameObject* root = views ? views->GameSceneRoot.get() : nullptr;
    tutorialBoxComponent = TutorialBoxCollider::Create(root ? root->transform() : nullptr);
    _isStartTutorial = true;
}

void TutorialManager::RemoveWalls() {
    if (tutorialBoxComponent) engine::Destroy(tutorialBoxComponent->gameObject());
    tutorialBoxComponent = nullptr;
    _isStartTutorial = false;
}

void TutorialManager::OnEnterCheckTutorialLvl1() {
    // The first text is written but kept hidden; the delayed call below brings it in.
    if (!_isDoneText) SetLowerText(kFirstText, false);
    if (!descriptionBelowBox) return;
    engine::Ref<engine::Text> text = descriptionBelowBox;
    if (GameData::GetCurrentLevel() != 0) {
        engine::DOScale(text->transform(), 0, 0.2f).SetEase(engine::Ease::Linear).OnComplete([text] {
            if (text) text->gameObject()->SetActive(false);
        });
        return;
    }
    GameEventLog::TrackTutorialGamePlay("start");
    engine::Ref<TutorialManager> self(this);
    engine::Tweens::DelayedCall(
        1.55f,
        [self, text] {
            // Checked when the 1.55 s are over: if the first goal was finished meanwhile,
            // `_isDoneText` is set and the intro stays away. A prop eaten in that time has already
            // changed the text, and the pop-in then shows the new one.
            if (!self || !text || self->_isDoneText) return;
            text->gameObject()->SetActive(true);
            text->transform()->SetAsLastSibling();
            text->transform()->SetLocalScale({0, 0, 0});
            DoScaleInPopup(text->transform(), 0.5f);
        },
        true);
}

void TutorialManager::SetupTutorialSecondLevelTxt() {
    if (_isDoneText2 || GameData::GetCurrentLevel() != 0) return;
    // Set before anything else happens, so further props eaten on the first level return at the
    // guard.
    _isDoneText2 = true;
    SetLowerText(kSecondText, true);
    PunchLowerText();
    if (engine::RectTransform* box = tutorialBoxRect.get()) {
        engine::Ref<engine::RectTransform> ref(box);
        engine::DOScale(box, 1, 0.33f).OnComplete([ref] {
            if (ref) engine::DOPunchScale(ref.get(), {0.1f, 0.1f, 0.1f}, 0.2f, 1, 1);
        });
    }
    engine::Haptics::LightImpact();
}

void TutorialManager::TurnOffAllFirstTutText() {
    if (_isDoneText || GameData::GetCurrentLevel() != 0) return;
    // Also keeps a pending intro text from appearing over the last one. With the walls removed
    // below, the hole may leave the start area.
    _isDoneText = true;
    if (tutorialBoxRect) engine::DOScale(tutorialBoxRect.get(), 0, 0.2f);
    RemoveWalls();
    engine::Haptics::LightImpact();
    // The last goal gone at once (a one-card level, everything collected): the level is won, nothing is left to
    // ask for, so the lower text leaves instead of asking for the goals.
    GameRefManager* flow = GameRefManager::I();
    if (flow->IsComplete() || flow->IsCardRemoveAll()) {
        SetLowerText("", false);
        return;
    }
    SetLowerText(kLastText, true);
    // The pop-in may never have run, which leaves the scale at 0 after `ResetTutComponents`;
    // without this line the text would be active but invisible.
    if (descriptionBelowBox) descriptionBelowBox->transform()->SetLocalScale({1, 1, 1});
    PunchLowerText();
    engine::GameTrace::Emit("tutorial_text", {{"text", kLastText}});
}

void TutorialManager::TutorialGuideFade(float duration, float endValue) {
    engine::RectTransform* box = tutorialBoxRect.get();
    if (!box) return;
    // `endValue` only gives the direction: anything above 0 pops the box in to full size over
    // `duration`, anything else shrinks it in half that time, so 0.4 means 0.4 s in and 0.2 s out.
    if (endValue > 0)
        DoScaleInPopup(box, duration);
    else
        engine::DOScale(box, 0, duration / 2).SetEase(engine::Ease::Linear);
}

void TutorialManager::CompleteTutLv1() { SetLowerText("", false); }

void TutorialManager::ResetTutComponents() {
    SetInGameTut(false);  // a level left while its tutorial waited holds nothing afterwards
    // Text, guide box and bubble are only scaled to 0, not deactivated, so whoever shows them next
    // has to bring the scale back as well.
    if (descriptionBelowBox) descriptionBelowBox->transform()->SetLocalScale({0, 0, 0});
    if (tutorialBoxRect) tutorialBoxRect->SetLocalScale({0, 0, 0});
    const engine::Ref<engine::RectTransform>& bubble = _isBoostTutLeft ? in_.left : in_.right;
    if (bubble) bubble->SetLocalScale({0, 0, 0});
}

}  // namespace game
