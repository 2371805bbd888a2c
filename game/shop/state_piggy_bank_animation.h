#pragma once
// `StatePiggyBankAnimation`: the coins flying into the piggy bank; bottom-bar taps wait while they fly.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"

namespace game {

class StatePiggyBankAnimation : public engine::Component {
  public:
    // The one that woke last, or null.
    static StatePiggyBankAnimation* instance() { return s_instance.get(); }
    // True while coins fly into the piggy bank.
    bool isCoinAnim = false;

    void Awake() override { s_instance = this; }
    void OnDestroy() override {
        if (s_instance.get() == this) s_instance = nullptr;
    }

  private:
    static inline engine::Ref<StatePiggyBankAnimation> s_instance;
    static inline engine::StaticReset reset_{[] { s_instance = nullptr; }};
};

}  // namespace game
