#pragma once
// The level's pool of world-space floating texts: 30 made when it wakes, handed out first-idle-first; when all are
// busy a further text is made for that one use and never joins the pool.
//
// Contract: the first controller that wakes registers itself; `Spawn...` answer null without a registered
// controller or a template. `SpawnSpecialFloatingText` always pops to the default scale (scale 1).
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "game/gameplay/fx/floating_text_behaviour_no_canvas.h"

namespace game {

class FloatingTextControllerCustomPool : public engine::Component {
  public:
    // Size of the pool made when the controller wakes.
    static constexpr int kPoolSize = 30;

    // The registered controller, or null.
    static FloatingTextControllerCustomPool* floatingTextController();

    std::map<int, engine::Ref<engine::GameObject>> floatingTextLink;  // named kinds by hash (left empty)
    std::vector<engine::Ref<FloatingTextBehaviourNoCanvas>> floatingTextPool;
    engine::Ref<FloatingTextBehaviourNoCanvas> floatingTextPrefab;  // the text template
    engine::Ref<engine::Transform> floatingTextCanvas;              // parent of the texts

    void Awake() override;
    void OnDestroy() override;

    // Shows a rising text; null when none can be had.
    static FloatingTextBehaviourNoCanvas* SpawnFloatingText(const std::string& text, engine::Vector3 position,
                                                            engine::Quaternion rotation, float scale, bool isGoal);
    // The same, by kind name (the name is not used).
    static FloatingTextBehaviourNoCanvas* SpawnFloatingText(const std::string& name, const std::string& text,
                                                            engine::Vector3 position, engine::Quaternion rotation,
                                                            float scale);
    // Shows a special text (style 2, default scale).
    static FloatingTextBehaviourNoCanvas* SpawnSpecialFloatingText(const std::string& text, engine::Vector3 position,
                                                                   engine::Quaternion rotation, float scale);
    // Extra texts made because the pool was busy.
    int extraCount() const { return extras_; }

  private:
    FloatingTextBehaviourNoCanvas* MakeText();
    FloatingTextBehaviourNoCanvas* Take();
    static FloatingTextBehaviourNoCanvas* Place(engine::Vector3 position, engine::Quaternion rotation);
    int extras_ = 0;
};

}  // namespace game
