#pragma once
// The game's side of the tournament: when the home screen auto-opens it, the join after a won level, the points
// that fly onto the home button, the reward tooltip's text, and the ports through which the home and level screens
// reach the tournament (`MakeHomePort`, `MakeLevelPort`: start-up fills the ports with them).
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Transform;
class UIParticleSystem;
}  // namespace engine

namespace game {
class LayoutContext;
class TournamentLevelPort;
}  // namespace game

namespace Tournament {

class TournamentHomePort;

// "1st", "2nd", "3rd", "4th" ... with 11, 12 and 13 taking "th" (11th, 112th) and 21 "21st".
std::string RankOrdinal(int placement);
// "The {rank} player can get these rewards!" with the ordinal of `placement`.
std::string RewardMessage(int placement, const std::string& infoMessage = "The {rank} player can get these rewards!");

class GPX_TournamentAutoshowCustom {
  public:
    static constexpr const char* AlreadyShowTournament = "SC_AlreadyShowTournament";
    // The one instance (the stored rank it compares with starts at 0).
    static GPX_TournamentAutoshowCustom& I();

    // A new placement since the last check, else once a day.
    bool AbleToShowAutoPopup();
    // Joins the current race when not joined; false when there is nothing to join.
    bool AutoJoinTournament();
    // Opens the popup and stamps the day; false (and `onShowSuccess` not run) without a tournament.
    bool OnAutoShowTournament(const std::function<void()>& onShowSuccess);
    void ResetTourPlacement();
};

// The game's tooltip for a row's reward: the pack's gifts and "The {rank} player can get these rewards!".
class GPX_TournamentPanelMessageCustom {
  public:
    std::string infoMessage = "The {rank} player can get these rewards!";
    void ShowGiftBoxInfo(int placement, engine::Transform* anchor);
};

// The home button's points effect after a won level: subscribes to the home screen's event while alive.
class GPX_TournamentHomeBtnAnim {
  public:
    GPX_TournamentHomeBtnAnim();
    ~GPX_TournamentHomeBtnAnim();
    void OnPlayAnimIncreaseTour(int multiplierValue, int tagDifficulty);

  private:
    engine::EventToken _token = 0;
};

// The button's one-time "unlocked" flourish: played once, a second after the button first shows.
class GPX_TournamentUnlockBtn : public engine::Component {
  public:
    engine::Ref<engine::GameObject> unlockButtonPart;
    void Start() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Routine Play();
};

// Sparkles over the final reward while the player's place has one.
class GPX_TournamentFinalRewardParticle : public engine::Component {
  public:
    engine::Ref<engine::UIParticleSystem> particle;
    void OnEnable() override;
    void OnDisable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// Hooks for the popup's tracking; the race's events are tracked by the event and the race flow.
class GPX_TournamentTrackingHelper {
  public:
    static void TrackOpenJoinTourPopup() {}
    static void TrackOpenTourMainPopup() {}
    static void TrackOnJoinTourClick() {}
    static void TrackOnClaimCompleteTourClick() {}
};

// The tournament's answers to the home screen's and the level screens' ports (start-up fills the ports with them).
std::unique_ptr<TournamentHomePort> MakeHomePort();
std::unique_ptr<game::TournamentLevelPort> MakeLevelPort();
// The participants' reward tooltip and the home button's animation (made once).
void InstallTournamentHooks();
// The home button's animation, made by `InstallTournamentHooks` for the rest of the run.
extern GPX_TournamentHomeBtnAnim* homeButtonAnim;

}  // namespace Tournament
