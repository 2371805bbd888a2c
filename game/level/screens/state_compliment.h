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
// - With a pack being unlocked the theme panel shows P0/R and, after the stars, fills to P1/R; when P1 = R the theme
//   unlocks and the collection-unlock popup opens. Continue is ignored until that popup has closed (it clears
//   `CanShowPopupCollection`); a popup that cannot open clears the flag here, so Continue never waits for nothing.
// - Continue disables itself on the first accepted press.
// - The harvest-basket result shows from display level 21; below it the panel takes its shorter height
//   ("panelHeight" against "panelBasketHeight" in the layout) and the basket's slot is hidden.
#include <array>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
class Image;
class Text;
class RectTransform;
class UIParticleSystem;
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

    engine::Color _colorLockTheme{0.35f, 0.35f, 0.4f, 1};
    engine::Color _colorUnLockTheme{1, 1, 1, 1};

    engine::Button* buttonContinue() const { return buttonContinue_.get(); }
    // The theme panel's "{0}/{1}" text ("" when the panel is hidden).
    std::string ThemeProgressText() const;
    engine::Text* timeText() const { return time_.get(); }
    // The level's coins in the popup's coin pill ("0" until they have flown in; hidden without coins).
    engine::Text* coinsText() const { return coinsText_.get(); }

  private:
    engine::Routine C_AnimateStars(int stars);
    engine::Routine CAnimateTime();
    void RecordWin(int savedLevel, int stars);
    // Places the holders for a win with or without a theme panel and fills the panel; whether a pack is unlocking.
    bool SetUpCollectionProgress(int savedLevel);
    void AnimateThemeProgress();
    void OpenCollectionUnlock();
    // The level's coins fly from the in-level counter into the coin pill, which counts up as they land.
    void FlyLevelCoins();
    void DropFlyingCoins();

    engine::Ref<engine::Button> buttonContinue_;
    engine::Ref<engine::Text> time_;
    std::array<engine::Ref<engine::RectTransform>, 3> stars_;
    std::array<engine::Ref<engine::GameObject>, 3> glows_;
    engine::Ref<ShoppingBasketCompleteLevel> shoppingBasket_;
    engine::Routine starRoutine_;
    // The theme panel.
    engine::Ref<engine::GameObject> _collectionPackUnlockProgress;
    engine::Ref<engine::Image> _imgCollectionTheme, _imgLockCollectionTheme, _sliderThemeUnlockProgress;
    engine::Ref<engine::Text> _txtLevellock;
    engine::Ref<engine::UIParticleSystem> _particleUnlockTheme;
    engine::Ref<engine::RectTransform> starHolder_, timeHolder_, continueRect_;
    engine::Vector3 _defaultPosStarHolder, _defaultPosTimeHolder, _defaultPosContinueBtn;
    engine::Vector2 defaultPosBasket_;
    engine::Ref<engine::RectTransform> panel_;
    engine::Ref<engine::GameObject> coinsRow_;
    engine::Ref<engine::RectTransform> coinsIcon_;
    engine::Ref<engine::Text> coinsText_;
    std::vector<engine::Ref<engine::GameObject>> flyingCoins_;
    int levelCoins_ = 0;
    float panelHeight_ = 0, panelBasketHeight_ = 0;      // 0: the layout leaves the panel's height alone
    int themeFrom_ = 0, themeTo_ = 0, themeLevels_ = 0;  // P0, P1, R of this win (R 0 without a pack)
};

}  // namespace game
