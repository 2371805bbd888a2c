#pragma once
// The shop's start-up: screen layouts and behaviours registered, pack grants registered, forced ads as the player
// bought them, and the store started (which finishes purchases a killed run left ungranted).
namespace game {

enum class PopupID;

class ShopStartup {
  public:
    // Registers the shop's layout components and templates (layouts "ShopContent", "PopupShop",
    // "PopupShopConfirm"); once per run.
    static void RegisterScreens();
    // Everything above; called once from the start path, before the first scene loads.
    static void Install();
    // Opens a shop popup (ShopConfirm, DoublePack, Starter, PiggyBank) over the front popup without hiding it,
    // building it on first use (the popup stack's no-hide open takes only popups it already holds).
    static void OpenOver(PopupID id);
    static void OpenConfirmation();
};

}  // namespace game
