#pragma once
// `GameModeBase`: a level's game mode: its map theme, its start, pause and complete popups, and what happens at the
// level's start, quit, clear and time-out. The normal and themed modes differ only in their theme.
#include "game/core/config/popup_id.h"
#include "game/gameplay/ground/map_theme.h"
#include "game/gameplay/level/game_mode_type.h"

namespace game {

class GameModeBase {
  public:
    virtual ~GameModeBase() = default;

    // The mode's type.
    virtual GameModeType GameMode() const = 0;
    // Set-up before a level of this mode (nothing in the base).
    virtual void Initialize() {}
    // The theme that dresses the ground.
    virtual MapTheme GetMapTheme() const = 0;
    virtual PopupID GetStartPopupID() const { return PopupID::PreBooster; }
    virtual PopupID GetPausePopupID() const { return PopupID::Pause; }
    virtual PopupID GetCompletePopupID() const { return PopupID::Compliment; }
    // Places the level's extra objects (mini boosters, weekly objects).
    virtual void SpawnAdditionObject() = 0;
    // Shows the goal cards, the booster bar and the level text.
    virtual void StartNewLevel();
    // Leaves the level for home.
    virtual void OnQuitLevel();
    // The level is won: steering off, then the level flow's win.
    virtual void OnClearLevel();
    // The clock ran out: the time-up popup, the level flow's time-up and steering off.
    virtual void OnLevelTimeOut();
};

}  // namespace game
