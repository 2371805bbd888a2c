/*
 * Checks what eating a special prop does to the level, and how a customer's order fills up.
 * Special props are dispatched by type through InvokeSPropBehavior, and the result is read from
 * GameRefManager, LevelController and the game state. Those are shared, so each test sets the
 * flags it depends on before the call. The customer tests separate throwing an item from its
 * landing, which comes later in time.
 */
#include "game/gameplay/props/sprop_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/ui/effects.h"
#include "game/core/config/constant.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/props/customer_behavior.h"
#include "game/gameplay/props/prop_type_extensions.h"
#include "game/gameplay/props/triggerable_prop.h"
#include "game/level/game_ref_manager.h"
#include "test_engine.h"

namespace game {
namespace {

class SpecialPropsTest : public engine::TestEngine {
  protected:
    // Sets the type and cost directly and skips Init, since the dispatch is given the type and the
    // prop.
    TriggerableProp* Make(PropType type, int cost) {
        auto* p = engine::GameObject::Create("Special")->AddComponent<TriggerableProp>();
        p->propType = type;
        p->prop.cost = cost;
        return p;
    }
};

TEST_F(SpecialPropsTest, CoinsPayOnlyWhileThePlayerCanSteer) {
    GameRefManager* flow = GameRefManager::I();
    TriggerableProp* coin = Make(PropType::Coin, 9);
    LevelController::IsGamePlayActive = false;
    // This call must pay nothing, so the total after the second call equals exactly one payment.
    PropTypeExtensions::InvokeSPropBehavior(PropType::Coin, coin);
    EXPECT_EQ(flow->CurrentLevelCoinCollected, 0);
    LevelController::IsGamePlayActive = true;
    PropTypeExtensions::InvokeSPropBehavior(PropType::Coin, coin);
    EXPECT_EQ(flow->CurrentLevelCoinCollected, Constant::GetInGameCoinReceiveValue(9));
}

TEST_F(SpecialPropsTest, WeeklyObjectsCountEvenWhilePaused) {
    GameRefManager* flow = GameRefManager::I();
    // Pausing first shows that weekly objects, unlike coins, are not held back by the state of
    // play.
    flow->OnChangeGameState(GamePlayState::Pause);
    PropTypeExtensions::InvokeSPropBehavior(PropType::CollectObject, Make(PropType::CollectObject, 1));
    EXPECT_EQ(flow->WeeklyCollectedInLevel, 1);
}

TEST_F(SpecialPropsTest, ABombIsHarmlessWhenShieldedAndOtherwiseStallsAfterRealTime) {
    GameRefManager* flow = GameRefManager::I();
    flow->OnChangeGameState(GamePlayState::Play);
    TriggerableProp* bomb = Make(PropType::Bomb, 3);
    LevelController::IsGamePlayActive = true;
    PlayerBehavior::State().isShieldActive = true;
    PropTypeExtensions::InvokeSPropBehavior(PropType::Bomb, bomb);
    EXPECT_TRUE(LevelController::IsGamePlayActive);
    // The shield lives in static player state, so it has to be dropped before the same bomb can
    // take effect.
    PlayerBehavior::State().isShieldActive = false;

    // With time scaled to 0 only a real-time delay can finish. Steering stops at once, but the
    // state is still Play after 1.4 s and becomes Pause by 1.6 s.
    SetTimeScale(0);
    PropTypeExtensions::InvokeSPropBehavior(PropType::Bomb, bomb);
    EXPECT_FALSE(LevelController::IsGamePlayActive);
    AdvanceSeconds(1.4f);
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Play);
    AdvanceSeconds(0.2f);
    EXPECT_EQ(GamePlayStateManager::CurrentGamePlayState(), GamePlayState::Pause);
    EXPECT_TRUE(flow->disableTouch);
}

// Once the level is complete a bomb is ignored, and the play flag it would otherwise clear stays
// true.
TEST_F(SpecialPropsTest, ABombAfterTheWinChangesNothing) {
    GameRefManager::I()->isComplete = true;
    LevelController::IsGamePlayActive = true;
    PropTypeExtensions::InvokeSPropBehavior(PropType::Bomb, Make(PropType::Bomb, 3));
    EXPECT_TRUE(LevelController::IsGamePlayActive);
}

class CustomerTest : public engine::TestEngine {
  protected:
    CustomerBehavior* MakeCustomer() {
        engine::GameObject* go = engine::GameObject::Create("Customer");
        auto* c = go->AddComponent<CustomerBehavior>();
        c->animator = go->AddComponent<engine::Animator>();
        engine::GameObject* cart = engine::GameObject::Create("Cart", go->transform());
        // The cart sits 3 units in front of the customer, which is where a landed item is
        // expected.
        cart->transform()->SetLocalPosition({0, 0, 3});
        c->cartCollider = cart->AddComponent<engine::BoxCollider>();
        return c;
    }
    PropBehavior* MakeItem() { return engine::GameObject::Create("Item")->AddComponent<PropBehavior>(); }
};

// AddItemToCart answers for the throw, not the landing: it returns true for the third of three
// items while they are still in the air. RealFilledAmount and the cheer wait until the items land.
TEST_F(CustomerTest, TheOrderCompletesOnTheLastThrowAndCheersWhenItLands) {
    CustomerBehavior* customer = MakeCustomer();
    customer->Spawn(3);
    AdvanceSeconds(0.7f);  // popped in
    EXPECT_FALSE(customer->AddItemToCart(MakeItem()));
    EXPECT_FALSE(customer->AddItemToCart(MakeItem()));
    PropBehavior* last = MakeItem();
    EXPECT_TRUE(customer->AddItemToCart(last));
    // No cheer yet, because the last item has only been thrown.
    EXPECT_TRUE(customer->animator->triggerHistory().empty());
    AdvanceSeconds(0.6f);
    EXPECT_EQ(customer->RealFilledAmount, 3);
    ASSERT_EQ(customer->animator->triggerHistory().size(), 1u);
    EXPECT_NEAR(last->transform()->position().z, 3.0f, 0.6f);  // landed in the cart
}

TEST_F(CustomerTest, BounceSoundsRisePitchUnlessThrownTooClose) {
    CustomerBehavior* customer = MakeCustomer();
    // An order of five stays open through the four throws below, so completing it does not
    // interfere.
    customer->Spawn(5);
    customer->AddItemToCart(MakeItem());
    customer->AddItemToCart(MakeItem());  // same frame: only one sound
    AdvanceSeconds(0.2f);
    // Two throws in one frame raise the pitch once, to 1.02 and not 1.02 squared.
    EXPECT_FLOAT_EQ(customer->pitchMultiplier, 1.02f);
    customer->AddItemToCart(MakeItem());
    AdvanceSeconds(0.06f);
    customer->AddItemToCart(MakeItem());
    AdvanceSeconds(0.2f);
    // Four throws give three raises, 1.02 cubed or about 1.0612. The 0.06 s between the last two
    // is long enough for both to count.
    EXPECT_NEAR(customer->pitchMultiplier, std::pow(1.02f, 3.0f), 1e-5);
}

}  // namespace
}  // namespace game
