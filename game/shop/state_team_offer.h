#pragma once
// The team offer's remote settings.
#include <optional>
#include <string>

#include "engine/io/json_record.h"

namespace game {

// Repetition of a live schedule: "none", "hour", "day" or "month", every `value` units after `delay`.
struct EventLoopConfig {
    std::string type = "none";
    int value = 0;
    int delay = 0;
    static const engine::RecordFields<EventLoopConfig>& Fields();
};

struct TeamOfferConfig {
    bool enable = false;
    std::string startDate;
    std::string endDate;
    EventLoopConfig loop;
    int levelRequired = 0;
    int purchaseLimit = 0;
    static const engine::RecordFields<TeamOfferConfig>& Fields();
};

class StateTeamOffer {
  public:
    // Parsed team-offer settings; none until a fetch parsed them.
    static std::optional<TeamOfferConfig> teamOfferConfig;
    // Parses the remote configuration's team-offer text (called once after a successful fetch).
    static void FetchRemoteConfig();
};

}  // namespace game
