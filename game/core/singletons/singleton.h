#pragma once
// `Singleton<T>`: find-or-create base whose later duplicates remove their whole object when they wake; and the
// plain-object bases `Korvane::Singleton<T>` and `GPX_Utils::Singleton<T>`, which make one `T` on first use of the
// type and keep it for the run.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/core/singletons/singleton_reset.h"

namespace game {

// Find-or-create base; a created object is named after the instance's run-time type ("ConfigManager").
// Derived classes that override Awake call the base handler first.
template <typename T>
class Singleton : public engine::Component {
  public:
    // The registered instance; found or created on first access.
    static T* I() {
        Track();
        if (!_instance) _instance = engine::FindObjectOfType<T>();
        if (!_instance) {
            engine::GameObject* go = engine::GameObject::Create();
            T* created = go->AddComponent<T>();  // its Awake registers it inside the add
            _instance = created;
            go->name = created->GetTypeName();
        }
        return _instance.get();
    }
    // Empties the slot.
    static void Reset() { _instance = nullptr; }
    // True when the slot holds a live instance (no search).
    static bool Exists() { return static_cast<bool>(_instance); }

    // Registers the first component to wake; a later one destroys its whole object.
    void Awake() override {
        Track();
        if (!_instance) {
            _instance = static_cast<T*>(this);
            return;
        }
        engine::Destroy(gameObject());
    }

  protected:
    static inline engine::Ref<T> _instance;

  private:
    static void Track() {
        detail::RegisterResetOnce<Singleton>([] { _instance = nullptr; });
    }
};

namespace detail {

template <typename T, typename Tag>
class PlainSingleton {
  public:
    // The one instance, made with the default constructor on first use.
    static T* instance() {
        RegisterResetOnce<PlainSingleton>([] { singleton.reset(); });
        if (!singleton) singleton = std::make_unique<T>();
        return singleton.get();
    }
    // Same as `instance()`.
    static T* I() { return instance(); }

  private:
    // Kept for the run; dropped only by the test reset.
    static inline std::unique_ptr<T> singleton;
};

}  // namespace detail
}  // namespace game

namespace Korvane {

// Plain-object singleton of the framework (`T` needs a public default constructor).
template <typename T>
using Singleton = game::detail::PlainSingleton<T, struct KorvaneSingletonTag>;

}  // namespace Korvane

namespace GPX_Utils {

// Plain-object singleton of the game's utilities (`T` needs a public default constructor).
template <typename T>
using Singleton = game::detail::PlainSingleton<T, struct GpxSingletonTag>;

}  // namespace GPX_Utils
