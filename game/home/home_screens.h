#pragma once
// Registers the home view's component types and the home popups' layouts (Lives, BuyBooster, UnlockBooster,
// OpenChest, ChestDetails, WelcomeBackGift, UnlockCollection; built on first open from
// assets/PopupConfig/DynamicPopupConfigs.json). Call once at start-up, after `RegisterScreenFramework`.
namespace game {

void RegisterHomeScreens();

}  // namespace game
