#pragma once
// `CardController`: the row of goal cards. It keeps the level's goals and their counts, counts a card down for every
// eaten goal prop and removes a finished card after its removal delay (`animateCardDelay`, game time).
//
// Decided (until the row's screen objects exist): the entry animation is instant, so `AnimateCards` calls its
// callback at once while the state is `Play` and defers it until the state returns to `Play` otherwise; cards have
// no rectangles or icons unless an icon was registered (`GetCard` answers null).
#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"
#include "game/gameplay/goal_card_mechanic_type.h"
#include "game/gameplay/level.h"
#include "game/level/i_react_on_state.h"

namespace engine {
class RectTransform;
}

namespace game {

class CardController : public engine::Component, public IReactOnState {
public:
    using GoalCallback = std::function<void(const std::string&)>;

    float animateCardDelay = 0.6f;  // delay before a finished card is gone
    float punchCooldown = 0.3f;     // least game time between two punches of one card

    // Stores the goals in order (stopping running card animations).
    void SetupCardData(const OrderedMap<int>& goalData);
    // Gives every goal its mechanic (`None` when absent).
    void PopulateCardData(const std::map<std::string, GoalCardMechanicType>& cardMechanicTypes);
    // Plays the entry animation and calls `callback` at its end (deferred while the state is not `Play`).
    void AnimateCards(std::function<void()> callback, bool isInitialSetup);
    // Shows (alpha 1) or hides (alpha 0) the row.
    void SetUpCardCanvasBehavior(bool isShow);
    // The rectangle of the prop's card, or null.
    engine::RectTransform* GetCard(const Prop& prop) const;
    // The icon of a goal, or null.
    engine::SpritePtr GetIcon(const std::string& goalId) const;
    // Punches the prop's card icon, at most once per card per cool-down.
    void DoPunchCard(const Prop& prop);
    // Counts the prop's card down by one; answers the remaining count (0, no callback, without a card).
    int ReduceCard(const Prop& prop, GoalCallback onReducedValueCallBack, GoalCallback onCardRemove,
                   GoalCallback onCardRemoveAnimCompleteCallBack);

    // Stops every animation and forgets the last callback (the level ended).
    void Stop();
    // Empties the cards and punch times.
    void ClearDataAndStopAnimations();
    // Drops every card object and icon.
    void ClearCardStackAndIcon();
    // True when no card is left.
    bool IsRemovedAllCards() const { return _cards.empty(); }
    // True while cards are dealt or removed.
    bool IsCardAnimationActive() const { return _isCardAnimationActive; }
    // Goal props counted in this level.
    int GoalAchieved() const { return _goalAchieved; }
    // The remaining count of a goal (0 when it has no card).
    int RemainingCount(const std::string& goalId) const;
    // Row opacity (1 shown, 0 hidden).
    float alpha() const { return _alpha; }
    // Registers a goal's icon (the in-level screen, tests).
    void SetIcon(const std::string& goalId, engine::SpritePtr icon) { _cardInUsed[Key(goalId)] = std::move(icon); }

    void ReactOnState(GamePlayState prev, GamePlayState curr) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::string Key(const std::string& id);
    std::vector<std::string> _goalNames;
    std::vector<int> _goalCount;
    std::map<std::string, int> _cards;  // remaining count by lower-case id
    std::map<std::string, GoalCardMechanicType> _mechanics;
    std::map<std::string, float> _lastPunchTime;
    std::map<std::string, engine::SpritePtr> _cardInUsed;
    std::function<void()> _lastAnimationCallback;
    bool _pendingEntry = false;
    bool _isCardAnimationActive = false;
    int _goalAchieved = 0;
    int _pendingRemovals = 0;
    float _alpha = 1;
};

}  // namespace game
