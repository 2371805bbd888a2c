#pragma once
// Places the live-event framework in the main scene: the event manager with the game's four port adapters and its
// registry (the sample event), the game's event delegate, the network clock, the per-event store, the popup on the
// game's stack with the live-event popup manager, the claim-all and flying-reward screens, the tooltip loader and
// the sample event's home node; installs the home screen's live-events port.
namespace game {

struct MainShell;

namespace LiveEventsStartup {
// Registers the framework's layout components and templates (idempotent).
void RegisterScreens();
// Builds everything above in the active scene (the network clock and the store once per run).
void Place(const MainShell& shell);
// The screens demo (developer builds): lists the sample event with a built-in schedule and reads it at once.
void UseDemoEvent();
}  // namespace LiveEventsStartup

}  // namespace game
