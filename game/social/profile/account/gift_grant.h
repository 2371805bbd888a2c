#pragma once
// Mail gifts into the player's store. One table names every gift the game can grant; the claim check and the grant
// both read it, so a mail is claimed only when all of its gifts can be applied.
//
// Contract:
// - Counts of one kind add up (saturating); negative counts are ignored.
// - Lives are capped at what the maximum leaves room for; the rest of the list is granted all the same.
// - A name the table lacks (or a frame while no frame unlock is installed) cannot be granted: the claim check keeps
//   such a mail, and the grant skips and logs the gift.
// - A mail with a life gift while lives are full stays in the box (claim check false, claim-all leaves it).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/date_time.h"
#include "game/core/config/animate_resource.h"
#include "game/data/plx_gift_info.h"

namespace Plexa {

enum class GiftTarget {
    Unknown,
    Frame,
    Coin,
    Growth,
    Compass,
    Magnet,
    Freeze,
    Lightning,
    ExtraTime,
    LightningMinute,
    ExtraTimeMinute,
    HeartMinute,
    Heart,
    Shield
};

class GiftGrant {
  public:
    // The kind of a gift name (frames: names with "rame" in them).
    static GiftTarget Classify(const std::string& name);
    // Unlocks a frame for `hours` (0 with `forever`); set by the profile layer. None: frames cannot be granted.
    static inline std::function<void(const std::string& code, double hours, bool forever)> unlockFrame;

    // The frames granted until the start of the next calendar month (UTC); any other frame is granted forever.
    static const std::vector<std::string>& TimeLimitedFrames();
    // Hours a frame gift lasts from `nowUtc`: none for a frame granted forever, 1 while the developer's test-board
    // switch ("CheatTestSSL") is on.
    static std::optional<double> FrameHours(const std::string& code, engine::DateTime nowUtc);

    // Whether every gift of the mail can be granted with `lives` of `maxLives` now.
    static bool CanClaim(const std::vector<PlxGiftInfo>& gifts, int lives, int maxLives);

    struct Result {
        AnimateResource resource;
        std::vector<std::string> frames;   // frame codes to unlock
        std::vector<std::string> skipped;  // names that could not be granted
        int livesCapped = 0;               // lives left out because the maximum was reached
    };
    // What a claimed list grants (nothing is applied).
    static Result Build(const std::vector<PlxGiftInfo>& gifts, int lives, int maxLives);
};

}  // namespace Plexa
