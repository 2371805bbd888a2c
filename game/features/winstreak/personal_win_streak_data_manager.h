#pragma once
// The personal win streak's rules and state (one component of the main scene). Until the win streak is placed it has
// no season and no progress: the level screens ask it and hear "nothing", and the player data keeps win-streak
// progress for later delivery while it exists.
#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"

namespace PersonalWinStreak {

// Keeps the first instance that wakes and destroys any later one.
template <typename T>
class SingletonMono : public engine::Component {
  public:
    static T* I() {
        (void)&reset_;  // odr-use, so the reset exists
        return instance_.get();
    }
    void Awake() override {
        (void)&reset_;
        if (instance_ && instance_.get() != this) {
            engine::Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
    }

  private:
    static inline engine::Ref<T> instance_;
    static inline engine::StaticReset reset_{[] { instance_.reset(); }};
};

}  // namespace PersonalWinStreak

class PersonalWinStreakDataManager : public PersonalWinStreak::SingletonMono<PersonalWinStreakDataManager> {
  public:
    // The season with progress is open (false once the final check point is reached or the countdown concluded).
    bool IsEventOpening() const { return false; }
    // The player stands on the final check point with its win count.
    bool IsReachedFinalCheckPoint() const { return false; }
    // The device is online and the stored progress has a check point, step or claimed chest.
    bool IsHaveProgress() const { return false; }
};

// The win-streak live event, as the level screens see it; `Instance` is none until the event is registered.
class GEPersonalWinStreakGameEvent {
  public:
    virtual ~GEPersonalWinStreakGameEvent() = default;
    static GEPersonalWinStreakGameEvent* Instance() { return instance_; }
    // The event shows on the home screen.
    virtual bool IsEnableInHomeUI() const { return false; }

  protected:
    static inline GEPersonalWinStreakGameEvent* instance_ = nullptr;
};
