#pragma once
// Identifiers of the six main views; scripts and traces name a view by its identifier's name ("Home", "Game").
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class ViewID {
    Home = 0,
    Shop = 1,
    LeaderBoard = 2,
    Game = 3,
    Guild = 4,  // the player's team
    Mail = 5,   // hosts the collection view (StateHeartBank)
};

// Number of view identifiers.
inline constexpr int kViewIDCount = 6;

// The identifier's name ("Home"); a value outside the table reads as its number.
std::string ToString(ViewID id);
// The identifier of a name or number; none for anything outside the table.
std::optional<ViewID> ParseViewID(std::string_view text);
inline bool IsValid(ViewID id) { return static_cast<int>(id) >= 0 && static_cast<int>(id) < kViewIDCount; }

}  // namespace game
