#pragma once
// The bonus level's three popups: `PopupBonusLevelWelcome` (popup `BonusLevelWelcome`, the mode's start popup),
// `PopupBonusLevelQuit` (`BonusLevelQuit`, its pause popup) and `PopupBonusLevelComplete` (`BonusLevelComplete`).
// A bonus level has no goal cards and cannot be lost; its reward is the coins collected, multiplied by the remote
// bonus multiplier for a rewarded video.
//
// Rules:
// - Welcome: Play starts the bonus level through the pre-level start routine with boosters forbidden; Skip resets
//   the bonus counter ("bonusLevelIndices"), Close keeps it; the show is logged once until Play or Skip.
// - Quit: an interstitial at "iv_quit_bonus_level", then the bonus quit (its coins are lost, no life is taken);
//   Close resumes the level and the hole's movement.
// - Complete: with a multiplier above 1 the popup is 1060 high and offers "Claim x{M}"; else 870 high without it.
//   The video grants the difference to round(coins x M), halves to even (25 x 1.5 -> 38, 15 x 1.5 -> 22), and the
//   shown number counts up to it. Continue and the video disable themselves on the first press (no double grant).
#include "engine/core/routine.h"
#include "game/analytics/level_start_placement.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class PopupBonusLevelWelcome : public GamePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;
    void OnPlayClicked();
    void OnCloseClicked();
    void OnSkipClicked();
    bool sessionShow() const { return sessionShow_; }

  private:
    engine::Routine C_StartLevel(LevelStartPlacement placement);
    void SetButtons(bool interactable);
    engine::Ref<engine::Button> playButton_, closeButton_, skipButton_;
    bool sessionShow_ = false;
};

class PopupBonusLevelQuit : public GamePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnQuitClicked();
    void OnCloseClicked();
    void ChangeState();

  private:
    engine::Ref<engine::Button> buttonClose_, buttonQuit_;
};

class PopupBonusLevelComplete : public GamePopup {
  public:
    static constexpr float kHeightWithVideo = 1060;
    static constexpr float kHeightWithoutVideo = 870;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    // The whole number nearest to coins x multiplier, halves to the even one.
    static int MultipliedCoins(int coins, float multiplier);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;
    void SetUpUI();
    void OnClaimClicked();
    void OnAdsClicked();
    void ChangeState();
    int coinCollected() const { return _coinCollected; }

  private:
    engine::Ref<engine::RectTransform> popupBackgroundRT_;
    engine::Ref<engine::Button> buttonContinue_, claimWithAdsBtn_;
    engine::Ref<engine::Text> textClaimMultiplyValue_, textCoinValue_;
    int _coinCollected = 0;
};

}  // namespace game
