/*
 * Runs two checks from component callbacks and reports through the log and `GameTrace`. Enabling
 * `Test` runs `AnyNearBy`, which takes the mesh behind `target`'s prop, filters its vertex normals
 * with `IsDirectionDownward` and casts a ray along those that pass until one hits an object of
 * another name. Starting `tets` shows a cup at once when the manager holds it, else from the
 * callback of its download. The two classes share no state.
 */
#include "game/tools/debug_tests.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/scene/mesh.h"
#include "engine/scene/renderer.h"
#include "engine/tools/game_trace.h"
#include "game/core/services/asset_bundle_manager.h"
#include "game/gameplay/props/prop_behavior.h"

namespace game {

// The dot product is the cosine of the angle between the direction and straight down, so
// `minAngle` is the widest angle that still passes. With 20 degrees the limit is about 0.94: (0,
// -2, 0) gives 1 and passes, (1, -1, 0) gives about 0.71 and fails. A direction of almost no
// length has no angle and is refused before the division.
bool Test::IsDirectionDownward(engine::Vector3 direction, float minAngle) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length < 0.00001f) return false;
    const float dot = -direction.y / length;
    return dot >= std::cos(minAngle * 3.14159265358979f / 180.0f);
}

void Test::OnEnable() { AnyNearBy(); }

bool Test::AnyNearBy() {
    auto* prop = target ? target->gameObject()->GetComponent<PropBehavior>() : nullptr;
    engine::MeshRenderer* renderer = prop ? prop->Renderer() : nullptr;
    auto* filter = renderer ? renderer->gameObject()->GetComponent<engine::MeshFilter>() : nullptr;
    const engine::Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    engine::Log::Info("Check any near by");
    if (!renderer || !mesh) return false;
    engine::Log::Info("Check any near by1");
    const int mask = layerMask ? layerMask : engine::LayerMask::GetMask({"Prop"});
    engine::Log::Info("Check any near by2 ray length: " + std::to_string(rayLength) +
                      ", layerMask: " + std::to_string(mask));
    const auto& vertices = mesh->vertices();
    const auto& normals = mesh->normals();
    engine::Transform* at = renderer->transform();
    const std::string& own = gameObject()->name;
    // Vertices and normals are paired by index, so the shorter list sets the end; a mesh without
    // normals casts no ray.
    for (size_t i = 0; i < vertices.size() && i < normals.size(); ++i) {
        const engine::Vector3 from = at->TransformPoint(vertices[i]);
        const engine::Vector3 normal = at->TransformDirection(normals[i]);
        if (!IsDirectionDownward(normal, limitAngle)) continue;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(from, normal, hit, rayLength, mask)) {
            engine::Log::Info("Check any near by3");
            continue;
        }
        const std::string name = hit.transform() ? hit.transform()->gameObject()->name : "";
        if (name != own) {
            engine::Log::Info("Ray from " + own + " hit " + name + " at (" + std::to_string(hit.point.x) + ", " +
                              std::to_string(hit.point.y) + ", " + std::to_string(hit.point.z) + ")");
            engine::GameTrace::Emit("ray_test", {{"hit", name}});
            return true;
        }
        engine::Log::Info("Ray from " + own + " hit itself " + name);
    }
    engine::GameTrace::Emit("ray_test", {{"hit", nullptr}});
    return false;
}

void tets::Start() {
    AssetBundleManager* bundles = AssetBundleManager::Ins();
    if (!bundles) {
        engine::Log::Error("tets: no asset-bundle manager");
        return;
    }
    // The manager is a parameter and nothing is captured, so the download callback can keep a copy
    // of this lambda and pass in the manager that exists by then.
    auto show = [](AssetBundleManager* m) {
        engine::GameObject* cup = m->InstatiateCup(kCup);
        if (!cup) engine::Log::Error("tets: the cup " + std::string(kCup) + " has no instance");
        engine::GameTrace::Emit("cup_test", {{"cup", kCup}, {"shown", cup != nullptr}});
    };
    if (bundles->GetCup(kCup)) {
        show(bundles);
        return;
    }
    bundles->DownloadCup(
        kCup,
        [show](AssetBundleManager::BundlePtr) {
            // Fetched again because the manager seen in `Start` may be gone when the download
            // ends; without one, nothing is shown or traced.
            if (AssetBundleManager* m = AssetBundleManager::Ins()) show(m);
        },
        [] {
            engine::Log::Error("tets: downloading the cup " + std::string(kCup) + " failed");
            engine::GameTrace::Emit("cup_test", {{"cup", kCup}, {"shown", false}});
        });
}

}  // namespace game
