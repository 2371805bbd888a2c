#pragma once
// The weekly challenge on the home screen: its button, the offer's button, the dressed play button, the double
// collection ribbon, the flashing lights and the reward animation after a won level. Each component has its own
// header; this one gathers them for the manager and start-up.
#include "game/features/weekly/weekly_button.h"
#include "game/features/weekly/weekly_double_collect.h"
#include "game/features/weekly/weekly_flashing_light.h"
#include "game/features/weekly/weekly_home_reward_animator.h"
#include "game/features/weekly/weekly_offer_button.h"
#include "game/features/weekly/weekly_play_button.h"
