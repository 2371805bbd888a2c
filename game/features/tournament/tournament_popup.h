/*
 * Declares the popup that holds both tournament screens and can be told to destroy itself after
 * use.
 */
#pragma once
// The tournament's popup: its join state and its leaderboard.
#include "game/features/tournament/tour_screens_fwd.h"
#include "game/liveevents/game_event_popup.h"

namespace Tournament {

class TournamentPopup : public game::GameEventPopup {
  public:
    engine::Ref<TourJoinScene> joinScene;
    engine::Ref<TourLeaderboard> leaderboard;
    // False keeps the popup for reuse; the controller turns it on during take-down, before the
    // screens close.
    bool isAutoDestroy = false;

    bool AutoDestroyAfterUse() override { return isAutoDestroy; }
    void SetDestroyWhenHide(bool value) { isAutoDestroy = value; }
    void OnShow() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace Tournament
