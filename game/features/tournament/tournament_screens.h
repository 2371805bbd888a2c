#pragma once
// The tournament's screens and widgets: the home button with its countdown label and rank badge, the countdown
// that writes the race's remaining-time text, the popup with its join state and leaderboard, the win-streak strip
// and the "multiplier lost" panel the level screens show. Each component has its own header; this one gathers them
// for the game event, the glue and start-up.
#include "game/features/tournament/tour_join_scene.h"
#include "game/features/tournament/tour_leaderboard.h"
#include "game/features/tournament/tour_participant_display.h"
#include "game/features/tournament/tour_time_controller.h"
#include "game/features/tournament/tour_win_streak_component.h"
#include "game/features/tournament/tour_win_streak_panel.h"
#include "game/features/tournament/tournament_button.h"
#include "game/features/tournament/tournament_multiplier_lost.h"
#include "game/features/tournament/tournament_popup.h"

namespace Tournament {

// Registers the components and templates of the tournament's layouts.
void RegisterTournamentScreens();

}  // namespace Tournament
