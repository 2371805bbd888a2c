#pragma once
// The themed panels and views of the pass's popup, each component in a file of its own: the main panel with its
// check point rows, bonus bank and message bubble, the premium shop, the info overlay and the not-enough-level panel.
#include "game/features/missionpass/mission_pass_bonus_bank.h"
#include "game/features/missionpass/mission_pass_check_point_mono.h"
#include "game/features/missionpass/mission_pass_effects.h"
#include "game/features/missionpass/mission_pass_message.h"
#include "game/features/missionpass/mission_pass_panel_info.h"
#include "game/features/missionpass/mission_pass_panel_shop.h"
#include "game/features/missionpass/mission_pass_popup.h"
#include "game/features/missionpass/mission_pass_popup_not_enough_level.h"
#include "game/features/missionpass/mission_pass_reward_view.h"
#include "game/features/missionpass/mission_pass_view_rules.h"
