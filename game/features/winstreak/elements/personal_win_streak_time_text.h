#pragma once
// `PersonalWinStreakTimeText`: the season's countdown as text. Started, it shows "Loading" until the countdown
// (`PersonalWinStreakTimeController::TimeDisplay`) has a text, then follows it each frame; stopped, it shows "End"
// (or the text given to `StopAndReplaceText`) and no longer follows.
#include <string>

#include "engine/core/object.h"
#include "game/features/winstreak/elements/personal_win_streak_animation_element.h"

namespace engine {
class Text;
}

namespace PersonalWinStreak {

class PersonalWinStreakTimeText : public PersonalWinStreakAnimationElement {
  public:
    engine::Ref<engine::Text> text;

    void StopAnimation() override;
    void StartAnimation() override;
    void StopAndReplaceText(const std::string& replacement);
    void Update() override;
    std::string Text() const;
    bool IsStopped() const { return _isStop; }

  private:
    void Show(const std::string& value);
    std::string _timeValue;
    bool _isStop = true;
};

}  // namespace PersonalWinStreak
