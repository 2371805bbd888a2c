#pragma once
// What the home screen reads of the tournament and asks of it. Until the tournament is placed, nothing shows.
#include <functional>

#include "game/home/screen/home_port.h"

namespace Tournament {

class TournamentHomePort : public game::HomePort<TournamentHomePort> {
  public:
    // The auto-show component and a remote configuration exist.
    virtual bool IsAvailable() { return false; }
    virtual int LevelUnlock() { return 0; }
    virtual bool AbleToShowAutoPopup() { return false; }
    // Joins the running tournament; false on failure.
    virtual bool AutoJoinTournament() { return false; }
    // Asks for the tournament popup; `shown` runs once it shows. False when it cannot show.
    virtual bool OnAutoShowTournament(std::function<void()> /*shown*/) { return false; }
};

}  // namespace Tournament
