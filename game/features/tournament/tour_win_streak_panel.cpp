/*
 * Builds a strip of cells from the remote configuration's WinStreak list and highlights the one at
 * the manager's streak index. InitData can run again: it keeps the cells it has built, adds just
 * the shortfall and hides the surplus. CellTexts and ActiveIndex then report what the last run
 * left.
 */
#include "game/features/tournament/tour_win_streak_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/features/tournament/tour_screens_support.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

using namespace ScreensSupport;

void TourWinStreakPanel::InitData() {
    TournamentDataManager* m = Manager();
    if (!m || !m->ConfigValueFromRemote() || !cellsParent) return;
    const std::vector<int>& list = m->ConfigValueFromRemote()->WinStreak;
    // A cell that cannot be built ends the loop; without the break _cells would stop growing and
    // the loop would not end.
    while (_cells.size() < list.size()) {
        engine::GameObject* cell = game::LayoutBuilder::Build("Layouts/TournamentStreakCell", cellsParent.get());
        auto* component = cell ? cell->GetComponent<TourWinStreakComponent>() : nullptr;
        if (!component) break;
        // The prefix has to be in place before SetText below, which builds the cell's string from
        // it.
        component->preFix = preFix;
        _cells.emplace_back(component);
    }
    for (size_t i = list.size(); i < _cells.size(); ++i)
        if (_cells[i]) _cells[i]->gameObject()->SetActive(false);
    _active = std::clamp(m->GetWinStreakIndex(), 0, static_cast<int>(list.size()));
    // The second bound matters when building stopped early: 5 multipliers with 3 cells fill the
    // first 3.
    for (size_t i = 0; i < list.size() && i < _cells.size(); ++i) {
        TourWinStreakComponent* cell = _cells[i].get();
        if (!cell) continue;
        cell->SetText(list[i]);
        const bool active = static_cast<int>(i) == _active;
        if (active)
            cell->TurnToActiveState();
        else
            cell->TurnToDeActiveState();
        if (auto* bg = cell->gameObject()->GetComponent<engine::Image>())
            bg->color = active ? engine::Color(0.18f, 0.62f, 0.25f, 1) : engine::Color(0.2f, 0.25f, 0.45f, 1);
    }
}

std::vector<std::string> TourWinStreakPanel::CellTexts() const {
    std::vector<std::string> out;
    for (const auto& c : _cells)
        if (c && c->text && c->gameObject()->activeSelf()) out.push_back(c->text->GetParsedText());
    return out;
}

void TourWinStreakPanel::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<TourWinStreakPanel>();
    ctx.Part<engine::Transform>(fields, "cellsParent", p, [p](engine::Transform* t) { p->cellsParent = t; });
}

}  // namespace Tournament
