#pragma once
// `PropModelLibrary`: the prop models, built from the engine's primitive shapes as described by the asset
// "GameAssets/PropModels" (per model: parts with shape, size, offset, optional rotation and colour, mass, holder and
// obstacle and surround-effect flags, special kind). Each model is registered as the template "Props/<name>"; its root
// carries the rigid body and the prop behaviour (a special prop's for a kind other than `Default`), its first child
// "Model" holds the parts.
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "engine/math/vector.h"

namespace game {

// One primitive of a model.
struct PropModelPart {
    std::string shape = "Box";  // Box, Sphere, Cylinder, Capsule, Cone
    engine::Vector3 size{1, 1, 1};
    engine::Vector3 offset;
    std::string color = "#FFFFFF";
    engine::Vector3 rotation;  // Euler angles in degrees (none by default)
    static const engine::RecordFields<PropModelPart>& Fields();
};

// One model.
struct PropModelDefinition {
    std::string name;
    int kind = 0;  // PropType value
    float mass = 1;
    bool holder = false;
    bool obstacle = false;
    bool surround = false;  // carries the surround effect (a glow and sparkles around the pick-up)
    std::vector<PropModelPart> parts;
    static const engine::RecordFields<PropModelDefinition>& Fields();
};

// The asset: every model.
struct PropModels {
    std::vector<PropModelDefinition> models;
    static const engine::RecordFields<PropModels>& Fields();
};

class PropModelLibrary {
  public:
    // The template path of a model name.
    static std::string PathOf(const std::string& modelName) { return "Props/" + modelName; }
    // Registers every model of the asset once; answers how many models are registered.
    static int RegisterAll();
    // Registers one model (replacing one of the same name).
    static void Register(const PropModelDefinition& model);
};

}  // namespace game
