#pragma once
// Where a level was started from; the numbers are part of the analytics interface.
namespace GPX::Tracking {
enum class LevelStartPlacement { Fail = 0, Home = 1, Tutorial = 2, Next = 3 };
}  // namespace GPX::Tracking

namespace game {
using GPX::Tracking::LevelStartPlacement;
}  // namespace game
