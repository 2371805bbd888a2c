// The shipped content: level database, prop definitions and models agree with one another.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/prefab.h"
#include "engine/io/resources.h"
#include "game/core/game_defines_data.h"
#include "game/gameplay/level_database.h"
#include "game/gameplay/map_theme_database.h"
#include "game/gameplay/prop_model_library.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

class LevelContentTest : public engine::TestEngine {};

TEST_F(LevelContentTest, TheShippedDatabaseIsValidAndEveryPropHasADefinitionAndAModel) {
    auto db = engine::Resources::Load<LevelDatabase>("GameAssets/LevelDatabase");
    ASSERT_TRUE(db);
    std::string why;
    EXPECT_TRUE(db->IsValid(&why)) << why;
    EXPECT_GE(db->levels.size(), 60u);
    EXPECT_FALSE(db->bonusLevels.empty());
    GameDefinesData* defs = GameDefinesData::Ins();
    ASSERT_NE(defs, nullptr);
    std::set<std::string> ids;
    for (const Prop& p : defs->props) {
        ids.insert(p.uniqueID);
        EXPECT_GE(p.cost, 1) << p.uniqueID;
        EXPECT_LE(p.cost, 11) << p.uniqueID;
    }
    EXPECT_TRUE(ids.count("Bomb") && ids.count("Clock") && ids.count("Energy") && ids.count("Coin"));
    ASSERT_GT(PropModelLibrary::RegisterAll(), 0);
    for (const Prop& p : defs->props) EXPECT_TRUE(engine::Prefabs::Has(p.ModelKey())) << p.uniqueID;
    auto check = [&](const std::vector<Level>& levels) {
        for (const Level& l : levels) {
            for (const PropPlacement& pl : l.props) EXPECT_TRUE(ids.count(pl.propUniqueID)) << pl.propUniqueID;
            for (const SpecialPropPlacement& pl : l.specialProps)
                EXPECT_TRUE(ids.count(pl.propUniqueID)) << pl.propUniqueID;
            for (const std::string& g : l.goalsUniqueIDs) EXPECT_TRUE(ids.count(g)) << g;
        }
    };
    check(db->levels);
    check(db->bonusLevels);
}

TEST_F(LevelContentTest, EveryThemeAGameModeUsesHasItsMaterials) {
    GameDefinesData* defs = GameDefinesData::Ins();
    ASSERT_NE(defs, nullptr);
    MapThemeDatabase* themes = defs->GetTheme(0);
    ASSERT_NE(themes, nullptr);
    for (int t = 1; t <= 17; ++t) {
        const MapThemeContainer* c = themes->GetThemeContainer(static_cast<MapTheme>(t));
        ASSERT_NE(c, nullptr) << t;
        EXPECT_FALSE(c->GroundThemeMaterials.empty()) << t;
    }
}

}  // namespace
}  // namespace game
