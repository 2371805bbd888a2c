#pragma once
// Registers the home view's component types and the home popups' layouts (Lives, BuyBooster, UnlockBooster,
// OpenChest, ChestDetails, WelcomeBackGift, UnlockCollection; built on first open from
// assets/PopupConfig/DynamicPopupConfigs.json). Call once at start-up, after `RegisterScreenFramework`.
namespace engine {
class GameObject;
}

namespace game {

class ViewManager;

void RegisterHomeScreens();

// Binds the top bar's lives counter ("Bar/Heart" of `top`) to the lives widget and the home's lives button. Call
// after the scene services are placed (the lives model's object).
void WireLivesCounter(ViewManager* views, engine::GameObject* top);

// Places the home side's camera (the view manager shows it while the level world is hidden): it sees the props that
// drop onto the home screen after a win, far from the level world.
void PlaceHomeCamera(ViewManager* views);

}  // namespace game
