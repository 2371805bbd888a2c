/*
 * Keeps the state of a goal card (face, cover, tick, flip) and swaps the mechanic that reacts when
 * one of its props is eaten. Methods record state at once; a flip needs two calls, `DoFlip` to
 * note the wanted face and `FinishFlipHalf` to show it. The card owns its mechanic, which keeps a
 * plain pointer back to the card.
 */
#include "game/level/goal_card.h"

namespace game {

void HiddenGoalCardMechanic::Initialize(GoalCard* card) {
    GoalCardMechanic::Initialize(card);
    if (card) card->SetHidden(true);
}

void HiddenGoalCardMechanic::OnCardInteraction() {
    if (!_card || !_card->IsHidden()) return;
    GoalCard* card = _card;
    // The cover is removed here because the plain mechanic that takes over leaves the cover flag
    // as it is.
    card->SetHidden(false);
    card->AttachMechanic(GoalCardMechanicType::None);  // destroys this mechanic: nothing may follow
}

std::unique_ptr<GoalCardMechanic> GoalCardMechanicFactory::CreateMechanic(GoalCardMechanicType type) {
    switch (type) {
        case GoalCardMechanicType::Bonus:
            return std::make_unique<BonusGoalCardMechanic>();
        case GoalCardMechanicType::Hidden:
            return std::make_unique<HiddenGoalCardMechanic>();
        // Every other type gets the plain mechanic, so the result is never null and
        // `AttachMechanic` can use it unchecked.
        default:
            return std::make_unique<NormalGoalCardMechanic>();
    }
}

GoalCard::GoalCard() { AttachMechanic(GoalCardMechanicType::None); }

void GoalCard::Init(const std::string& uid) {
    hiddenCover_ = false;
    _uniqueID = uid;
}

void GoalCard::AttachMechanic(GoalCardMechanicType mechanicType) {
    // The old mechanic may be the caller (a hidden card turning plain); it returns at once without touching itself.
    std::unique_ptr<GoalCardMechanic> old = std::move(Mechanic);
    Mechanic = GoalCardMechanicFactory::CreateMechanic(mechanicType);
    Mechanic->Initialize(this);
}

void GoalCard::ShowBack(LevelDifficulty difficulty) {
    if (difficulty != LevelDifficulty::Bonus) look_ = difficulty;
    face_ = Face::Back;
    quantityShown_ = false;
}

void GoalCard::ShowFront(LevelDifficulty difficulty) {
    if (difficulty != LevelDifficulty::Bonus) look_ = difficulty;
    face_ = Face::Front;
    quantityShown_ = true;
}

void GoalCard::ShowTick(float duration, bool isShow) {
    (void)duration;
    if (!isShow) {
        isTicking_ = false;
        tickShown_ = false;
        return;
    }
    isTicking_ = true;
    // The tick replaces the number; hiding the tick does not bring the number back, the next
    // `ShowFront` does.
    quantityShown_ = false;
    tickShown_ = true;
}

void GoalCard::DoFlip(bool needShowFont, float backFlipTime) {
    (void)backFlipTime;
    isFlipping_ = true;
    pendingFront_ = needShowFont;
}

void GoalCard::FinishFlipHalf() {
    // After `Stop` a late call ends here and changes no face.
    if (!isFlipping_) return;
    if (pendingFront_) {
        ShowFront(_levelDifficulty);
    } else {
        ShowTick(0, false);
        ShowBack(_levelDifficulty);
    }
    isFlipping_ = false;
}

void GoalCard::Stop() {
    isFlipping_ = isMoving_ = isTicking_ = false;
    paused_ = false;
}

void GoalCard::ResetFacingDirection(LevelDifficulty difficulty) {
    _levelDifficulty = difficulty;
    Stop();
    ShowBack(difficulty);
    scale = 1;
}

}  // namespace game
