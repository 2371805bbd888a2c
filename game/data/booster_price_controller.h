#pragma once
// Coin prices of the boosters: built-in defaults, replaced by the remote "BoosterPrice" object when it is valid.
//
// Contract:
// - The prices hold the built-in defaults from the start (a booster bought before the remote fetch ends never costs
//   nothing).
// - A text that is empty, not a JSON object, or has any of its six prices missing, not a whole number or not above
//   0 gives all seven defaults (logged unless empty); the shield has no remote member and stays at its default.
#include <string>

namespace game {

class BoosterPriceController {
  public:
    static inline int LightningPrice = 1900;
    static inline int ExtraTimePrice = 1900;
    static inline int FreezePrice = 900;
    static inline int GrowthPrice = 1500;
    static inline int MagnetPrice = 3750;
    static inline int CompassPrice = 1900;
    static inline int ShieldPrice = 1000;

    // Reads the six remote prices; an empty text, or any price not above 0, restores all seven defaults.
    static void LoadPrice(const std::string& text);
    static bool CheckValid(int price) { return price > 0; }
    static void SetDefault();
};

}  // namespace game
