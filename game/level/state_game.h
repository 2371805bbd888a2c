#pragma once
// `StateGame`: the in-level view (view `Game`): the level label, the pause button, the in-level booster bar, a black
// cover for tutorials and booster animations, the tap-to-continue catcher, the coin counter, and the anchors other
// parts fly things to. The clock and the goal cards are drawn by the level HUD (level_hud.h).
//
// Rules:
// - Entry: the pause button and the top-right button show unless the display level is 1 (there the top-right button
//   keeps its visibility); the label reads "Level N"; the debug text is emptied and the developer buttons hidden;
//   `OnStateEnter` is raised. Exit raises `OnStateExit`.
// - The pause button does nothing while the level spawns, pausing is disabled, goal cards animate, the level is
//   complete or no goal card is left; otherwise it opens the game mode's pause popup (the bonus quit popup in bonus
//   levels) and pauses the level.
// - A tap on the catcher hides it, removes its listener and runs the callback once.
// - Fly-ins: the pre-level extra time flies from its slot to the clock (60 s added on arrival, once, after the level
//   spawn), the fan to the fan box (no time), an eaten mini clock from the prop to the clock (10 s on arrival).
// - The screen-freeze effects play while the clock is frozen by the freeze booster and stop when it thaws or the
//   view is left.
// - The first view to wake is the one the game uses (`instance`); a second one (a scene that builds its own) defers
//   to it.
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/gameplay/props/prop_type.h"
#include "game/level/boosters/in_game_collected_ui.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class UIParticleSystem;
}  // namespace engine

namespace game {

class GameUIFlyEffect;
class PreboosterAnimController;
class TriggerableProp;

class StateGame : public GameView<ViewID> {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    // The view of the running game (the first one to wake), or null.
    static StateGame* instance();
    static engine::Event<>& OnStateEnter();
    static engine::Event<>& OnStateExit();

    InGameCollectedUI* inGameCoinCollectedUI = nullptr;                   // the coin counter
    engine::RectTransform* shoppingJourneyBox = nullptr;                  // the weekly collect box
    engine::GameObject* ParticleRottenFruit = nullptr;                    // played when a bomb is eaten
    engine::RectTransform* BoosterIndicationRT = nullptr;                 // parent of the hint arrows
    engine::Ref<PreboosterAnimController> PreBoosterAnimCtrl;             // the pre-level boosters' flight
    std::vector<engine::Ref<engine::UIParticleSystem>> UIScreenFreezeFx;  // the screen-freeze effects
    static constexpr float kFlyUnit = 100;  // canvas units for one unit of the level's space

    // Fly-in targets: the level clock (the level HUD's), the fan box, the pre-level booster area.
    engine::RectTransform* ClockBoxRect() const;
    engine::RectTransform* FanBoxRect() const { return fanBox_.get(); }
    engine::RectTransform* ShoppingJourneyBoxRect() const { return shoppingJourneyBox; }
    engine::RectTransform* PreboosterRect() const { return preboosterRect_.get(); }
    GameUIFlyEffect* GetGameUIFlyEffect() const;
    InGameCollectedUI* InGameCoinCollectedUI() const { return inGameCoinCollectedUI; }

    void Awake() override;
    void OnDestroy() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;

    // Level label, pause image, time bar on the first level; the debug text is emptied.
    void UpdateData();
    // The top-right function button: shown on entry except on display level 1.
    void ShowTopRightFunctionButton();
    void HideTopRightFunctionButton();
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

    // After the transition screen (not on the first level): the level label slides in from the left and the time
    // bar from the top (1 s); `ShowTimeProgress` slides the time bar alone.
    void ShowUIAppearAnimation();
    void ShowTimeProgress();

    // The pre-level extra time flies to the clock once the level spawn is over; 60 s are added on arrival.
    void OnUsePreboosterTime();
    // The fan flies to the fan box (nothing added).
    void OnUsePreboosterLightning();
    // A mini clock flies from the eaten prop to the clock; 10 s are added on arrival, then `callback` runs.
    void OnUseMiniBoosterTime(TriggerableProp* prop, std::function<void()> callback);
    // The extra-time or the fan icon is showing.
    bool IsPlayingPreBooster() const;
    void OnStartFreezeFx();
    void OnStopFreezeFx();

    // The bomb tutorial panel (prop type Bomb only): shown, and when its OK hides it the in-level tutorial flag is
    // cleared, interaction comes back and `onHidden` runs. False (nothing shown, `onHidden` never runs) for any
    // other prop type.
    bool ShowTutorialMechanic(PropType propType, std::function<void()> onHidden);
    bool ShowingMechanicTutorial() const;

    engine::Button* buttonPause() const { return buttonPause_.get(); }
    engine::Text* TextLevel() const { return textLevel_.get(); }
    engine::GameObject* TRButton() const { return trButton_.get(); }
    engine::Text* debugText() const { return debugText_.get(); }
    engine::Image* BlackScreenCover() const { return blackScreenCover_.get(); }
    int currentLevel() const { return _currentLevel; }

  private:
    void BuildPreboosterAnim();
    void BuildFreezeFx();
    engine::Routine C_OnUsePreboosterTime();
    engine::Routine C_OnUsePreboosterLightning();
    // Punch of a fly-in's target, its sound and haptic.
    static void Arrive(engine::RectTransform* box, const char* sound, float volume);

    engine::Ref<engine::Button> buttonPause_;
    engine::Ref<engine::RectTransform> clockBox_, fanBox_, preboosterRect_;
    engine::Ref<engine::RectTransform> preboosterTimeRect_, preboosterFanRect_;
    engine::Ref<engine::GameObject> freezeFx_;
    // The level label's and the time bar's holders and their resting anchors.
    engine::RectTransform* TimeProgressRect() const;
    engine::Ref<engine::RectTransform> TransformTextLevel;
    engine::Vector2 TransformTextLevelAnchorMin, TransformTextLevelAnchorMax;
    engine::Vector2 TransformTimeProgressAnchorMin, TransformTimeProgressAnchorMax;
    bool timeAnchorsTaken_ = false;
    engine::EventToken transitionClosed_{};
    engine::Ref<engine::Text> textLevel_, debugText_;
    engine::Ref<engine::GameObject> trButton_;
    // Developer buttons (win the level, leave one second): optional, hidden on every entry.
    engine::Ref<engine::GameObject> cheatWin_, cheatLoseTime_;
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

}  // namespace game
