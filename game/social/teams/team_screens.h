#pragma once
// The teams subsystem as start-up places it: the layout types of the Team tab, the team info pop-up and the rows,
// the team manager in the social managers' object, and the answers the home screen and the team boards ask of the
// player's team.
namespace engine {
class GameObject;
}

namespace Plexa {

class SocialPopUpManager;

class TeamScreens {
  public:
    // Layout components and templates (once).
    static void Register();
    // The team info pop-up in the social pop-up kit.
    static void AddTo(SocialPopUpManager& manager);
    // The team manager (created once for the run) and the ports it answers (home screen, team boards).
    static void Install(engine::GameObject* managers);
};

}  // namespace Plexa
