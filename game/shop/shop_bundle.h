#pragma once
// The amount texts of one shop element: `ShopBundle` (coins, the six boosters and hours of unlimited lives) and
// `ShopPack` (coins). Texts are the element's children named "Coin", "Compass", "Light", "Time", "Magnet",
// "Growth", "Freeze", "Heart" (and "Name"); any may be absent.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

class ShopBundle : public engine::Component {
  public:
    engine::Ref<engine::Text> Name, Coin, Compass, Light, Time, Magnet, Growth, Freeze, Heart;

    void Awake() override { Bind(); }
    void Bind() {
        bound_ = true;
        for (auto [field, name] : {std::pair{&Name, "Name"},
                                   {&Coin, "Coin"},
                                   {&Compass, "Compass"},
                                   {&Light, "Light"},
                                   {&Time, "Time"},
                                   {&Magnet, "Magnet"},
                                   {&Growth, "Growth"},
                                   {&Freeze, "Freeze"},
                                   {&Heart, "Heart"}})
            if (engine::Transform* t = transform()->Find(name)) *field = t->gameObject()->GetComponent<engine::Text>();
    }
    // Coins as the plain number, boosters as "x" + count (hidden with their icon at 0), lives as hours + "h".
    void UpdateUI(int coin, int compass, int freeze, int growth, int light, int time, int magnet, int heart) {
        if (!bound_) Bind();
        if (Coin) Coin->SetText(std::to_string(coin));
        for (auto [text, n] : {std::pair{Compass.get(), compass},
                               {Light.get(), light},
                               {Freeze.get(), freeze},
                               {Magnet.get(), magnet},
                               {Growth.get(), growth},
                               {Time.get(), time}})
            if (text) {
                text->SetText("x" + std::to_string(n));
                // A booster the bundle does not give is left out (its "x0" and its icon).
                text->gameObject()->SetActive(n > 0);
                if (engine::Transform* icon = text->transform()->parent()
                                                  ? text->transform()->parent()->Find(text->gameObject()->name + "Icon")
                                                  : nullptr)
                    icon->gameObject()->SetActive(n > 0);
            }
        if (Heart) Heart->SetText(std::to_string(heart) + "h");
    }

  private:
    bool bound_ = false;
};

class ShopPack : public engine::Component {
  public:
    engine::Ref<engine::Text> Coin;

    void Awake() override { Bind(); }
    void Bind() {
        bound_ = true;
        if (engine::Transform* t = transform()->Find("Coin")) Coin = t->gameObject()->GetComponent<engine::Text>();
    }
    void UpdateUI(int coin) {
        if (!bound_) Bind();
        if (Coin) Coin->SetText(std::to_string(coin));
    }

  private:
    bool bound_ = false;
};

}  // namespace game
