#pragma once
// `ProfileAccount`: what the profile and leaderboards read of the player's loaded "User" document (name, country,
// the profile subset that rows of other players show).
//
// Contract:
// - Without a loaded document every question answers the "nothing" case (no name, no country, an empty subset).
// - A name counts when it has a character other than white space.
#include <string>

#include "engine/io/value.h"

namespace Plexa {

class ProfileAccount {
  public:
    static std::string Uid();
    static std::string DisplayName();
    // A country code as rows show it: "OTH" for one outside the country table.
    static std::string CountryShown(const std::string& code);
    static std::string Country();
    // The document has a name and a country.
    static bool IsSetUserNameAndCountry();
    // A loaded document lacks its name or its country.
    static bool NeedToSetProfile();
    // The own "profile" map (empty when absent).
    static engine::Value::Map Profile();
    // What a leaderboard row carries of the player: avatar, frame, their unlocks, the Facebook id when linked.
    static engine::Value::Map UserProfileLeaderboardData();
};

}  // namespace Plexa
