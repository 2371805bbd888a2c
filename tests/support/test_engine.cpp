/*
 * Resets the engine around each test and turns requested durations into whole ticks.
 */
#include "test_engine.h"

#include <cmath>

namespace engine {

void TestEngine::SetUp() {
    Engine::Reset();
    Log::SetEnabled(true);
    Log::SetStderr(false);
    log = std::make_unique<LogCapture>();
}

void TestEngine::TearDown() {
    // The capture outlives this reset, so lines logged during teardown still reach it.
    Engine::Reset();
    log.reset();
    Log::SetStderr(true);
}

void TestEngine::Step(int n, float dt) {
    if (dt < 0) dt = frameDelta;
    for (int i = 0; i < n; ++i) Engine::Tick(dt);
}

void TestEngine::AdvanceSeconds(float seconds) {
    // The small subtraction absorbs float error: 0.1 s gives 5 frames, not 6, while 0.05 s rounds
    // 2.5 up to 3.
    int frames = static_cast<int>(std::ceil(seconds / frameDelta - 1e-4f));
    Step(frames);
}

}  // namespace engine
