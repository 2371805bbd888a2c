#pragma once
// `ComboBar`: the combo meter ("X2", "X3", ...). Each step refills the bar, which then drains over a time that gets
// shorter as the combo climbs; a bar that drains empty drops the combo back to "X1". Nothing in the game drives it
// yet: it is ready for a caller.
//
// Its tweens are grouped by id: "ComboBar" (the punch, the refill and the drain: paused and played together) and
// "ComboBarDelay" (the delayed resume).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ComboBar : public engine::Component {
  public:
    static constexpr const char* ComboBarTweenID = "ComboBar";
    static constexpr const char* ComboBarDelayTweenID = "ComboBarDelay";
    static constexpr float kResumeDelaySeconds = 3;

    engine::Ref<engine::Image> ComboBackground;  // its fill amount is the bar
    engine::Ref<engine::Text> ComboText;

    // One combo step up: the text punches, the bar refills in 0.1 s and drains after 0.1 s more.
    void IncreaseCombo();
    // Back to "X1" with an empty bar.
    void ResetCombo();
    // Seconds the bar takes to drain at the current index (8 at 1, down to 2.5 from 10 on).
    float GetComboDuration() const;
    static float DrainSeconds(int comboIndex);
    // The level ended: after 0.3 s the bar drains and the text counts down to "X1", both in 0.3 s.
    void OnLevelComplete();
    int ComboIndex() const { return comboIndex; }

    static void PauseComboBar();
    // Starts the 3 s delayed resume of the group "ComboBarDelay".
    static void ResumeComboBarWithDelay();
    static void ResumeCombo();

  private:
    void SetText(int index);
    int comboIndex = 1;
};

}  // namespace game
