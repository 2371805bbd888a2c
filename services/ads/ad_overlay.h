#pragma once
// The full-screen overlay of the ad on screen, drawn with the engine's UI so the windowed program shows it and
// headless tests can tap it.
//
// Contract: `AdOverlay::Install()` creates one overlay object ("AdOverlay", kept across scene loads) whose canvas
// sorts above everything (order 30000) and blocks every tap below while shown. Each frame it follows
// `IAdMediation::Showing()`: hidden without an ad; with one, a dark panel with the ad's kind and placement, the
// countdown "Close in N" (whole seconds, rounded up) until the ad's closable time, then a close button "X" that
// closes the ad as watched; a tap anywhere else on the panel is the ad's click-through.
#include "engine/core/component.h"

namespace engine {
class Button;
class Canvas;
class Text;
}  // namespace engine

namespace services {

class AdOverlay : public engine::Component {
  public:
    // The overlay, created on first call.
    static AdOverlay* Install();

    void Update() override;

    bool shown() const;
    engine::Button* closeButton() const { return close_; }
    engine::Text* countdownText() const { return countdown_; }
    engine::Text* titleText() const { return title_; }

  private:
    void Build();
    engine::Canvas* canvas_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Button* close_ = nullptr;
};

}  // namespace services
