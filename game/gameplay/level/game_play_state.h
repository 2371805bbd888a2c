#pragma once
// The level's gameplay state: the one switch that pauses, resumes and clears everything timed in a level.

namespace game {

enum class GamePlayState {
    Play = 0,   // a level is running
    Pause = 1,  // a level is loaded but frozen
    Null = 2,   // no level (start-up, home screen)
};

}  // namespace game
