/*
 * Turns a list of named gifts into amounts and frame unlocks without applying any of them.
 * Classify maps a name to its kind, and both CanClaim and Build go through it, so the two judge a
 * name the same way. Build writes counts into a resource through the pointer Field returns, turns
 * frame names into unlock entries, and cuts lives at the end. The static unlockFrame hook is the
 * one piece of shared state: here it is only tested for being set, never called.
 */
#include "game/social/profile/account/gift_grant.h"

#include <algorithm>
#include <map>

namespace Plexa {

namespace {
// Lookup is exact and case-sensitive, so each accepted spelling needs its own entry. Near
// spellings can differ in kind: "ExtraT" gives ExtraTime, while "ExtraTime" gives ExtraTimeMinute.
const std::map<std::string, GiftTarget>& Table() {
    static const std::map<std::string, GiftTarget> t = {
        {"coin", GiftTarget::Coin},
        {"Coin", GiftTarget::Coin},
        {"Growth", GiftTarget::Growth},
        {"growth", GiftTarget::Growth},
        {"Compass", GiftTarget::Compass},
        {"compass", GiftTarget::Compass},
        {"magnet", GiftTarget::Magnet},
        {"Magnet", GiftTarget::Magnet},
        {"freeze", GiftTarget::Freeze},
        {"Freeze", GiftTarget::Freeze},
        {"Lightning", GiftTarget::Lightning},
        {"lightning", GiftTarget::Lightning},
        {"ExtraT", GiftTarget::ExtraTime},
        {"LightningMinute", GiftTarget::LightningMinute},
        {"LightningTime", GiftTarget::LightningMinute},
        {"extraTime", GiftTarget::ExtraTimeMinute},
        {"ExtraTime", GiftTarget::ExtraTimeMinute},
        {"ExtraTimeMinute", GiftTarget::ExtraTimeMinute},
        {"HeartMinute", GiftTarget::HeartMinute},
        {"HeartMinutes", GiftTarget::HeartMinute},
        {"HeartTime", GiftTarget::HeartMinute},
        {"heartTime", GiftTarget::HeartMinute},
        {"live", GiftTarget::Heart},
        {"heart", GiftTarget::Heart},
        {"shield", GiftTarget::Shield},
        {"Shield", GiftTarget::Shield},
    };
    return t;
}

// The pointer aims into `r` and lives only as long as it does. Unknown and Frame have no amount
// and give nullptr, which Build takes as the sign to skip; a new GiftTarget without a case here
// would be skipped too.
int32_t* Field(AnimateResource& r, GiftTarget t) {
    switch (t) {
        case GiftTarget::Coin:
            return &r.Coin;
        case GiftTarget::Growth:
            return &r.Growth;
        case GiftTarget::Compass:
            return &r.Compass;
        case GiftTarget::Magnet:
            return &r.Magnet;
        case GiftTarget::Freeze:
            return &r.Freeze;
        case GiftTarget::Lightning:
            return &r.Lightning;
        case GiftTarget::ExtraTime:
            return &r.ExtraTime;
        case GiftTarget::LightningMinute:
            return &r.LightningMinute;
        case GiftTarget::ExtraTimeMinute:
            return &r.ExtraTimeMinute;
        case GiftTarget::HeartMinute:
            return &r.HeartMinute;
        case GiftTarget::Heart:
            return &r.Heart;
        case GiftTarget::Shield:
            return &r.Shield;
        default:
            return nullptr;
    }
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    // Integer division truncates toward zero; subtracting 399 first makes it round down for
    // negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, 146097 days. For 1970-01-01 the year is 1969, era 4, doe 135080: 584388
    // + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

const std::vector<std::string>& GiftGrant::TimeLimitedFrames() {
    static const std::vector<std::string> frames = {"FrameGold", "FrameSilver", "FrameBronze"};
    return frames;
}

// The result is above zero even at the very start of a month: 0 is 1970-01-01, the next month
// starts on day 31, so the answer is 744 hours.
double GiftGrant::HoursToNextMonth(int64_t nowUtc) {
    // Rounds down for times before 1970 as well: -1 gives day -1, not day 0.
    const int64_t day = nowUtc >= 0 ? nowUtc / 86400 : (nowUtc - 86399) / 86400;
    // Civil date of `day` (inverse of DaysFromCivil).
    const int64_t z = day + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of the day count before dividing by 365, so the last day of a leap
    // year does not spill into the next.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March: 0 is March, 9 December, 10 January and 11 February.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
    const int64_t next = m == 12 ? DaysFromCivil(y + 1, 1, 1) : DaysFromCivil(y, m + 1, 1);
    return static_cast<double>(next * 86400 - nowUtc) / 3600.0;
}

// The frame test runs before the table, so "rame" anywhere in a name decides it; leaving out the
// first letter accepts both "Frame" and "frame".
GiftTarget GiftGrant::Classify(const std::string& name) {
    if (name.find("rame") != std::string::npos) return GiftTarget::Frame;
    auto it = Table().find(name);
    return it == Table().end() ? GiftTarget::Unknown : it->second;
}

// An empty list can be claimed, and so can one with unknown names, since only frames without a
// hook and life gifts at full lives refuse.
bool GiftGrant::CanClaim(const std::vector<PlxGiftInfo>& gifts, int lives, int maxLives) {
    for (const PlxGiftInfo& g : gifts) {
        GiftTarget t = Classify(g.nameGift);
        if (t == GiftTarget::Frame && !unlockFrame) return false;
        // A life gift with a count of zero or less would add nothing, so it does not hold the mail
        // back.
        if (t == GiftTarget::Heart && g.countGift > 0 && lives >= maxLives) return false;
    }
    return true;
}

GiftGrant::Result GiftGrant::Build(const std::vector<PlxGiftInfo>& gifts, int lives, int maxLives, int64_t nowUtc) {
    Result out;
    for (const PlxGiftInfo& g : gifts) {
        GiftTarget t = Classify(g.nameGift);
        // Without the hook a frame falls through to Field, gets nullptr and ends up in `skipped`.
        if (t == GiftTarget::Frame && unlockFrame) {
            const auto& limited = TimeLimitedFrames();
            if (std::find(limited.begin(), limited.end(), g.nameGift) != limited.end())
                out.frames.push_back({g.nameGift, HoursToNextMonth(nowUtc), false});
            else
                out.frames.push_back({g.nameGift, 0, true});
            continue;
        }
        int32_t* field = Field(out.resource, t);
        if (!field) {
            out.skipped.push_back(g.nameGift);
            continue;
        }
        // A negative count leaves the value of an earlier gift of that kind standing, while a zero
        // overwrites it.
        if (g.countGift < 0) continue;
        *field = g.countGift;
    }
    // Capped after the loop, when the final life count is known. With 3 of 5 lives and a gift of
    // 4, room is 2: Heart becomes 2 and livesCapped 2. The lower bound of 0 keeps Heart from
    // turning negative when lives exceed the maximum.
    const int room = std::max(0, maxLives - lives);
    if (out.resource.Heart > room) {
        out.livesCapped = out.resource.Heart - room;
        out.resource.Heart = room;
    }
    return out;
}

}  // namespace Plexa
