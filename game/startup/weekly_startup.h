#pragma once
// The weekly challenge in the main scene: the reward table first (it registers the timed-booster names before any
// grant), the hook table, the configuration fetch, the dated-event queue, the deep-link listener, the manager with
// its check point list, the home weekly button and reward animation, its four popups outside the popup stack, the
// game's three weekly popups, the paid weekly pack and the home screen's port.
namespace game {

struct MainShell;

class WeeklyStartup {
  public:
    // Layout components and templates (once per run).
    static void RegisterScreens();
    // The reward table alone: placed before the scene's other services so no grant finds the names missing.
    static void PlaceRewardTable();
    static void Place(const MainShell& shell);
    // Fills the hook table (start-up's operations) and honours a weekly-offer claim left pending.
    static void FillHooks();
    // The timed kinds the weekly pack extends.
    static const char* const kWeeklyOfferBoosterNames[3];
};

}  // namespace game
