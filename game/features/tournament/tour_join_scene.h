#pragma once
// The popup's join state: the join and close buttons over the tournament's overlay.
#include "game/features/tournament/tour_screens_fwd.h"

namespace Tournament {

class TourJoinScene : public engine::Component {
  public:
    bool IsShowing = false;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<TourOverlay> overlay;
    engine::Ref<engine::Button> joinButton;
    engine::Ref<engine::Button> closeButton;
    std::function<void()> OnOpenLeaderboardFromJoin;

    void Awake() override;
    // The join screen's own close: hides it and closes the popup.
    void HideJoinScreenWithButton();

    void ShowJoinScreen();
    void HideJoinScreen();
    void HideJoinScreenWithCallback(std::function<void()> callback);
    void AddMethodToButtonJoin(std::function<void()> action);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace Tournament
