/*
 * Checks how sprites are found by name or enum value and how their atlases and bundles are cached.
 * SpriteManager turns a request into a sprite name and LocalResourceManager supplies it from a
 * shared cache keyed by atlas path. Failed lookups are reported in the error log, so several tests
 * read the log beside the result. The later tests follow a cached atlas through release, reload
 * and trimming.
 */
#include "game/gameplay/fx/sprite_manager.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "game/core/config/currency_type.h"
#include "game/data/booster_type.h"
#include "game/gameplay/props/prop_model_library.h"
#include "game/gameplay/props/prop_type.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

class SpriteManagerTest : public engine::TestEngine {};

TEST_F(SpriteManagerTest, CommonIconsByNameInAnyCaseAndByEnumValue) {
    engine::SpritePtr a = SpriteManager::GetUICommon(std::string("QOz_Icon_Coin"));
    ASSERT_TRUE(a);
    EXPECT_EQ(SpriteManager::GetUICommon(std::string("qoz_ICON_coin")), a);
    // The atlas name differs in case from the path used elsewhere, yet it gives the same sprite
    // object.
    EXPECT_EQ(LocalResourceManager::GetSprite("UICommon", "QOz_Icon_Coin"), a);
    EXPECT_EQ(LocalResourceManager::Cache().size(), 1u);  // one entry for both spellings of the atlas

    // Each enum type has its own name table, so a value is looked up by type and number together.
    // A value with no entry gives a visible error sprite, not null, and logs its name.
    EXPECT_EQ(SpriteManager::GetUICommon(BoosterType::Compass)->name, "Sortix_Shuffle");
    EXPECT_EQ(SpriteManager::GetUICommon(CurrencyType::UHeart)->name, "QOz_Heart");
    EXPECT_EQ(SpriteManager::GetUICommon(PropType::Coin), a);
    // Same number, other type: CurrencyType::Coin (1) is not PropType::Coin (1).
    EXPECT_EQ(SpriteManager::GetUICommon(CurrencyType::Coin)->name, "Sortix_DelectAccounts_Error");
    EXPECT_EQ(SpriteManager::GetUICommon(BoosterType::Freeze)->name, "Sortix_DelectAccounts_Error");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "No enum Freeze in dataDict"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "No enum Coin in dataDict"));
}

TEST_F(SpriteManagerTest, MissingSpritesAndAtlases) {
    EXPECT_FALSE(SpriteManager::GetUICommon(std::string("Nope")));
    // Names are lowered before the search, so the message shows nope for the requested Nope.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Can't find : nope"));
    EXPECT_FALSE(LocalResourceManager::GetSprite("missingatlas", "X"));
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Error, "ResourceManager.GetSpriteGetAtlas[Atlas/missingatlas] is not found!"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "ResourceManager.GetSpriteGetAtlas[Atlas/missingatlas] try sprite:X is not found!"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "ResourceManager.GetSpriteGetAtlas[Atlas/missingatlas] sprite:X is not found!"));
    // A plain atlas is not an SDF atlas.
    EXPECT_FALSE(LocalResourceManager::GetSDFSprite("uicommon", "QOz_Icon_Coin"));
}

TEST_F(SpriteManagerTest, PropIconsFromTheSdfAtlasWithFallback) {
    engine::SpritePtr bomb = SpriteManager::GetFindObjectIcon("bomb");
    ASSERT_TRUE(bomb);
    // The lookup adds the _SDF suffix and ignores case, so bomb finds Bomb_SDF.
    EXPECT_EQ(bomb->name, "Bomb_SDF");
    // An unknown prop still gets a sprite, the fallback, and the failure shows only in the log and
    // in the sprite's name.
    engine::SpritePtr unknown = SpriteManager::GetFindObjectIcon("NoSuchProp");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->name, "Prop_Fallback_SDF");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Can't find : nosuchprop_sdf"));
}

// The shipped icon atlas is generated from the prop models (scripts/make_prop_icons.sh): a model added without
// regenerating it would show its name on the goal card instead of a picture.
TEST_F(SpriteManagerTest, EveryPropModelHasItsIconPictureInTheShippedAtlas) {
    auto models = engine::Resources::Load<PropModels>("GameAssets/PropModels");
    ASSERT_TRUE(models);
    ASSERT_FALSE(models->models.empty());
    for (const PropModelDefinition& model : models->models) {
        engine::SpritePtr icon = SpriteManager::GetFindObjectIcon(model.name);
        ASSERT_TRUE(icon) << model.name;
        // Being non-null proves little, since a missing icon would come back as the fallback; the
        // name shows whether the model has its own. The next check also wants the picture file
        // behind it.
        EXPECT_EQ(icon->name, model.name + "_SDF");
        EXPECT_TRUE(engine::Resources::ResolveFile("Sprites/" + icon->name, {".png"})) << icon->name;
    }
}

// Release empties an atlas but keeps its cache entry, and the next request fills it again with a
// new object. Trimming goes further and removes the whole entry.
TEST_F(SpriteManagerTest, ReleasedAtlasIsReloadedAndTrimDropsIdleAtlases) {
    auto& entry = LocalResourceManager::GetAtlas("Atlas/uicommon");
    // Copied out of the entry, because Release clears the entry's own atlas and the later
    // comparison needs the old one.
    auto first = entry.atlas;
    ASSERT_TRUE(first);
    LocalResourceManager::Release(first);
    EXPECT_FALSE(LocalResourceManager::Cache().at("Atlas/uicommon").atlas);
    EXPECT_TRUE(LocalResourceManager::GetAtlas("Atlas/uicommon").atlas);
    EXPECT_NE(LocalResourceManager::GetAtlas("Atlas/uicommon").atlas, first);

    LocalResourceManager::GetAtlas("Atlas/propicon");  // no sprite atlas there: never trimmed
    LocalResourceManager::Init();
    // One-second frames make 340 s of idle time cost about 340 updates.
    frameDelta = 1.0f;
    AdvanceSeconds(340);
    EXPECT_EQ(LocalResourceManager::Cache().count("Atlas/uicommon"), 0u);
    EXPECT_EQ(LocalResourceManager::Cache().count("Atlas/propicon"), 1u);
}

TEST_F(SpriteManagerTest, BundlesAreLoadedOnceAndCached) {
    testing_support::TempFolder folder;
    const std::string path = folder / "cups.bundle";
    engine::Files::WriteAtomic(path, R"({"format":"sandlow-bundle","assets":[{"name":"a","type":"Text","data":"x"}]})");
    auto bundle = LocalResourceManager::GetAssetBundle(path);
    ASSERT_TRUE(bundle);
    // Getting the same pointer back shows that the second request was served from the cache. A
    // path with no file gives null.
    EXPECT_EQ(LocalResourceManager::GetAssetBundle(path), bundle);
    EXPECT_FALSE(LocalResourceManager::GetAssetBundle(folder / "missing.bundle"));
}

// The requested spelling matches neither name exactly, and the widths 1 and 2 tell which sprite
// was chosen.
TEST(LocalSpriteAtlas, FirstOfTwoNamesDifferingInCaseWins) {
    LocalSpriteAtlas atlas;
    atlas.sprites = {engine::Sprite::Create("Icon", 1, 1), engine::Sprite::Create("ICON", 2, 2)};
    EXPECT_EQ(atlas.GetSprite("icon")->width, 1);
}

}  // namespace
}  // namespace game
