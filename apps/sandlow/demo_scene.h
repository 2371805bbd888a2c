#pragma once
// The scene the program shows until the game's own screens take over: a canvas with a title, a Play button that
// opens a small popup ("PopupDemo", closed by its Close button), and the 3D stage (ground and props) where the
// scene module provides it. The screen probe reports the popup and the view "Demo".
namespace sandlow {

// Registers the demo as scene 0 ("Demo").
void RegisterDemoScene();
// Builds the demo's objects in the active scene.
void BuildDemoScene();

}  // namespace sandlow
