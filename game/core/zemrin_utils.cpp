#include "game/core/zemrin_utils.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"

namespace game {

void ZemrinUtils::UpdateCanvas(engine::GameObject* object) {
    engine::Canvas::ForceUpdateCanvases();
    if (!object || !object->transform()->parent()) return;
    engine::GameObject* parent = object->transform()->parent()->gameObject();
    // Switching a layout group off and on makes it lay its children out again.
    if (auto* v = parent->GetComponent<engine::VerticalLayoutGroup>()) {
        v->SetEnabled(false);
        v->SetEnabled(true);
    }
    if (auto* h = parent->GetComponent<engine::HorizontalLayoutGroup>()) {
        h->SetEnabled(false);
        h->SetEnabled(true);
    }
}

bool ZemrinUtils::IsPointerOverUI() { return engine::EventSystem::IsPointerOverUI(); }

}  // namespace game
