#pragma once
// The frame loop. One `Tick` is one frame:
//   1. time update, BeginFrame hooks (input, main-thread queue, HTTP polling)
//   2. fixed steps (0..n): start pass, FixedUpdate, FixedStep hooks (physics and its callbacks), fixed-step waits
//   3. start pass, Update, routines (frame waits), AfterUpdate hooks (tweens), delayed destroys
//   4. LateUpdate, AfterLateUpdate hooks (UI layout and input dispatch)
//   5. Render hooks (windowed only), end-of-frame waits, EndOfFrame hooks, pending scene loads, deferred destroys
// Hooks of one phase run in ascending `order`, then in registration order.
#include <functional>

namespace engine {

enum class FramePhase { BeginFrame, FixedStep, AfterUpdate, AfterLateUpdate, Render, EndOfFrame };

class Engine {
  public:
    // Runs one frame of `unscaledDelta` seconds.
    static void Tick(float unscaledDelta);
    // Runs frames until `seconds` of unscaled time have passed, at `dt` per frame.
    static void Run(float seconds, float dt);

    static int AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
    static void RemoveHook(int id);

    // Application events: reach every active, enabled component, then the Application events.
    static void SetFocus(bool hasFocus);
    static void SetPause(bool paused);
    static void Quit();

    // Whether a frame is running (sync scene loads and start passes depend on it).
    static bool InFrame();
    // Destroys everything and resets time, scenes and every registered static reset (between tests).
    static void Reset();
};

}  // namespace engine
