#pragma once
// The daily free-coin element of the shop: a button usable `maxCount` times, then a countdown until `hourToReset`
// hours after its last use give the uses back. It works only on the network clock: without network time it stays
// greyed with the no-wifi picture, and a set-up is retried every 5 s while it is enabled.
//
// `DailyResetButtonControl` is the base (uses counted under `_useCountKey`, the last use stamped under `_timeKey`);
// its own reset is a change of calendar day, which `DailyResetFreeCoin` replaces by the hours rule.
#include <functional>
#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/time/time_span.h"

namespace engine {
class Graphic;
class Button;
class Text;
class GameObject;
}  // namespace engine

namespace game {

class ShopContentController;
class TimerUpdater;

class DailyResetButtonControl : public engine::Component {
  public:
    engine::Ref<TimerUpdater> timerUpdater;  // the countdown text
    int maxCount = 1;                        // uses per period

    virtual void Setup(const std::string& timeKey, const std::string& useCountKey, bool timeServer);
    void OnDisable() override;
    void OnEnable() override;
    // Refreshes the state and the countdown (every frame while the shop shows).
    virtual void UpdateData();
    virtual engine::TimeSpan GetTimeTillNextEvent();
    virtual void CheckAndReset();
    virtual int GetUseCount();
    virtual void SetUseCount(int amount);
    virtual void OnStateNoTimer() = 0;
    virtual void OnStateTimer() = 0;
    virtual bool MustShowTimer();
    virtual void ValidateState();
    // Runs `callback` when uses remain.
    virtual void OnEventExecute(const std::function<void()>& callback);
    // Counts the use, stamps its time and refreshes the state.
    virtual void OnExecuteSuccess();
    virtual void OnExecuteFail() {}

    bool isUsable() const { return _stateNoTimer; }

  protected:
    std::string _timeKey;
    std::string _useCountKey;
    bool _stateNoTimer = false;
    bool _init = false;
    bool _canUpdate = false;
    bool _timeServer = false;
};

class DailyResetFreeCoin : public DailyResetButtonControl {
  public:
    engine::Ref<engine::GameObject> noWifiImg;
    // Greyed (factor 1) while the element cannot be used: the coin icon without network time or once used up, the
    // button without network time.
    engine::Ref<engine::Graphic> coinGrayScale;
    engine::Ref<engine::Graphic> buttonGrayScale;
    engine::Ref<engine::GameObject> textFree;
    engine::Ref<engine::Text> instruction;
    engine::Ref<engine::GameObject> buttonParent;
    engine::Ref<engine::GameObject> timerParent;
    engine::Ref<engine::Button> button;
    float availableFontSize = 40;
    float unavailableFontSize = 34;
    // The instruction's x in each state (the timer is wider than the button); NaN keeps the layout's place.
    float availablePosX = std::numeric_limits<float>::quiet_NaN();
    float unavailablePosX = std::numeric_limits<float>::quiet_NaN();
    int hourToReset = 24;
    engine::Ref<engine::GameObject> notification;
    engine::Ref<ShopContentController> shopContentController;
    std::string onAvailableInstruction = "Free coins\\nevery day";
    std::string onUnavailableInstruction = "Next free coins in";

    void Start() override;
    void Setup(const std::string& timeKey, const std::string& useCountKey, bool timeServer) override;
    void OnDisable() override;
    void OnEnable() override;
    engine::TimeSpan GetTimeTillNextEvent() override;
    void CheckAndReset() override;
    void OnStateNoTimer() override;
    void PlaceInstruction(float x);
    void OnStateTimer() override;
    void OnEventExecute(const std::function<void()>& callback) override;

  private:
    // Whether the network clock answers; greys the element when not.
    bool CheckAvailability();
    engine::Routine C_WaitAndSetup();

    engine::Routine _waitRoutine;
    bool _useTimeServer = true;
};

}  // namespace game
