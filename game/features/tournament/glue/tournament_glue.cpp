/*
 * Joins the tournament's data manager, popup controller and event to the home screen, the level
 * screen and the shared tooltip. The home and level screens ask through small port objects that
 * look the manager up on each call, while announcements of gained points arrive through a
 * subscription. The auto-show singleton decides when the popup may open, using a placement kept in
 * the game data and a timed event key. The remaining components drive the reward sparkles, the
 * unlock animation and the gift tooltip.
 */
#include "game/features/tournament/glue/tournament_glue.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "engine/ui/effects.h"
#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/core/util/time_from_event_helper.h"
#include "game/data/game_data.h"
#include "game/data/plx_gift_info.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/features/tournament/tournament_game_event.h"
#include "game/features/tournament/tournament_popup_controller.h"
#include "game/features/tournament/tournament_screens.h"
#include "game/home/screen/tournament_home_port.h"
#include "game/home/state_home.h"
#include "game/level/screens/tournament_level_port.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/ui/rewards/home_effects.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

namespace {

TournamentDataManager* Manager() { return TournamentDataManager::I(); }

// Null when there is no manager, so callers need a single check for both cases.
TournamentPopupController* Controller() {
    TournamentDataManager* m = Manager();
    return m ? m->GetTournamentPopup() : nullptr;
}

// Holds no state of its own: data comes from the manager and the auto-show decisions from the
// singleton. The tournament counts as available once the manager has a remote configuration; until
// then the unlock level reads 0.
class HomePort : public TournamentHomePort {
  public:
    bool IsAvailable() override {
        TournamentDataManager* m = Manager();
        return m && m->ConfigValueFromRemote();
    }
    int LevelUnlock() override {
        TournamentDataManager* m = Manager();
        return m && m->ConfigValueFromRemote() ? m->ConfigValueFromRemote()->LevelUnlock : 0;
    }
    bool AbleToShowAutoPopup() override { return GPX_TournamentAutoshowCustom::I().AbleToShowAutoPopup(); }
    bool AutoJoinTournament() override { return GPX_TournamentAutoshowCustom::I().AutoJoinTournament(); }
    bool OnAutoShowTournament(std::function<void()> shown) override {
        return GPX_TournamentAutoshowCustom::I().OnAutoShowTournament(shown);
    }
};

class LevelPort : public game::TournamentLevelPort {
  public:
    // A missing configuration is reported as no value here, so the caller can tell it from an
    // unlock level of 0, unlike in the home port.
    std::optional<int> LevelUnlock() override {
        TournamentDataManager* m = Manager();
        if (!m || !m->ConfigValueFromRemote()) return std::nullopt;
        return m->ConfigValueFromRemote()->LevelUnlock;
    }
    bool IsHasJoinRace() override { return Manager() && Manager()->IsHasJoinRace(); }
    int GetWinStreakIndex() override { return Manager() ? Manager()->GetWinStreakIndex() : 0; }
    bool ShowMultiplierLost(engine::Transform* panel) override {
        return TourMultiplierLostManager::ShowMultiplierLost(panel);
    }
};

int& StoredRank() {
    static int rank = 0;
    return rank;
}

}  // namespace

// The last two digits are checked first because 11, 12 and 13 take "th": 112 gives "112th", while
// 22 gives "22nd" and 101 gives "101st".
std::string RankOrdinal(int placement) {
    const int tens = placement % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        switch (placement % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(placement) + suffix;
}

std::string RewardMessage(int placement, const std::string& infoMessage) {
    std::string text = infoMessage;
    const std::string token = "{rank}";
    // Only the first token is replaced, and a message without one is returned unchanged. Placement
    // 3 turns "You are {rank}" into "You are 3rd".
    if (auto at = text.find(token); at != std::string::npos) text.replace(at, token.size(), RankOrdinal(placement));
    return text;
}

// ---- auto-show ----

GPX_TournamentAutoshowCustom& GPX_TournamentAutoshowCustom::I() {
    // The initialiser runs once, on the first call, and clears the saved placement. The first real
    // placement of a run therefore counts as a change in the check for the auto popup.
    static GPX_TournamentAutoshowCustom* instance = [] {
        StoredRank() = 0;
        game::GameData::SetTournamentUserRank(0);
        return new GPX_TournamentAutoshowCustom();
    }();
    return *instance;
}

// Two things allow the popup: a placement that differs from the saved one, or else the timed
// condition for the tournament key. This is not a pure query, since it refreshes the popup's data
// and may save a new placement.
bool GPX_TournamentAutoshowCustom::AbleToShowAutoPopup() {
    if (TournamentPopupController* controller = Controller()) {
        controller->ForceUpdateDataWhenAtHome();
        const int placement = controller->GetCurrentRank();
        // A rank of -1 never counts as a change. The new placement is saved at once, so one change
        // is reported once: with 5 saved and 3 read the answer is true, and the next call with 3
        // falls through to the timed condition.
        if (placement != -1 && placement != game::GameData::GetTournamentUserRank()) {
            game::GameData::SetTournamentUserRank(placement);
            return true;
        }
    }
    return Utilities::TimeFromEventHelper::MeetConditionToExecuteNextEvent(AlreadyShowTournament, nullptr);
}

bool GPX_TournamentAutoshowCustom::AutoJoinTournament() {
    TournamentDataManager* m = Manager();
    TournamentPopupController* controller = Controller();
    if (!m || !controller) return false;
    if (!m->IsHasJoinRace()) controller->AutoJoin();
    // Asked again after the attempt, so the result tells whether the player is in the race now,
    // whether joined just now or earlier.
    return m->IsHasJoinRace();
}

bool GPX_TournamentAutoshowCustom::OnAutoShowTournament(const std::function<void()>& onShowSuccess) {
    TournamentDataManager* m = Manager();
    // False means that nothing was shown, the timed key was not marked and the callback did not
    // run.
    if (!m || !m->GetGameEvent() || !Controller()) return false;
    m->GetGameEvent()->Show();
    // Marks the same key that the auto popup check tests, after the event has been told to show.
    Utilities::TimeFromEventHelper::OnEventExecute(AlreadyShowTournament);
    if (onShowSuccess) onShowSuccess();
    return true;
}

// With 0 saved, the next placement other than -1 and 0 counts as a change again.
void GPX_TournamentAutoshowCustom::ResetTourPlacement() { game::GameData::SetTournamentUserRank(0); }

// ---- home button points ----

GPX_TournamentHomeBtnAnim::GPX_TournamentHomeBtnAnim() {
    // The handler captures this object, so the token is kept for the destructor to unsubscribe
    // with.
    _token = game::StateHome::OnPlayAnimIncreaseTour().Subscribe(
        [this](int multiplier, int tag) { OnPlayAnimIncreaseTour(multiplier, tag); });
}

GPX_TournamentHomeBtnAnim::~GPX_TournamentHomeBtnAnim() {
    game::StateHome::OnPlayAnimIncreaseTour().Unsubscribe(_token);
}

void GPX_TournamentHomeBtnAnim::OnPlayAnimIncreaseTour(int multiplierValue, int tagDifficulty) {
    TournamentDataManager* m = Manager();
    TournamentGameEvent* event = m ? m->GetGameEvent() : nullptr;
    // With no points to show, neither the trace nor any part of the effect runs.
    if (!event || event->IncreaseAmountForEffect() == 0) return;
    engine::GameTrace::Emit(
        "tournament_points_effect",
        {{"points", event->IncreaseAmountForEffect()}, {"multiplier", multiplierValue}, {"tag", tagDifficulty}});
    // The landing step runs later, when the event may be gone, so it holds a reference it can test
    // instead of the raw pointer.
    engine::Ref<TournamentGameEvent> ref(event);
    // Once the stars have flown in, the button takes the points.
    auto landed = [ref] {
        if (!ref) return;
        ref->PlayButtonIncreaseAnimation();
        // The popup's data is refreshed before the button's rank text is updated, so the text is
        // written after the new data is in.
        if (ref->CurrentPopupController) ref->CurrentPopupController->ForceUpdateDataWhenAtHome();
        if (ref->CurrentButton) ref->CurrentButton->UpdateRankText();
        if (auto* vibrate = game::VibrateManager::I()) vibrate->Haptic_LightImpact();
        game::AudioSystem::PlaySFX("Game jump", 0.9f);
    };
    // Without a button or its plus effect nothing flies in, but the landing step still runs, after
    // 0.6 seconds.
    if (event->CurrentButton && event->CurrentButton->plusEffect)
        event->CurrentButton->plusEffect->PlayEffect(event->IncreaseAmountForEffect(), multiplierValue, tagDifficulty,
                                                     landed);
    else
        engine::Tweens::DelayedCall(0.6f, landed);
}

// The reward is looked up each time the object is enabled, so the sparkles follow the current
// state. The particle object is activated before the restart.
void GPX_TournamentFinalRewardParticle::OnEnable() {
    TournamentDataManager* m = Manager();
    const bool reward = m && m->PopupData().IsUserHaveReward();
    if (!particle) return;
    particle->gameObject()->SetActive(reward);
    if (reward) particle->Restart();
}

void GPX_TournamentFinalRewardParticle::OnDisable() {
    if (particle) particle->gameObject()->SetActive(false);
}

void GPX_TournamentFinalRewardParticle::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                                   game::LayoutContext& ctx) {
    auto* p = go->AddComponent<GPX_TournamentFinalRewardParticle>();
    ctx.Part<engine::GameObject>(fields, "particle", p, [p](engine::GameObject* o) {
        // A burst of sparkles a second, for as long as the reward shows.
        auto* system = o->GetComponent<engine::UIParticleSystem>();
        // A particle system already on the object keeps its own settings; these values are for one
        // added here.
        if (!system) {
            system = o->AddComponent<engine::UIParticleSystem>();
            system->looping = true;
            system->duration = 1.2f;
            system->startLifetime = 0.9f;
            system->burstCount = 8;
            system->useUnscaledTime = true;
        }
        p->particle = system;
    });
}

void GPX_TournamentUnlockBtn::Start() { StartRoutine(Play()); }

// Plays the unlock animation as long as the saved flag is not set; once it is, the part is simply
// hidden.
engine::Routine GPX_TournamentUnlockBtn::Play() {
    if (game::GameData::IsPlayAnimationLock_Tournament()) {
        if (unlockButtonPart) unlockButtonPart->SetActive(false);
        co_return;
    }
    co_await engine::Wait::Seconds(1);
    // Set after the first wait, so the animation still counts as unplayed during that second. It
    // is set before the part is looked up, so a missing part also uses up the one showing.
    game::GameData::SetPlayAnimationLock_Tournament();
    engine::GameObject* part = unlockButtonPart.get();
    if (!part) co_return;
    part->SetActive(true);
    part->transform()->SetLocalScale(0.2f);
    // The part grows from 0.2 to full size in 0.35 seconds, slightly overshooting. The wait below
    // starts at the same moment, so it stays at full size for about 1.25 seconds before it is
    // hidden.
    engine::DOScale(part->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
    engine::GameTrace::Emit("tournament_unlock_played", {});
    co_await engine::Wait::Seconds(1.6);
    // The reference is tested again because the part may have been destroyed during the wait.
    if (unlockButtonPart) unlockButtonPart->SetActive(false);
}

void GPX_TournamentUnlockBtn::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                         game::LayoutContext& ctx) {
    auto* u = go->AddComponent<GPX_TournamentUnlockBtn>();
    ctx.Part<engine::GameObject>(fields, "unlockButtonPart", u,
                                 [u](engine::GameObject* o) { u->unlockButtonPart = o; });
}

// Does nothing when there is no reward table or the placement has no pack. The trace is written
// before the anchor and event are checked, so it can appear without a tooltip.
void GPX_TournamentPanelMessageCustom::ShowGiftBoxInfo(int placement, engine::Transform* anchor) {
    TournamentDataManager* m = Manager();
    if (!m || !m->GetRewardTable()) return;
    const RewardPack* pack = m->GetRewardTable()->FindRewardPack(placement);
    if (!pack) return;
    std::vector<PlxGiftInfo> gifts;
    nlohmann::json traced = nlohmann::json::array();
    for (const Reward& r : pack->RewardsList) {
        gifts.push_back({r.Type, r.Amount});
        traced.push_back({{"type", r.Type}, {"amount", r.Amount}});
    }
    const std::string message = RewardMessage(placement, infoMessage);
    engine::GameTrace::Emit("tournament_reward_tooltip",
                            {{"placement", placement}, {"message", message}, {"rewards", traced}});
    // The live events' own tooltip: the game's sits on a canvas below the live-event popups.
    std::string text = message + "\n";
    // The separator goes before each gift except the first, giving a second line such as "A x1, B
    // x2".
    for (size_t i = 0; i < gifts.size(); ++i)
        text += (i ? ", " : "") + gifts[i].nameGift + " x" + std::to_string(gifts[i].countGift);
    if (anchor && m->GetGameEvent())
        game::GameEventExtensions::ShowToolTip(m->GetGameEvent(), game::GameEventToolTipPosition::None,
                                               anchor->position(), text);
}

// The caller owns the returned port. Since ports look the manager up on each call, they can be
// created before it exists.
std::unique_ptr<TournamentHomePort> MakeHomePort() { return std::make_unique<HomePort>(); }
std::unique_ptr<game::TournamentLevelPort> MakeLevelPort() { return std::make_unique<LevelPort>(); }

// Can be called again: the press action is simply assigned anew, and the home button listener is
// created only when there is none, so gained points are not animated twice.
void InstallTournamentHooks() {
    TourParticipantDisplay::PressRewardActionTransform = [](int placement, engine::Transform* anchor) {
        // Created on the first press and shared by all later ones.
        static GPX_TournamentPanelMessageCustom panel;
        panel.ShowGiftBoxInfo(placement, anchor);
    };
    // Lives for the run: the home screen's event is a function-local static, so no destructor may run after it.
    // Kept in a variable of the program (not a local the optimiser may drop), so it stays reachable, not leaked.
    if (!homeButtonAnim) homeButtonAnim = new GPX_TournamentHomeBtnAnim();
}

// Null until the hooks are installed.
GPX_TournamentHomeBtnAnim* homeButtonAnim = nullptr;

}  // namespace Tournament
