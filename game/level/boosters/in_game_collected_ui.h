#pragma once
// `InGameCollectedUI`: the in-level coin counter. Hidden until the first coin of a level, then it fades in (0.7 s);
// every later coin punches its icon and bursts its particles. A counter that was never given an icon stays hidden.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/sprite.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class UIParticleSystem;
}  // namespace engine

namespace game {

class InGameCollectedUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::Image> objIcon;
    engine::Ref<engine::Text> objCollectedCount;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::UIParticleSystem> explodePs;
    float iconOriginSize = 0.45f;

    // The icon's sprite; none clears the image and leaves the counter uninitialised (always hidden).
    void InitUI(engine::SpritePtr sprite);
    void IncreaseCollect(int amount) { _collected += amount; }
    void ResetCollect() { _collected = 0; }
    // Hidden below one coin or when not initialised; shown on the first coin, punched on later ones.
    void UpdateUI();
    // The icon's anchored position.
    void SetPosition(float x, float y);
    void Show();
    void Hide();
    void SetTextCount(int value);
    int Collected() const { return _collected; }
    bool shown() const { return shown_; }

    void Awake() override;

  private:
    void RestartParticles();
    int _collected = 0;
    bool _isInitialized = false;
    bool shown_ = false;
};

}  // namespace game
