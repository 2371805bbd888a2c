/*
 * Follows prop items through the basket that carries them into a level: Add parks an item at an
 * anchor and hides it, Play shows the items, the drop releases them from the basket, and Init
 * clears what is left for a new run. Most tests read the basket's own fields, with timeDrop
 * telling a basket that is dropping (0) from one that is not (-1). Each test gets a new basket
 * from SetUp, which registers the prop models first because items are copied from them.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/effects.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/physics_layers.h"
#include "game/gameplay/props/prop_behavior.h"
#include "game/gameplay/props/prop_model_library.h"
#include "game/level/basket_animator_controller.h"
#include "test_engine.h"

namespace game {
namespace {

// Well above the origin, so that an item which has left the basket can be seen to fall below this
// height.
constexpr engine::Vector3 kBasketAt{0, 5, 0};

class BasketTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        // With no models registered Item could not build anything, so a failure here ends SetUp
        // and the test body does not run.
        ASSERT_GT(PropModelLibrary::RegisterAll(), 0);
        basket = BasketAnimatorController::Create(nullptr, kBasketAt);
    }

    // A clock item as the level controller makes one: the prop definition, a placement at the origin.
    PropBehavior* Item() {
        const Prop* def = LevelDatabase::GetProp("Clock");
        EXPECT_NE(def, nullptr);
        // Each call makes its own copy of the prefab, so the items of one test can be moved and
        // destroyed separately.
        engine::GameObject* go = engine::Instantiate(*engine::Prefabs::Get(def->ModelKey()));
        auto* prop = go->GetComponent<PropBehavior>();
        prop->Init(*def, PropPlacement{"Clock", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, true);
        return prop;
    }

    BasketAnimatorController* basket = nullptr;
};

// The box scale is 1 - 0.4 * n / 6 for n items: 0.9333 for one, 0.6 for six, and about 0.533 for
// seven, so it goes on shrinking past six. The seventh item, index 6, starts over at anchors[0].
TEST_F(BasketTest, AddedItemsTakeTheAnchorsInTurnAndShrinkTheBoxScale) {
    std::vector<PropBehavior*> items;
    for (int i = 0; i < 7; ++i) items.push_back(Item());
    for (size_t i = 0; i < items.size(); ++i) {
        basket->Add(items[i]);
        if (i == 0) {
            EXPECT_NEAR(basket->scaleInBox, 0.9333f, 1e-3f);
        }
        if (i == 5) {
            EXPECT_NEAR(basket->scaleInBox, 0.6f, 1e-4f);
        }
    }
    EXPECT_NEAR(basket->scaleInBox, 1 - 0.4f * 7 / 6, 1e-4f);  // about 0.533
    EXPECT_TRUE(basket->CheckPlay());
    EXPECT_TRUE(basket->anim->gameObject()->activeSelf());
    EXPECT_EQ(items[6]->transform()->position(), basket->anchors[0]->position());
    EXPECT_EQ(items[1]->transform()->position(), basket->anchors[1]->position());
    for (PropBehavior* item : items) {
        EXPECT_EQ(item->transform()->parent(), basket->holder.get());
        EXPECT_EQ(item->gameObject()->layer(), PhysicsLayers::kProp);
        EXPECT_EQ(item->Body()->constraints(), engine::kConstraintsNone);
        EXPECT_EQ(item->Body()->collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
    }
    Step();
    for (PropBehavior* item : items) EXPECT_FALSE(item->gameObject()->activeSelf()) << "hidden until played";
}

// The limit is 3 units from the anchor: at 2.9 the item is left alone, at 3.5 it is brought back.
// Once the drop has begun, even 6 units must not pull it back, or items could never leave the
// basket.
TEST_F(BasketTest, BeforeTheDropAnItemThatRollsAwaySnapsBackButNotWhileDropping) {
    PropBehavior* item = Item();
    basket->Add(item);
    basket->Play();
    ASSERT_TRUE(item->gameObject()->activeSelf());
    engine::Vector3 anchor = basket->anchor->position();
    item->transform()->SetPosition(anchor + engine::Vector3{2.9f, 0, 0});
    Step();
    EXPECT_GT(engine::Vector3::Distance(item->transform()->position(), anchor), 2.0f) << "within 3 units it stays";
    item->transform()->SetPosition(anchor + engine::Vector3{3.5f, 0, 0});
    Step();
    EXPECT_LT(engine::Vector3::Distance(item->transform()->position(), anchor), 0.5f);

    basket->DropThings();
    item->transform()->SetPosition(anchor + engine::Vector3{6, 0, 0});
    Step();
    EXPECT_GT(engine::Vector3::Distance(item->transform()->position(), anchor), 5.0f);
}

// Above the base height of 2 the target grows by 0.1 per unit: at 6 it is 1 + 4 * 0.1 = 1.4. In
// the box this is multiplied by 1 - 0.4 / 6, giving about 1.307, and during a drop it stays 1.4.
TEST_F(BasketTest, ScaleMovesTowardsTheHeightRuleAtTheScaleSpeed) {
    basket->scaleTos = {1.0f};
    basket->scaleFactors = {0.1f};
    basket->scale_Y_Base = 2;
    struct Case {
        const char* name;
        float height;
        bool dropping;
        float expected;
    } cases[] = {
        {"below the base: the plain target", 1.0f, false, 1.0f},
        {"above the base in the box: times scaleInBox", 6.0f, false, (1.0f + 4 * 0.1f) * (1 - 0.4f / 6)},
        {"above the base while dropping: no box factor", 6.0f, true, 1.0f + 4 * 0.1f},
    };
    for (const Case& c : cases) {
        // Removes the item of the previous row, so the box factor is the one for a single item.
        basket->Init();
        PropBehavior* item = Item();
        basket->Add(item);
        basket->Play();
        if (c.dropping) basket->timeDrop = 0;
        // Kinematic, so that gravity and contacts cannot change the height the scale is worked out
        // from.
        item->Body()->SetIsKinematic(true);
        // The anchor moves along with the item. Left behind, it could be more than 3 units away
        // and the item would be snapped back.
        basket->anchor->SetPosition({0, c.height, 0});
        item->transform()->SetPosition({0, c.height, 0});
        item->transform()->SetLocalScale(0.5f);
        basket->scale_speed = 1;  // 0.02 a step
        basket->FixedUpdate();
        EXPECT_NEAR(item->transform()->localScale().x, 0.52f, 1e-4f) << c.name << ": bounded by the speed";
        // At this speed one step may change the scale by 20, far more than is needed, so the item
        // lands on its target.
        basket->scale_speed = 1000;
        basket->FixedUpdate();
        EXPECT_NEAR(item->transform()->localScale().y, c.expected, 1e-4f) << c.name;
    }
}

// The clip drives the whole sequence: by 1.3 s the items are detached and the collider is off so
// they can fall through, and by 2.3 s the basket is hidden, reset and has its collider back.
TEST_F(BasketTest, TheShowClipDropsTheItemsIntoTheLevelAndHidesTheBasket) {
    PropBehavior* a = Item();
    PropBehavior* b = Item();
    basket->Add(a);
    basket->Add(b);
    basket->Play();
    EXPECT_TRUE(basket->IsPlaying());
    EXPECT_TRUE(basket->anim->IsPlaying(BasketAnimatorController::kShowClip));
    AdvanceSeconds(1.3f);  // past the drop
    EXPECT_EQ(basket->timeDrop, 0);
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_FALSE(basket->colliders.front()->enabled());
    auto* animator = basket->anim->gameObject()->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    ASSERT_FALSE(animator->triggerHistory().empty());
    EXPECT_EQ(animator->triggerHistory().front(), "Play");
    AdvanceSeconds(1.0f);  // past the end of the show
    EXPECT_FALSE(basket->IsPlaying());
    EXPECT_FALSE(basket->CheckPlay());
    EXPECT_EQ(basket->timeDrop, -1);
    EXPECT_FALSE(basket->anim->gameObject()->activeSelf());
    EXPECT_TRUE(basket->colliders.front()->enabled());
    EXPECT_TRUE(a && b) << "the items stay in the level";
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_LT(a->transform()->position().y, kBasketAt.y) << "kicked out and falling";
}

TEST_F(BasketTest, InitDestroysWhatAnUnfinishedRunLeftInTheBasket) {
    // The handle turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<PropBehavior> left = Item();
    basket->Add(left.get());
    basket->Play();
    basket->Init();
    Step();
    EXPECT_FALSE(left);
    EXPECT_FALSE(basket->CheckPlay());
    EXPECT_TRUE(basket->isWait);
    EXPECT_FALSE(basket->IsPlaying());
    EXPECT_FALSE(basket->anim->gameObject()->activeSelf());
}

TEST_F(BasketTest, TheSceneHasOneBasketUntilItIsDestroyed) {
    EXPECT_EQ(BasketAnimatorController::I(), basket);
    // From here on basket points to a destroyed object, so only the static accessor is used.
    engine::DestroyImmediate(basket->gameObject());
    EXPECT_EQ(BasketAnimatorController::I(), nullptr);
}

}  // namespace
}  // namespace game
