#pragma once
// `StatePiggyBankAnimation`: the piggy bank's home button. On a home entry after a won level it applies the pending
// gain and counts it in: five coins land one after another, each adding a fifth of the 500 to the amount text, and
// at 2.9 s the text reads "FULL" when the bank is full. Bottom-bar taps wait while the coins fly (`isCoinAnim`).
// Durations are divided by the level controller's speed factor. The coin pictures are template data; without a
// coin template only the text counts.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/static_reset.h"

namespace engine {
class Text;
}

namespace game {

class StatePiggyBankAnimation : public engine::Component {
  public:
    // The one that woke last, or null.
    static StatePiggyBankAnimation* instance() { return s_instance.get(); }

    engine::Ref<engine::Text> PiggyQuantity;  // the amount text on the home button
    int quantityFrom = 0;
    bool skipped = false;
    bool inAfterAnimation = false;
    // True while coins fly into the piggy bank.
    bool isCoinAnim = false;

    void Awake() override { s_instance = this; }
    void OnDestroy() override {
        if (s_instance.get() == this) s_instance = nullptr;
    }
    void OnEnable() override;
    // Called by the home queue's piggy step.
    void OnEnter(bool isAnim, bool isSlide);
    // The coins fly only when the bank is not full and the home view was entered before in this run.
    void StartAnimation(bool isFull);
    void SkipAnimation();
    void StopAnimation() {}
    // What the amount text reads now.
    std::string ShownText() const;

  private:
    engine::Routine C_CoinToPiggy();
    void SetText(const std::string& text);

    engine::Routine _routine;
    static inline engine::Ref<StatePiggyBankAnimation> s_instance;
    static inline engine::StaticReset reset_{[] { s_instance = nullptr; }};
};

}  // namespace game
