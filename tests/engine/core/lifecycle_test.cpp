/*
 * Drives game objects through creation, activation, frames and destruction, and compares the hooks
 * that fire with an exact expected order. Recorder components append their id and the hook's name
 * to the shared calls list; a test acts on objects, advances frames with Step and then compares
 * the list. Clearing calls between setup and action is what limits a check to that action. Other
 * tests count objects, scheduled phases or log lines instead, or read back hierarchy, names and
 * placement.
 */
#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"
#include "test_engine.h"

namespace engine {
namespace {

// Shared by all recorders, so hooks of different objects land in one list in the order they ran.
// The fixture empties it before each test.
std::vector<std::string> calls;

struct Recorder : Component {
    explicit Recorder(std::string i) : id(std::move(i)) {}
    std::string id;
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

Recorder* AddRecorder(GameObject* go, const std::string& id) { return go->AddComponent<Recorder>(id); }

struct Idle : Component {};
struct OnlyUpdate : Component {
    int n = 0;
    void Update() override { ++n; }
};

class LifecycleTest : public TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, OrderOnOneObjectAcrossFrames) {
    auto* go = GameObject::Create("A");
    // Deactivated before the component is added, since adding to an active object would run Awake
    // and OnEnable at once.
    go->SetActive(false);
    AddRecorder(go, "a");
    EXPECT_TRUE(calls.empty()) << "an inactive object's components wait for activation";
    go->SetActive(true);
    Step(1);
    std::vector<std::string> expected = {"a.Awake",       "a.OnEnable", "a.Start",
                                         "a.FixedUpdate", "a.Update",   "a.LateUpdate"};
    EXPECT_EQ(calls, expected);
    calls.clear();
    // Destroy only queues the object: it still gets a whole frame of FixedUpdate, Update and
    // LateUpdate, and OnDisable and OnDestroy follow at the end of that frame.
    Destroy(go);
    EXPECT_TRUE(calls.empty()) << "destroy is deferred";
    Step(1);
    expected = {"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, TableOfActivationCases) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {"activating a parent wakes parent first, then children",
         [] {
             auto* p = GameObject::Create("P");
             p->SetActive(false);
             auto* c = GameObject::Create("C", p->transform());
             AddRecorder(p, "p");
             AddRecorder(c, "c");
             // Each object finishes Awake and OnEnable before its child begins, so the pairs are
             // interleaved rather than grouped by hook.
             p->SetActive(true);
         },
         {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}},
        {"deactivating runs OnDisable parent first and re-enable runs OnEnable only",
         [] {
             auto* p = GameObject::Create("P");
             auto* c = GameObject::Create("C", p->transform());
             AddRecorder(p, "p");
             AddRecorder(c, "c");
             calls.clear();
             p->SetActive(false);
             // Both objects woke when their recorders were added, so Awake does not appear again
             // when the parent comes back.
             p->SetActive(true);
         },
         {"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
        {"setting the same active flag fires nothing",
         [] {
             auto* p = GameObject::Create("P");
             AddRecorder(p, "p");
             calls.clear();
             p->SetActive(true);
         },
         {}},
        {"disabling a component runs OnDisable; enabling runs OnEnable",
         [] {
             auto* p = GameObject::Create("P");
             auto* r = AddRecorder(p, "p");
             calls.clear();
             r->SetEnabled(false);
             r->SetEnabled(false);
             r->SetEnabled(true);
         },
         {"p.OnDisable", "p.OnEnable"}},
        {"a child under an inactive parent does not wake when reparented under it",
         [] {
             auto* p = GameObject::Create("P");
             p->SetActive(false);
             auto* c = GameObject::Create("C");
             c->SetActive(false);
             AddRecorder(c, "c");
             // The object has no parent yet, so it wakes here; the later move under the inactive
             // parent can then only disable it, giving Awake, OnEnable, OnDisable.
             c->SetActive(true);
             c->transform()->SetParent(p->transform());
         },
         {"c.Awake", "c.OnEnable", "c.OnDisable"}},
        {"destroying a tree disables everything, then destroys, parent first",
         [] {
             auto* p = GameObject::Create("P");
             auto* c = GameObject::Create("C", p->transform());
             AddRecorder(p, "p");
             AddRecorder(c, "c");
             calls.clear();
             // The tree is walked twice: OnDisable reaches the child before OnDestroy runs on the
             // parent, so an OnDestroy hook finds the whole tree already disabled.
             DestroyImmediate(p);
         },
         {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
    };
    for (auto& tc : cases) {
        // Each case starts from a reset engine; the clear comes second, so whatever the reset
        // makes the previous case's recorders log is dropped.
        Engine::Reset();
        calls.clear();
        tc.act();
        EXPECT_EQ(calls, tc.expected) << tc.name;
    }
}

TEST_F(LifecycleTest, EveryAwakeOfASceneRunsBeforeAnyStart) {
    SceneManager::Register(2, "Main", [] {
        AddRecorder(GameObject::Create("A"), "a");
        AddRecorder(GameObject::Create("B"), "b");
    });
    // The builder wakes each recorder as it is added, which is why Awake and OnEnable come in
    // pairs; Start waits for the frame's start pass, after the whole scene is built.
    SceneManager::LoadScene(2);
    Step(1);
    ASSERT_GE(calls.size(), 6u);
    std::vector<std::string> head(calls.begin(), calls.begin() + 6);
    std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"};
    EXPECT_EQ(head, expected);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            // AddComponent wakes the recorder on the spot, in the middle of the update phase, but
            // this frame's start pass is over. The recorder gets no Start and no LateUpdate until
            // the next frame.
            AddRecorder(gameObject(), "late");
        }
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    Step(1);
    std::vector<std::string> expected = {"late.Awake", "late.OnEnable"};
    EXPECT_EQ(calls, expected);
    calls.clear();
    Step(1);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "late.Start");
}

TEST_F(LifecycleTest, OnlyOverriddenPhasesAreScheduled) {
    auto* go = GameObject::Create("X");
    for (int i = 0; i < 10; ++i) go->AddComponent<Idle>();
    auto* u = go->AddComponent<OnlyUpdate>();
    Step(2);
    EXPECT_EQ(u->n, 2);
    // Idle overrides no phase hook, so the update list holds a single entry and the other two stay
    // empty although eleven components were added.
    EXPECT_EQ(World::I().PhaseListSize(UpdatePhase::Update), 1u);
    EXPECT_EQ(World::I().PhaseListSize(UpdatePhase::Fixed), 0u);
    EXPECT_EQ(World::I().PhaseListSize(UpdatePhase::Late), 0u);
}

TEST_F(LifecycleTest, DestroyWhileIteratingIsSafe) {
    struct Killer : Component {
        std::vector<Ref<GameObject>> victims;
        // Destroys five objects while the update list that holds their entries is being run. In
        // the two later frames the handles read as none, so the check skips them.
        void Update() override {
            for (auto& v : victims)
                if (v) DestroyImmediate(v.get());
        }
    };
    auto* k = GameObject::Create("K")->AddComponent<Killer>();
    std::vector<OnlyUpdate*> others;
    for (int i = 0; i < 5; ++i) {
        auto* go = GameObject::Create("V");
        others.push_back(go->AddComponent<OnlyUpdate>());
        k->victims.push_back(go);
    }
    // Taken before the frame, since the raw pointers in others dangle once the victims are
    // destroyed.
    Ref<OnlyUpdate> first(others[0]);
    Step(3);
    EXPECT_FALSE(first);
    EXPECT_EQ(AllGameObjects().size(), 1u);
}

// Each destroy asks for the next one from its hook, while `links` lasts.
struct Chain : Component {
    // Static because each link dies in the pass that makes the next one; the countdown has to
    // outlive them.
    static inline int links = 0;
    void OnDestroy() override {
        if (links-- <= 0) return;
        auto* next = GameObject::Create("Link " + std::to_string(links));
        next->AddComponent<Chain>();
        Destroy(next);
    }
};

TEST_F(LifecycleTest, AChainOfDestroyHooksRunsInOneFlushUntilTheGuardAndNamesWhatIsLeft) {
    // Head lowers links to 4 and makes Link 4, and so on down to Link 0, which finds links at 0
    // and stops. That is six destroys, one pass each, under the limit of 16.
    Chain::links = 5;
    Destroy(GameObject::Create("Head")->AddComponent<Chain>()->gameObject());
    Step(1);
    EXPECT_EQ(AllGameObjects().size(), 0u) << "a short chain ends within the frame";
    EXPECT_EQ(log->Count("World: destroys still pending"), 0);

    // Pass 1 destroys Head and makes Link 99, and pass n makes Link 100 - n, so the 16th and last
    // pass leaves Link 84 alive and named in the warning.
    Chain::links = 100;
    Destroy(GameObject::Create("Head")->AddComponent<Chain>()->gameObject());
    Step(1);
    EXPECT_EQ(AllGameObjects().size(), 1u) << "the link asked for by the last pass waits for the next flush";
    EXPECT_TRUE(log->Contains(LogLevel::Warning,
                              "World: destroys still pending after 16 passes; 'Link 84' was "
                              "destroyed by a destroy hook that keeps destroying more"));
    // Ends the chain: Link 84 is destroyed in the next flush and its hook makes nothing new.
    Chain::links = 0;
    Step(1);
    EXPECT_EQ(AllGameObjects().size(), 0u);
}

TEST_F(LifecycleTest, HandlesReadNoneOnlyAfterTheDeferredDestroyAndNeverAliasAFreedSlot) {
    auto* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Destroy(go);
    // Until the flush the object is still alive, so the handle holds, and code that must avoid a
    // doomed object has to ask IsDestroying.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(go->IsDestroying());
    Step(1);
    EXPECT_FALSE(ref);
    auto* again = GameObject::Create("B");  // likely reuses the freed slot
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(again));
}

TEST_F(LifecycleTest, LookupsFollowHierarchyAndActivity) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", a->transform());
    auto* hidden = GameObject::Create("hidden", root->transform());
    b->AddComponent<Idle>();
    hidden->AddComponent<Idle>();
    hidden->SetActive(false);
    EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
    EXPECT_EQ(root->transform()->Find("a/zz"), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Idle>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Idle>(true).size(), 2u);
    EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
    // Find by name passes over inactive objects, as do the component searches unless they are
    // given true.
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("b"), b);
    EXPECT_EQ(FindObjectsOfType<Idle>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Idle>(true).size(), 2u);
    EXPECT_EQ(b->GetComponent<Idle>()->GetTypeName(), "Idle");
    EXPECT_EQ(b->GetComponent<Idle>()->GetFullTypeName(), "engine.Idle");
}

TEST_F(LifecycleTest, TemplatesInstantiateWithCloneNamesAndWakeInsideTheCall) {
    Prefabs::Register("Test/Box", [] {
        auto* go = GameObject::Create("Box");
        AddRecorder(go, "box");
        GameObject::Create("Lid", go->transform());
        return go;
    });
    EXPECT_TRUE(calls.empty()) << "registering builds nothing";
    auto* parent = GameObject::Create("Parent");
    auto* box = InstantiatePrefab("Test/Box", parent->transform());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, "Box(Clone)");
    EXPECT_EQ(box->transform()->parent(), parent->transform());
    EXPECT_EQ(box->transform()->childCount(), 1);
    // One pair only: the copy wakes before InstantiatePrefab returns, and building the template
    // adds no hook calls of its own.
    EXPECT_EQ(calls, (std::vector<std::string>{"box.Awake", "box.OnEnable"}));

    calls.clear();
    auto* inactive = GameObject::Create("Off");
    inactive->SetActive(false);
    InstantiatePrefab("Test/Box", inactive->transform());
    EXPECT_TRUE(calls.empty()) << "a copy under an inactive parent waits";

    auto* copy = Instantiate(box);
    EXPECT_EQ(copy->name, "Box(Clone)(Clone)");
    EXPECT_EQ(copy->transform()->Find("Lid") != nullptr, true);
}

TEST_F(LifecycleTest, WorldPlacementKeptOrResetOnReparent) {
    auto* p = GameObject::Create("P");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetLocalScale(2.0f);
    p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* c = GameObject::Create("C");
    c->transform()->SetPosition({10, 0, 4});
    // Keeping the world placement means the parent's scale of 2 is undone locally: 1 / 2 = 0.5.
    c->transform()->SetParent(p->transform(), true);
    Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.z, 4, 1e-4);
    EXPECT_NEAR(c->transform()->localScale().x, 0.5f, 1e-5);
    // Forward of the parent is +X after a 90 degree yaw.
    EXPECT_NEAR(p->transform()->forward().x, 1, 1e-5);
    auto* d = GameObject::Create("D");
    d->transform()->SetLocalPosition({1, 0, 0});
    d->transform()->SetParent(p->transform(), false);
    Vector3 dp = d->transform()->position();  // local kept: (1,0,0) yawed 90 and scaled 2 from (10,0,0)
    EXPECT_NEAR(dp.x, 10, 1e-4);
    EXPECT_NEAR(dp.z, -2, 1e-4);
    EXPECT_EQ(d->transform()->localPosition(), (Vector3{1, 0, 0}));
    // The child attached earlier holds index 0, until SetAsFirstSibling moves this one ahead of
    // it.
    EXPECT_EQ(d->transform()->GetSiblingIndex(), 1);
    d->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), d->transform());
}

}  // namespace
}  // namespace engine
