#pragma once
// `StateOpenChest` (popup `OpenChest`): opens a ready level or star chest. The chest flies in, bounces open and shows
// coins, sometimes a booster (50 %) and from display level 30 on sometimes a third item (25 %); the player claims
// once, or twice through a rewarded video when "DoubleChestReward" is on. The claim grants, clears the chest's ready
// flag, lets the home chest restart and flies the rewards to the home screen.
// `StateChestDetails` (popup `ChestDetails`): what a chest that is not ready holds and how far it is.
//
// Contract:
// - Every entry of the popup runs the opening (also when a ready chest is pressed on the home screen); the queue's
//   `OnOpenReward` opens it with a completion that runs 1.5 s after the claim.
// - Coins: r in 1..3; base 60 (r 1), 73 / 93 (star / level, r 2), 86 / 126 (r 3); coins in [base, base + 13].
// - Second reward when R <= 50 among the unlocked of compass, lightning, growth, shield; when none is unlocked the
//   second reward is skipped and the opening goes on. Third reward when R <= 25 at saved level >= 29.
// - Nothing is stored before a claim: an opening cut short leaves the chest ready.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "game/data/booster_type.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// What one opening gives, before the multiplier.
struct ChestReward {
    enum class Second { None, Compass, Lightning, Growth, Shield };
    enum class Third { None, ExtraTimeMinutes, Freeze, UnlimitedHeart, Magnet, LightningMinutes };
    int coins = 0;
    Second second = Second::None;
    Third third = Third::None;
    int Count() const { return 1 + (second != Second::None) + (third != Third::None); }
};

class StateOpenChest : public GamePopup {
  public:
    // Which chest the next opening is for (set by the opener).
    static inline bool IsStarChest = false;
    // True from the start of an opening until the popup closes.
    static inline bool isAnimOpenChest = false;
    // Whether a level chest's claim holds its touch block for the star chest that follows (released by the star
    // chest's update or its opening). Only a held block is released, so no other request is taken for it.
    static bool HoldsBlock();
    static void ReleaseBlock();

    // Rolls one opening. `unlocked` tells whether a booster kind has reached its unlock level.
    static ChestReward Roll(bool isStar, int savedLevel, const std::function<bool(BoosterType)>& unlocked);
    // The roll kept with a ready chest until its claim, so that a restart before Collect shows the same contents.
    // None when nothing (or nothing readable) is stored.
    static std::optional<ChestReward> StoredRoll(bool isStar);
    static void StoreRoll(bool isStar, const ChestReward& reward);
    // Opens the popup for the chest `IsStarChest` names; `callback` runs 1.5 s after the claim. False when the popup
    // could not open (the callback is dropped).
    static bool OnOpenReward(bool isAnim, std::function<void()> callback);
    static void ForceKillSoundShine();

    engine::Ref<engine::Text> title, coinText, secondText, thirdText;
    engine::Ref<engine::GameObject> coinCell, secondCell, thirdCell;
    engine::Ref<engine::Button> buttonClaim, bonusRewardsBtn;
    // The chest shown shaking, then thrown open in its light ("Panel/Chest", "Panel/ChestLight"; either may lack).
    engine::Ref<engine::Image> chestImage, chestLight;
    int currentMultiplier = 1;
    ChestReward reward;
    bool claimed = false;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;

    void OnClaimClick();
    void OnBonusRewardsClick();
    void RewardUser(int multiplier, bool fromAds);
    void ProceedClaimAnimations(int multiplier);

  private:
    engine::Routine C_Open();
    void ShowCells();
    // The chest's look: closed and shaking for `seconds`, or open with its light turning.
    void ShakeChest(float seconds);
    void ThrowChestOpen();
    void StopChestLook();
    static std::string SecondText(ChestReward::Second s);
    static std::string ThirdText(ChestReward::Third t);
    std::function<void()> callback_;
    engine::Routine opening_;
};

class StateChestDetails : public GamePopup {
  public:
    static inline bool isLevelChest = false;
    engine::Ref<engine::Text> title, levelDes, progressTxt;
    engine::Ref<engine::GameObject> starDes, progress;
    engine::Ref<engine::Image> progressFill;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void Check();
    void SetFillAmount(float fillAmount);
    void OnContinueClicked();
    void OnCloseClicked();
};

}  // namespace game
