#pragma once
// How a member row opens a teammate's profile: start-up fills it with the profile screens; unfilled, the member
// menu offers no "View profile".
#include <string>

#include "game/core/ports/port.h"

namespace Plexa {

class TeamProfilePort : public game::Port<TeamProfilePort> {
  public:
    // A profile card can be opened now.
    virtual bool CanOpen() { return false; }
    // `location` names where it was opened from ("team").
    virtual void Open(const std::string& /*uid*/, const std::string& /*location*/) {}
};

}  // namespace Plexa
