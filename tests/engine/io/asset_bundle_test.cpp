/*
 * Loads asset bundles from JSON text and checks how typed assets and models come out of them. A
 * bundle lists its entries in file order, and each entry is read according to the type the caller
 * asks for, with null for a mismatch or an unknown name. Unloading empties the bundle itself but
 * not the assets already handed out.
 */
#include "engine/io/asset_bundle.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "test_engine.h"

namespace {

// Target record for the bundle's data object. Its name differs from the entry's "LevelDatabase"
// type, and the load still succeeds through the field table.
struct Numbers {
    std::vector<int> values;
    static const engine::RecordFields<Numbers>& Fields() {
        static const engine::RecordFields<Numbers> f{engine::Field("values", &Numbers::values)};
        return f;
    }
};

class AssetBundleTest : public engine::TestEngine {};

TEST_F(AssetBundleTest, AssetsInFileOrderByKind) {
    auto b = engine::AssetBundle::LoadFromText(
        R"({"format":"sandlow-bundle","assets":[{"name":"Db","type":"LevelDatabase","data":{"values":[1,2]}},)"
        R"({"name":"Note","type":"Text","data":"hello"},{"name":"Cup","type":"Model","data":{"mesh":"cup"}}]})",
        "bundle");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetAllAssetNames(), (std::vector<std::string>{"Db", "Note", "Cup"}));
    EXPECT_EQ(b->LoadAsset<Numbers>("Db")->values, (std::vector<int>{1, 2}));
    EXPECT_EQ(b->LoadAsset<engine::TextAsset>("Note")->text, "hello");
    EXPECT_EQ(b->LoadAsset<Numbers>("Note"), nullptr);  // wrong kind
    EXPECT_EQ(b->LoadAsset<Numbers>("Missing"), nullptr);
    engine::GameObject* model = b->LoadModel("Cup");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "Cup");
    EXPECT_FALSE(model->activeSelf());
    // A second load gives the same inactive object, not a fresh copy, so a change made through one
    // pointer shows through the other.
    EXPECT_EQ(b->LoadModel("Cup"), model);
    EXPECT_EQ(model->GetComponent<engine::BundleModel>()->data["mesh"], "cup");

    // Taken before Unload so that this reference outlives the bundle's own.
    auto kept = b->LoadAsset<Numbers>("Db");
    b->Unload();
    EXPECT_FALSE(b->isLoaded());
    EXPECT_TRUE(b->GetAllAssetNames().empty());
    EXPECT_EQ(b->LoadAsset<Numbers>("Db"), nullptr);
    EXPECT_EQ(kept->values.size(), 2u);  // taken assets stay alive
}

TEST_F(AssetBundleTest, ForeignOrMissingFilesAreNotBundles) {
    // Three ways to fail: valid JSON without a format, text that is not JSON, and a well-formed
    // bundle with a foreign format name.
    EXPECT_EQ(engine::AssetBundle::LoadFromText("{}", "x"), nullptr);
    EXPECT_EQ(engine::AssetBundle::LoadFromText("garbage", "x"), nullptr);
    EXPECT_EQ(engine::AssetBundle::LoadFromText(R"({"format":"other","assets":[]})", "x"), nullptr);
    EXPECT_EQ(engine::AssetBundle::LoadFromFile("/nonexistent/bundle"), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "AssetBundle: cannot read /nonexistent/bundle"));
}

}  // namespace
