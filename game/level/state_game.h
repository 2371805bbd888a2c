#pragma once
// `StateGame`: the in-level view. What the gameplay asks of it: show or hide the booster bar and the level text,
// and the HUD targets of coin, weekly and bomb effects (null until the view's screen objects exist).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class InGameCollectedUI;

class StateGame : public engine::Component {
  public:
    // The view of the running game (the last one to wake), or null.
    static StateGame* instance();

    InGameCollectedUI* inGameCoinCollectedUI = nullptr;    // the coin counter
    engine::RectTransform* shoppingJourneyBox = nullptr;   // the weekly collect box
    engine::GameObject* ParticleRottenFruit = nullptr;     // played when a bomb is eaten
    engine::RectTransform* BoosterIndicationRT = nullptr;  // parent of the hint arrows

    // Shows and enables, or hides and disables, the booster bar.
    void SetUpBoosterCanvasBehavior(bool isShow) { boosterBarShown_ = isShow; }
    // Shows or hides the level text.
    void SetUpGameInfoData(bool isShow) { gameInfoShown_ = isShow; }
    bool boosterBarShown() const { return boosterBarShown_; }
    bool gameInfoShown() const { return gameInfoShown_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    bool boosterBarShown_ = true;
    bool gameInfoShown_ = true;
};

// The in-level coin counter.
class InGameCollectedUI : public engine::Component {
  public:
    // Adds to the count.
    void IncreaseCollect(int amount) { collected_ += amount; }
    // Refreshes the shown count (shown on the first coin).
    void UpdateUI() { shown_ = collected_ > 0; }
    int collected() const { return collected_; }
    bool shown() const { return shown_; }

  private:
    int collected_ = 0;
    bool shown_ = false;
};

}  // namespace game
