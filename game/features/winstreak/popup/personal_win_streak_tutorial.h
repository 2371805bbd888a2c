#pragma once
// `PersonalWinStreakTutorial`: the win streak's rules over a dimmed overlay. It shows the variant of the season's
// configuration (several lives; or one life with its reset rule) and pops its pictures in one after another
// (0.2 s each, 0.12 s apart), with the short and the full tutorial sounds at the first two.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/features/winstreak/win_streak_config.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace PersonalWinStreak {

// The pictures one variant adds to the pop-in and fade lists, and where.
struct CheckPointTutorial {
    int IndexInAnimationOn = 0;
    std::vector<engine::Ref<engine::Graphic>> GraphicsTurnOn;
    int IndexInAnimationOff = 0;
    std::vector<engine::Ref<engine::Graphic>> GraphicsTurnOff;
    // Hides the variant's own pictures.
    void TurnOff();
};

class PersonalWinStreakTutorial : public engine::Component {
  public:
    static constexpr float AnimationDuration = 0.2f, kPopGap = 0.12f, kOverlayAlpha = 0.98f;

    engine::Ref<engine::Image> imageOverlay;
    std::vector<engine::Ref<engine::Graphic>> graphicsTurnOn, graphicsTurnOff;
    engine::Ref<engine::Text> multipleLivesText, singleLifeText;
    engine::Ref<engine::GameObject> multipleLivesBear, singleLifeBear;
    std::vector<float> originalFade;
    CheckPointTutorial checkPointResetTypeTutorial, eventResetTypeTutorial;
    engine::Ref<engine::Button> closeButton;

    void Awake() override;
    // Chooses the variant for the running configuration and fills the lists (once, when it wakes).
    void Init();
    void OnEnter();
    void OnExit();
    void PlayAnimation();
    void StopAnimation();
    void SetActiveOverlay(bool active);
    static void SetAlpha(engine::Graphic* image, float alpha);
    bool IsOpen() const;
    // The one-life rule text for the reset type.
    static std::string SingleLifeRule(ResetType resetType);

  private:
    engine::Sequence _seq;
    std::string _multipleFormat;
    bool _initialised = false;
};

}  // namespace PersonalWinStreak
