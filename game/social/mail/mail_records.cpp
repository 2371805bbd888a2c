/*
 * Converts mail documents between their stored maps and typed records, and adds up gift lists.
 * `FromSnapshot` first fills the base message, then reads gifts and info from the raw values the
 * base kept. A malformed gift list or info value does not stop the reading: its reason is put in
 * `broken`, and an empty `broken` means neither was found malformed.
 */
#include "game/social/mail/mail_records.h"

#include <limits>

#include "game/social/client/plexa_utils.h"

namespace Plexa {
namespace {

std::string TextOf(const engine::Value::Map& map, const char* key) {
    auto it = map.find(key);
    std::string s;
    if (it != map.end()) it->second.TryGet(s);
    return s;
}

// The gifts of a "GiftMails" value, or the reason it is no gift list.
std::string ReadGifts(const engine::Value& value, std::vector<PlxGiftInfo>& out) {
    // An absent gift list is valid: it returns the empty reason, which stands for success.
    if (value.IsNull()) return {};
    const engine::Value::List* list = value.AsList();
    if (!list) return "GiftMails is not a list";
    for (const engine::Value& item : *list) {
        const engine::Value::Map* gift = item.AsMap();
        if (!gift) return "a gift is not a map";
        PlxGiftInfo g;
        auto name = gift->find("nameGift");
        // The name is read before the count so that the count's error texts can name the gift.
        if (name == gift->end() || !name->second.TryGet(g.nameGift) || g.nameGift.empty())
            return "a gift without a name";
        auto count = gift->find("countGift");
        int64_t n = 0;
        if (count == gift->end() || !count->second.TryGetInt64(n)) return "gift " + g.nameGift + " without a count";
        // Checked while still 64 bits wide, so a huge count is refused here instead of being cut
        // down by the cast below. A count of 0 is refused as well.
        if (n < 1 || n > MailMessageAdvance::kMaxGiftCount)
            return "gift " + g.nameGift + " of count " + std::to_string(n);
        g.countGift = static_cast<int>(n);
        // Gifts ahead of a bad entry stay in `out`, so a non-empty reason can come with a partly
        // filled list.
        out.push_back(std::move(g));
    }
    return {};
}

}  // namespace

engine::Value::Map MailInfo::ToDictionary() const {
    // Unset texts stay out, as the stored map never had them.
    engine::Value::Map m = {{"isRead", isRead}};
    // Pairs each key with a pointer to its member, so the texts are not copied just to be tested.
    for (const auto& [key, value] : {std::pair<const char*, const std::string*>{"senderName", &senderName},
                                     {"mailType", &mailType},
                                     {"description", &description},
                                     {"title", &title},
                                     {"content", &content}})
        if (!value->empty()) m[key] = *value;
    if (!moreInfo.empty()) m["moreInfo"] = moreInfo;
    return m;
}

std::optional<MailInfo> MailInfo::FromValue(const engine::Value::Map& map) {
    MailInfo info;
    info.mailType = TextOf(map, "mailType");
    // The mail type is the one required field; missing, empty or not a text, it makes the whole
    // info none. Other fields fall back to their defaults.
    if (info.mailType.empty()) return std::nullopt;
    info.senderName = TextOf(map, "senderName");
    info.description = TextOf(map, "description");
    info.title = TextOf(map, "title");
    info.content = TextOf(map, "content");
    if (auto it = map.find("isRead"); it != map.end()) it->second.TryGet(info.isRead);
    if (auto it = map.find("moreInfo"); it != map.end())
        if (const engine::Value::Map* more = it->second.AsMap()) info.moreInfo = *more;
    return info;
}

MailMessageAdvance MailMessageAdvance::FromSnapshot(const services::backend::DocumentSnapshot& doc) {
    MailMessageAdvance m;
    // Fills only the base part and has to come first, since `GiftMails` and `info` below are read
    // from it.
    static_cast<MailMessage&>(m) = MailMessage::FromSnapshot(doc);
    // A gift error takes precedence: the info error is recorded only while `broken` is still
    // empty. An info map without a mail type leaves `Info` none but does not mark the mail as
    // broken.
    m.broken = ReadGifts(m.GiftMails, m.Gifts);
    if (!m.info.IsNull()) {
        if (const engine::Value::Map* info = m.info.AsMap())
            m.Info = MailInfo::FromValue(*info);
        else if (m.broken.empty())
            m.broken = "info is not a map";
    }
    m.SetDataOldName(doc.data);
    return m;
}

void MailMessageAdvance::SetDataOldName(const engine::Value::Map& fields) {
    auto it = fields.find("name");
    if (it != fields.end() && !it->second.IsNull()) oldName = it->second.KeyText();
}

// A mail without readable info counts as a donation. Otherwise "donate" may stand anywhere in the
// type, in lower case only.
bool MailMessageAdvance::IsDonation() const { return !Info || Info->mailType.find("donate") != std::string::npos; }

int64_t MailMessageAdvance::TtlSeconds() const { return ttl ? ttl->seconds : 0; }

// Keeps gifts in the order of their first appearance: {coin 2} and {gem 1, coin 3} give coin 5,
// gem 1.
std::vector<PlxGiftInfo> MergeGifts(const std::vector<std::vector<PlxGiftInfo>>& lists) {
    std::vector<PlxGiftInfo> out;
    for (const auto& list : lists)
        for (const PlxGiftInfo& g : list) {
            auto it =
                std::find_if(out.begin(), out.end(), [&](const PlxGiftInfo& o) { return o.nameGift == g.nameGift; });
            if (it == out.end()) {
                out.push_back(g);
                continue;
            }
            // Added in 64 bits because an `int` sum could overflow; the total stops at the largest
            // `int`, so 2147483647 plus 1 stays 2147483647.
            int64_t sum = static_cast<int64_t>(it->countGift) + g.countGift;
            it->countGift = static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
        }
    return out;
}

}  // namespace Plexa
