#pragma once
// The in-house library's frame-rate display. It removes its own object when it wakes, so it never shows in this
// build; its per-frame step smooths the unscaled frame time and shows "{0} FPS" when the whole rate changes.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace TamselLibs {

class FPSDisplay : public engine::Component {
  public:
    float deltaTime = 0;                // smoothed unscaled frame time
    std::string dasdas;                 // read by nothing
    int _lastFPS = 0;                   // the rate shown last
    engine::Ref<engine::Text> fpsText;  // where the rate is shown

    void Awake() override;
    void Update() override;
};

// A list of interface graphics.
struct CustomList {
    explicit CustomList(std::vector<engine::Ref<engine::Graphic>> graphics) : list(std::move(graphics)) {}
    std::vector<engine::Ref<engine::Graphic>> list;
};

}  // namespace TamselLibs
