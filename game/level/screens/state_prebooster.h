#pragma once
// `StatePrebooster`: the popup before a level (popup `PreBooster`). It shows the level number and the pre-level
// booster toggles; Play prepares the transition screen, waits for its fade-in, switches to the in-level view, sets
// the gameplay state to Play and hands over to the level controller. The same start routine starts a new player's
// first level and the level after the very first win, with the popup never shown.
//
// Rules:
// - The level text is "Level 0N" up to level 9 and "Level N" from 10.
// - Play and Close are interactable from each entry until the level starts.
// - The harvest-basket (crown-rush) tab shows in every case, unlocked once the remote flag "CRUFOEnable" is set and
//   the display level reaches "LevelShowCRUFO" (never below 20). At display level 20 with the tab unlocked and its
//   tutorial not done, a hand points at the tab and the booster toggles are hidden until the info button is pressed
//   (which marks the tutorial done and opens the basket's details); closing the popup leaves it for the next entry.
// - Play with no prepared level prepares it first; when the level still cannot be had, the transition screen is
//   closed again and the buttons come back (the player is never left under the overlay).
#include <functional>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "game/analytics/level_start_placement.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class UIParticleSystem;
class Transform;
class Text;
}  // namespace engine

namespace game {

class StatePrebooster : public GamePopup {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    // The registered pre-level popup, built from its template when needed (null without a popup manager).
    static StatePrebooster* Get();

    // Raised first thing on entry / once the content is set up.
    static engine::Event<>& OnStatePreEnter();
    static engine::Event<>& OnStateEnter();

    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;

    // Starts the level with an analytics placement (the popup need not be open).
    void OnPlayClicked(LevelStartPlacement placement, bool isAnim);
    // The Play button.
    void OnPlayClicked() { OnPlayClicked(LevelStartPlacement::Home, false); }
    void OnCloseClicked();
    // The info button of the harvest-basket tab: ends its tutorial and opens the basket's details.
    void OpenCrownRushInfo();
    // The harvest-basket tutorial is on screen.
    bool IsShowingBasketTutorial() const;
    // The tab counts as unlocked (the remote flag and the level).
    static bool IsCrownRushUnlocked();

    // Moves the pre-level booster toggles (shared with the fail popup) under `cell`, scale 1, at its centre, and
    // the harvest-basket tab with them (keeping its local place).
    void MoveSharedBoosters(engine::Transform* cell);
    // Shows the harvest-basket tab, locked or unlocked, and refreshes it.
    void SetUpCrownRushTab();
    void HideCrownRushTab();
    // The harvest-basket tab (null when the home put none on it).
    engine::Component* crownRushTab() const { return crownRushTab_.get(); }
    engine::RectTransform* preBoosterPlacement() const { return preBoosterPlacement_.get(); }

    engine::Text* levelText() const { return levelText_.get(); }
    engine::Button* playButton() const { return playButton_.get(); }
    engine::Button* closeButton() const { return closeButton_.get(); }

    // The start routine shared with the bonus-level welcome popup: waits for the transition screen's fade-in, then
    // (with a prepared level) switches to the in-level view, sets Play and hands over to the level controller one
    // frame later, and closes `popup`. `setButtons` disables the popup's buttons once the start goes ahead, or gives
    // them back when there is no level to start (the transition screen is closed again).
    static engine::Routine RunStartLevel(LevelStartPlacement placement, PopupID popup,
                                         std::function<void(bool)> setButtons);

  private:
    void SetButtons(bool interactable);
    void StartBasketTutorial();
    void EndBasketTutorial();
    void SetBoostersShown(bool shown);

    engine::Ref<engine::Text> levelText_;
    engine::Ref<engine::Button> playButton_;
    engine::Ref<engine::Button> closeButton_;
    engine::Ref<engine::RectTransform> cell_, preBoosterPlacement_;
    engine::Ref<engine::Component> crownRushTab_;
    engine::Ref<engine::GameObject> crownRushLock_, buttonInfo_, multiLabelObject_;
    engine::Ref<engine::RectTransform> tutorialBox_, tutorHand_, meritBonusTransform_, dim_;
    engine::Ref<engine::UIParticleSystem> preBoosterTapFx_;
    engine::Sequence _handSeq;
};

}  // namespace game
