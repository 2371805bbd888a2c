// Gameplay world cost per frame: 1,024 props on the ground with the hole cut in, the hole moving every frame
// (props' rules, ground rebuild, hole movement and the physics step), against Bullet alone doing the same work in the
// same run; the last line prints their ratio.
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/primitives.h"
#include "engine/physics/rigidbody.h"
#include "engine/template/control_input.h"
#include "engine/template/upgrades_controller.h"
#include "game/gameplay/ground/ground_behavior.h"
#include "game/gameplay/ground/ground_mesh.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/score_controller.h"
#include "game/gameplay/props/prop_behavior.h"

using namespace engine;

namespace {

constexpr int kSide = 32;  // 32 x 32 = 1,024 props
constexpr float kSpacing = 2.5f;
constexpr float kStep = 0.02f;
constexpr float kHoleRadius = 2;
constexpr float kMaxSpeed = 8;
constexpr float kWakeMargin = 1.5f;  // the hole's default wake margin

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
        stage.holeRadius = kHoleRadius;
        stage.maxSpeed = kMaxSpeed;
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

// The same work done with Bullet alone: the same 1,024 boxes at the same places, asleep as the props are (kinematic
// and deactivated), the same slab ground with the hole's opening (the ring moved and the tree refitted each step, as
// the game rebuilds it), a wake sphere of the same size following the same path, and the props' sleeping rule in
// Bullet's terms: a box the wake sphere touches becomes dynamic, Bullet deactivates it once it rests (below 0.05 in
// both speeds for 0.25 s) and it goes back to kinematic; a box that falls through the opening is taken out, and the
// eaten ones are put back every 200 frames. The world updates only active bounds, as the game's does.
class RawWorld {
  public:
    explicit RawWorld(float holeRadius, float wakeMargin, float maxSpeed)
        : radius_(holeRadius),
          speed_(maxSpeed),
          dispatcher_(&config_),
          world_(&dispatcher_, &broadphase_, &solver_, &config_),
          boxShape_({0.5f, 0.5f, 0.5f}),
          wakeShape_(holeRadius + wakeMargin) {
        savedDeactivationTime_ = gDeactivationTime;
        gDeactivationTime = game::PropBehavior::kRestTime;
        world_.setGravity({0, -9.81f, 0});
        world_.setForceUpdateAllAabbs(false);
        BuildGround();
        wake_.setCollisionShape(&wakeShape_);
        wake_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        wake_.forceActivationState(DISABLE_DEACTIVATION);
        wake_.setWorldTransform(btTransform(btQuaternion::getIdentity(), {hole_.x, 0, hole_.z}));
        world_.addCollisionObject(&wake_, btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
        boxShape_.calculateLocalInertia(1, inertia_);
        for (size_t i = 0; i < static_cast<size_t>(kSide * kSide); ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &boxShape_);
            boxes_.push_back(std::make_unique<btRigidBody>(info));
            boxes_.back()->setSleepingThresholds(game::PropBehavior::kRestSpeed, game::PropBehavior::kRestSpeed);
            boxes_.back()->setUserIndex(static_cast<int>(i));
            state_.push_back(State::Eaten);
            wokenAt_.push_back(0);
        }
        Refill();
    }
    ~RawWorld() {
        for (size_t i = 0; i < boxes_.size(); ++i)
            if (state_[i] != State::Eaten) world_.removeRigidBody(boxes_[i].get());
        world_.removeCollisionObject(&wake_);
        world_.removeRigidBody(ground_.get());
        gDeactivationTime = savedDeactivationTime_;
    }

    // One frame: the hole moves, the ground follows it, one step, then waking, resting and eating.
    void Frame(float angle) {
        Vector3 delta{std::cos(angle) * speed_ * kStep, 0, std::sin(angle) * speed_ * kStep};
        hole_ = hole_ + delta;
        MoveRing(delta);
        wake_.setWorldTransform(btTransform(btQuaternion::getIdentity(), {hole_.x, 0, hole_.z}));
        world_.updateSingleAabb(&wake_);
        world_.stepSimulation(kStep, 0, kStep);
        ++frame_;
        WakeTouched();
        for (size_t k = 0; k < awake_.size();) {
            size_t i = awake_[k];
            btRigidBody* b = boxes_[i].get();
            bool eaten = b->getWorldTransform().getOrigin().y() < -7;
            if (eaten || b->getActivationState() == ISLAND_SLEEPING) {
                if (eaten) {
                    world_.removeRigidBody(b);
                    state_[i] = State::Eaten;
                } else {
                    SetKinematic(b, true);
                    state_[i] = State::Asleep;
                }
                awake_[k] = awake_.back();
                awake_.pop_back();
            } else {
                // The least time awake is over: from now on Bullet's deactivation decides.
                if (b->getActivationState() == DISABLE_DEACTIVATION && frame_ - wokenAt_[i] >= kMinAwakeFrames) {
                    b->forceActivationState(ACTIVE_TAG);
                    b->setDeactivationTime(0);
                }
                ++k;
            }
        }
    }
    // Puts the eaten boxes back at their places, asleep.
    void Refill() {
        float half = (kSide - 1) * kSpacing / 2;
        for (size_t i = 0; i < boxes_.size(); ++i) {
            if (state_[i] != State::Eaten) continue;
            btRigidBody* b = boxes_[i].get();
            int gi = static_cast<int>(i) / kSide, gj = static_cast<int>(i) % kSide;
            btTransform at(btQuaternion::getIdentity(), {gi * kSpacing - half, 0.5f, gj * kSpacing - half});
            b->setWorldTransform(at);
            b->setInterpolationWorldTransform(at);
            b->setLinearVelocity({0, 0, 0});
            b->setAngularVelocity({0, 0, 0});
            b->setMassProps(0, btVector3(0, 0, 0));
            b->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            world_.addRigidBody(b);
            b->forceActivationState(ISLAND_SLEEPING);
            state_[i] = State::Asleep;
        }
    }
    int Awake() const { return static_cast<int>(awake_.size()); }
    size_t Count() const { return boxes_.size(); }

  private:
    // The game's own surface and slab, in Bullet's vertex array.
    void BuildGround() {
        float half = (kSide - 1) * kSpacing / 2;
        game::LevelBounds bounds{-half, half, -half, half};
        h_ = 2.5f * bounds.MaxAbsCoord();
        std::vector<Vector3> corners, border;
        game::GroundBehavior::AddCorners(h_, corners);
        game::GroundBehavior::BuildRing(h_, hole_, radius_, ring_);
        game::GroundBehavior::BuildBorder(h_, border);
        surface_ = corners;
        surface_.insert(surface_.end(), ring_.begin(), ring_.end());
        surface_.insert(surface_.end(), border.begin(), border.end());
        game::GroundBehavior::BuildTriangles(triangles_);
        std::vector<Vector3> points;
        game::GroundMesh::BuildSlab(surface_, triangles_, points, indices_);
        verts_.resize(points.size() * 3);
        WritePoints(points);
        array_ = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(points.size()), verts_.data(), static_cast<int>(3 * sizeof(float)));
        groundShape_ = std::make_unique<btBvhTriangleMeshShape>(array_.get(), true, true);
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, groundShape_.get());
        ground_ = std::make_unique<btRigidBody>(info);
        world_.addRigidBody(ground_.get());
    }
    void WritePoints(const std::vector<Vector3>& points) {
        for (size_t i = 0; i < points.size(); ++i) {
            verts_[i * 3] = points[i].x;
            verts_[i * 3 + 1] = points[i].y;
            verts_[i * 3 + 2] = points[i].z;
        }
    }
    // The ring shifted with the hole (top face and the slab's lower copy), the tree refitted in place, and the
    // awake boxes over the changed part woken with their cached contacts dropped (they describe the old surface).
    void MoveRing(Vector3 delta) {
        const size_t n = surface_.size();
        btVector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
        for (int k = 0; k < game::GroundBehavior::kRingPoints + 1; ++k) {
            size_t top = static_cast<size_t>(game::GroundBehavior::kRingIndex + k);
            for (size_t v : {top, top + n}) {
                btVector3 before(verts_[v * 3], verts_[v * 3 + 1], verts_[v * 3 + 2]);
                verts_[v * 3] += delta.x;
                verts_[v * 3 + 2] += delta.z;
                btVector3 after(verts_[v * 3], verts_[v * 3 + 1], verts_[v * 3 + 2]);
                lo.setMin(before);
                lo.setMin(after);
                hi.setMax(before);
                hi.setMax(after);
            }
        }
        groundShape_->refitTree(btVector3(-h_ - 1, -game::GroundMesh::kSlabDepth - 1, -h_ - 1),
                                btVector3(h_ + 1, 1, h_ + 1));
        world_.updateSingleAabb(ground_.get());
        struct Found : btBroadphaseAabbCallback {
            std::vector<btCollisionObject*> objects;
            bool process(const btBroadphaseProxy* proxy) override {
                auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
                if (o->getUserIndex() >= 0 && !o->isStaticOrKinematicObject()) objects.push_back(o);
                return true;
            }
        } found;
        const btVector3 pad(0.05f, 0.05f, 0.05f);
        world_.getBroadphase()->aabbTest(lo - pad, hi + pad, found);
        btManifoldArray manifolds;
        for (btCollisionObject* o : found.objects) {
            o->activate(true);
            btBroadphasePair* pair =
                world_.getPairCache()->findPair(ground_->getBroadphaseHandle(), o->getBroadphaseHandle());
            if (!pair || !pair->m_algorithm) continue;
            manifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
    }
    // Asleep is kinematic (mass 0); awake is a dynamic box of mass 1. The body leaves and rejoins the world, as the
    // game's bodies do when they switch.
    void SetKinematic(btRigidBody* b, bool kinematic) {
        world_.removeRigidBody(b);
        b->setMassProps(kinematic ? 0 : 1, kinematic ? btVector3(0, 0, 0) : inertia_);
        b->setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
        b->setLinearVelocity({0, 0, 0});
        b->setAngularVelocity({0, 0, 0});
        b->updateInertiaTensor();
        world_.addRigidBody(b);
        if (kinematic)
            b->forceActivationState(ISLAND_SLEEPING);
        else
            b->activate(true);
    }
    // What the wake sphere touched this step wakes.
    void WakeTouched() {
        touched_.clear();
        const int m = dispatcher_.getNumManifolds();
        for (int i = 0; i < m; ++i) {
            btPersistentManifold* pm = dispatcher_.getManifoldByIndexInternal(i);
            if (pm->getNumContacts() == 0) continue;
            const btCollisionObject* other = pm->getBody0() == &wake_   ? pm->getBody1()
                                             : pm->getBody1() == &wake_ ? pm->getBody0()
                                                                        : nullptr;
            if (other) touched_.push_back(other);
        }
        for (const btCollisionObject* o : touched_) {
            size_t i = static_cast<size_t>(o->getUserIndex());
            if (i >= boxes_.size() || state_[i] != State::Asleep) continue;
            SetKinematic(boxes_[i].get(), false);
            // The props' least time awake: no deactivation until it is over.
            boxes_[i]->forceActivationState(DISABLE_DEACTIVATION);
            wokenAt_[i] = frame_;
            state_[i] = State::Awake;
            awake_.push_back(i);
        }
    }

    enum class State { Asleep, Awake, Eaten };
    float radius_, speed_;
    float h_ = 0;
    Vector3 hole_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape boxShape_;
    btSphereShape wakeShape_;
    btCollisionObject wake_;
    std::unique_ptr<btRigidBody> ground_;
    std::vector<Vector3> surface_, ring_;
    std::vector<int> triangles_, indices_;
    std::vector<float> verts_;
    std::unique_ptr<btTriangleIndexVertexArray> array_;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape_;
    btVector3 inertia_;
    std::vector<std::unique_ptr<btRigidBody>> boxes_;
    std::vector<State> state_;
    std::vector<size_t> awake_;
    std::vector<int> wokenAt_;
    int frame_ = 0;
    static constexpr int kMinAwakeFrames = static_cast<int>(game::PropBehavior::kMinAwakeTime / kStep + 0.5f);
    std::vector<const btCollisionObject*> touched_;
    btScalar savedDeactivationTime_ = 0;
};

void BM_RawBulletStep(benchmark::State& state) {
    RawWorld world(kHoleRadius, kWakeMargin, kMaxSpeed);
    float angle = 0;
    for (int i = 0; i < 20; ++i) world.Frame(angle += 0.02f);
    int frame = 0;
    for (auto _ : state) {
        world.Frame(angle += 0.02f);
        if (++frame % 200 == 0) {
            state.PauseTiming();
            world.Refill();
            state.ResumeTiming();
        }
    }
    state.SetLabel(std::to_string(world.Count()) + " boxes, " + std::to_string(world.Awake()) + " awake at the end");
}
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReport(argc, argv, [](bench::TimesReporter& reporter) {
        if (reporter.Has("BM_GameplayWorldFrame") && reporter.Has("BM_RawBulletStep"))
            std::printf("ratio %.2f (gameplay frame / raw Bullet on the same ground; goal <= 1.15)\n",
                        reporter.cpu["BM_GameplayWorldFrame"] / reporter.cpu["BM_RawBulletStep"]);
    });
}
