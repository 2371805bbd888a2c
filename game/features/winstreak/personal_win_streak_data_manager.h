#pragma once
// The personal win streak's rules and state (one component of the main scene). Only its presence is used so far:
// the player data keeps win-streak progress for later delivery while it exists.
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

class PersonalWinStreakDataManager : public PersonalWinStreak::SingletonMono<PersonalWinStreakDataManager> {};
