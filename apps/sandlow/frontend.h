#pragma once
// What a session draws on: a window, an offscreen GL context for headless screenshots, or nothing at all.
#include <string>

#include "engine/math/vector.h"

namespace sandlow {

class Frontend {
  public:
    virtual ~Frontend() = default;
    // Handles window and input events before a frame; false once the window was asked to close.
    virtual bool PumpEvents() = 0;
    // Shows the frame the engine just drew.
    virtual void Present() = 0;
    // Writes the last frame drawn as PNG; false with `error` set when it cannot.
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
    // True for a visible window (real-time frames); false for offscreen drawing.
    virtual bool windowed() const = 0;
    // Screen size in pixels.
    virtual engine::Vector2 screenSize() const = 0;
    // The frame rate the FPS display showed over the run (`--show-fps`), as a line for the end of the run; empty
    // when none was measured.
    virtual std::string FrameRateSummary() const { return {}; }
};

}  // namespace sandlow
