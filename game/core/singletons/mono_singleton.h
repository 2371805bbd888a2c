#pragma once
// Find-only singleton bases of scene managers: `MonoSingleton<T>` (the game's) and `WeeklyChallenge::MonoSingleton<T>`
// (the weekly challenge module's own copy). The accessor never creates anything: while the slot is empty it searches
// the loaded scenes for the first active `T` on every access and stores what it finds, null included.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/core/singletons/singleton_reset.h"

namespace game {
namespace detail {

template <typename T, typename Tag>
class FindOnlySingleton : public engine::Component {
  public:
    // The registered instance, searched for while the slot is empty; null when no active `T` exists.
    static T* instance() {
        Track();
        if (!s_instance) s_instance = engine::FindObjectOfType<T>();
        return s_instance.get();
    }
    // Stores any value, null included.
    static void SetInstance(T* value) {
        Track();
        s_instance = value;
    }
    // Same as `instance()`.
    static T* I() { return instance(); }

  protected:
    static inline engine::Ref<T> s_instance;

  private:
    static void Track() {
        RegisterResetOnce<FindOnlySingleton>([] { s_instance = nullptr; });
    }
};

}  // namespace detail

// Find-only base of the game's scene managers.
template <typename T>
using MonoSingleton = detail::FindOnlySingleton<T, struct GameMonoSingletonTag>;

}  // namespace game

namespace WeeklyChallenge {

// Find-only base of the weekly challenge's scene managers.
template <typename T>
using MonoSingleton = game::detail::FindOnlySingleton<T, struct WeeklyMonoSingletonTag>;

}  // namespace WeeklyChallenge
