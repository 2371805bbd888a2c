#pragma once
// Coin prices of the boosters: built-in defaults, replaced by the remote "BoosterPrice" object when it is valid.
#include <string>

namespace game {

class BoosterPriceController {
public:
    static inline int LightningPrice = 0;
    static inline int ExtraTimePrice = 0;
    static inline int FreezePrice = 0;
    static inline int GrowthPrice = 0;
    static inline int MagnetPrice = 0;
    static inline int CompassPrice = 0;
    static inline int ShieldPrice = 0;

    // Reads the six remote prices; an empty text, or any price not above 0, restores all seven defaults.
    static void LoadPrice(const std::string& text);
    static bool CheckValid(int price) { return price > 0; }
    static void SetDefault();
};

}  // namespace game
