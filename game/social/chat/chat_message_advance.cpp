/*
 * Converts chat lines between the client's generic message, which carries the game's fields in an
 * untyped extras map, and a typed record the screens can read directly. FromMessage unpacks the
 * known extras and ToMessage packs them again, so the four fields survive a round trip while
 * unknown extras are dropped. Create fills a new record from the local player's profile data.
 */
#include "game/social/chat/chat_message_advance.h"

#include <algorithm>

#include "game/core/config/social_logger.h"
#include "game/social/profile/profile_account.h"

namespace Plexa {

ChatMessageAdvance ChatMessageAdvance::Create(const std::string& channel, const std::string& message,
                                              const std::string& typeChat, bool isPublic,
                                              const engine::Value::Map& extras) {
    ChatMessageAdvance m;
    m.channel = channel;
    m.message = message;
    m.typeChat = typeChat;
    m.isPublic = isPublic;
    engine::Value::Map info = UserProfileChatMessageData();
    // The caller's extras go in last, so an extra with the same key as a profile entry replaces
    // it.
    for (const auto& [k, v] : extras) info[k] = v;
    if (!info.empty()) m.moreInfo = std::move(info);
    return m;
}

ChatMessageAdvance ChatMessageAdvance::FromMessage(const ChatMessage& message) {
    ChatMessageAdvance m;
    static_cast<ChatMessage&>(m) = message;
    // The base copy also brought the raw extras along. They are cleared because the fields now
    // live in typed members, and leftovers would be sent out again by ToMessage.
    m.extras.clear();
    for (const auto& [k, v] : message.extras) {
        if (k == "isPublic") {
            v.TryGet(m.isPublic);
        } else if (k == "typeChat") {
            v.TryGet(m.typeChat);
        } else if (k == "idMemberDonate") {
            if (const auto* list = v.AsList()) {
                // The list is created before its entries are read, so an empty list stays present
                // and empty instead of absent. Entries that do not read as a string are left out.
                m.idMemberDonate.emplace();
                for (const auto& e : *list) {
                    std::string uid;
                    if (e.TryGet(uid)) m.idMemberDonate->push_back(uid);
                }
            }
        } else if (k == "moreInfo") {
            if (const auto* map = v.AsMap()) m.moreInfo = *map;
        } else {
            Logger::LogWarning("ChatMessageAdvance: field \"" + k + "\" is not part of the record; skipped");
        }
    }
    return m;
}

ChatMessage ChatMessageAdvance::ToMessage() const {
    ChatMessage m = static_cast<const ChatMessage&>(*this);
    m.extras["isPublic"] = isPublic;
    m.extras["typeChat"] = typeChat;
    if (idMemberDonate) {
        engine::Value::List ids(idMemberDonate->begin(), idMemberDonate->end());
        m.extras["idMemberDonate"] = std::move(ids);
    }
    if (moreInfo) m.extras["moreInfo"] = *moreInfo;
    return m;
}

bool ChatMessageAdvance::HasDonor(const std::string& uid) const {
    return idMemberDonate && std::find(idMemberDonate->begin(), idMemberDonate->end(), uid) != idMemberDonate->end();
}

int64_t ChatMessageAdvance::MaxDonate() const {
    if (!moreInfo) return 0;
    auto it = moreInfo->find("maxDonate");
    int64_t v = 0;
    if (it == moreInfo->end() || !it->second.TryGetInt64(v)) return 0;
    return v;
}

engine::Value::Map UserProfileChatMessageData() {
    engine::Value::Map out = ProfileAccount::UserProfileLeaderboardData();
    out["displayName"] = ProfileAccount::DisplayName();
    return out;
}

}  // namespace Plexa
