#pragma once
// The level screens' registration: their layout component types and templates, so any popup manager builds them
// on first use from assets/PopupConfig/DynamicPopupConfigs.json ("PreBooster", "Compliment", "TimeUp", "Fail", ...).
namespace game {

class LevelScreens {
  public:
    // Registers the component types and templates (once; later calls do nothing). The level controller calls it
    // when it wakes, so its screens exist wherever it runs.
    static void Register();
    // For a scene that has no screen framework of its own (the developer level jump): registers, and places a
    // popup manager (without the start-up loading popup), the screen registry and the input shield when none exist.
    static void Install();
};

}  // namespace game
