#pragma once
// `FPSDisplay`: a developer's frames-per-second label in the upper left corner, over everything. The frame time is
// smoothed (a tenth of each new frame's unscaled time) and the label "{n} FPS" is rebuilt only when the whole
// figure changes. A layout or a developer's scene adds it; no game flow does.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace game {

class FPSDisplay : public engine::Component {
  public:
    float deltaTime = 0;  // smoothed frame time in seconds
    int _lastFPS = -1;    // none shown yet
    engine::Ref<engine::Text> _label;

    // The whole frames per second of a smoothed frame time; none (0) before the first frame.
    static int FramesPerSecond(float smoothedDelta);
    const std::string& text() const { return text_; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    std::string text_;
};

}  // namespace game
