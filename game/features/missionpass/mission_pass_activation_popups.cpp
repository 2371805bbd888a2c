/*
 * Wires the confirming popup's close button to the reveal popup, then runs the reveal as a chain
 * of timers and taps. `step` counts the gains already revealed and `blockClick` refuses taps while
 * a reveal is still running. Each tap goes through OnCloseClicked, which starts either the next
 * reveal or the closing sequence. Timers that touch the popup's fields hold an engine::Ref and
 * test it first, because the popup may be gone when they fire.
 */
#include "game/features/missionpass/mission_pass_activation_popups.h"

#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/audio/audio_system.h"
#include "game/data/heart.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/view_manager.h"

namespace MissionPass {

void StateMissionPassCompleted::Awake() {
    engine::Ref<StateMissionPassCompleted> self(this);
    if (auto* button = game::FindPart<engine::Button>(this, "Panel/buttonClose"))
        button->onClick.AddListener([self] {
            if (self) self->OnCloseClicked();
        });
}

void StateMissionPassCompleted::OnCloseClicked() {
    game::PopupManager* popups = game::PopupManager::I();
    if (!popups) return;
    popups->ClosePopup(game::PopupID::MissionPassCompleted, true);
    game::ViewManager* views = game::ViewManager::I();
    // Only a view manager that reports the in-game view holds the second popup back; with no view
    // manager it opens.
    if (!(views && views->IsInGameView())) popups->LoadPopup(game::PopupID::MissionPassActivated);
}

void StateMissionPassCompleted::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                           game::LayoutContext& ctx) {
    game::ReadGamePopupFields(go->AddComponent<StateMissionPassCompleted>(), fields, ctx);
}

const char* StateMissionPassActivated::DescriptionText(int i) {
    // ShowRewardIcons lets only 0 to 2 through, so from there the default case is the text for 2.
    switch (i) {
        case 0:
            return "Unlocked Golden Name & Frame\nduring Rizi Zezi!";
        case 1:
            return "The maximum amount of hearts\nis increased to 8!";
        default:
            return "The gift is shared with your\nguild!";
    }
}

void StateMissionPassActivated::Awake() {
    engine::Ref<StateMissionPassActivated> self(this);
    if (auto* button = game::FindPart<engine::Button>(this, "Panel/buttonTap"))
        button->onClick.AddListener([self] {
            if (self) self->OnCloseClicked();
        });
}

void StateMissionPassActivated::OnEnter(bool isAnim, bool isSlide) {
    (void)isSlide;
    game::GamePopup::OnEnter(isAnim, false);
    game::AudioSystem::PlaySFX("Achievement 2", 1);
    // `step` needs no reset here: taps stay blocked until the first reveal's timer writes 1 into
    // it, 0.5 + 1 seconds after entry.
    blockClick = true;
    if (txtTapToClaim) txtTapToClaim->SetText("Tap to Skip");
    engine::GameTrace::Emit("mission_pass_activated_popup", {{"step", 0}});
    // The show clip's end reveals the first gain.
    engine::Ref<StateMissionPassActivated> self(this);
    engine::Tweens::DelayedCall(0.5f, [self] {
        if (self) self->ShowRewardIcons(0);
    });
}

void StateMissionPassActivated::ShowRewardIcons(int i) {
    if (i < 0 || i > 2) return;
    blockClick = true;
    if (txtTapToClaim) txtTapToClaim->SetText(i == 0 ? "Tap to Skip" : "Tap to Claim");
    game::AudioSystem::PlaySFX("Success Ding", 1);
    if (txtDescription) txtDescription->SetText(DescriptionText(i));
    engine::Ref<StateMissionPassActivated> self(this);
    // `step` becomes the index of the next gain. After gain 0 it is 1, so a tap reveals gain 1;
    // after gain 2 it is 3, which OnCloseClicked treats as the end.
    engine::Tweens::DelayedCall(1.0f, [self, i] {
        if (!self) return;
        self->step = i + 1;
        self->blockClick = false;
        engine::GameTrace::Emit("mission_pass_activated_popup", {{"step", self->step}});
    });
}

void StateMissionPassActivated::OnCloseClicked() {
    if (blockClick) return;
    blockClick = true;
    if (step == 1 || step == 2) {
        ShowRewardIcons(step);
        return;
    }
    AnimationEffectThenHide();
}

// `blockClick` is still true from the closing tap and nothing here clears it, so further taps
// cannot add the hearts a second time.
void StateMissionPassActivated::AnimationEffectThenHide() {
    engine::Ref<StateMissionPassActivated> self(this);
    // The heart lands: 3 lives (capped at the pass's maximum).
    engine::Tweens::DelayedCall(1.55f, [] {
        game::Heart::IncreaseHeart(3);
        game::AudioSystem::PlaySFX("Pick Coin 3", 1);
        engine::GameTrace::Emit("mission_pass_lives", {{"lives", game::Heart::GetHeart()}});
    });
    engine::Tweens::DelayedCall(1.94f, [self] {
        if (auto* popups = game::PopupManager::I()) popups->ClosePopup(game::PopupID::MissionPassActivated, true);
        // The delays add up: the check points refresh 1.94 + 0.33 = 2.27 seconds after the tap,
        // and the last sound plays at 2.52.
        engine::Tweens::DelayedCall(0.33f, [] {
            MissionPassPopupMainManager::UpdateUICheckPoints(true);
            engine::Tweens::DelayedCall(0.25f, [] { game::AudioSystem::PlaySFX("ZVNX_CollectCoin_3", 1); });
        });
    });
}

void StateMissionPassActivated::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                           game::LayoutContext& ctx) {
    auto* p = go->AddComponent<StateMissionPassActivated>();
    game::ReadGamePopupFields(p, fields, ctx);
    // Both texts are tested before each use, so one that is left unset only loses its line.
    ctx.Part<engine::Text>(fields, "description", p, [p](engine::Text* t) { p->txtDescription = t; });
    ctx.Part<engine::Text>(fields, "tap", p, [p](engine::Text* t) { p->txtTapToClaim = t; });
}

}  // namespace MissionPass
