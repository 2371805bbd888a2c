#pragma once
#include <functional>
// The player's lives: one regained every 30 minutes up to the maximum (5, or 8 while the pass is active), timed
// unlimited lives, and pending grants that land when a reward animation reaches the counter. The static model works
// whether or not the home screen's widget (this component) exists.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/time/date_time.h"
#include "engine/time/time_span.h"
#include "engine/ui/sprite.h"
#include "game/core/singletons/mono_singleton.h"

namespace engine {
class Text;
class Image;
class RectTransform;
class Canvas;
class GameObject;
}  // namespace engine

namespace game {

class Heart : public MonoSingleton<Heart> {
  public:
    // Time to regain one life.
    static engine::TimeSpan NextHeartTimeSpan();
    // Lives in memory; -1 until loaded from the store.
    static int HeartCount();
    // The widget may refresh itself each frame (set by the loading screen).
    static inline bool AllowStart = false;

    static int GetHeart();
    static void IncreaseHeart(int amount);
    static int GetMaxHeartBaseOnMissionPassActivated();
    // Whether the premium mission pass runs (8 lives at most then); start-up fills it.
    static inline std::function<bool()> IsMissionPassActive;
    static constexpr int kMaxHeartWithMissionPass = 8;
    static bool IsHeartFull();
    static bool isUnlimitHeartTime();
    static void IncreaseUnlimitHeartTime(engine::TimeSpan span);
    static void IncreaseHeartTemp(int amount);
    static void IncreaseUnlimitedHeartTimeTemp(engine::TimeSpan span);
    static void ApplyHeartChanges();
    static void ApplyUnlimitedHeartTimeChanges();
    static void ClearUnlimitHeartTime();
    static std::string TimeToNextHeart();
    static std::string getUnilimitHeartTime();
    static double GetUnLimitHeartTimeRemaining();
    static void ResetToDefaultHeart();
    static void SetLive(int live);
    static int64_t GetUnlimitedHeartBinaryFormat();
    static void SetUnlimitedBinaryFormat(int64_t value);
    static engine::DateTime LastGetHeartDate();
    static void SetLastGetHeartDate(const engine::DateTime& d);
    static engine::DateTime UnlimitHeartExpiryDate();
    static void SetUnlimitHeartExpiryDate(const engine::DateTime& d);

    // Widget: caches the timer's rectangle and refreshes.
    void DisplayHeartFromStart();
    // Widget: count, timer text and icon from the model.
    void UpdateHeartUI();
    // Called once per frame by the home screen: refreshes while the canvas is enabled and AllowStart is set.
    void _Update();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Widget fields (configured on the component).
    engine::Ref<engine::Text> timer;
    engine::Ref<engine::Text> currentHeart;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GameObject> addIcon;
    engine::Ref<engine::Image> heartIcon;
    engine::SpritePtr normal;
    engine::SpritePtr unlimited;
    float normalWidth = 160;
    float unlimitedWidth = 220;
    float normalX = 20;
    float fullHeartX = 0;
    float unlimitedX = 0;

  private:
    engine::Ref<engine::RectTransform> timerRect_;
    engine::EventToken heartHitTokens_[2] = {0, 0};
    engine::EventToken shopTokens_[2] = {0, 0};
};

}  // namespace game
