/*
 * Drives the UI from the engine's frame hooks: canvas rectangles and layout are settled first, so
 * pointer events are dispatched against current positions.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"

namespace engine::ui {

void Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Input::Install();
    Engine::AddHook(
        FramePhase::AfterLateUpdate, [] { UpdateCanvases(); }, 0);
    Engine::AddHook(
        FramePhase::AfterLateUpdate,
        [] {
            if (EventSystem::Process()) UpdateCanvases();
        },
        10);
}

void UpdateCanvases() {
    // Iterates over a copy, so changes to the canvas list during the loop cannot invalidate the
    // iterators.
    std::vector<Ref<Canvas>> canvases(Canvas::AllCanvases().begin(), Canvas::AllCanvases().end());
    for (auto& c : canvases)
        if (c) c->UpdateRootRect();
    RunLayout();
}

}  // namespace engine::ui
