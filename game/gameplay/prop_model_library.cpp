/*
 * Turns authored model records into prefabs made of primitive shapes. `RegisterAll` loads the
 * records and hands each new name to `Register`, which stores a builder; `Build` then creates the
 * object when that builder is called. The root carries the body and the prop behavior, while the
 * visible pieces hang under a child named "Model". Pieces with the same colour text share one
 * material, kept in a static cache.
 */
#include "game/gameplay/prop_model_library.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/io/resources.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/primitives.h"
#include "engine/scene/renderer.h"
#include "game/gameplay/prop_behavior.h"
#include "game/gameplay/prop_type.h"
#include "game/gameplay/triggerable_prop.h"

namespace game {

// The table is a function-local static: built on the first call, with the same instance returned
// afterwards. The two `Fields` functions below work the same way.
const engine::RecordFields<PropModelPart>& PropModelPart::Fields() {
    static const engine::RecordFields<PropModelPart> f{
        engine::Field("shape", &PropModelPart::shape), engine::Field("size", &PropModelPart::size),
        engine::Field("offset", &PropModelPart::offset), engine::Field("color", &PropModelPart::color)};
    return f;
}

const engine::RecordFields<PropModelDefinition>& PropModelDefinition::Fields() {
    static const engine::RecordFields<PropModelDefinition> f{
        engine::Field("name", &PropModelDefinition::name),     engine::Field("kind", &PropModelDefinition::kind),
        engine::Field("mass", &PropModelDefinition::mass),     engine::Field("holder", &PropModelDefinition::holder),
        engine::Field("obstacle", &PropModelDefinition::obstacle),
        engine::Field("parts", &PropModelDefinition::parts)};
    return f;
}

const engine::RecordFields<PropModels>& PropModels::Fields() {
    static const engine::RecordFields<PropModels> f{engine::Field("models", &PropModels::models)};
    return f;
}

namespace {
// The match is exact, including case. On failure `out` keeps its value, which is how `Build` falls
// back to a box for an unknown shape.
bool ShapeOf(const std::string& name, engine::PrimitiveType& out) {
    static const std::pair<const char*, engine::PrimitiveType> kShapes[] = {
        {"Box", engine::PrimitiveType::Box},         {"Sphere", engine::PrimitiveType::Sphere},
        {"Cylinder", engine::PrimitiveType::Cylinder}, {"Capsule", engine::PrimitiveType::Capsule},
        {"Cone", engine::PrimitiveType::Cone}};
    for (auto& [n, t] : kShapes)
        if (name == n) {
            out = t;
            return true;
        }
    return false;
}

std::shared_ptr<engine::Material> MaterialFor(const std::string& color) {
    static std::map<std::string, std::shared_ptr<engine::Material>> cache;
    // A reference to the map's slot, so assigning `m` below also fills the cache. The key is the
    // raw text: "#ff0000" and "#FF0000" get separate materials. Changing a returned material
    // recolours every piece that uses it.
    auto& m = cache[color];
    if (!m) {
        m = std::make_shared<engine::Material>("Prop " + color);
        engine::Color c = engine::Color::white();
        engine::Color::TryParseHtml(color, c);
        m->SetColor(c);
    }
    return m;
}

engine::GameObject* Build(const PropModelDefinition& model) {
    engine::GameObject* root = engine::GameObject::Create(model.name);
    auto* body = root->AddComponent<engine::Rigidbody>();
    // A mass of zero or less in the record becomes 1.
    body->SetMass(model.mass > 0 ? model.mass : 1);
    // Starts frozen; `PropBehavior::ActivateProp` makes the body dynamic when the prop is woken.
    body->SetIsKinematic(true);
    engine::GameObject* holder = engine::GameObject::Create("Model", root->transform());
    for (const PropModelPart& part : model.parts) {
        engine::PrimitiveType type = engine::PrimitiveType::Box;
        if (!ShapeOf(part.shape, type)) engine::Log::Warning("PropModelLibrary: unknown shape " + part.shape);
        engine::GameObject* piece = engine::CreatePrimitive(type, part.shape);
        piece->transform()->SetParent(holder->transform(), false);
        piece->transform()->SetLocalPosition(part.offset);
        // Unit primitives: boxes are 1 wide, spheres 1 across, cylinders and capsules 2 tall, cones 1 tall.
        engine::Vector3 scale = part.size;
        // Halving makes `size.y` the real height: a cylinder of size 3 gets scale 1.5, and 1.5 x 2
        // is 3 units. A cone of size 3 keeps scale 3.
        if (type == engine::PrimitiveType::Cylinder || type == engine::PrimitiveType::Capsule) scale.y *= 0.5f;
        piece->transform()->SetLocalScale(scale);
        if (auto* r = piece->GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(MaterialFor(part.color));
    }
    PropType kind = static_cast<PropType>(model.kind);
    PropBehavior* behavior = nullptr;
    // Kinds other than Default need a `TriggerableProp`, since that is the type which carries
    // `propType` and which the shield's bomb test casts to.
    if (kind == PropType::Default) {
        behavior = root->AddComponent<PropBehavior>();
    } else {
        auto* special = root->AddComponent<TriggerableProp>();
        special->propType = kind;
        behavior = special;
    }
    behavior->isHolder = model.holder;
    behavior->isObstacles = model.obstacle;
    // The shield's push checks this tag as well as the kind, so a bomb without it would not be
    // pushed.
    if (kind == PropType::Bomb) root->tag = "Bomb";
    return root;
}
}  // namespace

void PropModelLibrary::Register(const PropModelDefinition& model) {
    // The lambda holds its own copy of the definition, so the builder stays valid after the loaded
    // records are released.
    engine::Prefabs::Register(PathOf(model.name), [model] { return Build(model); });
}

int PropModelLibrary::RegisterAll() {
    auto models = engine::Resources::Load<PropModels>("GameAssets/PropModels");
    if (!models) {
        engine::Log::Error("PropModelLibrary: GameAssets/PropModels is missing");
        return 0;
    }
    // A path that is already registered is kept, so an earlier prefab wins over the record, and
    // the first of two records with the same name wins over the second.
    for (const PropModelDefinition& m : models->models)
        if (!engine::Prefabs::Has(PathOf(m.name))) Register(m);
    // Counts the records read, not the new registrations: 10 records with 3 names already present
    // still give 10.
    return static_cast<int>(models->models.size());
}

}  // namespace game
