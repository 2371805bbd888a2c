/*
 * Checks event dispatch, seeded random numbers, quaternion rotation and type naming without a
 * running engine. The event tests have each handler append what it receives to a local vector, so
 * both call order and call count can be compared. The random test seeds the shared generator
 * before it draws.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/core/type_name.h"
#include "engine/math/quaternion.h"

namespace engine {
namespace {

struct Listener {
    std::vector<int>* seen;
    void On(int v) { seen->push_back(v); }
};

TEST(EventTest, RaiseSeesTheListAsItWasWhenItBegan) {
    Event<int> ev;
    std::vector<int> seen;
    // Declared ahead of the first handler, which captures it by reference and so sees the real
    // token once the second Subscribe has returned.
    EventToken second = 0;
    ev.Subscribe([&](int v) {
        seen.push_back(v * 10 + 1);
        ev.Unsubscribe(second);                                    // still called in this raise
        ev.Subscribe([&](int x) { seen.push_back(x * 10 + 3); });  // not called in this raise
    });
    second = ev.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
    ev.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{11, 12}));
    seen.clear();
    ev.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{21, 23}));  // the first raise's addition, not this raise's
}

TEST(EventTest, DuplicateMemberSubscriptionsAreCalledTwiceAndRemovedOneAtATime) {
    Event<int> ev;
    std::vector<int> seen;
    Listener l{&seen};
    ev.Subscribe(&l, &Listener::On);
    ev.Subscribe(&l, &Listener::On);
    ev.Raise(1);
    EXPECT_EQ(seen.size(), 2u);
    ev.Unsubscribe(&l, &Listener::On);
    ev.Raise(2);
    EXPECT_EQ(seen.size(), 3u);
    ev.Unsubscribe(&l, &Listener::On);
    EXPECT_FALSE(ev.HasListeners());
    ev.Raise(3);  // nobody listens: nothing happens
}

TEST(RandomTest, RangesAndSeeding) {
    Random::InitState(7);
    int a = Random::Range(0, 10);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 10), a);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(3, 5);
        // The integer upper bound is exclusive, so Range(3, 5) yields 3 or 4, while the float
        // check lets the upper bound be reached.
        EXPECT_TRUE(v == 3 || v == 4);
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
        EXPECT_LE(Random::insideUnitCircle().magnitude(), 1.0001f);
    }
    // An empty integer range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(MathTest, EulerRoundTripsAndRotatesLeftHanded) {
    Quaternion q = Quaternion::Euler(30, 45, 60);
    Vector3 e = q.eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);
    // A yaw of +90 degrees carries forward onto +X, which fixes the sign of rotation.
    Vector3 f = Quaternion::Euler(0, 90, 0) * Vector3::forward();
    EXPECT_NEAR(f.x, 1, 1e-6);
    Quaternion look = Quaternion::LookRotation({1, 0, 0});
    EXPECT_NEAR((look * Vector3::forward()).x, 1, 1e-5);
}

namespace inner {
struct Named {};
}  // namespace inner

TEST(TypeNameTest, ShortAndFull) {
    // The unnamed namespace around inner leaves no trace in the full name.
    EXPECT_EQ(FullTypeName<inner::Named>(), "engine.inner.Named");
    EXPECT_EQ(ShortTypeName<inner::Named>(), "Named");
}

}  // namespace
}  // namespace engine
