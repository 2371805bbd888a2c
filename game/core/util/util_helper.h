#pragma once
// Duration texts of the game's countdowns.
//
// Contract (T whole seconds; division truncates, remainders keep T's sign; first matching row):
//   T >= 86400 and T mod 86400 >= 3600 -> "{d}d {h}h"   (short: "{d}d ")
//   T >= 86400                         -> "{d}d {m}m"   (short: "{d}d ")
//   T mod 86400 >= 3600                -> "{h}h {m}m"   (short: "{h}h ")
//   T mod 3600 >= 60                   -> "{m}m {s}s"   (short: "{m}m ")
//   otherwise                          -> "{s}s"        (short: "{s}s ")
// Numbers are plain decimal; short forms end in one blank.
#include <cstdint>
#include <string>

namespace game {

class UtilHelper {
  public:
    // Duration text of `totalSeconds`; `useShort` keeps only the first unit.
    static std::string ConvertTimer(int64_t totalSeconds, bool useShort);
};

}  // namespace game
