#pragma once
// The scene the program shows until the start-up scenes take over, built from screen layouts: the 3D stage (ground
// and props), the home view (title, Play, Settings), the settings popup (sound and vibration toggles, a Levels
// button) and the "not enough levels" popup built on demand. Play opens the latter; its Close closes it.
namespace sandlow {

// Registers the demo as scene 0 ("Demo").
void RegisterDemoScene();
// Builds the demo's objects in the active scene.
void BuildDemoScene();

}  // namespace sandlow
