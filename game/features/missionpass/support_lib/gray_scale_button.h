#pragma once
// Greys a button out: its graphics take their grey (0.299 r + 0.587 g + 0.114 b, alpha kept) and the image's own
// material copy gets "_EffectAmount" 1; `SetNormal` restores the colours read when the component woke.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class Graphic;
class Image;
}  // namespace engine

namespace MissionPass {

class GrayScaleButton : public engine::Component {
  public:
    // The button's image; the image on the same object when unset.
    engine::Ref<engine::Image> _imageButton;
    // The graphics that turn grey; the image alone when empty.
    std::vector<engine::Ref<engine::Graphic>> _maskableGraphics;
    std::vector<engine::Color> originColor;
    std::vector<engine::Color> grayScaleColor;

    void Awake() override;
    void SetGrayScale();
    void SetNormal();
    bool IsGray() const { return _gray; }
    static engine::Color ConvertToGrayScale(engine::Color currentColor);

  private:
    void Record();
    bool _gray = false;
};

}  // namespace MissionPass
