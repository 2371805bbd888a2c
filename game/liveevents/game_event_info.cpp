/*
 * Defines the shared identity objects of the live events and a list of pointers to them.
 */
#include "game/liveevents/game_event_info.h"

namespace game {

const GameEventInfo GameEventConstant::MISSION_PASS{"missionpass", "Mission Pass"};
// The id differs from the name here: look-ups and saved data go by "collectobject", not by the
// display text.
const GameEventInfo GameEventConstant::WEEKLY_CHALLENGE{"collectobject", "Weekly Challenge"};
const GameEventInfo GameEventConstant::TOURNAMENT{"tournamentV2", "Tournament"};
const GameEventInfo GameEventConstant::MAGIC_CAULDRON{"magiccauldron", "Magic Cauldron"};
const GameEventInfo GameEventConstant::BUTTERFLY_CHALLENGE{"butterflychallenge", "Butterfly Challenge"};
const GameEventInfo GameEventConstant::PERSONAL_WINSTREAK_CHALLENGE{"personalwinstreak", "Personal Winstreak"};

// Built on the first call. The entries point at the static objects above, so callers may keep them
// but do not own them.
const std::vector<const GameEventInfo*>& GameEventConstant::GameEvents() {
    static const std::vector<const GameEventInfo*> list{&MISSION_PASS, &WEEKLY_CHALLENGE, &TOURNAMENT,
                                                        &BUTTERFLY_CHALLENGE, &PERSONAL_WINSTREAK_CHALLENGE};
    return list;
}

}  // namespace game
