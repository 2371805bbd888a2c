#pragma once
// The team chest's settings asset: its hours, the level to join and its texts, read from the built-in resource
// "Plexa/Event/PlxEventSetting" (section "TeamChest") over the defaults below. A missing or damaged asset, or a
// field of the wrong kind, is logged and keeps the defaults. Pictures and row templates are the layouts'.
#include <memory>
#include <string>

namespace Plexa {

struct PlxTeamChestSetting {
    int hourCountDownToOpen = 24;
    int hourCountDownToClose = 24;
    int levelCanJoin = 25;
    std::string event_countdownToOpen_text = "Open in";
    std::string event_countdownToEnd_text = "End in";
    std::string event_endTime_text = "Finished";
    std::string event_close_text = "Closed";
    std::string chest_checkpoint_content_message = "Collect {value} more items as a team!";
    std::string chest_leaderboard_content_message = "Collect more items than others to win rewards!";
    std::string chest_checkpoint_claimed_content_message = "You already claimed the chest!";
    std::string chest_checkpoint_completed_without_contribution_message =
        "This chest was completed without your contribution!";
    std::string guild_team_name = "guild";
    std::string popup_title = "Team Chest";
    std::string popup_content = "Beat levels to collect ship wheels as a team to open the chests!";
    std::string popup_conditionJoinEvent =
        "To play in the event, you need to be level > {level} and have joined a {guild_team_name}.";
    std::string popup_startButton = "Start";
    std::string popup_continueButton = "Continue";
    std::string chest_full_text = "Congrats! Your team has reached {chest}!";
    std::string chest_first_text = "first chest";
    std::string chest_second_text = "second chest";
    std::string chest_third_text = "third chest";
    std::string chest_n_text = "chest";
};

class PlxEventSetting {
  public:
    static constexpr const char* kFolder = "Plexa/Event";
    static constexpr const char* kName = "PlxEventSetting";

    // The shared asset, read on first use.
    static PlxEventSetting& I();
    // Whether the asset is among the built-in resources.
    static bool HasSetting();
    // Reads the asset again on the next use (tests that change it).
    static void Reload();

    PlxTeamChestSetting TeamChest;
};

}  // namespace Plexa
