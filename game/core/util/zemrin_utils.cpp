/*
 * Refreshes UI layout, starts randomised shakes and looks up the dotted name of an identifier in
 * hand-written type tables. The lookup has two recursions: Search walks a type and its nested
 * types, and for each type FindField walks its own fields and then its bases. The first match ends
 * both, so the order of the tables decides which name wins when several constants share a value.
 */
#include "game/core/util/zemrin_utils.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"

namespace game {

void ZemrinUtils::UpdateCanvas(engine::GameObject* object) {
    engine::Canvas::ForceUpdateCanvases();
    // Without an object or a parent, the canvas update above has still been done.
    if (!object || !object->transform()->parent()) return;
    engine::GameObject* parent = object->transform()->parent()->gameObject();
    // Switching a layout group off and on makes it lay its children out again.
    if (auto* v = parent->GetComponent<engine::VerticalLayoutGroup>()) {
        v->SetEnabled(false);
        // The group ends up enabled even if it was disabled before the call.
        v->SetEnabled(true);
    }
    if (auto* h = parent->GetComponent<engine::HorizontalLayoutGroup>()) {
        h->SetEnabled(false);
        h->SetEnabled(true);
    }
}

void ZemrinUtils::ShakeObject(engine::Transform* placement, float strength, float duration, float fluctuatePercent,
                              bool shakePos, bool shakeRotate, bool shakeScale) {
    if (!placement) return;
    // Each call draws afresh, so the shakes differ in strength: strength 10 with fluctuatePercent
    // 0.2 gives 8 to 12. A shake that is switched off uses up no random number.
    auto draw = [&] { return RandomFloat((1 - fluctuatePercent) * strength, (1 + fluctuatePercent) * strength); };
    const auto mode = engine::ShakeRandomnessMode::Full;
    if (shakePos) engine::DOShakePosition(placement, duration, draw(), 10, 90, false, true, mode);
    if (shakeRotate) engine::DOShakeRotation(placement, duration, draw(), 10, 90, true, mode);
    if (shakeScale) engine::DOShakeScale(placement, duration, draw(), 10, 90, true, mode);
}

bool ZemrinUtils::IsPointerOverUI() { return engine::EventSystem::IsPointerOverUI(); }

namespace {

std::string DottedName(const std::string& fullName) {
    std::string name = fullName;
    std::replace(name.begin(), name.end(), '+', '.');
    return name;
}

// The first own or inherited field of `type` holding `id` (bases walked in order, each with its own bases).
const std::string* FindField(ZemrinUtils::ID id, const IdTypeTable& type, int depth) {
    if (depth > 32) return nullptr;  // a table that lists itself as its own base
    // Own fields come before the bases, so a type's own constant wins over an inherited one of
    // equal value. The result points into the table, which must therefore outlive its use.
    for (const auto& [name, value] : type.fields)
        if (value == id) return &name;
    for (const IdTypeTable* base : type.bases)
        if (base)
            if (const std::string* found = FindField(id, *base, depth + 1)) return found;
    return nullptr;
}

std::optional<std::string> Search(ZemrinUtils::ID id, const IdTypeTable& type, int depth) {
    // Also ends the walk when nested tables form a loop; this depth counts nesting, while
    // FindField counts bases from 0 for each type.
    if (depth > 32) return std::nullopt;
    // The prefix is the type being searched, even when a base holds the field: a field A inherited
    // by "Outer+Inner" comes out as "Outer.Inner.A".
    if (const std::string* field = FindField(id, type, 0)) return DottedName(type.fullName) + "." + *field;
    for (const IdTypeTable* inner : type.nested)
        if (inner)
            if (auto found = Search(id, *inner, depth + 1)) return found;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ZemrinUtils::ToString(ID id, const IdTypeTable& type) { return Search(id, type, 0); }

}  // namespace game
