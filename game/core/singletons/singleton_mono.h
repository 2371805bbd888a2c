#pragma once
// Find-or-create singleton bases of the in-house framework (`Korvane::SingletonMono<T>`) and of the game's utility
// namespace (`GPX_Utils::SingletonMono<T>`), and the scene-placed base with a quit guard
// (`GPX_Utils::ManualSingletonMono<T>`).
//
// Find or create: while the slot is empty the accessor searches the loaded scenes for an active `T`; when none exists
// it creates an object named "[@" + short type name + "]" with a new `T`. Nothing is kept across scene loads and no
// duplicates are looked for.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"
#include "game/core/singletons/singleton_reset.h"

namespace game::detail {

template <typename T, typename Tag>
class FindOrCreateSingleton : public engine::Component {
  public:
    // The registered instance; found or created on first access.
    static T* instance() {
        Track();
        if (!singleton) singleton = engine::FindObjectOfType<T>();
        if (!singleton) {
            engine::GameObject* go = engine::GameObject::Create("[@" + engine::ShortTypeName<T>() + "]");
            singleton = go->AddComponent<T>();
        }
        return singleton.get();
    }
    // Same as `instance()`.
    static T* I() { return instance(); }
    // True when the slot holds a live instance (no search).
    static bool IsInstanceValid() { return static_cast<bool>(singleton); }

  protected:
    static inline engine::Ref<T> singleton;

  private:
    static void Track() {
        RegisterResetOnce<FindOrCreateSingleton>([] { singleton = nullptr; });
    }
};

}  // namespace game::detail

namespace Korvane {

// Find-or-create base of the framework's managers.
template <typename T>
using SingletonMono = game::detail::FindOrCreateSingleton<T, struct KorvaneSingletonMonoTag>;

}  // namespace Korvane

namespace GPX_Utils {

// Find-or-create base of the game's utility managers.
template <typename T>
using SingletonMono = game::detail::FindOrCreateSingleton<T, struct GpxSingletonMonoTag>;

// Base of a manager placed in the scene: it registers itself when it wakes, never searches or creates, removes a later
// duplicate component (its object stays) and answers null once the application quits.
// Derived classes that override Awake or OnDestroy call the base handler first.
template <typename T>
class ManualSingletonMono : public engine::Component {
  public:
    // The registered instance; null after quitting, or (with an error log) while none is registered.
    static T* Instance() {
        Track();
        if (_applicationIsQuitting) return nullptr;
        if (!_instance) engine::Log::Error("Cannot find Object with type " + engine::FullTypeName<T>());
        return _instance.get();
    }
    // False after quitting, else whether an instance is registered.
    static bool IsInstanceValid() { return !_applicationIsQuitting && static_cast<bool>(_instance); }

    void Awake() override {
        Track();
        if (_instance) {
            engine::Log::Warning("Already has intsance of " + engine::FullTypeName<T>());
            engine::Destroy(this);
            return;
        }
        _instance = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (_instance.get() == static_cast<T*>(this)) _instance = nullptr;
    }
    void OnApplicationQuit() override {
        Track();
        _applicationIsQuitting = true;
    }

  protected:
    static inline engine::Ref<T> _instance;
    static inline bool _applicationIsQuitting = false;

  private:
    static void Track() {
        game::detail::RegisterResetOnce<ManualSingletonMono>([] {
            _instance = nullptr;
            _applicationIsQuitting = false;
        });
    }
};

}  // namespace GPX_Utils
