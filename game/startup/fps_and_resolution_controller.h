#pragma once
// `FpsAndResolutionController`: lowers the render resolution by 10 % steps (to at least 75 % of the first run's
// screen) while the frame rate averages below 50, and raises it by 10 % towards the first-run size at every start.
// The sizes carry over between runs in the preference store ("currentWidth", "currentHeight", "originalWidth",
// "originalHeight", "widthMin", "heightMin", "isDisplay", and "FpsAndResolutionController" = 1 once set up).
#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

class FpsAndResolutionController : public engine::Component {
  public:
    static constexpr int kSamples = 100;
    static constexpr float kLowFps = 50;

    static FpsAndResolutionController* instance();

    // Switched off at the minimum resolution / at a low frame rate.
    std::vector<engine::Ref<engine::GameObject>> offAtMinimum;
    std::vector<engine::Ref<engine::Component>> offAtLowFps;
    bool isEnable = true;
    bool isDisplay = false;
    float deltaTime = 0;
    float averageFps = 0;
    std::deque<float> fpsList;

    // Raises the stored size by 10 % (not beyond the first run's) and applies it.
    void CallWhenPrepareLevelPlay();
    // One sample of the frame rate; after 100 samples an average below 50 lowers the resolution a step.
    void UpdateGame();
    void Clear() { fpsList.clear(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool) override { Clear(); }

  private:
    static void Apply(int width, int height);
};

}  // namespace game
