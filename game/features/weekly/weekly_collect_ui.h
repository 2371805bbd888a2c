#pragma once
// `WeeklyCollectUI`: the in-level badge that counts the weekly objects eaten in the current level. Hidden until the
// weekly manager gives it the season's object icon (`InitUI`) and the level a maximum; each redraw of a shown badge
// bursts its particles and punches its icon, with the sound "Game jump".
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/ui/sprite.h"
#include "game/core/singletons/mono_singleton.h"

namespace engine {
class CanvasGroup;
class LayoutElement;
class Image;
class Text;
class UIParticleSystem;
}  // namespace engine

namespace WeeklyChallenge {

class WeeklyCollectUI : public MonoSingleton<WeeklyCollectUI> {
  public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> objIcon;
    engine::Ref<engine::Text> objCollectedCount;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::UIParticleSystem> explodePs;
    float iconOriginSize = 0.45f;
    int _maxCollect = 0;
    int _collected = 0;
    bool _isInitialized = false;

    int Collected() const { return _collected; }

    // Shows the season's object icon (aspect kept) and marks the badge initialised; none clears it.
    void InitUI(engine::SpritePtr icon);
    // The icon's anchored position.
    void SetPosition(float x, float y);
    // Maximum and count back to 0.
    void ResetCollect();
    void SetMaxCollect(int value) { _maxCollect = value; }
    // Count + 1 without redrawing.
    void IncreaseCollect() { ++_collected; }
    // Redraws: hidden when not initialised or without a maximum; otherwise shown, or its icon punched.
    void UpdateUI();

    void Awake() override;

  private:
    void Hide();
    void Show();
    void Burst();
};

// The warning of a popup that ends the level: how many weekly objects the player would lose. It takes no room in
// its layout while nothing would be lost or no season runs. Follows the weekly hooks from wake to destruction, and
// reads the level's count when it wakes (a popup built mid-level missed the earlier reports).
class WillLoseObjectWarning : public engine::Component {
  public:
    engine::Ref<engine::Text> amount;  // its children show only with it
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::LayoutElement> layoutElement;

    void SetPosition(engine::Vector2 position);
    void SetIcon(engine::SpritePtr sprite);
    void SetWillLoseAmount(int count);

    void Awake() override;
    void OnDestroy() override;

  private:
    void Bind();
};

}  // namespace WeeklyChallenge
