#pragma once
// `StateManager`: the registry through which code reaches the main screens, and the two answers the app-pause logic
// of a level asks: would leaving now lose level progress, and may the level resume now.
//
// Contract (both answers read the gameplay state and the popup stack's front popup):
// - Level-screen set S = {Pause, TimeUp, Quit, BuyBooster, OutOfBox, Restart, Shop, UnlockBooster}.
// - `CouldLoseProgress`: Play -> true; Null -> false; Pause -> true with no front popup or one in S, else false.
// - `IsAvailableToResumeGameplay`: Null -> false; Play or Pause -> true with no front popup, false with one in S,
//   true with any other (the pre-level popup and every id from 32 up included).
// The screens are owned by the scene; the registry only refers to them (the scene sets the references).
#include "engine/core/object.h"
#include "game/core/config/popup_id.h"
#include "game/core/singletons/singleton_mono.h"

namespace game {

class StateShop;
class StateGame;
class StateHome;
class StateFail;
class StateBuyBooster;
class StateUnlockBooster;
class StateTimeUp;
class StateMoreLives;
class StatePrebooster;
class StateSetting;
class StateCompliment;
class StateOutOfBox;
class StateOpenChest;
class StateTeam;
class PolicyController;

class StateManager : public Korvane::SingletonMono<StateManager> {
  public:
    engine::Ref<game::StateShop> StateShop;
    engine::Ref<game::StateGame> StateGame;
    engine::Ref<game::StateHome> StateHome;
    engine::Ref<game::StateFail> StateFail;
    engine::Ref<game::StateBuyBooster> BuyBooster;
    engine::Ref<game::StateUnlockBooster> UnlockBooster;
    engine::Ref<game::StateTimeUp> StateTimeUp;
    engine::Ref<game::StateMoreLives> StateLives;
    engine::Ref<game::StatePrebooster> PreBooster;
    engine::Ref<game::StateSetting> StateSetting;
    engine::Ref<game::StateCompliment> StateCompliment;
    engine::Ref<game::StateOutOfBox> StateOutOfBox;
    engine::Ref<game::StateOpenChest> StateOpenChest;
    engine::Ref<game::StateTeam> StateTeam;
    engine::Ref<game::PolicyController> policyController;

    game::PolicyController* PolicyController() const { return policyController.get(); }

    // Leaving the app now would lose level progress.
    bool CouldLoseProgress() const;
    // The level may resume now.
    bool IsAvailableToResumeGameplay() const;
    // The popup stack has a front popup.
    bool IsAnyPopupShowing() const;

    // Whether `id` is one of the level screens that hold a paused level (the set S above).
    static bool IsLevelScreen(PopupID id);
};

}  // namespace game
