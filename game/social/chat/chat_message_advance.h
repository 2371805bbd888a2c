#pragma once
// `ChatMessageAdvance`: one team chat message as the team screens read it: the client's `ChatMessage` plus the
// game's four fields (kind, public flag, the teammates who answered it, the sender's profile subset and extras).
//
// Contract:
// - Read from a `ChatMessage`: "isPublic", "typeChat", "idMemberDonate", "moreInfo" of its extras; a field of another
//   kind keeps the default; extras the record does not name are skipped with one warning each.
// - Written back as extras; an absent `idMemberDonate` stays absent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/value.h"
#include "game/social/client/chat_history.h"

namespace Plexa {

struct ChatMessageAdvance : ChatMessage {
    bool isPublic = false;
    std::string typeChat;
    std::optional<std::vector<std::string>> idMemberDonate;
    std::optional<engine::Value::Map> moreInfo;

    // A new message: `moreInfo` is the sender's chat profile with `extras` laid over it.
    static ChatMessageAdvance Create(const std::string& channel, const std::string& message,
                                     const std::string& typeChat, bool isPublic, const engine::Value::Map& extras = {});
    static ChatMessageAdvance FromMessage(const ChatMessage& message);
    // The client's form (the four fields as extras).
    ChatMessage ToMessage() const;

    // Teammates who answered (0 when absent).
    int CountDonate() const { return idMemberDonate ? static_cast<int>(idMemberDonate->size()) : 0; }
    bool HasDonor(const std::string& uid) const;
    // "maxDonate" of `moreInfo` as a 64-bit integer; 0 when absent or of another kind.
    int64_t MaxDonate() const;
};

// The sender's chat profile: {"displayName"} plus the profile keys other players' rows show.
engine::Value::Map UserProfileChatMessageData();

}  // namespace Plexa
