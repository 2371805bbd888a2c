#pragma once
// `StateCompliment`: the win popup of a normal level (popup `Compliment`). The level controller opens it after its
// own level-end processing, so the saved level index L already names the next level (L is the won level's display
// number) and the controller holds the stars. It animates the stars and the remaining time, records the win for the
// meta features and leaves through Continue.
//
// Rules:
// - After the very first level (L = 1) nothing goes to the star chest or the live events, and Continue starts level
//   2 at once through the pre-level start routine; from then on Continue goes home, showing on the way the rating
//   prompt (display level 14 won, not rated, at most once a calendar day), the no-ads suggestion (once per install,
//   at L = "LevelStartShowInter", forced ads on) or an interstitial at "iv_complete_level".
// - Star reports: the star chest gets S; the live events get "star" S x max(1, M) (M the hard-level multiplier) and
//   "level" 1, only while online.
// - Collection progress for a pack of R levels whose running sum U first reaches D = L + 1: before the win
//   P0 = L + R - U, after it P0 + 1.
// - The time counter climbs from 0 in 5 s steps to the remaining time R, limited to R ("1:05"; 83 s ends "1:23").
// - Continue disables itself on the first accepted press; it is ignored while a collection unlock is to be shown.
#include <array>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "game/app/screens/game_view.h"
#include "game/app/screens/layout_builder.h"

namespace engine {
class Button;
class Text;
class RectTransform;
}  // namespace engine

namespace game {

class ShoppingBasketCompleteLevel;

class StateCompliment : public GamePopup {
  public:
    static constexpr const char* RATING_KEY = "RateShow";
    static constexpr float kTimeStep = 5;  // seconds added per step of the time counter

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);

    // ---- the arithmetic, as the popup applies it ----
    // Collection progress before this win for the pack being unlocked: P0 = L + R - U.
    static int CollectionProgressBefore(int savedLevel, int packLevels, int runningSum) {
        return savedLevel + packLevels - runningSum;
    }
    // The live events' "star" progress: stars x max(1, multiplier).
    static int LiveEventStars(int stars, int multiplier) { return stars * (multiplier > 1 ? multiplier : 1); }
    // The texts the time counter writes on its way to `remaining` seconds ("0:05", ..., "1:23").
    static std::vector<std::string> TimeCounterSteps(float remaining);
    // Minutes, a colon and two-digit seconds ("1:05").
    static std::string MinutesSeconds(int seconds);

    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;

    // Continue.
    void OnHomeClicked();
    // Leaves the win screen.
    void ChangeState();

    // Set while a collection theme unlocked by this win has not been shown; Continue is ignored meanwhile.
    bool CanShowPopupCollection = false;

    engine::Button* buttonContinue() const { return buttonContinue_.get(); }
    engine::Text* timeText() const { return time_.get(); }

  private:
    engine::Routine C_AnimateStars(int stars);
    engine::Routine CAnimateTime();
    void RecordWin(int savedLevel, int stars);

    engine::Ref<engine::Button> buttonContinue_;
    engine::Ref<engine::Text> time_;
    std::array<engine::Ref<engine::RectTransform>, 3> stars_;
    std::array<engine::Ref<engine::GameObject>, 3> glows_;
    engine::Ref<ShoppingBasketCompleteLevel> shoppingBasket_;
    engine::Routine starRoutine_;
};

}  // namespace game
