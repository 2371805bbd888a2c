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

}  // namespace game
