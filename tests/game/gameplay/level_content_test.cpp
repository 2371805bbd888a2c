// The shipped content: level database, prop definitions and models agree with one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/prefab.h"
#include "engine/io/resources.h"
#include "engine/physics/collider.h"
#include "engine/scene/renderer.h"
#include "game/gameplay/ground/map_theme_database.h"
#include "game/gameplay/level/game_defines_data.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/props/prop_model_library.h"
#include "test_engine.h"

namespace game {
namespace {

// Walks the shipped levels, prop definitions and themes entry by entry, with the id or number
// streamed into the failure text so a single bad entry can be found. The definitions are the hub:
// levels refer to them by uniqueID, and each definition leads to its prefab through ModelKey. The
// tests that need models call PropModelLibrary::RegisterAll before they look one up. ASSERT stops
// a test before a null result is used, while EXPECT lets a loop go on to the remaining entries.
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
        // Cost is the size class, 1 to 11, that the collider test below compares with the width of
        // the first hole.
        EXPECT_GE(p.cost, 1) << p.uniqueID;
        EXPECT_LE(p.cost, 11) << p.uniqueID;
    }
    EXPECT_TRUE(ids.count("Bomb") && ids.count("Clock") && ids.count("Energy") && ids.count("Coin"));
    ASSERT_GT(PropModelLibrary::RegisterAll(), 0);
    for (const Prop& p : defs->props) EXPECT_TRUE(engine::Prefabs::Has(p.ModelKey())) << p.uniqueID;
    // Used for both lists, so bonus levels obey the same rule: placed props, special props and
    // goals must all name a defined id.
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

// Each prop is drawn from several parts but collides as one simple shape, sized by its cost class: the first hole
// (2.6 m across) swallows classes 1 to 4, and the biggest classes need a grown hole.
TEST_F(LevelContentTest, PropModelsCollideAsOneShapeSizedByTheirCostClass) {
    GameDefinesData* defs = GameDefinesData::Ins();
    ASSERT_NE(defs, nullptr);
    ASSERT_GT(PropModelLibrary::RegisterAll(), 0);
    constexpr float kFirstHole = 2.6f;
    for (const Prop& p : defs->props) {
        const engine::Prefab* prefab = engine::Prefabs::Get(p.ModelKey());
        ASSERT_NE(prefab, nullptr) << p.uniqueID;
        engine::GameObject* prop = engine::Instantiate(*prefab);
        ASSERT_NE(prop, nullptr) << p.uniqueID;
        std::vector<engine::Collider*> colliders = prop->GetComponentsInChildren<engine::Collider>(true);
        // Exactly one, because only colliders[0] is measured below.
        ASSERT_EQ(colliders.size(), 1u) << p.uniqueID;
        EXPECT_GE(prop->GetComponentsInChildren<engine::MeshRenderer>(true).size(), 2u)
            << p.uniqueID << " is one shape";
        float across = 0;
        // Width is taken in the ground plane and height is ignored: a box counts by its longer
        // horizontal side, so 2 by 3 gives 3, and a sphere by its diameter.
        if (auto* box = dynamic_cast<engine::BoxCollider*>(colliders[0]))
            across = std::max(box->size().x, box->size().z);
        else if (auto* ball = dynamic_cast<engine::SphereCollider*>(colliders[0]))
            across = 2 * ball->radius();
        // Classes 5 to 8 fall under neither bound, so their width is free.
        if (p.cost <= 4) {
            EXPECT_LT(across, kFirstHole) << p.uniqueID << " (class " << p.cost << ")";
        }
        if (p.cost >= 9) {
            EXPECT_GT(across, kFirstHole) << p.uniqueID << " (class " << p.cost << ")";
        }
        // No frame is stepped inside this loop, so each prop is removed at once instead of piling
        // up.
        engine::DestroyImmediate(prop);
    }
}

TEST_F(LevelContentTest, LevelsAreFullAndGrowButStayWithinTheFrameBudget) {
    auto db = engine::Resources::Load<LevelDatabase>("GameAssets/LevelDatabase");
    ASSERT_TRUE(db);
    for (size_t i = 0; i < db->levels.size(); ++i) {
        size_t n = db->levels[i].props.size();
        // The index is zero-based: levels 1 to 5 hold 60 to 120 props, levels 6 to 12 have only
        // the upper limit of 1000, and from level 13 on at least 200 are required. Special props
        // are not counted.
        if (i < 5) {
            EXPECT_GE(n, 60u) << "level " << i + 1;
            EXPECT_LE(n, 120u) << "level " << i + 1;
        } else if (i >= 12) {
            EXPECT_GE(n, 200u) << "level " << i + 1;
        }
        EXPECT_LE(n, 1000u) << "level " << i + 1;
    }
}

TEST_F(LevelContentTest, EveryThemeAGameModeUsesHasItsMaterials) {
    GameDefinesData* defs = GameDefinesData::Ins();
    ASSERT_NE(defs, nullptr);
    MapThemeDatabase* themes = defs->GetTheme(0);
    ASSERT_NE(themes, nullptr);
    // Theme values 1 to 17 are cast straight to the enum, so adding a theme beyond 17 means
    // raising this bound.
    for (int t = 1; t <= 17; ++t) {
        const MapThemeContainer* c = themes->GetThemeContainer(static_cast<MapTheme>(t));
        ASSERT_NE(c, nullptr) << t;
        EXPECT_FALSE(c->GroundThemeMaterials.empty()) << t;
    }
}

}  // namespace
}  // namespace game
