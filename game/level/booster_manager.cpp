/*
 * Applies boosters to the running level: in-level ones act on the hole, the clock or the score,
 * while pre-level ones pass through a small queue. On the change from Null to Play the registered
 * buttons get `OnPlay`; if the first slot is then filled, a routine blocks interaction, waits for
 * the loading transition, shows the flights and runs the queued actions. Buttons and queue are
 * static state shared by all callers, and a change to Null empties the queue and stops the
 * routine.
 */
#include "game/level/booster_manager.h"

#include <memory>

#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/template/camera_controller.h"
#include "engine/template/floating_text.h"
#include "engine/template/upgrades_controller.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_system.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/score_controller.h"
#include "game/level/booster_effects.h"
#include "game/level/boosters/pre_booster_button.h"
#include "game/level/boosters/prebooster_anim_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/state_game.h"
#include "game/level/transition_loading_controller.h"

namespace game {
namespace {
engine::StaticReset g_reset([] {
    BoosterManager::CanUseBooster = true;
    BoosterManager::clocksEaten = 0;
    BoosterManager::ResetAnimTrigger();
    BoosterManager::SetDuringPreBoosterAnim(false);
});
}  // namespace

void BoosterManager::ActivatePowerUp(BoosterType type) {
    PlayerBehavior* hole = PlayerBehavior::Player();
    if (!hole) return;
    switch (type) {
        case BoosterType::Growth:
            hole->ActivateGrowthPowerUp();
            break;
        case BoosterType::Magnet:
            hole->ActivateMagnetPowerUp();
            break;
        case BoosterType::Compass:
            hole->ActivateHintPowerUp();
            BoosterEffects::PlayHint();
            break;
        case BoosterType::Shield:
            hole->ActivateShield();
            break;
        // Freeze, extra time and lightning end up here without effect; they have entry points of
        // their own below.
        default:
            break;
    }
}

void BoosterManager::OnClocks(TriggerableProp* prop) {
    ++clocksEaten;
    GameRefManager* flow = GameRefManager::I();
    // This block is lifted on exactly one of two paths: by the callback handed to the view, or at
    // the end of this method. A new early return would have to lift it too.
    flow->DisableGameplayInteraction(false, false);
    // The clock icon flies from the prop to the clock, which gains the time on arrival; without the view at once.
    if (StateGame* view = StateGame::instance(); view && prop) {
        view->OnUseMiniBoosterTime(prop, [] { GameRefManager::I()->EnableGameplayInteraction(false, false); });
        return;
    }
    flow->clockController.AddTime(kClockSeconds);
    flow->EnableGameplayInteraction(false, false);
}

void BoosterManager::OnFreeze() {
    AudioSystem::PlaySFX("Game Efx Freeze", 0.7f);
    GameRefManager::I()->clockController.StartFreezeWithEfx();
}

void BoosterManager::OnUseLightning(int levelIncrease) {
    AudioSystem::PlaySFX("Hole_Prebooster_LevelUp", 1.0f);
    BoosterEffects::PlayLightning();
    PlayerBehavior* hole = PlayerBehavior::Player();
    engine::UpgradesController* upgrades = engine::UpgradesController::instance();
    engine::BaseUpgrade* ladder = upgrades ? upgrades->GetUpgrade(engine::UpgradeType::HoleSize) : nullptr;
    // Growth comes through the score: each turn adds the price of the stage at the level now
    // showing, so a `levelIncrease` of 2 adds two prices in succession.
    for (int i = 0; hole && ladder && i < levelIncrease; ++i) {
        // Each repetition reads the stage the previous one reached.
        const engine::UpgradeStageBase* next =
            hole->CanExpand() ? ladder->StageAt(hole->ShowingEnergyLevel()) : nullptr;
        // No further stage, or a hole that cannot expand, ends the loop early and the remaining
        // increases are dropped.
        if (!next) break;
        ScoreController::ForceAdd(next->price);
    }
}

void BoosterManager::OnExtraTime() {
    ClockController& clock = GameRefManager::I()->clockController;
    clock.PrepareAddTime();
    // The extra-time icon flies to the clock, which gains the time on arrival; without the view at once.
    if (StateGame* view = StateGame::instance()) {
        view->OnUsePreboosterTime();
        return;
    }
    clock.AddTime(kExtraTimeSeconds);
}

void BoosterManager::OnEnergyUsed() {
    PlayerBehavior* hole = PlayerBehavior::Player();
    // A hole that cannot expand gets neither score nor text, but the sound and the burst below
    // still play.
    if (hole && hole->CanExpand()) {
        ScoreController::Add(kEnergyScore);
        if (engine::FloatingTextController* texts = engine::FloatingTextController::instance()) {
            // Only x and z of the hole are used; the text appears at the fixed height 1.
            engine::Vector3 p = PlayerBehavior::Position();
            texts->Show(engine::FloatingTextController::GetHash("Income"), "+" + std::to_string(kEnergyScore),
                        {p.x, 1, p.z}, engine::CameraController::Rotation(),
                        engine::CameraController::OffsetMultiplier());
        }
    }
    AudioSystem::PlaySFX("Game Efx Hint", 0.7f);
    BoosterEffects::PlayLightning();
}

// ---- the pre-level boosters ----

namespace {
struct PreLevelState {
    std::vector<engine::Ref<PreBoosterButton>> buttons;
    std::array<std::optional<BoosterManager::ActionPrebooster>, BoosterManager::kQueueSlots> queue;
};
PreLevelState& P() {
    // Built on first use, so code that runs during static initialisation does not meet an
    // unconstructed state.
    static PreLevelState p;
    return p;
}
engine::StaticReset g_preReset([] { P() = PreLevelState{}; });

const char* Name(BoosterManager::PreBoosterType type) {
    return type == BoosterManager::PreBoosterType::Lightning ? "Lightning" : "ExtraTime";
}
}  // namespace

void BoosterManager::AddPreBoosterButton(PreBoosterButton* button) {
    auto& buttons = P().buttons;
    // Empty references must go first, because the sort below dereferences its elements without a
    // check.
    std::erase_if(buttons, [](const engine::Ref<PreBoosterButton>& b) { return !b; });
    for (const auto& b : buttons)
        if (b.get() == button) return;
    buttons.emplace_back(button);
    // Lightning first, then extra time, whatever the order of creation.
    std::stable_sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) {
        // True only if `a` is lightning and `b` is not; two buttons of the same kind compare false
        // both ways, as a strict ordering requires, and the stable sort keeps them in order of
        // registration.
        return a->Type() == BoosterType::Energy && b->Type() != BoosterType::Energy;
    });
}

std::vector<PreBoosterButton*> BoosterManager::PreBoosterButtons() {
    std::vector<PreBoosterButton*> out;
    for (const auto& b : P().buttons)
        if (b) out.push_back(b.get());
    return out;
}

const std::array<std::optional<BoosterManager::ActionPrebooster>, BoosterManager::kQueueSlots>&
BoosterManager::Queue() {
    return P().queue;
}

void BoosterManager::AddToActionQueue(PreBoosterType type, std::function<void()> startAction, float duration) {
    // Takes the first free slot, so the filled ones stay contiguous from slot 0.
    // `ExecuteActionQueue` stops at the first gap and `ReactOnState` tests slot 0 alone, so both
    // rely on this. With all slots full the action is dropped.
    for (auto& slot : P().queue) {
        if (slot) continue;
        slot = ActionPrebooster{type, duration, std::move(startAction)};
        return;
    }
}

void BoosterManager::ExecuteActionQueue() {
    // Delay until interaction returns. The actions all start in this one call, and the last one's
    // duration counts, not the sum or the longest: 1.0 followed by 0.4 gives 0.4 s. The initial
    // 0.5 applies to an empty queue.
    float last = 0.5f;
    for (auto& slot : P().queue) {
        if (!slot) break;
        last = slot->duration;
        engine::GameTrace::Emit("prebooster_applied", {{"booster", Name(slot->type)}});
        if (slot->action) slot->action();
    }
    engine::Tweens::DelayedCall(
        last, [] { GameRefManager::I()->EnableGameplayInteraction(false, false); }, true);
}

void BoosterManager::Awake() {
    stateToken_ =
        GamePlayStateManager::Subscribe([this](GamePlayState prev, GamePlayState curr) { ReactOnState(prev, curr); });
    // The transition may close before the start routine waits for it; the flag remembers that, and
    // the wait then passes at once.
    transitionToken_ = TransitionLoadingController::OnDoneCloseTransLoading().Subscribe([] { canPlayAnim_ = true; });
}

void BoosterManager::OnDestroy() {
    // The state listener captures `this`, so it must not outlive the component.
    GamePlayStateManager::Unsubscribe(stateToken_);
    TransitionLoadingController::OnDoneCloseTransLoading().Unsubscribe(transitionToken_);
}

void BoosterManager::ReactOnState(GamePlayState prev, GamePlayState curr) {
    if (!CanUseBooster) return;
    if (prev == GamePlayState::Null && curr == GamePlayState::Play) {
        // Loops over a copy, so a button registered during `OnPlay` cannot invalidate the
        // iteration.
        for (const auto& button : std::vector<engine::Ref<PreBoosterButton>>(P().buttons))
            if (button) button->OnPlay();
        // Tested after the buttons have run, so that actions they queue in `OnPlay` count.
        if (P().queue[0]) sequence_ = StartRoutine(C_StartOfLevel());
    } else if (curr == GamePlayState::Null) {
        // The routine may be stopped at any of its waits and then does not reach its own closing
        // lines, so the queue and the animation flag are cleared here as well.
        for (auto& slot : P().queue) slot.reset();
        StopAllRoutines();
        duringPreBoosterAnim_ = false;
    }
}

engine::Routine BoosterManager::C_StartOfLevel() {
    co_await engine::Wait::Seconds(0.5f);
    // Lifted by the delayed call that `ExecuteActionQueue` schedules, not by this routine itself.
    GameRefManager::I()->DisableGameplayInteraction(false, false);
    duringPreBoosterAnim_ = true;
    co_await engine::Wait::Until([] { return canPlayAnim_; });
    AudioSystem::PlaySFX("Swoosh 17", 1);
    StateGame* view = StateGame::instance();
    PreboosterAnimController* flights = view ? view->PreBoosterAnimCtrl.get() : nullptr;
    if (flights) {
        std::vector<PreBoosterType> queued;
        for (const auto& slot : P().queue)
            if (slot) queued.push_back(slot->type);
        // Shared: a routine stopped mid-flight must not be written to when the flight lands.
        auto landed = std::make_shared<bool>(false);
        flights->Init(queued);
        flights->DoPreBoosterAnimation([landed] { *landed = true; });
        // Named, not a temporary in the co_await: a lambda holding a shared_ptr in that expression is destroyed
        // twice by the compiler's coroutine lowering (GCC 12).
        auto hasLanded = [landed] { return *landed; };
        co_await engine::Wait::Until(hasLanded);
    } else {
        co_await engine::Wait::Seconds(kFlightSeconds);  // no view to fly into: the flight's time only
    }
    // Comes after the landing, so the boosters take effect when the flight is over.
    ExecuteActionQueue();
    for (auto& slot : P().queue) slot.reset();
    duringPreBoosterAnim_ = false;
    // Used up here, so the next level waits for its own transition to close.
    canPlayAnim_ = false;
}

}  // namespace game
