/*
 * Shows the panel that warns of losing the win-streak multiplier. ShowMultiplierLost looks for a
 * panel already under the given position, creates one from a prefab if there is none, and hands
 * over to OnShow, which decides whether there is a streak to warn about. Its bool result tells the
 * caller whether the panel is visible.
 */
#include "game/features/tournament/tournament_multiplier_lost.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/tools/game_trace.h"
#include "game/features/tournament/tour_screens_support.h"
#include "game/features/tournament/tour_win_streak_panel.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/features/tournament/tournament_game_event.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

using namespace ScreensSupport;

// The panel is filled before it becomes visible. At streak index 0 or below it is hidden instead,
// which also clears one left showing from an earlier call.
bool TournamentMultiplierLost::OnShow() {
    TournamentDataManager* m = Manager();
    if (!m || m->GetWinStreakIndex() <= 0) {
        SetShown(mainPanel.get(), false);
        return false;
    }
    if (winStreakPanel) winStreakPanel->InitData();
    SetShown(mainPanel.get(), true);
    engine::GameTrace::Emit("tournament_multiplier_lost", {{"streak", m->GetWinStreakIndex()}});
    return true;
}

void TournamentMultiplierLost::OnHide() { SetShown(mainPanel.get(), false); }

void TournamentMultiplierLost::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                          game::LayoutContext& ctx) {
    auto* p = go->AddComponent<TournamentMultiplierLost>();
    ctx.Part<engine::GameObject>(fields, "mainPanel", p, [p](engine::GameObject* o) { p->mainPanel = o; });
    ctx.Part<TourWinStreakPanel>(fields, "winStreakPanel", p, [p](TourWinStreakPanel* o) { p->winStreakPanel = o; });
}

bool TourMultiplierLostManager::ShowMultiplierLost(engine::Transform* spawnPosition) {
    if (!spawnPosition) return false;
    TournamentMultiplierLost* lost = nullptr;
    // A prefab created below becomes a child of this position, so the next call finds it here and
    // creates no second panel.
    for (engine::Transform* child : spawnPosition->children())
        if ((lost = child->gameObject()->GetComponent<TournamentMultiplierLost>())) break;
    if (!lost) {
        TournamentGameEvent* event = Manager() ? Manager()->GetGameEvent() : nullptr;
        const std::string theme = event ? event->CurrentTheme : TournamentGameEvent::DefaultTheme;
        std::string path = "GameEvent/" + theme + "/TournamentMultiplierLost_Variant";
        // A theme without its own panel falls back to the Default one.
        if (!engine::Prefabs::Has(path)) path = "GameEvent/Default/TournamentMultiplierLost_Variant";
        engine::GameObject* go = engine::InstantiatePrefab(path, spawnPosition);
        lost = go ? go->GetComponent<TournamentMultiplierLost>() : nullptr;
        if (!lost) return false;
    }
    return lost->OnShow();
}

}  // namespace Tournament
