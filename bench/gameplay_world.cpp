// Gameplay world cost per frame: 1,000 props on the ground with the hole cut in, the hole moving every frame
// (props' rules, ground rebuild, hole movement and the physics step), against raw Bullet stepping 1,000 boxes on a
// ground in the same run.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/primitives.h"
#include "engine/template/control_input.h"
#include "engine/template/upgrades_controller.h"
#include "game/gameplay/ground_behavior.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/player_behavior.h"
#include "game/gameplay/prop_behavior.h"
#include "game/gameplay/score_controller.h"

using namespace engine;

namespace {

constexpr int kSide = 32;  // 32 x 32 = 1,024 props
constexpr float kSpacing = 2.5f;
constexpr float kStep = 0.02f;

class CircleSteering : public IControlBehaviour {
  public:
    float angle = 0;
    Vector3 MovementInput() const override { return {std::cos(angle), 0, std::sin(angle)}; }
    bool IsMovementInputNonZero() const override { return true; }
};

struct World {
    std::vector<game::PropBehavior*> props;
    std::vector<game::PropPlacement> placements;
    game::PlayerBehavior* player = nullptr;
    CircleSteering steering;

    void Build() {
        Engine::Reset();
        Log::SetEnabled(false);  // as the level controller does in play
        GameObject* holder = GameObject::Create("Script Holder");
        auto* upgrades = holder->AddComponent<UpgradesController>();
        auto ladder = std::make_shared<game::HoleSizeUpgrade>();
        game::HoleSizeUpgradeStage stage;
        stage.holeRadius = 2;
        stage.maxSpeed = 8;
        ladder->upgrades = {stage};
        upgrades->upgrades = {ladder};
        upgrades->Initialise();
        holder->AddComponent<game::ScoreController>()->Initialise();

        player = game::PlayerBehavior::CreateDefault();

        MeshPtr box = Primitives::Box({1, 1, 1});
        float half = (kSide - 1) * kSpacing / 2;
        game::LevelBounds bounds{-half, half, -half, half};
        for (int i = 0; i < kSide; ++i)
            for (int j = 0; j < kSide; ++j)
                placements.push_back({"Cube", {i * kSpacing - half, 0.5f, j * kSpacing - half}, {0, 0, 0}, {1, 1, 1}});
        for (auto& p : placements) {
            GameObject* go = GameObject::Create("Cube");
            go->AddComponent<MeshFilter>()->SetSharedMesh(box);
            go->AddComponent<MeshRenderer>();
            go->AddComponent<BoxCollider>();
            go->AddComponent<Rigidbody>();
            auto* prop = go->AddComponent<game::PropBehavior>();
            prop->Init(game::Prop("Cube", "Common", "Cube", 1), p, false);
            props.push_back(prop);
        }
        auto* ground = GameObject::Create("Ground Behavior")->AddComponent<game::GroundBehavior>();
        ground->Init(5);
        ground->RecalculateBounds(bounds);
        Engine::Tick(kStep);
        player->Init();
        ground->GroundInit();
        ControlInput::Register(&steering);
        game::LevelController::IsGamePlayActive = true;
        for (int i = 0; i < 20; ++i) Engine::Tick(kStep);
    }
    // Puts eaten props back so the level stays full.
    void Refill() {
        for (auto* p : props)
            if (!p->gameObject()->activeSelf()) {
                p->gameObject()->SetActive(true);
                p->ResetTransform();
            }
    }
    void Teardown() {
        game::LevelController::IsGamePlayActive = false;
        Engine::Reset();
        Log::SetEnabled(true);
    }
};

void BM_GameplayWorldFrame(benchmark::State& state) {
    World world;
    world.Build();
    int frame = 0;
    for (auto _ : state) {
        world.steering.angle += 0.02f;  // a wide circle over the props
        Engine::Tick(kStep);
        if (++frame % 200 == 0) {
            state.PauseTiming();
            world.Refill();
            state.ResumeTiming();
        }
    }
    int active = 0;
    for (auto* p : world.props) active += p->IsActive() ? 1 : 0;
    state.SetLabel(std::to_string(world.props.size()) + " props, " + std::to_string(active) + " awake at the end");
    world.Teardown();
}
BENCHMARK(BM_GameplayWorldFrame)->Unit(benchmark::kMicrosecond);

// The same number of boxes on a static ground, stepped by Bullet alone (resting bodies deactivate as usual).
void BM_RawBulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, -9.81f, 0});
    btBoxShape groundShape({100, 5, 100});
    btRigidBody::btRigidBodyConstructionInfo groundInfo(0, nullptr, &groundShape);
    groundInfo.m_startWorldTransform.setOrigin({0, -5, 0});
    btRigidBody ground(groundInfo);
    world.addRigidBody(&ground);
    btBoxShape boxShape({0.5f, 0.5f, 0.5f});
    btVector3 inertia;
    boxShape.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    float half = (kSide - 1) * kSpacing / 2;
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            info.m_startWorldTransform.setOrigin({i * kSpacing - half, 0.5f, j * kSpacing - half});
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get());
        }
    for (int i = 0; i < 20; ++i) world.stepSimulation(kStep, 0);
    for (auto _ : state) world.stepSimulation(kStep, 0);
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeRigidBody(&ground);
    state.SetLabel(std::to_string(bodies.size()) + " boxes");
}
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
