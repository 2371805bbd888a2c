#pragma once
// Mail gifts into the player's store. One table names every gift the game can grant; the claim check and the grant
// both read it, so a mail is claimed only when all of its gifts can be applied.
//
// Contract:
// - Of several gifts of one kind the last one counts (a claim of all mails merges its gifts per name before);
//   negative counts are ignored.
// - Lives are capped at what the maximum leaves room for; the rest of the list is granted all the same.
// - A name the table lacks does not keep the mail: the grant skips and logs it, the other gifts are granted. A frame
//   while no frame unlock is installed keeps the mail.
// - The month's frames (gold, silver, bronze) last until the next calendar month starts (UTC); other frames for good.
// - A mail with a life gift while lives are full stays in the box (claim check false, claim-all leaves it).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

    // Whether every gift of the mail can be granted with `lives` of `maxLives` now.
    static bool CanClaim(const std::vector<PlxGiftInfo>& gifts, int lives, int maxLives);

    // The frames granted until the month's end.
    static const std::vector<std::string>& TimeLimitedFrames();
    // Hours from `nowUtc` (Unix seconds) to the next calendar month's 1st, 00:00 UTC.
    static double HoursToNextMonth(int64_t nowUtc);

    struct FrameUnlock {
        std::string code;
        double hours = 0;
        bool forever = true;
        bool operator==(const FrameUnlock&) const = default;
    };
    struct Result {
        AnimateResource resource;
        std::vector<FrameUnlock> frames;   // frames to unlock
        std::vector<std::string> skipped;  // names that could not be granted
        int livesCapped = 0;               // lives left out because the maximum was reached
    };
    // What a claimed list grants at `nowUtc` (nothing is applied).
    static Result Build(const std::vector<PlxGiftInfo>& gifts, int lives, int maxLives, int64_t nowUtc = 0);
};

}  // namespace Plexa
