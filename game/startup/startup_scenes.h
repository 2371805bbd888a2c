#pragma once
// The scenes of a run as on a phone, in build order: 0 the splash (its bar fills by time while the buffer loads),
// 1 the buffer (registers the deep-link receiver, loads the main scene), 2 the main scene (the run's long-lived
// managers, the views and popups, the loading popup) and 3 the gameplay scene (the level world, loaded additively
// into the main scene by the view manager and gathered under "GameSceneRoot").
//
// Contract:
// - `RegisterStartupScenes` registers the four scenes; `engine::SceneManager::LoadScene(0)` then starts a run.
// - `BuildMainShell` builds what every main scene shows: the input shield, the tab views with the bottom and top
//   bars, the popup and view managers and the screen registry (the demo scene builds on it too).
// - The main scene holds the level controller, the audio clips' loader with both lists, the asset bundles, the
//   network clock, the connectivity probe, the remote configuration, the lives, consent, notifications, the view
//   trail, the no-internet banner, the resolution controller, the back-end start-up modules and the social client
//   (social_startup.h).
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

class PopupManager;
class StateManager;
class ViewManager;

// What the main views' shell is made of.
struct MainShell {
    engine::GameObject* views = nullptr;
    engine::GameObject* top = nullptr;
    engine::GameObject* bottom = nullptr;
    engine::GameObject* managers = nullptr;
    PopupManager* popups = nullptr;
    StateManager* registry = nullptr;
    ViewManager* viewManager = nullptr;
};

// Registers the layout components and templates of start-up (once per run; later calls do nothing).
void RegisterStartupScreens();
// Registers scenes 0 to 3.
void RegisterStartupScenes();
// Builds the views, bars and managers of a main scene in the active scene.
MainShell BuildMainShell();

void BuildSplashScene();
void BuildBufferScene();
void BuildMainScene();
void BuildGameplayWorld();

}  // namespace game
