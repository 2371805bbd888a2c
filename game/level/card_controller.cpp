#include "game/level/card_controller.h"

#include <algorithm>
#include <cctype>

#include "engine/core/time.h"
#include "game/level/game_play_state_manager.h"

namespace game {

std::string CardController::Key(const std::string& id) {
    std::string k = id;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

void CardController::SetupCardData(const OrderedMap<int>& goalData) {
    ClearDataAndStopAnimations();
    _goalNames.clear();
    _goalCount.clear();
    for (const auto& [id, count] : goalData) {
        _goalNames.push_back(id);
        _goalCount.push_back(count);
    }
    _goalAchieved = 0;
}

void CardController::PopulateCardData(const std::map<std::string, GoalCardMechanicType>& cardMechanicTypes) {
    _cards.clear();
    _mechanics.clear();
    for (size_t i = 0; i < _goalNames.size(); ++i) {
        const std::string& id = _goalNames[i];
        _cards[Key(id)] = _goalCount[i];
        auto it = cardMechanicTypes.find(id);
        _mechanics[Key(id)] = it == cardMechanicTypes.end() ? GoalCardMechanicType::None : it->second;
    }
}

void CardController::AnimateCards(std::function<void()> callback, bool isInitialSetup) {
    (void)isInitialSetup;
    _lastAnimationCallback = std::move(callback);
    if (GamePlayStateManager::CurrentGamePlayState() != GamePlayState::Play) {
        _pendingEntry = true;
        _isCardAnimationActive = true;
        return;
    }
    _pendingEntry = false;
    _isCardAnimationActive = _pendingRemovals > 0;
    auto cb = std::move(_lastAnimationCallback);
    _lastAnimationCallback = nullptr;
    if (cb) cb();
}

void CardController::SetUpCardCanvasBehavior(bool isShow) { _alpha = isShow ? 1.0f : 0.0f; }

engine::RectTransform* CardController::GetCard(const Prop&) const { return nullptr; }

engine::SpritePtr CardController::GetIcon(const std::string& goalId) const {
    auto it = _cardInUsed.find(Key(goalId));
    return it == _cardInUsed.end() ? nullptr : it->second;
}

void CardController::DoPunchCard(const Prop& prop) {
    const std::string k = Key(prop.uniqueID);
    auto it = _lastPunchTime.find(k);
    float now = engine::Time::time;
    if (it != _lastPunchTime.end() && now - it->second < punchCooldown) return;
    _lastPunchTime[k] = now;
}

int CardController::ReduceCard(const Prop& prop, GoalCallback onReducedValueCallBack, GoalCallback onCardRemove,
                               GoalCallback onCardRemoveAnimCompleteCallBack) {
    auto it = _cards.find(Key(prop.uniqueID));
    if (it == _cards.end()) return 0;
    int remaining = --it->second;
    ++_goalAchieved;
    const std::string id = prop.uniqueID;
    if (remaining < 1) {
        _cards.erase(it);
        if (onCardRemove) onCardRemove(id);
        ++_pendingRemovals;
        _isCardAnimationActive = true;
        Invoke(
            [this, id, done = std::move(onCardRemoveAnimCompleteCallBack)] {
                if (_pendingRemovals > 0) --_pendingRemovals;
                _isCardAnimationActive = _pendingRemovals > 0 || _pendingEntry;
                if (done) done(id);
            },
            animateCardDelay, "CardRemoved");
    } else if (onReducedValueCallBack) {
        onReducedValueCallBack(id);
    }
    return remaining;
}

int CardController::RemainingCount(const std::string& goalId) const {
    auto it = _cards.find(Key(goalId));
    return it == _cards.end() ? 0 : it->second;
}

void CardController::Stop() {
    CancelInvoke();
    _pendingRemovals = 0;
    _pendingEntry = false;
    _isCardAnimationActive = false;
    _lastAnimationCallback = nullptr;
}

void CardController::ClearDataAndStopAnimations() {
    Stop();
    _cards.clear();
    _lastPunchTime.clear();
}

void CardController::ClearCardStackAndIcon() { _cardInUsed.clear(); }

void CardController::ReactOnState(GamePlayState prev, GamePlayState curr) {
    if (_pendingEntry && curr == GamePlayState::Play && prev != GamePlayState::Play) {
        auto cb = std::move(_lastAnimationCallback);
        _lastAnimationCallback = nullptr;
        _pendingEntry = false;
        _isCardAnimationActive = _pendingRemovals > 0;
        if (cb) cb();
    }
}

void CardController::OnEnable() { GamePlayStateManager::Subscribe(this); }

void CardController::OnDisable() { GamePlayStateManager::Unsubscribe(this); }

}  // namespace game
