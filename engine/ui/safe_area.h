#pragma once
// Fits a rectangle to the screen's safe area: its anchors become the safe area as fractions of the screen and its
// offsets zero, so a full-screen panel under a root canvas keeps clear of notches and home bars. Re-applied when the
// screen or the safe area changes (checked each LateUpdate).
#include "engine/core/component.h"
#include "engine/math/rect.h"

namespace engine {

class SafeArea : public Cloneable<SafeArea> {
  public:
    // Follow the safe area horizontally / vertically.
    bool conformX = true;
    bool conformY = true;

    void Apply();
    void Awake() override;
    void OnEnable() override { Apply(); }
    void LateUpdate() override;

  private:
    Rect lastSafe_;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace engine
