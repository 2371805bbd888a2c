#pragma once
// The deal's screens: the home button with the window's countdown, and the popup (on its own canvas "Zantor")
// with the pack's contents ("x500"), the discount tag ("30%\nOFF"), the price and the countdown.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace ZantorPlugin {

struct DealDetailDto;
struct ItemDto;

// Writes the window's time left every second; a window that ran out re-initialises the deal.
class ZantorTimeCount : public engine::Cloneable<ZantorTimeCount> {
  public:
    engine::Ref<engine::Text> timeCountTMP;
    void OnEnable() override { _untilTick = 0; }
    void Update() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    float _untilTick = 0;
};

class ZantorPopup : public engine::Cloneable<ZantorPopup> {
  public:
    engine::Ref<engine::Text> coinText, heartText, itemsText, discountText, priceText;
    engine::Ref<engine::Button> buttonBuy, buttonClose;

    void Awake() override;
    // Fills every line from `pack`; lines the pack does not fill are cleared.
    void SetData(const DealDetailDto& pack, float discountTag, const std::string& price);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// A banner of the deal at a banner place: the pack's coins, lives and items, its price on a buy button that buys
// the deal at once, and the window's countdown.
class ZantorBanner : public engine::Cloneable<ZantorBanner> {
  public:
    engine::Ref<engine::Text> coinAmountTMP, heartAmountTMP, itemsTMP, priceTMP;
    engine::Ref<engine::Button> purchaseBtn;
    void Awake() override;
    void SetData(const DealDetailDto& pack, const std::string& price);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// The item line of a pack item: "Magnet x2", "Lightning 30m".
std::string ItemLine(const std::string& itemName, bool isUseBuffTime, int amount, int minToBuff);
// The picture of an item name ("magnet" -> "Booster_Magnet"); "" for a name without one.
std::string ItemSprite(const std::string& itemName);
// One view per item under `row` (picture, amount, the infinity mark for timed items); unused views hidden.
void ShowItems(engine::GameObject* row, const std::vector<ItemDto>& items);

}  // namespace ZantorPlugin
