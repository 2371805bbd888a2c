// What the player sees when a special prop is eaten in an equipped level: the hole's coin and bomb effects, and the
// weekly object's icon flying to the weekly box, whose counter redraws when it lands.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "equipped_level_test.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/features/weekly/weekly_collect_ui.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/hole/player_component.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/props/sprop_controller.h"
#include "game/gameplay/props/triggerable_prop.h"
#include "game/level/gameplay_scene.h"
#include "game/level/hole_equipment.h"
#include "game/level/state_game.h"
#include "game/ui/game_ui_fly_effect.h"
#include "test_engine.h"
#include "tests/support/weekly_season.h"

namespace game {
namespace {

using WeeklyChallenge::WeeklyCollectUI;

class SpecialPropEffectsTest : public EquippedLevelTest {
  protected:
    void SetUp() override {
        EquippedLevelTest::SetUp();
        ASSERT_TRUE(scene->started());
        fx = equipment->visual()->PlayerFxComponent();
        ASSERT_NE(fx, nullptr);
    }
    TriggerableProp* Prop(PropType type) {
        engine::GameObject* go = engine::GameObject::Create("Special");
        go->transform()->SetPosition({1, 0, 3});
        auto* prop = go->AddComponent<TriggerableProp>();
        prop->propType = type;
        prop->prop.cost = 10;
        return prop;
    }
    PlayerFxComponent* fx = nullptr;
};

TEST_F(SpecialPropEffectsTest, CoinAndBombPlayTheHolesEffects) {
    SpecialPropController::OnCoinObjectEaten(Prop(PropType::Coin));
    EXPECT_TRUE(fx->bonusCoinFx->isPlaying());
    EXPECT_FALSE(fx->bombFx->isPlaying());

    SpecialPropController::OnBombEaten(Prop(PropType::Bomb));
    EXPECT_TRUE(fx->bombFx->isPlaying());
    ASSERT_NE(StateGame::instance()->ParticleRottenFruit, nullptr);
    EXPECT_TRUE(StateGame::instance()->ParticleRottenFruit->activeSelf());
    EXPECT_FALSE(LevelController::IsGamePlayActive);
}

TEST_F(SpecialPropEffectsTest, WeeklyIconsFlyToTheBoxAndTheCounterRedrawsOnLanding) {
    auto* weekly = testsupport::StartWeeklySeason();
    ASSERT_NE(weekly->GetObjectIcon(), nullptr);
    WeeklyCollectUI* badge = WeeklyCollectUI::I();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->background->enabled());  // hidden until a season's object is set
    badge->InitUI(weekly->GetObjectIcon());
    badge->SetMaxCollect(3);

    auto* fly = StateGame::instance()->gameObject()->GetComponent<GameUIFlyEffect>();
    ASSERT_NE(fly, nullptr);
    // Eating counts the object at once (the level controller's weekly progress); the redraw waits for the icon.
    for (int i = 0; i < 2; ++i) SpecialPropController::OnWeeklyObjectEaten(Prop(PropType::CollectObject));
    AdvanceSeconds(0.5f);
    EXPECT_FALSE(badge->background->enabled()) << "redrawn only when an icon lands";
    EXPECT_TRUE(fly->effectPool.empty());
    AdvanceSeconds(1.2f);
    EXPECT_TRUE(badge->background->enabled());
    EXPECT_EQ(badge->objCollectedCount->text(), "2");
    ASSERT_EQ(fly->effectPool.size(), 2u);  // both icons back in the pool, the first landed first
    EXPECT_EQ(fly->effectPool.front()->imageRef->sprite->name, "Icon_Star");  // the season theme's icon
    GameUIFlyPrefabOne* first = fly->effectPool.front().get();
    EXPECT_EQ(fly->GetEffectInstance(), first);
}

}  // namespace
}  // namespace game
