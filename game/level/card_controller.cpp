/*
 * Deals a level's goal cards into a row of slots, counts them down as matching props come in and
 * retires the finished ones. SetupCardData takes the goals, PopulateCardData then creates the
 * cards, AnimateCards deals the current layer, and ReduceCard passes a finished card to
 * OnRemoveCard, which closes the gap or moves on to the next layer. _allCards owns the cards;
 * _cards, the open goals by lower-case id, and _cardGroupLink, the dealt row, hold plain pointers
 * to them. _isCardAnimationActive marks the row as busy, with entryRunning_ and pendingRemovals_
 * recording why. Leaving Play for Pause stops a deal, and a return to Play starts that layer
 * again.
 */
#include "game/level/card_controller.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tools/game_trace.h"
#include "game/analytics/game_event_log.h"
#include "game/audio/audio_system.h"
#include "game/data/game_data.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_controller.h"
#include "game/level/game_ref_manager.h"

namespace game {
namespace {
LevelDifficulty CurrentDifficulty() {
    // Normal is the fallback while LevelData is null.
    return LevelController::LevelData ? LevelController::LevelData->levelDifficulty : LevelDifficulty::Normal;
}
}  // namespace

// Makes lookups ignore case: "Apple" and "APPLE" both become "apple". The characters pass through
// unsigned char because tolower is undefined for negative values other than EOF.
std::string CardController::Key(const std::string& id) {
    std::string k = id;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

// Adds up to animateCardDelay + 3 * kFlipHalf + 1.35 seconds. OnRemoveCard times the pop sound and
// the retiring of the card by it, so it has to follow a change in the length of the card's removal
// animation.
float CardController::RemovalDuration() const {
    // Tick and delay, three half-speed flips, the grow, the turns with the second grow, the shrink, the last pause.
    return animateCardDelay + 0.2f + 3 * GoalCard::kFlipHalf * 2 * 0.5f + 0.25f + 0.5f + 0.2f + 0.2f;
}

// Mirrors the waits in C_Entry. Three cards take two pushing intervals, as the first card is
// pushed without a wait, then three flipping intervals and one full flip of two halves.
float CardController::EntryDuration(int count) const {
    if (count <= 0) return 0;
    return static_cast<float>(count - 1) * cardPushingInterval + static_cast<float>(count) * cardFlippingInterval +
           2 * GoalCard::kFlipHalf;
}

void CardController::SetupCardData(const OrderedMap<int>& goalData) {
    // Comes first so that no routine or delayed callback of the previous level runs on against the
    // new goals.
    ClearDataAndStopAnimations();
    _goalNames.clear();
    _goalCount.clear();
    for (const auto& [id, count] : goalData) {
        _goalNames.push_back(id);
        _goalCount.push_back(count);
    }
    // The goals form one single layer: five goals give {5}, so the first deal is also the last.
    _layer = {static_cast<int>(_goalNames.size())};
    _goalAchieved = 0;
    _cards.clear();
    _cardGroupLink.clear();
}

// An index outside the row counts as not shown, negative ones included.
bool CardController::SlotShown(int i) const {
    return i >= 0 && static_cast<size_t>(i) < slotShown_.size() && slotShown_[static_cast<size_t>(i)];
}

void CardController::PopulateCardData(const std::map<std::string, GoalCardMechanicType>& cardMechanicTypes) {
    if (placeholderCount <= 0) {
        engine::Log::Error("[CardController] PopulateCardData: One or more essential references are null.");
        return;
    }
    _cardInUsed.clear();
    _allCards.clear();
    const int P = placeholderCount, G = static_cast<int>(_goalNames.size());
    slotShown_.assign(static_cast<size_t>(P), false);
    // Goals take the right end of the row: with 7 slots and 3 goals, slots 4, 5 and 6 are shown.
    // This matches the slots C_Entry deals to on the last layer.
    for (int i = 0; i < P; ++i) slotShown_[static_cast<size_t>(i)] = i >= P - G;
    LevelDifficulty difficulty = CurrentDifficulty();
    for (size_t i = 0; i < _goalNames.size(); ++i) {
        const std::string& id = _goalNames[i];
        auto card = std::make_unique<GoalCard>();
        card->Init(id);
        card->ResetFacingDirection(difficulty);
        card->SetOnStack(true);
        card->SetQtity(_goalCount[i]);
        card->UpdateQuantity();
        // The mechanic is looked up by the id exactly as written, while _cards below uses the
        // lower-case key.
        auto it = cardMechanicTypes.find(id);
        card->AttachMechanic(it == cardMechanicTypes.end() ? GoalCardMechanicType::None : it->second);
        // The map keeps a plain pointer; moving the unique_ptr into _allCards afterwards does not
        // move the card itself, so the pointer stays good.
        _cards[Key(id)] = card.get();
        _allCards.push_back(std::move(card));
    }
    // The surplus is only reported here. C_Entry leaves out a card whose slot is negative: with 8
    // goals and 7 slots, the card at i = 0 gets slot -1.
    if (G > P) engine::Log::Warning("[CardController] more goals than slots: " + std::to_string(G));
}

// Past the last layer the count is 0, which C_Entry treats as nothing to deal.
int CardController::CurrentLayerCount() const {
    return static_cast<size_t>(_currentLayerIndex) < _layer.size() ? _layer[static_cast<size_t>(_currentLayerIndex)]
                                                                   : 0;
}

void CardController::AnimateCards(std::function<void()> callback, bool isInitialSetup) {
    // Two entries must not deal at the same time, so a running one is stopped before the state
    // below changes.
    if (entryRunning_) StopRoutine(entry_);
    entryRunning_ = false;
    for (GoalCard* c : _cardGroupLink) c->Pause();
    // Kept in a member so that a deal restarted by ReactOnState gets the same callback.
    _lastAnimationCallback = std::move(callback);
    // Only the first deal rewinds. OnRemoveCard has already advanced both indexes when it calls
    // with false.
    if (isInitialSetup) {
        LevelDifficulty difficulty = CurrentDifficulty();
        for (auto& [k, c] : _cards) c->ResetFacingDirection(difficulty);
        _cardIndex = 0;
        _currentLayerIndex = 0;
    }
    if (static_cast<size_t>(_currentLayerIndex) >= _layer.size()) {
        engine::Log::Info("[CardController] AnimateCards: No more layers to process.");
        // A removal still under way keeps the flag up; its own callback settles the flag when it
        // ends.
        _isCardAnimationActive = pendingRemovals_ > 0;
        _lastAnimationCallback = nullptr;
        return;
    }
    _isCardAnimationActive = true;
    _cardGroupLink.clear();
    // Outside Play the flag stays up with no entry running, and that is the condition on which
    // ReactOnState starts the deal once Play begins.
    if (GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Play) StartEntry(false);
}

void CardController::StartEntry(bool resuming) {
    // Set before the routine starts, since C_Entry clears it on an early exit and that result must
    // not be overwritten.
    entryRunning_ = true;
    entry_ = StartRoutine(C_Entry(_lastAnimationCallback, resuming));
}

// The callback is taken by value, so the coroutine keeps its own copy across the waits even if
// AnimateCards replaces the stored one.
engine::Routine CardController::C_Entry(std::function<void()> callback, bool resuming) {
    // A restart from the state listener runs before the new state is stored: it is `Play` already.
    bool play = resuming || GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Play;
    if (!play || static_cast<size_t>(_currentLayerIndex) >= _layer.size()) {
        if (!play) engine::Log::Warning("[CardController] entry outside Play");
        entryRunning_ = false;
        _isCardAnimationActive = pendingRemovals_ > 0;
        co_return;
    }
    const int count = CurrentLayerCount();
    if (count <= 0) {  // nothing to deal: the level goes on at once
        entryRunning_ = false;
        _isCardAnimationActive = pendingRemovals_ > 0;
        if (callback) callback();
        co_return;
    }
    const bool last = static_cast<size_t>(_currentLayerIndex) + 1 >= _layer.size();
    const int P = placeholderCount;
    std::vector<GoalCard*> dealt;
    LevelDifficulty difficulty = CurrentDifficulty();
    // Runs from the highest index down, so the rightmost card is pushed first; only the cards
    // after it wait for the pushing interval.
    for (int i = count - 1; i >= 0; --i) {
        if (i != count - 1) co_await engine::Wait::Seconds(cardPushingInterval);
        // The flag can be lowered during the wait, in which case the deal ends before another card
        // is touched.
        if (!_isCardAnimationActive) {
            entryRunning_ = false;
            co_return;
        }
        size_t goal = static_cast<size_t>(_cardIndex + i);
        GoalCard* card = goal < _goalNames.size() ? FindCard(_goalNames[goal]) : nullptr;
        // With P = 7 and count = 3, the last layer puts i = 2, 1, 0 into slots 6, 5, 4. An earlier
        // layer uses 5, 4, 3 and leaves the last slot free.
        int slot = i + P - count - (last ? 0 : 1);
        if (card && slot >= 0 && slot < P) {
            card->Stop();
            card->ResetFacingDirection(difficulty);
            card->SetOnStack(false);
            card->slot = slot;
            card->SetMoving(true);
            // Inserting at the front undoes the downward loop, so the row is stored, and later
            // flipped, in goal order.
            dealt.insert(dealt.begin(), card);
        }
        // Runs at the last push, before the flips begin, and even if that card found no slot. A
        // layer dealt again after a pause calls it again.
        if (i == 0 && callback) callback();
    }
    _cardGroupLink.insert(_cardGroupLink.end(), dealt.begin(), dealt.end());
    for (size_t k = 0; k < _cardGroupLink.size() && _isCardAnimationActive; ++k) {
        co_await engine::Wait::Seconds(cardFlippingInterval);
        GoalCard* card = _cardGroupLink[k];
        card->SetMoving(false);
        card->DoFlip(true, 1);
        card->FinishFlipHalf();
        // On the last layer the final flip is waited out before the flag may drop, and a pending
        // removal still holds it up.
        if (k + 1 == _cardGroupLink.size() && last) {
            co_await engine::Wait::Seconds(2 * GoalCard::kFlipHalf);
            engine::Log::Info(
                "[CardController] Last card of last layer flipped. Setting IsCardAnimationActive = false.");
            _isCardAnimationActive = pendingRemovals_ > 0;
        }
    }
    entryRunning_ = false;
}

void CardController::SetUpCardCanvasBehavior(bool isShow) { _alpha = isShow ? 1.0f : 0.0f; }

// Gives null for an unknown id and also for a finished goal: ReduceCard erases that entry although
// the card object lives on in _allCards.
GoalCard* CardController::FindCard(const std::string& goalId) const {
    auto it = _cards.find(Key(goalId));
    return it == _cards.end() ? nullptr : it->second;
}

// Returns the transform of the slot, not one belonging to the card, and null when the goal is
// finished or its slot lies outside the placeholders.
engine::RectTransform* CardController::GetCard(const Prop& prop) const {
    GoalCard* card = FindCard(prop.uniqueID);
    if (!card || card->slot < 0 || static_cast<size_t>(card->slot) >= placeholderCards.size()) return nullptr;
    return placeholderCards[static_cast<size_t>(card->slot)];
}

engine::SpritePtr CardController::GetIcon(const std::string& goalId) const {
    auto it = _cardInUsed.find(Key(goalId));
    return it == _cardInUsed.end() ? nullptr : it->second;
}

void CardController::DoPunchCard(const Prop& prop) {
    const std::string k = Key(prop.uniqueID);
    auto it = _lastPunchTime.find(k);
    float now = engine::Time::time;
    // Only accepted punches store their time, so a rapid stream still punches at intervals. With a
    // cooldown of 0.2, calls at 1.0, 1.1 and 1.3 seconds punch at 1.0 and 1.3.
    if (it != _lastPunchTime.end() && now - it->second < punchCooldown) return;
    _lastPunchTime[k] = now;
    if (GoalCard* card = FindCard(prop.uniqueID)) card->PunchIcon();
}

// Returns how many are still needed. The result is 0 for a goal just finished and also for a prop
// that is no open goal; the callbacks run only for an open goal.
int CardController::ReduceCard(const Prop& prop, GoalCallback onReducedValueCallBack, GoalCallback onCardRemove,
                               GoalCallback onCardRemoveAnimCompleteCallBack) {
    if (_cards.empty()) return 0;
    auto it = _cards.find(Key(prop.uniqueID));
    if (it == _cards.end()) return 0;
    GoalCard* card = it->second;
    card->SetQtity(card->Qtity() - 1);
    card->UpdateQuantity();
    ++_goalAchieved;
    const std::string id = card->UniqueID();
    engine::GameTrace::Emit("goal_card", {{"id", id}, {"left", std::max(0, card->Qtity())}});
    if (card->Qtity() < 1) {
        // Erased now, not when the animation ends, so another prop of this kind no longer finds
        // the goal. The count below includes this card: 3 goals with 2 left give 1 finished.
        _cards.erase(it);
        int finished = static_cast<int>(_goalNames.size() - _cards.size());
        if (GameData::GetCurrentDisplayLevel() == 1 && finished == 1) GameEventLog::TrackTutorialGamePlay("first_goal");
        if (onCardRemove) onCardRemove(id);
        // Has to follow the erase; the finished card would otherwise count as a visible one and
        // keep a hidden card from being revealed.
        CheckHiddenCardMechanic();
        OnRemoveCard(card, [done = std::move(onCardRemoveAnimCompleteCallBack), id] {
            if (done) done(id);
        });
        return 0;
    }
    if (card->Mechanic) card->Mechanic->OnCardInteraction();
    if (onReducedValueCallBack) onReducedValueCallBack(id);
    return card->Qtity();
}

void CardController::OnRemoveCard(GoalCard* card, std::function<void()> onRemoved) {
    if (!card) {
        if (onRemoved) onRemoved();
        if (_cards.empty() && _cardGroupLink.empty()) _isCardAnimationActive = false;
        return;
    }
    _isCardAnimationActive = true;
    // Removals can overlap, so they are counted, and the busy flag may drop only when none is
    // left.
    ++pendingRemovals_;
    card->ShowTick(animateCardDelay, true);
    AudioSystem::PlaySFX("Interface Button", 0.7f);
    AudioSystem::PlaySFX("Goal_Card_Completed", 0.7f);
    Invoke([] { AudioSystem::PlaySFX("015 Pop", 1.0f); }, RemovalDuration() - 0.5f, "CardPop");
    Invoke(
        [this, card, done = std::move(onRemoved)] {
            // Lowered first because the branches below read the count to settle the flag.
            if (pendingRemovals_ > 0) --pendingRemovals_;
            auto pos = std::find(_cardGroupLink.begin(), _cardGroupLink.end(), card);
            // A card outside the dealt row neither advances the layer nor moves the other cards.
            bool inRow = pos != _cardGroupLink.end();
            if (inRow) _cardGroupLink.erase(pos);
            card->removed = true;
            card->scale = 0;
            engine::GameTrace::Emit("goal_card_done", {{"id", card->UniqueID()}});
            if (done) done();
            if (inRow) {
                if (_cardGroupLink.empty() && !_cards.empty()) {
                    // The layer's size has to be added before the index moves on: with layers of 3
                    // and 2, finishing the first sets _cardIndex to 3 and then the layer index to
                    // 1.
                    _cardIndex += CurrentLayerCount();
                    ++_currentLayerIndex;
                    if (static_cast<size_t>(_currentLayerIndex) < _layer.size()) {
                        AnimateCards([] { GameRefManager::I()->TriggerCardStartAnimComplete(); }, false);
                    } else {
                        engine::Log::Info(
                            "[CardController] OnRemoveCard: All layers processed. Setting IsCardAnimationActive = "
                            "false.");
                        _isCardAnimationActive = pendingRemovals_ > 0;
                    }
                } else if (!_cardGroupLink.empty()) {
                    // The others close the gap, filling the row from its last slot.
                    const int P = placeholderCount;
                    for (size_t k = 0; k < _cardGroupLink.size(); ++k) {
                        // With 7 slots and two cards left, k = 0 goes to slot 6 and k = 1 to slot
                        // 5. More cards than slots would give a negative slot, which is skipped.
                        int slot = P - 1 - static_cast<int>(k);
                        if (slot < 0) {
                            engine::Log::Warning("OnRearrangeCard: placeholderIndex " + std::to_string(slot) +
                                                 " out of bounds or null.");
                            continue;
                        }
                        _cardGroupLink[k]->slot = slot;
                    }
                    // A running entry uses this flag as its loop condition, so lowering it here
                    // would cut the remaining flips short.
                    _isCardAnimationActive = pendingRemovals_ > 0 || entryRunning_;
                } else {
                    engine::Log::Info(
                        "[CardController] OnRemoveCard: Card group empty, no more layers/cards. Setting "
                        "IsCardAnimationActive = false.");
                    _isCardAnimationActive = pendingRemovals_ > 0;
                }
            } else if (_cards.empty() && _cardGroupLink.empty()) {
                _isCardAnimationActive = pendingRemovals_ > 0;
            }
        },
        RemovalDuration(), "CardRemoved");
}

// Reveals one card when the open goals are all hidden, so that the player has a visible goal to
// work on.
void CardController::CheckHiddenCardMechanic() {
    if (_cards.empty() || _goalNames.empty()) return;
    for (auto& [k, c] : _cards)
        if (!c->IsHidden()) return;
    // Walks the goal list so that the level's order decides which card is revealed; finished goals
    // give null and are passed over.
    for (const std::string& id : _goalNames)
        if (GoalCard* c = FindCard(id); c && c->IsHidden()) {
            c->SetHidden(false);
            return;
        }
}

// True once C_Entry has taken the card off the stack; a finished or unknown goal gives false.
bool CardController::CheckAvailability(const std::string& goalObjName) const {
    GoalCard* c = FindCard(goalObjName);
    return c && !c->OnStack();
}

int CardController::RemainingCount(const std::string& goalId) const {
    GoalCard* c = FindCard(goalId);
    return c ? c->Qtity() : 0;
}

void CardController::StopAllCardAnimationsAndCoroutines(bool killTweens) {
    if (entryRunning_) StopRoutine(entry_);
    entryRunning_ = false;
    _isCardAnimationActive = false;
    // Both containers are needed: a card being removed has left _cards but may still be in the
    // row, and an undealt card is only in _cards.
    if (killTweens) {
        for (GoalCard* c : _cardGroupLink) c->Stop();
        for (auto& [k, c] : _cards) c->Stop();
    }
    // Cancelled removal callbacks will not lower the count themselves, so it is zeroed next;
    // otherwise the row would stay busy.
    CancelInvoke();
    pendingRemovals_ = 0;
}

// Ends the motion but keeps goals, cards and layer position, unlike ClearDataAndStopAnimations.
void CardController::Stop() {
    StopAllCardAnimationsAndCoroutines(true);
    _lastAnimationCallback = nullptr;
}

void CardController::ClearDataAndStopAnimations() {
    // Has to come before the clearing, because it walks _cardGroupLink and _cards to stop the
    // cards in them.
    StopAllCardAnimationsAndCoroutines(true);
    _cards.clear();
    _layer.clear();
    _cardGroupLink.clear();
    _lastPunchTime.clear();
    _lastAnimationCallback = nullptr;
    _cardIndex = 0;
    _currentLayerIndex = 0;
}

void CardController::ClearCardStackAndIcon() {
    std::fill(slotShown_.begin(), slotShown_.end(), true);
    // The plain pointers are dropped before _allCards destroys the cards they point to.
    _cardGroupLink.clear();
    _cards.clear();
    _allCards.clear();
    _cardInUsed.clear();
}

void CardController::ReactOnState(GamePlayState prev, GamePlayState curr) {
    if (prev == GamePlayState::Play && curr == GamePlayState::Pause) {
        // The entry is stopped, not suspended, so its progress through the layer is lost and the
        // layer is dealt afresh later.
        if (entryRunning_) StopRoutine(entry_);
        entryRunning_ = false;
        for (GoalCard* c : _cardGroupLink) c->Pause();
    } else if (prev != GamePlayState::Play && curr == GamePlayState::Play) {
        for (GoalCard* c : _cardGroupLink) c->Resume();
        // The flag up with neither an entry nor a removal means a deal was cut off by a pause or
        // requested outside Play. With a removal pending, nothing is restarted here.
        if (_isCardAnimationActive && !entryRunning_ && pendingRemovals_ == 0) {
            // C_Entry appends the cards it deals, so a row left from the stopped deal would list
            // them twice.
            _cardGroupLink.clear();
            if (static_cast<size_t>(_currentLayerIndex) < _layer.size())
                StartEntry(true);
            else
                _isCardAnimationActive = false;
        }
    }
}

void CardController::OnEnable() {
    GamePlayStateManager::Subscribe(this);
    // The listener captures this, so the token is kept for OnDisable to unsubscribe it.
    clearToken_ = GameRefManager::OnClearGameplayData().Subscribe([this] { ClearDataAndStopAnimations(); });
}

void CardController::OnDisable() {
    GamePlayStateManager::Unsubscribe(this);
    GameRefManager::OnClearGameplayData().Unsubscribe(clearToken_);
    StopAllCardAnimationsAndCoroutines(true);
}

}  // namespace game
