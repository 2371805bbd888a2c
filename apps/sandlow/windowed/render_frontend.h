#pragma once
// The frontend that draws: a window, or SDL's offscreen driver for headless screenshots.
#include <memory>
#include <string>

#include "apps/sandlow/frontend.h"

namespace sandlow {

// Opens the window (or the offscreen context) and the renderer; null with `error` set on failure. A `width` and
// `height` of 0 keep the default size.
std::unique_ptr<Frontend> OpenRenderFrontend(bool offscreen, std::string& error, bool showFps = false, int width = 0,
                                             int height = 0);

}  // namespace sandlow
