#pragma once
// `StatePiggyBankAnimation`: the piggy bank's home button. On a home entry after a won level it applies the pending
// gain and counts it in: five coins fly along an arc into the piggy one after another, each landing adds a fifth of
// the 500 to the amount text and bumps the button, and at 2.9 s the text reads "FULL" when the bank is full.
// Bottom-bar taps wait while the coins fly (`isCoinAnim`). Durations are divided by the level controller's speed
// factor. The home's piggy step places it on the piggy button (`PlaceOn`).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/static_reset.h"
#include "engine/math/vector.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class StatePiggyBankAnimation : public engine::Component {
  public:
    static constexpr float tanAlpha = 0.7748f;  // how high the coins' arc rises for its width

    // The one that woke last, or null.
    static StatePiggyBankAnimation* instance() { return s_instance.get(); }
    // The animation of the piggy button `button` (added on first use) with its amount text `quantity`.
    static StatePiggyBankAnimation* PlaceOn(engine::RectTransform* button, engine::Text* quantity);

    engine::Ref<engine::Text> PiggyQuantity;            // the amount text on the home button
    engine::Ref<engine::RectTransform> CoinTextHolder;  // bumps with each landing (the amount text)
    engine::Ref<engine::RectTransform> Front;           // the piggy, bumped with each landing
    engine::Ref<engine::RectTransform> CoinEffectParent;
    // Where the coins fly from and into, in `CoinEffectParent`'s space.
    engine::Vector3 LeftBorder{-110, 220, 0};
    engine::Vector3 InsidePB{0, 0, 0};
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
    // Coins on their way now (tests).
    int FlyingCoins() const;

  private:
    engine::Routine C_CoinToPiggy();
    void CoinToPiggy(int index);
    void Land();
    engine::RectTransform* TakeCoin();
    void SetText(const std::string& text);

    engine::Routine _routine;
    std::vector<engine::Ref<engine::RectTransform>> coinPool_;
    engine::Vector3 orgImageScale_{1, 1, 1};
    static inline engine::Ref<StatePiggyBankAnimation> s_instance;
    static inline engine::StaticReset reset_{[] { s_instance = nullptr; }};
};

}  // namespace game
