#pragma once
// The in-level score: the running sum of eaten income. Every addition is broadcast; the hole grows from it.
//
// Contract:
// - `Initialise` runs once for the whole run (a second call, on any instance, does nothing): the score starts at 0
//   and the callbacks queued by `InvokeOrSubcrtibe` run once, in order, then are dropped.
// - `Add` raises `OnScoreChanged(amount)`, `ForceAdd` raises `OnForceScoreChanged(amount)`, each after the score
//   changed; `OnReset` sets 0 and raises nothing.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class ScoreController : public engine::Component {
  public:
    // Listener of a score change (the amount added).
    using ScoreChangeDelegate = std::function<void(int)>;

    static engine::Ref<ScoreController> scoreController;
    static int currentScore;
    static bool isInitialised;
    static std::vector<std::function<void()>> onModuleInitialised;
    static engine::Event<int> OnScoreChanged;
    static engine::Event<int> OnForceScoreChanged;

    // Becomes the score controller and starts the score at 0 (once).
    virtual void Initialise();

    // Adds eaten income and tells the listeners of OnScoreChanged.
    static void Add(int amount);
    // Adds score that counts even while play is inactive; tells the listeners of OnForceScoreChanged.
    static void ForceAdd(int amount);
    // Back to 0 at a level load, without an event.
    static void OnReset();
    // Runs `callback` now when initialised, else at `Initialise`.
    static void InvokeOrSubcrtibe(std::function<void()> callback);
    static int CurrentScore() { return currentScore; }

    static engine::EventToken SubscribeScoreChanged(ScoreChangeDelegate fn) { return OnScoreChanged.Subscribe(fn); }
    static void UnsubscribeScoreChanged(engine::EventToken t) { OnScoreChanged.Unsubscribe(t); }
    static engine::EventToken SubscribeForceScoreChanged(ScoreChangeDelegate fn) {
        return OnForceScoreChanged.Subscribe(fn);
    }
    static void UnsubscribeForceScoreChanged(engine::EventToken t) { OnForceScoreChanged.Unsubscribe(t); }
};

}  // namespace game
