#pragma once
// The lock overlay of a home-screen feature button; it carries the clip animation that the lock drop plays.
#include "engine/core/component.h"

namespace game {

class UIButtonLockerCtrl : public engine::Cloneable<UIButtonLockerCtrl> {};

}  // namespace game
