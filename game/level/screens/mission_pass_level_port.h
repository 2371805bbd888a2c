#pragma once
// What the win screen asks of the mission pass: the running season's `levelRequired` (compared with the won
// level's display number). Start-up fills it; unfilled, no season runs and a won level adds nothing.
#include <functional>
#include <optional>

namespace game {

struct MissionPassLevelPort {
    static inline std::function<std::optional<int>()> LevelRequired;
    static std::optional<int> Get() { return LevelRequired ? LevelRequired() : std::nullopt; }
};

}  // namespace game
