#pragma once
// Resource tracking of lives.

namespace game {

class HeartTrackingHelper {
public:
    // Lives gained by regeneration at a display level (a heart source of kind Claim, id HeartRefresh).
    static void TrackHeartRefresh(int amount, int level);
};

}  // namespace game
