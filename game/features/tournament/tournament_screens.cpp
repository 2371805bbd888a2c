/*
 * Makes the tournament's layouts buildable by name: component names are tied to their C++ types,
 * the board and side elements add their own parts, and variant paths are pointed at layouts.
 * Nothing is kept here; the names and paths go to the layout builder, which is also asked whether
 * an earlier call has done the work.
 */
#include "game/features/tournament/tournament_screens.h"

#include "game/features/tournament/glue/gpx_win_streak_component_custom.h"
#include "game/features/tournament/glue/tournament_glue.h"
#include "game/features/tournament/tour_element_animation.h"
#include "game/features/tournament/tour_panel_message.h"
#include "game/features/tournament/tournament_banner.h"
#include "game/features/tournament/tournament_board.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

void RegisterTournamentScreens() {
    // The popup's name stands for the whole set. It is registered first, so a repeated call
    // returns here, before the other components, the board parts and the templates are registered
    // again.
    if (game::LayoutBuilder::HasComponent("TournamentPopup")) return;
    game::RegisterLayoutComponent<TournamentPopup>("TournamentPopup");
    game::RegisterLayoutComponent<TourJoinScene>("TourJoinScene");
    game::RegisterLayoutComponent<TourLeaderboard>("TourLeaderboard");
    game::RegisterLayoutComponent<TourParticipantDisplay>("TourParticipantDisplay");
    game::RegisterLayoutComponent<TourWinStreakPanel>("TourWinStreakPanel");
    game::RegisterLayoutComponent<TourWinStreakComponent>("TourWinStreakComponent");
    game::RegisterLayoutComponent<GPX_WinStreakComponentCustom>("GPX_WinStreakComponentCustom");
    game::RegisterLayoutComponent<TournamentButton>("TournamentButton");
    game::RegisterLayoutComponent<TournamentMultiplierLost>("TournamentMultiplierLost");
    game::RegisterLayoutComponent<TourRotateAnimation>("TourRotateAnimation");
    game::RegisterLayoutComponent<TourTrophyInButtonAnimation>("TourTrophyInButtonAnimation");
    game::RegisterLayoutComponent<TourLeafAnimation>("TourLeafAnimation");
    game::RegisterLayoutComponent<TourNeedleAnimation>("TourNeedleAnimation");
    game::RegisterLayoutComponent<TourTrophyAnimation>("TourTrophyAnimation");
    game::RegisterLayoutComponent<TourTimeText>("TourTimeText");
    game::RegisterLayoutComponent<GPX_TournamentUnlockBtn>("GPX_TournamentUnlockBtn");
    game::RegisterLayoutComponent<GPX_TournamentFinalRewardParticle>("GPX_TournamentFinalRewardParticle");
    game::RegisterLayoutComponent<TourPanelMessage>("TourPanelMessage");
    RegisterTournamentBoardParts();
    RegisterTournamentSideElements();
    // Both strings are built from the same name: "TournamentPopup" maps
    // GameEvent/Default/TournamentPopup_Variant to Layouts/TournamentPopup. An entry added here
    // therefore needs its layout under exactly that name.
    for (const char* name : {"TournamentButton", "TournamentPopup", "TournamentParticipant", "TournamentRewardItem",
                             "TournamentRewardItemForMessagePanel", "TournamentMultiplierLost", "TournamentBanner"})
        game::LayoutBuilder::RegisterTemplate(std::string("GameEvent/Default/") + name + "_Variant",
                                              std::string("Layouts/") + name);
}

}  // namespace Tournament
