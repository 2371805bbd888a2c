/*
 * Opens the tournament popup and links its two screens, the join scene and the leaderboard, from
 * the layout. OnShow announces the opening through the shared popup data and plays the configured
 * sound.
 */
#include "game/features/tournament/tournament_popup.h"

#include "game/features/tournament/tour_join_scene.h"
#include "game/features/tournament/tour_leaderboard.h"
#include "game/features/tournament/tour_screens_support.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_ports.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

using namespace ScreensSupport;

void TournamentPopup::OnShow() {
    GameEventPopup::OnShow();
    TournamentDataManager* m = Manager();
    if (m) {
        // The flag is set before the event is raised, so subscribers already read the UI as
        // opening. The sound needs a game event, a configured name and an audio system, and is
        // skipped without them.
        m->PopupData().IsOpeningUI = true;
        m->PopupData().OnOpenUIEvent.Raise();
        if (gameEvent && !m->configFile.openSoundName.empty())
            if (auto* audio = gameEvent->AudioSystem()) audio->PlaySound(m->configFile.openSoundName);
    }
}

void TournamentPopup::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<TournamentPopup>();
    ctx.Part<TourJoinScene>(fields, "joinScene", p, [p](TourJoinScene* o) { p->joinScene = o; });
    ctx.Part<TourLeaderboard>(fields, "leaderboard", p, [p](TourLeaderboard* o) { p->leaderboard = o; });
}

}  // namespace Tournament
