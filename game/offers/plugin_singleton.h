#pragma once
// Singleton base of the offer modules' scene managers: `I()` answers the registered instance, else one found in the
// scene, else a new scene object named after the type.
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/type_name.h"

namespace OfferPlugins {

template <typename T>
class Singleton : public engine::Component {
  public:
    static T* I() {
        (void)&reset_;  // odr-use, so the reset exists
        if (instance_) return instance_.get();
        if (T* found = engine::FindObjectOfType<T>()) {
            instance_ = found;
            return found;
        }
        engine::GameObject* go = engine::GameObject::Create(engine::ShortTypeName<T>());
        instance_ = go->AddComponent<T>();
        return instance_.get();
    }
    void Awake() override {
        (void)&reset_;
        if (!instance_) instance_ = static_cast<T*>(this);
    }

  private:
    static inline engine::Ref<T> instance_;
    static inline engine::StaticReset reset_{[] { instance_.reset(); }};
};

// The static events of one offer module's manager: popup shown, closed, closed unbought after a forced opening, and
// the buy request of a `Pack`. Cleared between runs of the engine.
template <typename Pack>
struct PopupEvents {
    engine::Event<> show, close, closeImmediate;
    engine::Event<const Pack&> buy;
    static PopupEvents& Get() {
        static PopupEvents e;
        static engine::StaticReset reset{[] {
            e.show.Clear();
            e.close.Clear();
            e.closeImmediate.Clear();
            e.buy.Clear();
        }};
        return e;
    }
};

}  // namespace OfferPlugins
