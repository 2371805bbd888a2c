#include <gtest/gtest.h>

#include "test_engine.h"

namespace engine {
namespace {

struct Starter : Component {
    static inline int starts = 0;
    void Start() override { ++starts; }
};

class DestroyBeforeStartTest : public TestEngine {};

// A component destroyed at once between its creation and its first start pass is skipped safely (sanitizer builds
// caught the start pass reading the freed component).
TEST_F(DestroyBeforeStartTest, ImmediateDestroyBeforeStartIsSkipped) {
    Starter::starts = 0;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Starter>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Starter>();
    DestroyImmediate(a);
    Step();
    EXPECT_EQ(Starter::starts, 1);
}

}  // namespace
}  // namespace engine
