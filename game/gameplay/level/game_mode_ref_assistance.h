#pragma once
// `GameModeRefAssistance`: the scene's holder of the game modes' templates (the water layer).
#include "engine/core/object.h"
#include "game/core/singletons/singleton_mono.h"

namespace engine {
class GameObject;
}

namespace game {

class GameModeRefAssistance : public GPX_Utils::ManualSingletonMono<GameModeRefAssistance> {
  public:
    engine::Ref<engine::GameObject> waterPlane;  // the water layer template (scene content)
    engine::GameObject* WaterPlane() const { return waterPlane.get(); }
    // Nothing to set up.
    void Initialise() {}
};

}  // namespace game
