/*
 * A null-guarded wrapper over `InverseTransformPoint`, so callers that compare heights get a plain
 * zero vector without testing both pointers themselves.
 */
#include "game/features/winstreak/elements/inverse_transform_helper.h"

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace PersonalWinStreak {

engine::Vector3 InverseTransformHelper::InverseTransform(const engine::Transform* parent,
                                                         const engine::RectTransform* target) {
    if (!parent || !target) return {};
    return parent->InverseTransformPoint(target->position());
}

}  // namespace PersonalWinStreak
