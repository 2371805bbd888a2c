#pragma once
// What the hole's scene template carries besides `PlayerBehavior`: the nine power-up components (disabled until
// activated) wired into the hole's fields, the visual (`PlayerComponent`) spawned as its child from the template
// "Gameplay/HoleVisual" (a default one made from primitives is registered when none is), and the hint's arrow and
// symbol templates.
//
// Developer keys (off by default, `SetDeveloperKeys(true)`): 1 growth, 2 magnet, 3 compass (hint), 4 shield,
// 5 speed boost, 6 magnifying glass, 7 blind mushroom, 8 dizzy mushroom, 9 immune, while the level is playing.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class GameplayScene;
class PlayerBehavior;
class PlayerComponent;
class UIPersistent;

class HoleEquipment : public engine::Component {
  public:
    // Template path of the hole's visual.
    static constexpr const char* kVisualTemplate = "Gameplay/HoleVisual";

    // Adds the power-ups and the visual to the hole (once); answers the hole's equipment.
    static HoleEquipment* Install(PlayerBehavior* hole);
    // Equips a built gameplay scene (before its first frame): the hole's equipment, the in-level page with the
    // joystick, the blind overlay, the banner frame and the hint's indication area, the bomb's rotten-fruit effect
    // and the floating-text pool; `developerKeys` switches the power-up keys on.
    static HoleEquipment* EquipScene(GameplayScene* scene, bool developerKeys = false);
    // Registers the "Gameplay" scene (build index 1) for a 0-based level, built and then equipped as above: what the
    // program's `--level N` loads, with the developer keys when asked.
    static void RegisterEquippedGameplayScene(int levelIndex, bool developerKeys);
    // Registers the default visual template when no other is registered.
    static void RegisterDefaultTemplates();
    // The developer switch of the power-up keys.
    static void SetDeveloperKeys(bool on);
    static bool developerKeys();

    // The hole's current visual (a swap replaces it).
    PlayerComponent* visual() const;
    // The in-level page made by `EquipScene`, or null.
    UIPersistent* page() const { return page_.get(); }
    void Update() override;

  private:
    engine::Ref<PlayerBehavior> hole_;
    engine::Ref<UIPersistent> page_;
};

}  // namespace game
