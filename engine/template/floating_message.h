#pragma once
// The template's floating message: a short text over every screen ("Ads not available. Please try again later")
// that rises a little and fades out on its own.
//
// Contract:
// - `Show(text, timeFactor)` shows the text at once on an overlay canvas above the popups and hides it after
//   `kBaseSeconds * timeFactor` seconds of real time (a factor of 0 or less counts as 1). A newer message replaces
//   the one showing.
// - Every message is reported on the game trace ("floating_message" with the text), so scripts and tests see it
//   headless.
// - Everything is cleared by `Engine::Reset`.
#include <string>

namespace engine {

class FloatingMessage {
  public:
    static constexpr float kBaseSeconds = 1.5f;  // shown this long at time factor 1
    static constexpr int kSortingOrder = 900;    // above popups and raised bars

    static void Show(const std::string& text, float timeFactor = 1);
    // The message showing now ("" when none).
    static std::string Current();
};

}  // namespace engine
