#pragma once
// `CardController`: the row of goal cards. It receives the level's goals (prop id and count) with their card
// mechanics, creates one `GoalCard` a goal, deals them face down into the last slots of the row and turns them face
// up; every eaten goal prop counts its card down and punches its icon; a finished card shows its tick, plays its
// removal and the others close the gap. The in-level view draws the cards from `CardGroupLink` / `Cards`.
//
// Contract:
// - Ids compare without letter case. A goal prop without a card counts nothing (0, no callback).
// - The entry deals the current layer from its last card to its first (0.01 s apart), calls the callback when the
//   first goal's card starts moving, and turns the cards face up 0.15 s apart; it runs only in `Play` (deferred,
//   or restarted from the layer's first card, when the state comes back from `Pause`).
// - A finished card's removal takes `RemovalDuration()` of game time; `Stop` and `ClearDataAndStopAnimations`
//   cancel it. `IsCardAnimationActive` is true while dealing, turning, removing or rearranging.
// - Missing row parts (no slots) log "[CardController] PopulateCardData: One or more essential references are
//   null." and create no card.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/ui/sprite.h"
#include "game/gameplay/level/goal_card_mechanic_type.h"
#include "game/gameplay/level/i_react_on_state.h"
#include "game/gameplay/level/level.h"
#include "game/level/goal_card.h"

namespace engine {
class RectTransform;
}

namespace game {

class CardController : public engine::Component, public IReactOnState {
  public:
    using GoalCallback = std::function<void(const std::string&)>;

    float animateCardDelay = 0.6f;       // tick of a finished card and the delay before its removal
    float cardPushingInterval = 0.01f;   // between cards dealt from the stack
    float cardFlippingInterval = 0.15f;  // between cards turned face up
    float punchCooldown = 0.3f;          // least game time between two punches of one card
    int placeholderCount = 6;            // slots of the row (P)
    // Slot rectangles of the drawn row (the in-level view fills them); `GetCard` answers the icon's rectangle.
    std::vector<engine::RectTransform*> placeholderCards;

    // Stores the goals in order (stopping running card animations).
    void SetupCardData(const OrderedMap<int>& goalData);
    // Creates one card a goal with its mechanic (`None` when absent).
    void PopulateCardData(const std::map<std::string, GoalCardMechanicType>& cardMechanicTypes);
    // Plays the entry animation of the current layer; `callback` runs when the first goal's card starts moving.
    void AnimateCards(std::function<void()> callback, bool isInitialSetup);
    // Shows (alpha 1) or hides (alpha 0) the row.
    void SetUpCardCanvasBehavior(bool isShow);
    // The rectangle of the prop's card icon, or null.
    engine::RectTransform* GetCard(const Prop& prop) const;
    // The icon of a goal, or null.
    engine::SpritePtr GetIcon(const std::string& goalId) const;
    // Punches the prop's card icon, at most once per card per cool-down.
    void DoPunchCard(const Prop& prop);
    // Counts the prop's card down by one; answers the remaining count (0, no callback, without a card).
    int ReduceCard(const Prop& prop, GoalCallback onReducedValueCallBack, GoalCallback onCardRemove,
                   GoalCallback onCardRemoveAnimCompleteCallBack);
    // A card exists for the id and is no longer on the stack.
    bool CheckAvailability(const std::string& goalObjName) const;

    // Stops every animation and forgets the last callback (the level ended).
    void Stop();
    void StopAllCardAnimationsAndCoroutines(bool killTweens);
    // Empties the cards and punch times.
    void ClearDataAndStopAnimations();
    // Shows every slot again and drops every card object and icon.
    void ClearCardStackAndIcon();
    bool IsRemovedAllCards() const { return _cards.empty(); }
    // The level has goals (set up by `SetupCardData`).
    bool HasGoals() const { return !_goalNames.empty(); }
    bool IsCardAnimationActive() const { return _isCardAnimationActive; }
    int GoalAchieved() const { return _goalAchieved; }
    // The remaining count of a goal (0 when it has no card).
    int RemainingCount(const std::string& goalId) const;
    float alpha() const { return _alpha; }
    // Registers a goal's icon (the in-level view, tests).
    void SetIcon(const std::string& goalId, engine::SpritePtr icon) { _cardInUsed[Key(goalId)] = std::move(icon); }
    // The cards laid out in the row, in dealing order, and every card of the level (also finished ones).
    const std::vector<GoalCard*>& CardGroupLink() const { return _cardGroupLink; }
    const std::vector<std::unique_ptr<GoalCard>>& AllCards() const { return _allCards; }
    // The card not yet finished for an id, or null.
    GoalCard* FindCard(const std::string& goalId) const;
    // Whether slot i shows (the last G of P slots).
    bool SlotShown(int i) const;
    // Game time a finished card's removal takes.
    float RemovalDuration() const;
    // Game time the entry of `count` cards takes until the last one is face up.
    float EntryDuration(int count) const;

    void ReactOnState(GamePlayState prev, GamePlayState curr) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    static std::string Key(const std::string& id);
    engine::Routine C_Entry(std::function<void()> callback, bool resuming);
    void StartEntry(bool resuming);
    void OnRemoveCard(GoalCard* card, std::function<void()> onRemoved);
    void CheckHiddenCardMechanic();
    int CurrentLayerCount() const;

    std::vector<GoalCard*> _cardGroupLink;
    std::vector<std::string> _goalNames;
    std::vector<int> _layer;
    std::vector<int> _goalCount;
    int _goalAchieved = 0;
    std::map<std::string, GoalCard*> _cards;  // not finished, by lower-case id
    std::vector<std::unique_ptr<GoalCard>> _allCards;
    engine::Routine entry_;
    bool entryRunning_ = false;
    std::function<void()> _lastAnimationCallback;
    bool _isCardAnimationActive = false;
    int _cardIndex = 0;
    int _currentLayerIndex = 0;
    int pendingRemovals_ = 0;
    std::map<std::string, float> _lastPunchTime;
    std::map<std::string, engine::SpritePtr> _cardInUsed;
    std::vector<bool> slotShown_;
    float _alpha = 1;
    engine::EventToken clearToken_ = 0;
};

}  // namespace game
