#pragma once
// Two full-screen helpers of the game template that screens share:
// - `FloatingMessage::Show`: a short text over every screen that fades away (2 s x time factor); traced as
//   "floating_message" with the text.
// - `LoadingPanel::Show` / `Hide`: a full-screen overlay with a caption that blocks every touch until hidden;
//   `Hide` removes it at once. Traced as "loading_panel" (shown true/false).
// Both build their overlay canvas on first use (sorting above popups) and keep it for the run.
#include <string>

namespace game {

struct FloatingMessage {
    static constexpr float kSeconds = 2;
    static void Show(const std::string& text, float timeFactor = 1);
    // The text shown last (empty once faded); for scripts and tests.
    static const std::string& Current();
};

struct LoadingPanel {
    static void Show(const std::string& caption);
    static void Hide();
    static bool IsShown();
};

}  // namespace game
