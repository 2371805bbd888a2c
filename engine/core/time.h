#pragma once
// Frame time and application settings. Nothing reads the wall clock: the frame loop sets these each frame.
//
// Contract:
// - `deltaTime` = unscaled delta x `timeScale`, capped at `maximumDeltaTime`; at time scale 0 scaled time stops and no
//   fixed step runs.
// - Fixed steps accumulate scaled time in `fixedDeltaTime` steps, at most `maxFixedStepsPerFrame` a frame; the excess
//   is dropped.
// - `smoothDeltaTime` is an exponential average of the scaled delta: s += (dt - s) * 0.2 (starts at the first dt).
// - `realtimeSinceStartup` counts unscaled time and keeps counting while the app is in the background.
#include <string>

#include "engine/core/event.h"

namespace engine {

struct Time {
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float smoothDeltaTime = 0;
    static inline float time = 0;
    static inline float unscaledTime = 0;
    static inline float fixedTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedUnscaledDeltaTime = 0.02f;
    static inline float timeScale = 1.0f;
    static inline float maximumDeltaTime = 0.3333333f;
    static inline int maxFixedStepsPerFrame = 8;
    static inline double realtimeSinceStartupAsDouble = 0;
    static inline float realtimeSinceStartup = 0;
    static inline float timeSinceLevelLoad = 0;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;
    static void Reset();
};

struct Application {
    // Frames per second the windowed loop aims for; headless runs ignore it. -1 means the platform default.
    static inline int targetFrameRate = -1;
    static inline bool isFocused = true;
    static inline bool isPaused = false;
    static inline bool isQuitting = false;
    static inline bool isPlaying = true;
    static inline bool runInBackground = false;
    static inline std::string version = "1.0.0";
    static inline std::string productName = "Sandlow";
    static inline std::string platform = "Linux";
    static inline std::string systemLanguage = "English";
    // Raised after the components' own hooks (services such as the preference store listen here).
    static Event<bool>& focusChanged();
    static Event<bool>& pauseChanged();
    static Event<>& quitting();
    // Asks the program to end after this frame.
    static void Quit();
    static inline bool quitRequested = false;
    static void Reset();
};

}  // namespace engine
