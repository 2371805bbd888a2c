#pragma once
// A goal-card row for tests: a `CardController` dealt the given goals (no card mechanics) and handed to the level
// controller, as a level start leaves it.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"

namespace game::testing {

inline CardController* MakeGoalRow(const std::vector<std::pair<std::string, int>>& goals) {
    auto* cards = engine::GameObject::Create("Cards")->AddComponent<CardController>();
    OrderedMap<int> counts;
    for (const auto& [id, count] : goals) counts[id] = count;
    cards->SetupCardData(counts);
    cards->PopulateCardData({});
    GameRefManager::I()->cardController = cards;
    return cards;
}

}  // namespace game::testing
