/*
 * Combines the current gameplay state with the id of the front popup to answer whether a level
 * would lose progress or may resume; both are read afresh on each call, so nothing is cached here.
 */
#include "game/ui/screens/state_manager.h"

#include <optional>

#include "game/gameplay/level/game_play_state_manager.h"
#include "game/ui/screens/popup_manager.h"

namespace game {
namespace {

// A missing popup manager and an empty stack both give nullopt, so the callers treat the two cases
// alike.
std::optional<PopupID> FrontPopup() {
    PopupManager* popups = PopupManager::I();
    GamePopup* front = popups ? popups->CurrentFrontPopup() : nullptr;
    if (!front) return std::nullopt;
    return front->id;
}

}  // namespace

bool StateManager::IsLevelScreen(PopupID id) {
    switch (id) {
        case PopupID::Pause:
        case PopupID::TimeUp:
        case PopupID::Quit:
        case PopupID::BuyBooster:
        case PopupID::OutOfBox:
        case PopupID::Restart:
        case PopupID::Shop:
        case PopupID::UnlockBooster:
            return true;
        default:
            return false;
    }
}

bool StateManager::CouldLoseProgress() const {
    switch (GamePlayStateManager::CurrentGamePlayState()) {
        case GamePlayState::Play:
            return true;
        case GamePlayState::Null:
            return false;
        case GamePlayState::Pause: {
            auto front = FrontPopup();
            return !front || IsLevelScreen(*front);
        }
    }
    return false;
}

// Not the opposite of `CouldLoseProgress`: a paused level with no popup gives true for both, while
// one with Shop in front gives true there and false here.
bool StateManager::IsAvailableToResumeGameplay() const {
    if (GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Null) return false;
    auto front = FrontPopup();
    return !front || !IsLevelScreen(*front);
}

bool StateManager::IsAnyPopupShowing() const { return FrontPopup().has_value(); }

}  // namespace game
