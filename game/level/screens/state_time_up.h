#pragma once
// `StateTimeUp`: the popup shown when the clock ran out with goal cards left (popup `TimeUp`). It offers to continue
// for coins or a rewarded video, each restarting the clock with the seconds of this attempt's offer, and walks the
// giving-up button through the loss warnings before the level is lost and the fail popup opens.
//
// Rules:
// - The offer is the revive count's entry of the "TimeUp" list (the last one past the end), else the built-in one.
// - Coins: with enough coins the price is taken, "ContinueCount" rises and the 20th and 30th continue send
//   "continue_20" / "continue_30"; without, nothing is taken and the shop opens. Video: a video without reward shows
//   "Ads not available. Please try again later" and changes nothing.
// - No thanks: second warning, basket warning, tournament warning (each only when it applies), then the level is
//   lost: "level_end", one life (none with unlimited lives, still reported), the loss bookkeeping, the fail popup.
// - "TimeUpCount" counts the popup's entries over the app's life.
// - Each button disables itself on the first accepted press until the next entry (no double continue).
#include <string>

#include "game/level/screens/continue_offer.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class StateTimeUp : public ContinuePopup {
  public:
    static constexpr const char* kTimeUpCountKey = "TimeUpCount";
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    // The popup of the last entry, or null.
    static StateTimeUp* instance();
    // The continue counts that send their own analytics event ("continue_20", "continue_30").
    static bool IsTrackedContinueCount(int count) { return count == 20 || count == 30; }

    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;

    void OnCoinClicked();
    void OnVideoRewardClicked();
    void OnNoThanksClicked();

    int closeClickCount() const { return closeClickCount_; }
    // The win-streak item shows from the cloud-quest level on, while the streak has progress short of its final
    // check point (that loss would cost the player something).
    static bool ShowsWinStreakItem(int savedLevel, bool reachedFinalCheckPoint, bool hasProgress);
    bool IsWinStreakItemShown() const;
    const ContinueOption& continueOption() const { return _continueOption; }

  private:
    void SetupContinueConditionUI();
    void TrackingCount();
    void Revive(int seconds, const std::string& continueType);
    engine::Ref<engine::GameObject> cloudQuestItem_;
};

}  // namespace game
