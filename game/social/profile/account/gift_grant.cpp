#include "game/social/profile/account/gift_grant.h"

#include <algorithm>
#include <climits>
#include <map>

#include "game/core/config/cheat_keys.h"

namespace Plexa {

namespace {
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

int32_t Add(int32_t a, int32_t b) {
    int64_t s = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(s, INT_MIN, INT_MAX));
}
}  // namespace

const std::vector<std::string>& GiftGrant::TimeLimitedFrames() {
    static const std::vector<std::string> frames = {"FrameGold", "FrameSilver", "FrameBronze"};
    return frames;
}

std::optional<double> GiftGrant::FrameHours(const std::string& code, engine::DateTime nowUtc) {
    const auto& limited = TimeLimitedFrames();
    if (std::find(limited.begin(), limited.end(), code) == limited.end()) return std::nullopt;
    if (game::CheatKeys::IsOn("CheatTestSSL")) return 1.0;
    const engine::DateTime nextMonth =
        engine::DateTime(nowUtc.Year(), nowUtc.Month(), 1, 0, 0, 0, 0, engine::DateTimeKind::Utc).AddMonths(1);
    return (nextMonth - nowUtc).TotalHours();
}

GiftTarget GiftGrant::Classify(const std::string& name) {
    if (name.find("rame") != std::string::npos) return GiftTarget::Frame;
    auto it = Table().find(name);
    return it == Table().end() ? GiftTarget::Unknown : it->second;
}

bool GiftGrant::CanClaim(const std::vector<PlxGiftInfo>& gifts, int lives, int maxLives) {
    for (const PlxGiftInfo& g : gifts) {
        GiftTarget t = Classify(g.nameGift);
        if (t == GiftTarget::Unknown || (t == GiftTarget::Frame && !unlockFrame)) return false;
        if (t == GiftTarget::Heart && g.countGift > 0 && lives >= maxLives) return false;
    }
    return true;
}

GiftGrant::Result GiftGrant::Build(const std::vector<PlxGiftInfo>& gifts, int lives, int maxLives) {
    Result out;
    for (const PlxGiftInfo& g : gifts) {
        GiftTarget t = Classify(g.nameGift);
        if (t == GiftTarget::Frame && unlockFrame) {
            out.frames.push_back(g.nameGift);
            continue;
        }
        int32_t* field = Field(out.resource, t);
        if (!field) {
            out.skipped.push_back(g.nameGift);
            continue;
        }
        if (g.countGift < 0) continue;
        *field = Add(*field, g.countGift);
    }
    const int room = std::max(0, maxLives - lives);
    if (out.resource.Heart > room) {
        out.livesCapped = out.resource.Heart - room;
        out.resource.Heart = room;
    }
    return out;
}

}  // namespace Plexa
