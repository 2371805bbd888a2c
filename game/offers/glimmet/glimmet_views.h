#pragma once
// The pick offer's screens: the home button with the season's time left, and the popup (own canvas "Glimmet") with
// three chest slots, the chest-info lines and the detail panel where two of a pack's items are picked.
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace engine {
class Text;
}

namespace game {
class LayoutContext;
}

namespace GlimmetPlugin {

struct ItemDto;

// Writes the season's time left ("1d 2h 3m") every second; a season that ran out re-initialises the offer.
class GlimmetTimeCount : public engine::Cloneable<GlimmetTimeCount> {
  public:
    engine::Ref<engine::Text> timeCountTMP;
    void OnEnable() override { _untilTick = 0; }
    void Update() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    float _untilTick = 0;
};

// The popup: its buttons call the manager, `Refresh` redraws every slot and the panel from the manager's state.
// Lines a pack does not fill are cleared.
class GlimmetPopup : public engine::Cloneable<GlimmetPopup> {
  public:
    void Start() override { Bind(); }
    void Refresh();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void Bind();
    bool _bound = false;
};

// "Magnet x2", "Lightning 30m" (the chest-info and detail lines).
std::string PickItemLine(int itemIndex, const ItemDto& item);

}  // namespace GlimmetPlugin
