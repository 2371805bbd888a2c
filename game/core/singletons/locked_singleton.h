#pragma once
// Locked singleton bases, created once and kept for the whole run: `Yondo::SingletonMono<T>` (accessor `Ins()`,
// logging to the engine log) and `Riroruz::MonoSingleton<T>` (accessor `instance()`, logging through the social
// package's `Plexa::Logger`, which writes only when its settings enable it).
//
// The look-up, under a per-type lock:
// - more than one active `T` in the scenes: the error about more than one singleton, the first one found is used;
// - none: an object named "(singleton) " + the full type name with a new `T`, kept across scene loads;
// - exactly one: it is used and its object kept across scene loads.
// The one-time set-up hook is a public `Init()` of `T` (instance or static), detected at compile time; it runs right
// after creation or first discovery, and never for a duplicate pick.
// The destruction of any component of type `T` on such a base sets the quit flag for the rest of the run: from then
// on the accessor logs the quit warning and answers null. Derived classes that override OnDestroy call the base.
// `DestroyInstance()` sets the flag at once, so the instance pending destruction is never handed out again.
#include <mutex>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"
#include "game/core/config/social_logger.h"
#include "game/core/singletons/singleton_reset.h"

namespace game::detail {

// Logging of `Yondo::SingletonMono<T>`: the engine log.
struct EngineSingletonLog {
    static void Warning(const std::string& text) { engine::Log::Warning(text); }
    static void Error(const std::string& text) { engine::Log::Error(text); }
};

// Logging of `Riroruz::MonoSingleton<T>`: the social package's logger.
struct SocialSingletonLog {
    static void Warning(const std::string& text) { Plexa::Logger::LogWarning(text); }
    static void Error(const std::string& text) { Plexa::Logger::LogError(text); }
};

template <typename T, typename LogPolicy>
class LockedSingleton : public engine::Component {
  public:
    // Destroys the registered instance; the accessor answers null from then on.
    static void DestroyInstance() {
        Track();
        std::lock_guard<std::recursive_mutex> guard(_lock);
        applicationIsQuitting = true;
        if (_instance) engine::Destroy(_instance.get());
        _instance = nullptr;
    }

    void OnDestroy() override {
        Track();
        applicationIsQuitting = true;
    }

  protected:
    static T* Find() {
        Track();
        if (applicationIsQuitting) {
            LogPolicy::Warning("[Singleton] Instance '" + engine::FullTypeName<T>() +
                               "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (!_instance) {
            _instance = engine::FindObjectOfType<T>();
            if (engine::CountActiveObjectsOfType<T>() > 1) {
                LogPolicy::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            } else if (!_instance) {
                engine::GameObject* go = engine::GameObject::Create();
                T* created = go->AddComponent<T>();
                _instance = created;
                CallInit(created);
                go->name = "(singleton) " + engine::FullTypeName<T>();
                engine::DontDestroyOnLoad(go);
            } else {
                CallInit(_instance.get());
                engine::DontDestroyOnLoad(_instance->gameObject());
            }
        }
        return _instance.get();
    }

    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;  // re-entrant: an Init may reach the accessor again
    static inline bool applicationIsQuitting = false;

  private:
    static void CallInit(T* target) {
        if constexpr (requires(T & t) { t.Init(); }) target->Init();
    }
    static void Track() {
        RegisterResetOnce<LockedSingleton>([] {
            _instance = nullptr;
            applicationIsQuitting = false;
        });
    }
};

}  // namespace game::detail

namespace Yondo {

// Locked, created-once base of the Yondo library's managers.
template <typename T>
class SingletonMono : public game::detail::LockedSingleton<T, game::detail::EngineSingletonLog> {
  public:
    // The instance: found or created on first access, null once the quit flag is set.
    static T* Ins() { return SingletonMono::Find(); }
};

}  // namespace Yondo

namespace Riroruz {

// Locked, created-once base of the social layer's managers.
template <typename T>
class MonoSingleton : public game::detail::LockedSingleton<T, game::detail::SocialSingletonLog> {
  public:
    // The instance: found or created on first access, null once the quit flag is set.
    static T* instance() { return MonoSingleton::Find(); }
};

}  // namespace Riroruz
