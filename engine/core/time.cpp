/*
 * Puts the clock and application flags back to their starting values, and holds the application
 * events as function-local statics built on first use.
 */
#include "engine/core/time.h"

namespace engine {

void Time::Reset() {
    deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
    time = unscaledTime = fixedTime = 0;
    fixedDeltaTime = fixedUnscaledDeltaTime = 0.02f;
    timeScale = 1.0f;
    maximumDeltaTime = 0.3333333f;
    maxFixedStepsPerFrame = 8;
    realtimeSinceStartupAsDouble = 0;
    realtimeSinceStartup = 0;
    timeSinceLevelLoad = 0;
    frameCount = 0;
    inFixedTimeStep = false;
}

Event<bool>& Application::focusChanged() {
    static Event<bool> e;
    return e;
}
Event<bool>& Application::pauseChanged() {
    static Event<bool> e;
    return e;
}
Event<>& Application::quitting() {
    static Event<> e;
    return e;
}

void Application::Quit() { quitRequested = true; }

// The version, name, platform and language strings, isPlaying, runInBackground and the listeners
// of the three events are left as they are.
void Application::Reset() {
    targetFrameRate = -1;
    isFocused = true;
    isPaused = false;
    isQuitting = false;
    quitRequested = false;
}

}  // namespace engine
