/*
 * Shows and hides the popup's join state and wires its two buttons. The close button hides the
 * screen and then raises the popup's close event, while the join button runs the action it was
 * given and moves on to the leaderboard if the race was joined. The scene itself holds no race
 * state: it asks the data manager and the game event at the moment of each click.
 */
#include "game/features/tournament/tour_join_scene.h"

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "game/features/tournament/tour_screens_support.h"
#include "game/features/tournament/tournament_board.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/features/tournament/tournament_game_event.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

using namespace ScreensSupport;

void TourJoinScene::Awake() {
    engine::Ref<TourJoinScene> self(this);
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (self) self->HideJoinScreenWithButton();
        });
}

void TourJoinScene::HideJoinScreenWithButton() { HideJoinScreenWithCallback(nullptr); }

void TourJoinScene::ShowJoinScreen() {
    IsShowing = true;
    SetShown(panel.get(), true);
    if (overlay) overlay->OnOpen(0, nullptr);
}

void TourJoinScene::HideJoinScreen() {
    IsShowing = false;
    // The overlay hides the panel once it has faded out.
    if (overlay && overlay->background.get() == panel.get())
        overlay->OnCloseTransition();
    else
        SetShown(panel.get(), false);
}

// The order matters: listeners of the close event and then `callback` both find `IsShowing`
// already false.
void TourJoinScene::HideJoinScreenWithCallback(std::function<void()> callback) {
    HideJoinScreen();
    if (TournamentDataManager* m = Manager()) m->PopupData().OnCloseUIEvent.Raise();
    if (callback) callback();
}

// Each call adds another listener and keeps the earlier ones, so a second call makes one click run
// both actions.
void TourJoinScene::AddMethodToButtonJoin(std::function<void()> action) {
    if (!joinButton) return;
    engine::Ref<TourJoinScene> self(this);
    joinButton->onClick.AddListener([self, action] {
        if (action) action();
        // A join that went through opens the board, which gathers the field.
        TournamentDataManager* m = Manager();
        // Checked after `action` has returned, so the join must be in place by then for the board
        // to open. `self` is tested here because the action may have closed and destroyed the
        // scene.
        if (self && m && TournamentGameEvent::HasInternet() && m->IsHasJoinRace() && self->OnOpenLeaderboardFromJoin)
            self->OnOpenLeaderboardFromJoin();
    });
}

void TourJoinScene::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* j = go->AddComponent<TourJoinScene>();
    ctx.Part<engine::GameObject>(fields, "panel", j, [j](engine::GameObject* o) { j->panel = o; });
    ctx.Part<TourOverlay>(fields, "overlay", j, [j](TourOverlay* o) { j->overlay = o; });
    ctx.Part<engine::Button>(fields, "joinButton", j, [j](engine::Button* o) { j->joinButton = o; });
    ctx.Part<engine::Button>(fields, "closeButton", j, [j](engine::Button* o) { j->closeButton = o; });
}

}  // namespace Tournament
