#pragma once
// Key names shared by scripts (`key NAME`) and the window (SDL key names): "A".."Z", "0".."9", "Space", "Escape",
// "Return" (or "Enter"), "Backspace", "Tab", "Delete", "Up", "Down", "Left", "Right" (or "UpArrow"...),
// "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl" (spaces optional). Case does not matter.
#include <optional>
#include <string>

#include "engine/input/input.h"

namespace sandlow {

// The key of a name; none for a name no key has.
std::optional<engine::KeyCode> KeyFromName(const std::string& name);

}  // namespace sandlow
