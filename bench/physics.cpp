// Physics step cost: a ground mesh with a moving opening rebuilt at every fixed step, 250 / 1,000 / 3,000 props
// resting on it. The same world is also built and stepped in raw Bullet in the same run; the benchmark reports our
// cost per step, raw Bullet's, and their ratio (goal: within 1.15).
#include "engine/physics/physics.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/mesh.h"

using namespace engine;

namespace {

// Builds one world twice, through the engine and directly in Bullet, and times a step of each in
// turn. BuildGround(), HoleAt() and PropPlaces() feed both sides, so that the ratio compares the
// same work; a change to the shape, friction, damping or step size of one side has to be made on
// the other. In a step the opening moves, the ground is rebuilt and then the world is simulated.
// The averages go into `results` by prop count, and main prints them after the benchmarks have
// finished.
constexpr float kHalf = 60;
constexpr float kDt = 0.02f;

// The slab surface with a round opening (37 surface points, 74 slab points), as the game builds it.
struct GroundData {
    std::vector<Vector3> points;
    std::vector<int> indices;
};

GroundData BuildGround(Vector3 c, float r) {
    const float h = kHalf;
    // Point order, which the index sums below rely on: 0 to 3 are the corners, 4 to 27 the ring of
    // the opening, 28 a copy of 4, and 29 to 36 the outline, starting at the middle of one side
    // and going round by corners and middles.
    std::vector<Vector3> v = {{h, 0, h}, {-h, 0, h}, {-h, 0, -h}, {h, 0, -h}};
    for (int i = 0; i < 24; ++i) {
        float a = 15.0f * static_cast<float>(i) * Mathf::Deg2Rad;
        // Clamping keeps the ring on the slab when the opening reaches past its edge. Clamped
        // points can coincide, which gives triangles without area.
        v.push_back({Mathf::Clamp(c.x + r * std::cos(a), -h, h), 0, Mathf::Clamp(c.z + r * std::sin(a), -h, h)});
    }
    // Closes the ring: the last segment, i = 23, uses points 27 and 28.
    v.push_back(v[4]);
    for (Vector3 b : {Vector3{h, 0, 0}, Vector3{h, 0, h}, Vector3{0, 0, h}, Vector3{-h, 0, h}, Vector3{-h, 0, 0},
                      Vector3{-h, 0, -h}, Vector3{0, 0, -h}, Vector3{h, 0, -h}})
        v.push_back(b);
    // Gives the outline point that ring point i is joined to: 0 for i = 0, 1 for 1 to 5, 2 for 6,
    // 3 for 7 to 11, and so on. Ring point 24 is the first one again and must give 0; the formula
    // alone would give 8, one past the outline.
    auto m = [](int i) { return i >= 24 ? 0 : 2 * (i / 6) + (i % 6 != 0 ? 1 : 0); };
    std::vector<int> t;
    // Two triangles per ring segment. Where m(i) equals m(i + 1), as for i = 1 to 4, the first has
    // two equal corners and no area; that is so for 16 of the 24 segments.
    for (int i = 0; i < 24; ++i) t.insert(t.end(), {4 + i, 29 + m(i + 1), 29 + m(i), 4 + i, 5 + i, 29 + m(i + 1)});
    t.insert(t.end(), {1, 32, 33, 0, 30, 29, 2, 34, 33, 3, 36, 29});
    const int n = static_cast<int>(v.size());
    GroundData g;
    g.points = v;
    for (const Vector3& p : v) g.points.push_back(p + Vector3{0, -10, 0});
    g.indices = t;
    // The underside repeats the surface triangles on the lowered points, which start at n = 37.
    for (int i : t) g.indices.push_back(i + n);
    for (int i = 0; i < n; ++i) {
        // Each point is joined to the one before it in the list, and point 0 to the last, by two
        // wall triangles. The total is 52 + 52 + 74 = 178 triangles at any position of the
        // opening.
        int a = i == 0 ? n - 1 : i - 1;
        g.indices.insert(g.indices.end(), {a, a + n, n + i, a, n + i, i});
    }
    return g;
}

// The opening's centre runs on a circle of radius 5 at 0.05 radians a step, about 126 steps to a
// turn and 0.25 units a step.
Vector3 HoleAt(int step) {
    float a = static_cast<float>(step) * 0.05f;
    return {5 * std::cos(a), 0, 5 * std::sin(a)};
}

// Props on a grid, away from the circle the opening runs on.
std::vector<Vector3> PropPlaces(int count) {
    std::vector<Vector3> out;
    // The grid has 59 x 59 places, of which 177 lie within 15 units of the centre, so 3,304 can be
    // used. A larger count returns only those. The opening reaches no further than 5 + 3 = 8
    // units, so no prop loses its ground.
    for (float x = -kHalf + 2; x < kHalf - 1 && static_cast<int>(out.size()) < count; x += 2)
        for (float z = -kHalf + 2; z < kHalf - 1 && static_cast<int>(out.size()) < count; z += 2)
            if (x * x + z * z > 15 * 15) out.push_back({x, 0.5f, z});
    return out;
}

// The game-side world: objects with colliders and bodies; the ground mesh rebuilt as the game does.
struct OurWorld {
    MeshPtr mesh;
    int step = 0;
    explicit OurWorld(int props) {
        Engine::Reset();
        GameObject* ground = GameObject::Create("Surface Ground");
        ground->SetLayer(6);
        mesh = std::make_shared<Mesh>("Ground");
        ground->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
        // The collider was given the mesh while it was still empty; this puts in the first shape,
        // before any prop stands on it.
        Rebuild();
        for (Vector3 p : PropPlaces(props)) {
            GameObject* g = GameObject::Create("Prop");
            g->SetLayer(9);
            g->transform()->SetPosition(p);
            g->AddComponent<BoxCollider>();
            g->AddComponent<Rigidbody>();
        }
    }
    void Rebuild() {
        GroundData d = BuildGround(HoleAt(step), 3);
        mesh->Clear();
        mesh->SetVertices(d.points);
        mesh->SetIndices(d.indices, 0);
        // Comes last, when both the points and the indices are in, because Clear() has just
        // emptied the mesh.
        mesh->MarkModified();
    }
    void Step() {
        // Raised before the rebuild, so the first step simulates position 1; position 0 was used
        // by the constructor. RawWorld counts the same way, which keeps the two openings together.
        ++step;
        Rebuild();
        Physics::Simulate(kDt);
    }
};

// The same world written directly against Bullet.
struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to the four parts above, so they are declared before it and are
    // built first.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet reads `verts` and `indices` in place and does not copy them. Their sizes must
    // therefore stay as they were when `array` was made, or a reallocation would leave it pointing
    // at old memory.
    std::vector<float> verts;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape;
    btCollisionObject ground;
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    int step = 0;

    explicit RawWorld(int props) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Has to run before `array` is made, which takes the counts and data pointers of the
        // filled buffers.
        Fill(BuildGround(HoleAt(0), 3));
        array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices.size() / 3), indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(verts.size() / 3), verts.data(), static_cast<int>(3 * sizeof(float)));
        groundShape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
        ground.setCollisionShape(groundShape.get());
        ground.setFriction(0.6f);
        world.addCollisionObject(&ground);
        // Bullet skips a pair when both of its objects are inactive, so a sleeping ground costs
        // nothing under sleeping props.
        ground.forceActivationState(ISLAND_SLEEPING);
        btVector3 inertia;
        box.calculateLocalInertia(1, inertia);
        // Bullet multiplies the spin by (1 - damping)^dt in a step. This value, about 0.049, turns
        // that into 1 / (1 + 0.05 * 0.02), or about 0.999 a step.
        float angularDamping = 1.0f - std::pow(1.0f / (1.0f + 0.05f * kDt), 1.0f / kDt);
        for (Vector3 p : PropPlaces(props)) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &box, inertia);
            auto b = std::make_unique<btRigidBody>(info);
            // There is no motion state to take a start position from, so it is set on the body
            // itself before the body joins the world.
            b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            b->setSleepingThresholds(0.1f, 0.1f);
            b->setDamping(0, angularDamping);
            b->setFriction(0.6f);
            world.addRigidBody(b.get());
            bodies.push_back(std::move(b));
        }
    }
    // Same triangles the engine feeds Bullet: zero-area ones replaced by a copy of a sound one.
    void Fill(const GroundData& d) {
        verts.resize(d.points.size() * 3);
        for (size_t i = 0; i < d.points.size(); ++i) {
            verts[i * 3] = d.points[i].x;
            verts[i * 3 + 1] = d.points[i].y;
            verts[i * 3 + 2] = d.points[i].z;
        }
        indices = d.indices;
        // Where the first triangle with an area begins; when it stays -1, nothing is replaced.
        int sound = -1;
        std::vector<bool> bad(indices.size() / 3);
        for (size_t t = 0; t < indices.size(); t += 3) {
            Vector3 a = d.points[static_cast<size_t>(indices[t])], b = d.points[static_cast<size_t>(indices[t + 1])],
                    c = d.points[static_cast<size_t>(indices[t + 2])];
            float e = std::fmax((b - a).sqrMagnitude(), std::fmax((c - a).sqrMagnitude(), (c - b).sqrMagnitude()));
            // The cross product is twice the area, and it is measured against the longest edge
            // squared, so the test does not depend on size. Written with a negation so that a
            // triangle shrunk to a point, 0 > 0, counts as bad.
            bad[t / 3] = !(Vector3::Cross(b - a, c - a).magnitude() > 1e-5f * e);
            if (!bad[t / 3] && sound < 0) sound = static_cast<int>(t);
        }
        // A second pass, since bad triangles may come before the first sound one. Replacing
        // instead of removing keeps the triangle count that Bullet was given.
        for (size_t t = 0; t < indices.size(); t += 3)
            if (bad[t / 3] && sound >= 0)
                for (size_t k = 0; k < 3; ++k) indices[t + k] = d.indices[static_cast<size_t>(sound) + k];
    }
    void Step() {
        ++step;
        GroundData d = BuildGround(HoleAt(step), 3);
        std::vector<float> before = verts;
        Fill(d);
        // `lo` and `hi` bound the whole mesh, `wlo` and `whi` only the points that moved. They
        // start inside out, so the first point sets them, and the second pair stays so when
        // nothing moved.
        btVector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f), wlo = lo, whi = hi;
        for (size_t i = 0; i < verts.size(); i += 3) {
            btVector3 p(verts[i], verts[i + 1], verts[i + 2]);
            lo.setMin(p);
            hi.setMax(p);
            if (before[i] != verts[i] || before[i + 1] != verts[i + 1] || before[i + 2] != verts[i + 2]) {
                // Old and new places both count, to cover the ground that was left as well as the
                // ground that was reached.
                btVector3 q(before[i], before[i + 1], before[i + 2]);
                wlo.setMin(p);
                wlo.setMin(q);
                whi.setMax(p);
                whi.setMax(q);
            }
        }
        // Refitting keeps the tree's structure and renews its bounds, which works because the
        // triangles keep their number and order.
        groundShape->refitTree(lo - btVector3(0.5f, 0.5f, 0.5f), hi + btVector3(0.5f, 0.5f, 0.5f));
        world.updateSingleAabb(&ground);
        // Wake what lies over the part that changed (nothing does here, but a correct integration must look).
        struct Wake : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* p) override {
                auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
                // The test can also return the ground itself, which must stay asleep.
                if (!o->isStaticOrKinematicObject()) o->activate(true);
                return true;
            }
        } wake;
        if (wlo.x() <= whi.x()) broadphase.aabbTest(wlo, whi, wake);
        // With zero substeps Bullet takes exactly one step of the length given.
        world.stepSimulation(kDt, 0, kDt);
    }
};

struct Result {
    double ours = 0, raw = 0;
};
// A benchmark may be called several times while its pass count is being found; the last call for a
// prop count overwrites the earlier ones.
std::map<int, Result> results;

void BM_GroundRebuiltEveryStep(benchmark::State& state) {
    const int props = static_cast<int>(state.range(0));
    OurWorld ours(props);
    RawWorld raw(props);
    for (int i = 0; i < 150; ++i) {  // settle: the props come to rest and sleep
        ours.Step();
        raw.Step();
    }
    using Clock = std::chrono::steady_clock;
    double oursTotal = 0, rawTotal = 0;
    int64_t n = 0;
    // The two worlds step in turn within one pass, so load on the machine touches both alike. The
    // benchmark's own time covers the pair, which is why each is also timed by hand.
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours.Step();
        auto t1 = Clock::now();
        raw.Step();
        auto t2 = Clock::now();
        oursTotal += std::chrono::duration<double, std::micro>(t1 - t0).count();
        rawTotal += std::chrono::duration<double, std::micro>(t2 - t1).count();
        ++n;
    }
    double o = oursTotal / static_cast<double>(n), r = rawTotal / static_cast<double>(n);
    state.counters["ours_us_per_step"] = o;
    state.counters["raw_us_per_step"] = r;
    state.counters["ratio"] = r > 0 ? o / r : 0;
    results[props] = {o, r};
    Engine::Reset();
}
BENCHMARK(BM_GroundRebuiltEveryStep)->Arg(250)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& [props, r] : results)
        std::printf("physics step, %d props: ours %.1f us, raw Bullet %.1f us, ratio %.3f (goal <= 1.15)\n", props,
                    r.ours, r.raw, r.raw > 0 ? r.ours / r.raw : 0.0);
    return 0;
}
