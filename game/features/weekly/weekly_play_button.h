#pragma once
#include "game/features/weekly/weekly_home_component_fwd.h"

namespace WeeklyChallenge {

// Dresses the home play button in the season's look (override sprite and an effect behind it). The scene calls it;
// the season's end removes the effect.
class WeeklyPlayButton : public engine::Component {
  public:
    void ChangeToEventUI(engine::SpritePtr playButtonSprite, engine::GameObject* effectTemplate);
    void ResetToNormalUI();
    void TogglePlayButtonEffect(bool value);
    bool IsPlayThemeOn() const { return _isPlayThemeOn; }
    engine::GameObject* Effect() const { return _buttonEffect.get(); }

    void Awake() override;
    void OnDestroy() override;

  private:
    void FindButton();
    void OnEndChallenge();
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::GameObject> _buttonEffect;
    bool _isPlayThemeOn = false;
};

}  // namespace WeeklyChallenge
