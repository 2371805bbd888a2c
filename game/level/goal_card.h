#pragma once
// `GoalCard`: one tile of the goal row (the goal prop's icon and how many are still to be eaten), and its mechanic:
// a plain card, a hidden card whose icon stays covered until one of its props is eaten, or a bonus card (which
// behaves like a plain one). The goal-card row creates and moves the cards; the in-level view draws them.
//
// Contract:
// - A flip takes 0.36 s x `backFlipTime`; it counts as finished at its edge-on moment (pausing after that does not
//   pause it), where the face changes.
// - A card of a `Bonus`-difficulty level keeps its previous face and back when flipped.
#include <memory>
#include <string>

#include "game/data/level_difficulty.h"
#include "game/gameplay/level/goal_card_mechanic_type.h"

namespace game {

class GoalCard;

class GoalCardMechanic {
  public:
    virtual ~GoalCardMechanic() = default;
    virtual GoalCardMechanicType MechanicType() const = 0;
    virtual void Initialize(GoalCard* card) { _card = card; }
    // A goal prop of the card was eaten and the card is not yet done.
    virtual void OnCardInteraction() = 0;

  protected:
    GoalCard* _card = nullptr;
};

class NormalGoalCardMechanic : public GoalCardMechanic {
  public:
    GoalCardMechanicType MechanicType() const override { return GoalCardMechanicType::None; }
    void OnCardInteraction() override {}
};

class HiddenGoalCardMechanic : public GoalCardMechanic {
  public:
    GoalCardMechanicType MechanicType() const override { return GoalCardMechanicType::Hidden; }
    void Initialize(GoalCard* card) override;
    void OnCardInteraction() override;
};

class BonusGoalCardMechanic : public GoalCardMechanic {
  public:
    static constexpr int BonusValue = 50;
    GoalCardMechanicType MechanicType() const override { return GoalCardMechanicType::Bonus; }
    void OnCardInteraction() override {}
};

class GoalCardMechanicFactory {
  public:
    static std::unique_ptr<GoalCardMechanic> CreateMechanic(GoalCardMechanicType type);
};

class GoalCard {
  public:
    // Which face shows, per difficulty ("front", "hardFront", "superFront" and the backs).
    enum class Face { Back, Front };
    static constexpr float kFlipHalf = 0.18f;  // one half of a flip at time factor 1

    float moveDuration = 0.35f;  // the move into a slot

    GoalCard();
    // Hides the cover and stores the id.
    void Init(const std::string& uid);
    void AttachMechanic(GoalCardMechanicType mechanicType);
    void SetHidden(bool hidden) { hiddenCover_ = hidden; }
    // The mechanic is the hidden one (also after the row removed its cover).
    bool IsHidden() const { return Mechanic && Mechanic->MechanicType() == GoalCardMechanicType::Hidden; }
    void UpdateQuantity() { quantityText_ = std::to_string(qtity); }
    void ShowBack(LevelDifficulty difficulty);
    void ShowFront(LevelDifficulty difficulty);
    void PunchIcon() { ++punches_; }
    void ShowTick(float duration, bool isShow);
    // Turns the card (the edge-on moment is 0.18 x `backFlipTime` in); `elapsed` is time into the flip.
    void DoFlip(bool needShowFont, float backFlipTime);
    // The flip reached its edge-on moment: the face changes.
    void FinishFlipHalf();
    void Pause() { paused_ = isMoving_ || isFlipping_ || isTicking_; }
    void Resume() { paused_ = false; }
    void Stop();
    void ResetFacingDirection(LevelDifficulty difficulty);

    const std::string& UniqueID() const { return _uniqueID; }
    bool OnStack() const { return _onStack; }
    void SetOnStack(bool v) { _onStack = v; }
    int Qtity() const { return qtity; }
    void SetQtity(int v) { qtity = v; }
    bool isFlipping() const { return isFlipping_; }
    bool isMoving() const { return isMoving_; }
    void SetMoving(bool v) { isMoving_ = v; }
    bool isTicking() const { return isTicking_; }
    bool tickShown() const { return tickShown_; }
    bool hiddenCover() const { return hiddenCover_; }
    bool paused() const { return paused_; }
    Face face() const { return face_; }
    // The difficulty whose look the face wears (a Bonus level keeps the previous look).
    LevelDifficulty look() const { return look_; }
    bool quantityShown() const { return quantityShown_; }
    const std::string& quantityText() const { return quantityText_; }
    int punches() const { return punches_; }
    int slot = -1;         // the slot it sits in (-1: on the stack)
    bool removed = false;  // its removal animation ended
    float scale = 1;

    std::unique_ptr<GoalCardMechanic> Mechanic;

  private:
    std::string _uniqueID;
    LevelDifficulty _levelDifficulty = LevelDifficulty::Normal;
    LevelDifficulty look_ = LevelDifficulty::Normal;
    bool _onStack = false;
    bool isFlipping_ = false, isMoving_ = false, isTicking_ = false, paused_ = false;
    bool pendingFront_ = false;
    bool hiddenCover_ = false;
    bool tickShown_ = false;
    bool quantityShown_ = false;
    Face face_ = Face::Back;
    int qtity = 0;
    std::string quantityText_ = "0";
    int punches_ = 0;
};

}  // namespace game
