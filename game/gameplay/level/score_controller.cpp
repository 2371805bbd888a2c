/*
 * Keeps the score in static members, so callers need no instance; the component serves to mark
 * when that state is ready. Callbacks handed over before initialisation wait in a list that
 * Initialise drains, and later ones run at once. Both ways of adding change the same total and
 * differ in the event they raise.
 */
#include "game/gameplay/level/score_controller.h"

#include "engine/core/static_reset.h"

namespace game {

engine::Ref<ScoreController> ScoreController::scoreController;
int ScoreController::currentScore = 0;
bool ScoreController::isInitialised = false;
std::vector<std::function<void()>> ScoreController::onModuleInitialised;
engine::Event<int> ScoreController::OnScoreChanged;
engine::Event<int> ScoreController::OnForceScoreChanged;

namespace {
engine::StaticReset g_reset{[] {
    // Clearing the flag along with the reference lets a later Initialise take effect again.
    ScoreController::scoreController = nullptr;
    ScoreController::currentScore = 0;
    ScoreController::isInitialised = false;
    ScoreController::onModuleInitialised.clear();
    ScoreController::OnScoreChanged.Clear();
    ScoreController::OnForceScoreChanged.Clear();
}};
}  // namespace

void ScoreController::Initialise() {
    if (isInitialised) return;
    scoreController = this;
    currentScore = 0;
    isInitialised = true;
    std::vector<std::function<void()>> waiting;
    // The swap empties the shared list before any callback runs. A callback that calls
    // InvokeOrSubcrtibe then runs its argument at once, as the flag is already true, and cannot
    // grow the vector being walked.
    waiting.swap(onModuleInitialised);
    for (auto& fn : waiting)
        if (fn) fn();
}

void ScoreController::Add(int amount) {
    currentScore += amount;
    OnScoreChanged.Raise(amount);
}

void ScoreController::ForceAdd(int amount) {
    currentScore += amount;
    OnForceScoreChanged.Raise(amount);
}

void ScoreController::OnReset() { currentScore = 0; }

void ScoreController::InvokeOrSubcrtibe(std::function<void()> callback) {
    if (!callback) return;
    if (isInitialised)
        callback();
    else
        onModuleInitialised.push_back(std::move(callback));
}

}  // namespace game
