#pragma once
// Immediate-mode labels for developer displays (an FPS counter): code calls `GUI::Label` every frame it wants the
// label shown; the renderer draws this frame's labels over everything.
//
// Contract:
// - Rectangles are screen pixels with the origin at the top-left (as immediate-mode GUIs measure), text is drawn
//   inside them by the style's alignment, size (pixel em height) and colour.
// - Labels live until the end of the frame they were made in; headless runs keep them readable for tests.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/layout.h"

namespace engine {

// How a label is drawn.
struct GUIStyle {
    float fontSize = 14;
    Color textColor = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
};

// One label of this frame.
struct GUILabel {
    Rect rect;
    std::string text;
    GUIStyle style;
};

class GUI {
  public:
    // Shows `text` in `rect` (top-left origin) for this frame.
    static void Label(const Rect& rect, const std::string& text, const GUIStyle& style = GUIStyle{});
    // The labels made this frame, in order.
    static const std::vector<GUILabel>& Labels();
    // Drops this frame's labels (runs at the end of every frame).
    static void Clear();
};

}  // namespace engine
