#pragma once
// Test fixture: a clean engine per test, frames stepped with a fixed delta, log lines captured.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

class TestEngine : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `n` frames of `dt` (unscaled) seconds.
    void Step(int n = 1, float dt = -1.0f);
    // Runs frames of the default delta until `seconds` of unscaled time have passed.
    void AdvanceSeconds(float seconds);
    void SetTimeScale(float s) { Time::timeScale = s; }

    // Default frame delta: 1/50 s, one fixed step a frame.
    float frameDelta = 0.02f;
    std::unique_ptr<LogCapture> log;
};

}  // namespace engine
