/*
 * Turns the model records of an asset into prop objects. `RegisterAll` loads the records and
 * passes those whose path is still free to `Register`, which stores a factory that calls `Build`.
 * `Build` creates the body, the visible parts, one collider fitted around them and the behaviour,
 * in that order. Meshes and materials come from function-level caches that are shared between
 * props, so altering one of them alters every prop that uses it.
 */
#include "game/gameplay/props/prop_model_library.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/io/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/primitives.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/renderer.h"
#include "game/gameplay/fx/prop_surround_fx.h"
#include "game/gameplay/props/prop_behavior.h"
#include "game/gameplay/props/prop_type.h"
#include "game/gameplay/props/triggerable_prop.h"

namespace game {

// The quoted names are what the record's data is matched by, so they have to change together with
// the asset; the C++ members can be renamed freely.
const engine::RecordFields<PropModelPart>& PropModelPart::Fields() {
    static const engine::RecordFields<PropModelPart> f{
        engine::Field("shape", &PropModelPart::shape), engine::Field("size", &PropModelPart::size),
        engine::Field("offset", &PropModelPart::offset), engine::Field("color", &PropModelPart::color),
        engine::Field("rotation", &PropModelPart::rotation)};
    return f;
}

const engine::RecordFields<PropModelDefinition>& PropModelDefinition::Fields() {
    static const engine::RecordFields<PropModelDefinition> f{engine::Field("name", &PropModelDefinition::name),
                                                             engine::Field("kind", &PropModelDefinition::kind),
                                                             engine::Field("mass", &PropModelDefinition::mass),
                                                             engine::Field("holder", &PropModelDefinition::holder),
                                                             engine::Field("obstacle", &PropModelDefinition::obstacle),
                                                             engine::Field("surround", &PropModelDefinition::surround),
                                                             engine::Field("parts", &PropModelDefinition::parts)};
    return f;
}

const engine::RecordFields<PropModels>& PropModels::Fields() {
    static const engine::RecordFields<PropModels> f{engine::Field("models", &PropModels::models)};
    return f;
}

namespace {
// Matches the exact spelling, case included, and leaves `out` untouched when nothing matches.
// `Build` relies on that: it presets Box, so an unknown shape is logged and then drawn as a box.
bool ShapeOf(const std::string& name, engine::PrimitiveType& out) {
    static const std::pair<const char*, engine::PrimitiveType> kShapes[] = {
        {"Box", engine::PrimitiveType::Box},
        {"Sphere", engine::PrimitiveType::Sphere},
        {"Cylinder", engine::PrimitiveType::Cylinder},
        {"Capsule", engine::PrimitiveType::Capsule},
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
    // The index operator inserts an empty pointer for a new colour, which sends the first request
    // into the block below. The key is the raw text, so "#FFFFFF" and "#ffffff" get separate
    // materials.
    auto& m = cache[color];
    if (!m) {
        m = std::make_shared<engine::Material>("Prop " + color);
        engine::Color c = engine::Color::white();
        engine::Color::TryParseHtml(color, c);
        m->SetColor(c);
    }
    return m;
}

// Props are small on screen and many: their shapes are drawn with fewer facets than the engine's defaults (the
// colliders keep theirs).
engine::MeshPtr PropMesh(engine::PrimitiveType type) {
    // One mesh per shape, made on first use. The heights passed here (2 for cylinder and capsule,
    // 1 for cone) are the ones `Build` assumes when it scales a part, so both places must change
    // together.
    static std::map<engine::PrimitiveType, engine::MeshPtr> meshes;
    engine::MeshPtr& m = meshes[type];
    if (!m) switch (type) {
            case engine::PrimitiveType::Box:
                m = engine::Primitives::Get(type);
                break;
            case engine::PrimitiveType::Sphere:
                m = engine::Primitives::Sphere(0.5f, 12, 7);
                break;
            case engine::PrimitiveType::Cylinder:
                m = engine::Primitives::Cylinder(0.5f, 2.0f, 12);
                break;
            case engine::PrimitiveType::Capsule:
                m = engine::Primitives::Capsule(0.5f, 2.0f, 10, 3);
                break;
            case engine::PrimitiveType::Cone:
                m = engine::Primitives::Cone(0.5f, 1.0f, 12);
                break;
        }
    return m;
}

// The surround effect's template, an inactive child of the model that the effect copies when the prop is
// enabled: sparkles and a flat glow ring on the ground around the pick-up.
engine::GameObject* SurroundFxTemplate(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("SurroundFxTemplate", parent);
    go->SetActive(false);
    auto* sparkles = go->AddComponent<ParticleSystem>();
    sparkles->burstCount = 8;
    sparkles->startLifetime = 1.2f;
    engine::GameObject* glow = engine::GameObject::Create("Glow", go->transform());
    // The cylinder mesh is 2 tall, so a y scale of 0.02 makes a disc 0.04 thick. Raised by 0.03,
    // it spans 0.01 to 0.05 above the template's origin, which keeps its underside off the ground
    // plane.
    glow->transform()->SetLocalPosition({0, 0.03f, 0});
    glow->transform()->SetLocalScale({1, 0.02f, 1});
    glow->AddComponent<engine::MeshFilter>()->SetSharedMesh(PropMesh(engine::PrimitiveType::Cylinder));
    static std::shared_ptr<engine::Material> material;
    if (!material) {
        material = std::make_shared<engine::Material>("SurroundGlow", "Transparent");
        material->SetColor({1.0f, 0.92f, 0.35f, 0.45f});
    }
    glow->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

engine::GameObject* Build(const PropModelDefinition& model) {
    engine::GameObject* root = engine::GameObject::Create(model.name);
    auto* body = root->AddComponent<engine::Rigidbody>();
    // A zero or negative mass in the record becomes 1.
    body->SetMass(model.mass > 0 ? model.mass : 1);
    // Kinematic is the sleeping state of a prop, so a built model stays put until something wakes
    // it.
    body->SetIsKinematic(true);
    // Created before the surround template so that "Model" remains the root's first child.
    engine::GameObject* holder = engine::GameObject::Create("Model", root->transform());
    // The parts only show the model; one simple collider around them all gives the body its shape (a ball for a
    // round model, else a box), so a prop tips and slides into the opening cleanly instead of snagging on its parts.
    engine::Bounds bounds;
    bool first = true;
    float sphereVolume = 0, volume = 0;
    for (const PropModelPart& part : model.parts) {
        engine::PrimitiveType type = engine::PrimitiveType::Box;
        if (!ShapeOf(part.shape, type)) engine::Log::Warning("PropModelLibrary: unknown shape " + part.shape);
        engine::GameObject* piece = engine::GameObject::Create(part.shape, holder->transform());
        piece->transform()->SetLocalPosition(part.offset);
        engine::Quaternion rotation = engine::Quaternion::Euler(part.rotation);
        piece->transform()->SetLocalRotation(rotation);
        // Unit primitives: boxes are 1 wide, spheres 1 across, cylinders and capsules 2 tall, cones 1 tall.
        engine::Vector3 scale = part.size;
        // A cylinder of height 3 gets a y scale of 1.5, which the 2-tall mesh turns back into 3.
        if (type == engine::PrimitiveType::Cylinder || type == engine::PrimitiveType::Capsule) scale.y *= 0.5f;
        piece->transform()->SetLocalScale(scale);
        piece->AddComponent<engine::MeshFilter>()->SetSharedMesh(PropMesh(type));
        piece->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(MaterialFor(part.color));
        const engine::Vector3 h = part.size * 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of `corner` choose the sign per axis: corner 5 (binary 101) is +x,
            // -y, +z. Each corner is rotated before the offset is added, so the bounds also
            // enclose tilted parts.
            engine::Vector3 c{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z};
            engine::Vector3 p = part.offset + rotation * c;
            // The bounds start as a point at the first corner; growing the default bounds instead
            // would mix their initial contents into the result.
            if (first) bounds = engine::Bounds(p, engine::Vector3::zero());
            bounds.Encapsulate(p);
            first = false;
        }
        // This is the volume of the part's enclosing box for every shape, so the sphere share
        // compared below is a share of box volumes.
        float v = part.size.x * part.size.y * part.size.z;
        volume += v;
        if (type == engine::PrimitiveType::Sphere) sphereVolume += v;
    }
    // A model without parts gets no collider.
    if (!first) {
        engine::Vector3 size = bounds.size();
        float longest = std::max({size.x, size.y, size.z}), shortest = std::min({size.x, size.y, size.z});
        // A ball needs spheres to dominate and the whole to be nearly even. A sphere of volume 1
        // beside a box of 0.25 gives a share of 0.8, and bounds of 1 x 1 x 0.8 pass the second
        // test; the radius is then half the mean side, about 0.47.
        if (sphereVolume > 0.6f * volume && shortest > 0.7f * longest) {
            auto* ball = holder->AddComponent<engine::SphereCollider>();
            ball->SetCenter(bounds.center);
            ball->SetRadius(0.5f * (size.x + size.y + size.z) / 3.0f);
        } else {
            auto* box = holder->AddComponent<engine::BoxCollider>();
            box->SetCenter(bounds.center);
            // The minimum of 0.05 per side keeps a flat model from getting a box without
            // thickness.
            box->SetSize(engine::Vector3::Max(size, engine::Vector3{0.05f, 0.05f, 0.05f}));
        }
    }
    PropType kind = static_cast<PropType>(model.kind);
    PropBehavior* behavior = nullptr;
    // The number is cast unchecked, so any value other than 0, even one without an enumerator,
    // builds a `TriggerableProp` that carries it.
    if (kind == PropType::Default) {
        behavior = root->AddComponent<PropBehavior>();
    } else {
        auto* special = root->AddComponent<TriggerableProp>();
        special->propType = kind;
        behavior = special;
    }
    behavior->isHolder = model.holder;
    behavior->isObstacles = model.obstacle;
    if (kind == PropType::Bomb) root->tag = "Bomb";
    if (model.surround) {
        auto* fx = root->AddComponent<PropSurroundFX>();
        fx->effect = SurroundFxTemplate(root->transform());
        // The effect is sized by the longer ground side: a model 2 wide and 1 deep gives 3.6 in
        // both x and z.
        const float across = 1.8f * std::max(bounds.size().x, bounds.size().z);
        fx->_scaleObject = {across, 1, across};
    }
    return root;
}
}  // namespace

void PropModelLibrary::Register(const PropModelDefinition& model) {
    // The lambda holds its own copy of the model, because the factory can run long after the
    // caller's record is gone.
    engine::Prefabs::Register(PathOf(model.name), [model] { return Build(model); });
}

int PropModelLibrary::RegisterAll() {
    auto models = engine::Resources::Load<PropModels>("GameAssets/PropModels");
    if (!models) {
        engine::Log::Error("PropModelLibrary: GameAssets/PropModels is missing");
        return 0;
    }
    // Paths already registered are skipped, so a repeated call keeps the existing templates. The
    // returned count still covers every model of the asset.
    for (const PropModelDefinition& m : models->models)
        if (!engine::Prefabs::Has(PathOf(m.name))) Register(m);
    return static_cast<int>(models->models.size());
}

}  // namespace game
