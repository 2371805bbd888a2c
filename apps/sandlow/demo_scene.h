#pragma once
// The screens demo (`sandlow --demo`), built from screen layouts: the 3D stage (ground and props), three tab views
// (Shop, Home, Team) switched by the bottom bar, the top bar (coins, Settings), the settings popup (sound and
// vibration toggles, a Levels button) and the "not enough levels" popup built on demand. Play opens the latter;
// Close closes either.
namespace sandlow {

// Build index of the demo, after the start-up scenes.
inline constexpr int kDemoSceneIndex = 10;

// Registers the demo as scene kDemoSceneIndex ("Demo").
void RegisterDemoScene();
// Builds the demo's objects in the active scene.
void BuildDemoScene();

}  // namespace sandlow
