#pragma once
// `LoadingInfoController`: the loading bar over the shared loading percent, with its percent text and a launch tip.
// The splash scene's bar and the loading popup's bar each carry one; both show the same shared value, so the popup's
// bar continues where the splash bar stopped.
//
// Contract:
// - `SetLoadingPercent` stores the value clamped to [0, 1]; `UpdateInfo` shows it: the bar's fill spans that share
//   of its width, the text is the whole part of percent x 100 followed by "%" (0.999 shows "99%"), and the tip is
//   `tipsList[_randNum]` (no tip text when the list is empty).
// - `_randNum` is drawn once per controller creation, uniformly in [0, number of tips), and shared by every
//   controller (the last one created wins).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/startup/shared_variables.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LoadingInfoController : public engine::Component {
  public:
    // The shared bar value (the start-up asset unless a test hands in its own).
    std::shared_ptr<FloatVariable> loadingPercent = StartupVariables::LoadingPercent();
    // The bar's fill: its right anchor follows the value.
    engine::Ref<engine::RectTransform> slider;
    engine::Ref<engine::Text> percentText;
    bool updateOnAwake = false;
    std::vector<std::string> tipsList;
    engine::Ref<engine::Text> launchingTipTMP;

    // Index of the tip shown, shared by every controller.
    static inline int _randNum = 0;
    static inline bool _isFirstStart = false;

    // Tip, bar and percent text from the stored value.
    void UpdateInfo();
    void SetLoadingPercent(float percent);
    float GetLoadingPercent() const;
    // Sets `_isFirstStart` (no caller).
    void GenerateAutoTips() { _isFirstStart = true; }
    // The percent text of a value ("37%").
    static std::string PercentText(float percent);

    void Awake() override;
};

}  // namespace game
