/*
 * Finds the outermost canvas by walking from a rectangle up to the root, each hit replacing the
 * one before.
 */
#include "game/ui/widgets/game_performance_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace game {

engine::Canvas* GamePerformanceManager::GetTopMostCanvas(const engine::RectTransform* rectangle) {
    engine::Canvas* outermost = nullptr;
    // A null rectangle skips the walk and ends in the logged case.
    for (const engine::Transform* t = rectangle; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<engine::Canvas>()) outermost = c;
    if (!outermost)
        engine::Log::Error("SOS !!! no canvas above " +
                           (rectangle ? rectangle->gameObject()->name : std::string("none")));
    return outermost;
}

}  // namespace game
