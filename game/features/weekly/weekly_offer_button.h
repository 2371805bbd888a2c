#pragma once
#include "game/features/weekly/weekly_home_component_fwd.h"

namespace WeeklyChallenge {

// The weekly offer's home button: the season's offer icon and its countdown, or "Lvl 25" under a lock until the
// offer opens. The manager decides its state; a click opens the offer popup.
class WeeklyOfferButton : public engine::Component {
  public:
    static constexpr float UpdateInterval = 0.5f;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> textTimeLeft, textLvlUnlock;
    engine::Ref<engine::Image> itemIcon, background, timeBackground;
    engine::Ref<engine::GameObject> lockOverlay;
    engine::Ref<engine::GameObject> effectTemplate;  // the light put over the button while the offer is open

    // The season's look; a given effect template makes one effect (kept while the button holds one).
    void InitData(engine::SpritePtr icon, engine::SpritePtr back, engine::SpritePtr timeBack,
                  engine::GameObject* effect);
    // True: the countdown shows; false: the level it unlocks at.
    void SwitchTextMode(bool isUnlock);
    void SetLockLabel(int displayLevel);
    void SetLocked(bool locked);
    void SetInteractable(bool value);
    void Show();
    void Hide();
    void UpdateTimeLeft();
    void OnClicked();
    engine::GameObject* Effect() const { return _buttonEffect.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Ref<engine::GameObject> _buttonEffect;
    engine::Ref<engine::Canvas> _topCanvas;  // found once: the home hides it while other views show
    float _timer = UpdateInterval;
};

}  // namespace WeeklyChallenge
