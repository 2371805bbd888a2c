#pragma once
// What the hole's scene template carries besides `PlayerBehavior`: the nine power-up components (disabled until
// activated) wired into the hole's fields, the visual (`PlayerComponent`) spawned as its child from the template
// "Gameplay/HoleVisual" (a default one made from primitives is registered when none is), and the hint's arrow and
// symbol templates.
//
// Developer keys (off by default, `SetDeveloperKeys(true)`): 1 growth, 2 magnet, 3 compass (hint), 4 shield,
// 5 speed boost, 6 magnifying glass, 7 blind mushroom, 8 dizzy mushroom, 9 immune, while the level is playing.
#include "engine/core/component.h"

namespace game {

class PlayerBehavior;
class PlayerComponent;

class HoleEquipment : public engine::Component {
  public:
    // Template path of the hole's visual.
    static constexpr const char* kVisualTemplate = "Gameplay/HoleVisual";

    // Adds the power-ups and the visual to the hole (once); answers the hole's equipment.
    static HoleEquipment* Install(PlayerBehavior* hole);
    // Registers the default visual template when no other is registered.
    static void RegisterDefaultTemplates();
    // The developer switch of the power-up keys.
    static void SetDeveloperKeys(bool on);
    static bool developerKeys();

    // The spawned visual.
    PlayerComponent* visual() const { return visual_.get(); }
    void Update() override;

  private:
    engine::Ref<PlayerComponent> visual_;
};

}  // namespace game
