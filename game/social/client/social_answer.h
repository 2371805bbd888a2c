#pragma once
// The answer shape of the mailbox, leaderboard and team clients: (isFaulted, error text or none, the parameters the
// call was made with, the result). A result is a list of documents, a value, or both empty.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/io/value.h"
#include "services/backend/backend_client.h"

namespace Plexa {

struct SocialResult {
    std::vector<services::backend::DocumentSnapshot> documents;
    engine::Value value;
};

using SocialCallback = std::function<void(bool isFaulted, const std::optional<std::string>& error,
                                          const engine::Value::Map& parameters, const SocialResult& result)>;
using SocialEvent =
    engine::Event<bool, const std::optional<std::string>&, const engine::Value::Map&, const SocialResult&>;

// (isFaulted, error, result) events for a scene to bind its own handlers to; the clients never raise them.
using GuildEvent = engine::Event<bool, const std::optional<std::string>&, const SocialResult&>;
using MailEvent = engine::Event<bool, const std::optional<std::string>&, const SocialResult&>;

}  // namespace Plexa
