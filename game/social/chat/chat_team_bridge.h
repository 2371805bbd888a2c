#pragma once
// The chat as the team manager and the team screen reach it (`TeamChatPort`), and the team as the chat reads it
// (`ChatTeamPort` from `SocialGuildManager`). One chat panel lives for the run: made at the first set-up, hidden,
// and moved into the team screen's in-team panel while that shows it.
namespace Plexa {

class ChatTeamView;

// Fills both ports (start-up calls it once).
void InstallChatPorts();
// The run's chat panel (null before the first set-up or show).
ChatTeamView* RunChatPanel();

}  // namespace Plexa
