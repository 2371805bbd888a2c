#pragma once
// The program's boot: registers the scenes and loads the first one (or the level asked for).
#include <string>

#include "apps/sandlow/options.h"

namespace sandlow {

// Sets up the game for a session; false with `error` set when it cannot start.
bool Boot(const AppOptions& options, std::string& error);

}  // namespace sandlow
