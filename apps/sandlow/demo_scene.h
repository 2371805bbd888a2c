#pragma once
// The scene the program shows until the start-up scenes take over, built from screen layouts: the 3D stage (ground
// and props), three tab views (Shop, Home, Team) switched by the bottom bar, the top bar (coins, Settings), the
// settings popup (sound and vibration toggles, a Levels button) and the "not enough levels" popup built on demand.
// Play opens the latter; Close closes either.
namespace sandlow {

// Registers the demo as scene 0 ("Demo").
void RegisterDemoScene();
// Builds the demo's objects in the active scene.
void BuildDemoScene();

}  // namespace sandlow
