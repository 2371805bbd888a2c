#pragma once
// The mailbox's records: a mail as the screens read it (`MailMessageAdvance`) with its descriptive map
// (`MailInfo`) and its gifts.
//
// Contract:
// - Conversion reads only the named fields; unknown keys are ignored. A mail without "info", or whose "info" names
//   no "mailType", is of the older format (`info` none): the back end keeps only "info.isRead" of a client's write,
//   so an older mail the mailbox rewrote reads as older again and stays claimable.
// - A document that cannot be a mail (gifts not a list, a gift without a name, a count that is no whole number,
//   below 1 or above `kMaxGiftCount`, "info" not a map) is broken: `broken` names why, and the mailbox neither lists
//   nor claims it; it stays in the box.
// - `oldName` is never stored; `ToDictionary` of `MailInfo` leaves out empty texts and maps, so "isRead" is always
//   there.
#include <optional>
#include <string>
#include <vector>

#include "engine/io/value.h"
#include "game/data/plx_gift_info.h"
#include "game/social/client/mail_manager.h"

namespace Plexa {

struct SocialMailType {
    static constexpr const char* SYSTEM = "system";
    static constexpr const char* DONATE_COIN = "donate_coin";
    static constexpr const char* DONATE_LIVE = "donate_live";
    static constexpr const char* KICK_MEMBER = "kick_member";
};

struct MailInfo {
    std::string senderName;
    std::string mailType;
    std::string description;
    std::string title;
    std::string content;
    bool isRead = false;
    engine::Value::Map moreInfo;

    engine::Value::Map ToDictionary() const;
    // The record of a stored "info" map; none when it names no mail type.
    static std::optional<MailInfo> FromValue(const engine::Value::Map& map);
};

struct MailMessageAdvance : MailMessage {
    static constexpr int kMaxGiftCount = 1'000'000;

    std::vector<PlxGiftInfo> Gifts;
    std::optional<MailInfo> Info;
    std::string oldName;
    // Why the document cannot be a mail; empty for a sound one.
    std::string broken;

    static MailMessageAdvance FromSnapshot(const services::backend::DocumentSnapshot& doc);
    // The older format's sender name: the raw document's "name", when it has one.
    void SetDataOldName(const engine::Value::Map& fields);
    bool IsDonation() const;
    bool HasGifts() const { return !Gifts.empty(); }
    // The ttl in whole unix seconds; 0 without one.
    int64_t TtlSeconds() const;
};

// One gift per name, counts summed (saturating), names in the order they first appear.
std::vector<PlxGiftInfo> MergeGifts(const std::vector<std::vector<PlxGiftInfo>>& lists);

}  // namespace Plexa
