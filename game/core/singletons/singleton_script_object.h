#pragma once
// `Yondo::SingletonScriptObject<T>`: a data asset loaded from the built-in resource "GameAssets/" + the short type name
// of `T` (a JSON record under assets/). The one-time set-up is an `Init()` of `T`, detected at compile time; a
// non-public `Init` is found when `T` befriends this base. It runs after each load that finds the asset.
#include <memory>
#include <string>

#include "engine/core/type_name.h"
#include "engine/io/resources.h"
#include "game/core/singletons/singleton_reset.h"

namespace Yondo {

template <typename T>
class SingletonScriptObject {
  public:
    // The asset, loaded on first access; null while the resource is missing.
    static T* Ins() {
        Track();
        if (!_instance) {
            _instance = engine::Resources::Load<T>(ResourcePath());
            if (_instance) _instance->CallInitMethod();
        }
        return _instance.get();
    }
    // Loads the resource again and replaces the instance.
    static void Reload() {
        Track();
        _instance = engine::Resources::Reload<T>(ResourcePath());
        if (_instance) _instance->CallInitMethod();
    }
    // Runs the asset's `Init()` when it has one.
    void CallInitMethod() {
        if constexpr (requires(T & t) { t.Init(); }) static_cast<T*>(this)->Init();
    }
    // "GameAssets/" + the short type name.
    static std::string ResourcePath() { return "GameAssets/" + engine::ShortTypeName<T>(); }

  private:
    static inline std::shared_ptr<T> _instance;
    static void Track() {
        game::detail::RegisterResetOnce<SingletonScriptObject>([] { _instance.reset(); });
    }
};

}  // namespace Yondo
