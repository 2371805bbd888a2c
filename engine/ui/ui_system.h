#pragma once
// Registers the UI's frame hooks once: in `FramePhase::AfterLateUpdate` canvas scaling and layout (order 0), pointer
// dispatch (order 10), and a second layout pass when the dispatch delivered anything.
namespace engine::ui {

void Install();
// Canvas rectangles and the layout pass, now.
void UpdateCanvases();

}  // namespace engine::ui
