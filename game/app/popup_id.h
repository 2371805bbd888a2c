#pragma once
// Identifiers of the popups; the numbers are fixed (stored and compared).
namespace game {

enum class PopupID {
    PreBooster = 0,
    Pause = 1,
    Compliment = 7,
    TimeUp = 9,
    OutOfBox = 15,
    BonusLevelWelcome = 43,
    BonusLevelComplete = 44,
    BonusLevelQuit = 45,
};

}  // namespace game
