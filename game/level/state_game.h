#pragma once
// `StateGame`: the in-level view (view `Game`): the level label, the pause button, the in-level booster bar, a black
// cover for tutorials and booster animations, the tap-to-continue catcher, the coin counter, and the anchors other
// parts fly things to. The clock and the goal cards are drawn by the level HUD (level_hud.h).
//
// Rules:
// - Entry: the pause button shows unless the display level is 1; the label reads "Level N"; `OnStateEnter` is
//   raised. Exit raises `OnStateExit`.
// - The pause button does nothing while the level spawns, pausing is disabled, goal cards animate, the level is
//   complete or no goal card is left; otherwise it opens the game mode's pause popup (the bonus quit popup in bonus
//   levels) and pauses the level.
// - A tap on the catcher hides it, removes its listener and runs the callback once.
// - The first view to wake is the one the game uses (`instance`); a second one (a scene that builds its own) defers
//   to it.
#include <functional>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/app/screens/game_view.h"
#include "game/app/screens/layout_builder.h"
#include "game/gameplay/props/prop_type.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class InGameCollectedUI;

class StateGame : public GameView<ViewID> {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    // The view of the running game (the first one to wake), or null.
    static StateGame* instance();
    static engine::Event<>& OnStateEnter();
    static engine::Event<>& OnStateExit();

    InGameCollectedUI* inGameCoinCollectedUI = nullptr;    // the coin counter
    engine::RectTransform* shoppingJourneyBox = nullptr;   // the weekly collect box
    engine::GameObject* ParticleRottenFruit = nullptr;     // played when a bomb is eaten
    engine::RectTransform* BoosterIndicationRT = nullptr;  // parent of the hint arrows

    void Awake() override;
    void OnDestroy() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;

    // Level label and pause image.
    void UpdateData();
    // The coin counter reset and refreshed.
    void ResetInGameUICached();
    // Shows and enables, or hides and disables, the booster bar.
    void SetUpBoosterCanvasBehavior(bool isShow);
    // Shows or hides the level label.
    void SetUpGameInfoData(bool isShow);
    bool boosterBarShown() const { return boosterBarShown_; }
    bool gameInfoShown() const { return gameInfoShown_; }

    void ShowTapToContinue(std::function<void()> onTapCallback);
    void HideTapToContinue();
    // Fades the black cover to `activeFadeValue` (shown) or to 0 (then hidden) in `duration` after `delay`.
    void SetActiveBlackScreen(bool isActive, float activeFadeValue, float duration, float delay = 0);

    // The pause button.
    void OnPauseClicked();
    // Pauses unless the level spawns or pausing is disabled; whether it paused (the booster shop asks).
    bool OnPause();

    // The bomb tutorial panel (prop type Bomb only): shown, and when its OK hides it the in-level tutorial flag is
    // cleared, interaction comes back and `onHidden` runs. False (nothing shown, `onHidden` never runs) for any
    // other prop type.
    bool ShowTutorialMechanic(PropType propType, std::function<void()> onHidden);
    bool ShowingMechanicTutorial() const;

    engine::Button* buttonPause() const { return buttonPause_.get(); }
    engine::Text* TextLevel() const { return textLevel_.get(); }
    engine::Image* BlackScreenCover() const { return blackScreenCover_.get(); }
    int currentLevel() const { return _currentLevel; }

  private:
    engine::Ref<engine::Button> buttonPause_;
    engine::Ref<engine::Text> textLevel_;
    engine::Ref<engine::Image> blackScreenCover_;
    engine::Ref<engine::Button> tapToContinue_;
    engine::Ref<engine::GameObject> mechanicTutorial_;
    engine::Ref<engine::Text> tutorialText_;
    std::function<void()> onMechanicHidden_;
    engine::Ref<engine::CanvasGroup> boosterCanvasGroup_;
    engine::Ref<engine::GameObject> cardPlacement_, boosterPlacement_;
    std::function<void()> onTap_;
    bool boosterBarShown_ = true;
    bool gameInfoShown_ = true;
    int _currentLevel = 0;
};

// The in-level coin counter: hidden until the first coin, then shown; later coins punch its icon.
class InGameCollectedUI : public engine::Component {
  public:
    static constexpr float kIconOriginSize = 0.45f;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::Image> objIcon;
    engine::Ref<engine::Text> objCollectedCount;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // The icon's sprite; a counter without one stays hidden.
    void InitUI(bool hasSprite) { _isInitialized = hasSprite; }
    void IncreaseCollect(int amount) { _collected += amount; }
    void ResetCollect() { _collected = 0; }
    // Hidden below one coin or when not initialised; shown (0.7 s fade) on the first, punched on later ones.
    void UpdateUI();
    void Show();
    void Hide();
    int collected() const { return _collected; }
    bool shown() const { return shown_; }
    void Awake() override;

  private:
    int _collected = 0;
    bool _isInitialized = false;
    bool shown_ = false;
};

}  // namespace game
