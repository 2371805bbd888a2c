#pragma once
// `PersonalWinStreakOverlay`: one of the win-streak popup's two panels (the map, the concluded season). It opens
// with a small punch of scale and closes with a fade and shrink, and starts and stops its decorations with it
// (`PersonalWinStreakAnimationElement`). A second open of an open panel is ignored; a close raises the data
// manager's close event once, after the fade.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace PersonalWinStreak {

class PersonalWinStreakAnimationElement;

class PersonalWinStreakOverlay : public engine::Component {
  public:
    // A win-streak panel is open (the home screen holds its offers back meanwhile).
    static inline bool IsShowingPersonalWinStreak = false;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float durationIn = 0.3f, durationOut = 0.25f;
    std::vector<engine::Ref<PersonalWinStreakAnimationElement>> elementAnimationList;

    bool IsOpen() const { return _open; }
    void OnOpen(std::function<void()> done);
    void OnCloseWithCallBack(std::function<void()> done);
    // Lists an element once.
    void AddAnimationElementToList(PersonalWinStreakAnimationElement* element);
    void PlayElementAnimation();
    void StopElementAnimation();

  private:
    bool _open = false;
};

}  // namespace PersonalWinStreak
