/*
 * Adding the loader to an object is enough to load the level definitions; the instance is checked
 * first because the next check dereferences it.
 */
#include "game/gameplay/level/boot_loader.h"

#include "engine/core/game_object.h"
#include "game/gameplay/level/game_defines_data.h"
#include "test_engine.h"

namespace game {
namespace {

class BootLoaderTest : public engine::TestEngine {};

TEST_F(BootLoaderTest, WakingLoadsTheShippedDefinitions) {
    engine::GameObject::Create("Boot")->AddComponent<BootLoader>();
    ASSERT_NE(GameDefinesData::Ins(), nullptr);
    EXPECT_FALSE(GameDefinesData::Ins()->Props().empty());
}

}  // namespace
}  // namespace game
