#include "engine/render/scene_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/scene/renderer.h"
#include "engine/ui/effects.h"
#include "test_engine.h"

namespace engine::testing {
namespace {

// Gathering needs no drawing context: these run everywhere.
class SceneObjectsTest : public TestEngine {
  protected:
    // The gathered lists after a refresh, as names ("Prop/filter" when the renderer has a filter).
    std::vector<std::string> Meshes() {
        objects.Refresh();
        std::vector<std::string> out;
        for (const SceneObjects::MeshPart& p : objects.meshes())
            out.push_back(p.renderer->gameObject()->name + (p.filter ? "/filter" : ""));
        return out;
    }
    std::vector<std::string> Sprites() {
        objects.Refresh();
        std::vector<std::string> out;
        for (SpriteRenderer* s : objects.sprites()) out.push_back(s->gameObject()->name);
        return out;
    }
    std::vector<std::string> Particles() {
        objects.Refresh();
        std::vector<std::string> out;
        for (UIParticleSystem* p : objects.particles()) out.push_back(p->gameObject()->name);
        return out;
    }
    static GameObject* Prop(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshRenderer>();
        return go;
    }

    SceneObjects objects;
};

// A component the passes never draw.
class Spinner : public Component {};

TEST_F(SceneObjectsTest, TreeChangesWithoutListedComponentsCostNoWalk) {
    GameObject* prop = Prop("Prop");
    GameObject* label = GameObject::Create("Label");
    auto* spinner = label->AddComponent<Spinner>();
    GameObject* holder = GameObject::Create("Holder");
    ASSERT_EQ(Meshes(), std::vector<std::string>{"Prop/filter"});
    const uint64_t walks = objects.walks();

    // Each of these moves the tree's shape, none what the lists hold.
    GameObject* made = GameObject::Create("Made");
    made->AddComponent<Spinner>();
    spinner->SetEnabled(false);
    spinner->SetEnabled(true);
    label->SetActive(false);
    label->SetActive(true);
    label->transform()->SetParent(holder->transform(), false);
    prop->transform()->SetParent(holder->transform(), false);  // stays in the active tree
    DestroyImmediate(spinner);
    DestroyImmediate(made);
    // A renderer switched off stays listed: the passes read its flag as they draw.
    prop->GetComponent<MeshRenderer>()->SetEnabled(false);
    Step(2);
    EXPECT_FALSE(objects.Refresh());
    EXPECT_EQ(objects.walks(), walks);
    EXPECT_EQ(Meshes(), std::vector<std::string>{"Prop/filter"});
}

TEST_F(SceneObjectsTest, ListsFollowEveryChangeOfWhatTheyHold) {
    // Each step changes the lists; `Meshes` must see it at once, in creation order.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* a = Prop("A", parent->transform());
    GameObject* b = Prop("B");
    GameObject* late = GameObject::Create("Late");
    EXPECT_EQ(Meshes(), (std::vector<std::string>{"A/filter", "B/filter"}));

    // A renderer added to an active object, its filter added afterwards, then destroyed again.
    late->AddComponent<MeshRenderer>();
    EXPECT_EQ(Meshes(), (std::vector<std::string>{"A/filter", "B/filter", "Late"}));
    auto* filter = late->AddComponent<MeshFilter>();
    EXPECT_EQ(Meshes(), (std::vector<std::string>{"A/filter", "B/filter", "Late/filter"}));
    DestroyImmediate(filter);
    EXPECT_EQ(Meshes(), (std::vector<std::string>{"A/filter", "B/filter", "Late"}));

    // Deactivated with its parent, back in its own place when the parent returns.
    parent->SetActive(false);
    EXPECT_EQ(Meshes(), (std::vector<std::string>{"B/filter", "Late"}));
    parent->SetActive(true);
    EXPECT_EQ(Meshes(), (std::vector<std::string>{"A/filter", "B/filter", "Late"}));
    // Moved under an inactive parent and out again.
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    b->transform()->SetParent(hidden->transform(), false);
    EXPECT_EQ(Meshes(), (std::vector<std::string>{"A/filter", "Late"}));
    b->transform()->SetParent(nullptr, false);
    EXPECT_EQ(Meshes(), (std::vector<std::string>{"A/filter", "B/filter", "Late"}));

    // A disabled renderer whose object is then destroyed (deferred), and a destroyed renderer alone.
    a->GetComponent<MeshRenderer>()->SetEnabled(false);
    Meshes();
    Destroy(a);
    Step(1);
    EXPECT_EQ(Meshes(), (std::vector<std::string>{"B/filter", "Late"}));
    DestroyImmediate(late->GetComponent<MeshRenderer>());
    EXPECT_EQ(Meshes(), std::vector<std::string>{"B/filter"});

    // A copy carries its renderer's listing; an inactive copy is not listed until it wakes.
    GameObject* copy = Instantiate(b);
    EXPECT_EQ(Meshes(), (std::vector<std::string>{"B/filter", "B(Clone)/filter"}));
    b->SetActive(false);
    GameObject* asleep = Instantiate(b);
    EXPECT_EQ(Meshes(), std::vector<std::string>{"B(Clone)/filter"});
    asleep->name = "Woken";
    asleep->SetActive(true);
    EXPECT_EQ(Meshes(), (std::vector<std::string>{"B(Clone)/filter", "Woken/filter"}));
    DestroyImmediate(copy);
    EXPECT_EQ(Meshes(), std::vector<std::string>{"Woken/filter"});
}

TEST_F(SceneObjectsTest, SpritesAndParticlesAreGatheredAndDroppedWithTheirScene) {
    GameObject* sprite = GameObject::Create("Sprite");
    sprite->AddComponent<SpriteRenderer>();
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->AddComponent<UIParticleSystem>();
    EXPECT_EQ(Sprites(), std::vector<std::string>{"Sprite"});
    EXPECT_EQ(Particles(), std::vector<std::string>{"Sparks"});
    sparks->SetActive(false);
    EXPECT_TRUE(Particles().empty());
    sparks->SetActive(true);
    EXPECT_EQ(Particles(), std::vector<std::string>{"Sparks"});

    // Unloading the scene takes its renderers along; so does clearing the world (between tests).
    Prop("Prop");
    World& world = World::I();
    world.UnloadScene(world.activeScene);
    EXPECT_TRUE(Meshes().empty());
    EXPECT_TRUE(Sprites().empty());
    EXPECT_TRUE(Particles().empty());
    Prop("Again");
    EXPECT_EQ(Meshes(), std::vector<std::string>{"Again/filter"});
    world.Clear();
    EXPECT_TRUE(Meshes().empty());
}

}  // namespace
}  // namespace engine::testing
