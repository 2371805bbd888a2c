// A copy of a tree: handles into the copied tree name the copy, handles out of it keep their target; and the tree's
// change count moves when an object's transform is replaced or its layer changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "test_engine.h"

namespace engine {
namespace {

class Linker : public Cloneable<Linker> {
  public:
    Ref<GameObject> child;
    Ref<Transform> ownTransform;
    Ref<Linker> sibling;
    Ref<GameObject> outside;
    std::vector<Ref<Component>> list;
    // What the copy saw of `child` when it woke.
    std::string childSeenOnAwake;

    void Awake() override {
        childSeenOnAwake = child ? child->name + "@" + std::to_string(child->GetInstanceID()) : "";
    }
};

// A component whose `Object` part does not start at its own address.
struct Payload {
    int values[5] = {1, 2, 3, 4, 5};
};
class OffsetComponent : public Payload, public Cloneable<OffsetComponent> {
  public:
    Ref<OffsetComponent> self;
};

class InstantiateTest : public TestEngine {};

TEST_F(InstantiateTest, HandlesIntoTheCopiedTreeNameTheCopyAndOthersKeepTheirTarget) {
    auto* elsewhere = GameObject::Create("Elsewhere");
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root->transform());
    auto* grandchild = GameObject::Create("Grandchild", child->transform());
    auto* rootLinker = root->AddComponent<Linker>();
    auto* leaf = grandchild->AddComponent<Linker>();
    rootLinker->child = child;
    rootLinker->ownTransform = root->transform();
    rootLinker->sibling = leaf;
    rootLinker->outside = elsewhere;
    rootLinker->list = {Ref<Component>(leaf), Ref<Component>(child->transform())};
    leaf->sibling = rootLinker;  // up to the copied root
    leaf->outside = elsewhere;

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    GameObject* copyChild = copy->transform()->Find("Child")->gameObject();
    GameObject* copyGrandchild = copy->transform()->Find("Child/Grandchild")->gameObject();
    auto* copyLinker = copy->GetComponent<Linker>();
    auto* copyLeaf = copyGrandchild->GetComponent<Linker>();
    ASSERT_NE(copyLinker, nullptr);
    ASSERT_NE(copyLeaf, nullptr);

    EXPECT_EQ(copyLinker->child.get(), copyChild);
    EXPECT_EQ(copyLinker->ownTransform.get(), copy->transform());
    EXPECT_EQ(copyLinker->sibling.get(), copyLeaf);
    EXPECT_EQ(copyLeaf->sibling.get(), copyLinker);
    ASSERT_EQ(copyLinker->list.size(), 2u);
    EXPECT_EQ(copyLinker->list[0].get(), copyLeaf);
    EXPECT_EQ(copyLinker->list[1].get(), copyChild->transform());
    EXPECT_EQ(copyLinker->outside.get(), elsewhere) << "a handle out of the tree keeps its target";
    EXPECT_EQ(copyLeaf->outside.get(), elsewhere);
    EXPECT_EQ(copyLinker->childSeenOnAwake, "Child@" + std::to_string(copyChild->GetInstanceID()))
        << "the copy wakes with its handles already remapped";

    // The original is untouched, and destroying it leaves the copy's handles alive.
    EXPECT_EQ(rootLinker->child.get(), child);
    EXPECT_EQ(leaf->sibling.get(), rootLinker);
    DestroyImmediate(root);
    EXPECT_EQ(copyLinker->child.get(), copyChild);
    EXPECT_EQ(copyLeaf->sibling.get(), copyLinker);
}

TEST_F(InstantiateTest, RemapKeepsTheOffsetOfAComponentWhoseObjectPartIsNotFirst) {
    auto* root = GameObject::Create("Root");
    auto* original = root->AddComponent<OffsetComponent>();
    original->self = original;
    GameObject* copy = Instantiate(root);
    auto* copied = copy->GetComponent<OffsetComponent>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, original);
    EXPECT_EQ(copied->self.get(), copied);
    EXPECT_EQ(copied->self->values[4], 5);
}

TEST_F(InstantiateTest, HandlesMadeOutsideACopyAreNeverRemapped) {
    auto* root = GameObject::Create("Root");
    auto* linker = root->AddComponent<Linker>();
    linker->child = root;
    GameObject* copy = Instantiate(root);
    // A handle copied after the copy was made keeps naming the original.
    Ref<GameObject> later = linker->child;
    EXPECT_EQ(later.get(), root);
    EXPECT_EQ(copy->GetComponent<Linker>()->child.get(), copy);
}

TEST_F(InstantiateTest, ReplacingATransformAndChangingALayerCountAsChangesOfTheTree) {
    auto* go = GameObject::Create("Go");
    uint64_t before = Transform::structureVersion();
    go->AddComponent<RectTransform>();
    EXPECT_GT(Transform::structureVersion(), before) << "a replaced transform";

    before = Transform::structureVersion();
    go->SetLayer(5);
    EXPECT_GT(Transform::structureVersion(), before) << "a changed layer";

    before = Transform::structureVersion();
    go->SetLayer(5);
    EXPECT_EQ(Transform::structureVersion(), before) << "the same layer again is no change";
}

}  // namespace
}  // namespace engine
