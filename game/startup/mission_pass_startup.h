#pragma once
// Places the mission pass: its live event and adapters under the live-event manager (before the manager wakes, so
// the facades are filled before any listener starts), its button among the home screen's buttons, its templates,
// and the home screen's and win screen's ports of the pass.
namespace engine {
class GameObject;
}

namespace game {

class GameEventManager;
struct MainShell;

namespace MissionPassStartup {
void RegisterScreens();
void Place(const MainShell& shell, engine::GameObject* managerObject, GameEventManager* manager);
}  // namespace MissionPassStartup

}  // namespace game
