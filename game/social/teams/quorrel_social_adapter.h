#pragma once
// What the social side does once the premium pass is bought: the pass frame unlocked until the season ends (the
// golden name reads that unlock), the player's team told with the pass's team gift, and the frame worn 1.1 s later
// when the player wears none.
#include <cstdint>

namespace game {

class QuorrelSocialAdapter {
  public:
    static constexpr const char* GoldenNameExpiredTime = "goldenNameExpiredTime";
    static constexpr const char* missionPassFrameCode = "FrameMP";
    static constexpr const char* TeamOfferKey = "M_P";

    // `seasonEndUnixSeconds` 0 (the season has no end) or already past: nothing happens.
    static void HandleActiveMissionPass(int64_t seasonEndUnixSeconds, int64_t nowUnixSeconds);
};

}  // namespace game
