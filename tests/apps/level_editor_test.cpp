/*
 * Tests the level editor from pure functions up to a whole pointer gesture. Picking and the
 * palette need only level data or JSON text, while the ground point and drag tests need a running
 * engine with a camera. The drag test goes through all layers: screen points become ground
 * positions, the view moves the placement, and the session's document records the undo step.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "apps/sandlow-leveldesign/editor_view.h"
#include "engine/core/game_object.h"
#include "engine/scene/camera.h"
#include "engine/ui/screen.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace leveldesign_app {
namespace {

using game::leveldesign::PlacementList;

game::PropPlacement At(float x, float z, float scale = 1) {
    game::PropPlacement p;
    p.propUniqueID = "Fruits_Apple";
    p.position = {x, 0.02f, z};
    p.scale = {scale, scale, scale};
    return p;
}

TEST(LevelEditorPickTest, APressTakesTheNearestPlacementWithinItsReach) {
    game::Level level;
    // Reach grows with scale. The point (13, 10) is 3 units from the prop of scale 4 and hits it,
    // while (0, 3) is also 3 units from the first prop, of scale 1, and hits nothing.
    level.props = {At(0, 0), At(1.5f, 0), At(10, 10, 4)};
    game::SpecialPropPlacement special;
    special.propUniqueID = "Fruits_Apple";
    special.position = {-5, 0, 0};
    special.scale = {1, 1, 1};
    level.specialProps = {special};
    struct Case {
        engine::Vector3 at;
        std::optional<size_t> index;
        PlacementList list;
    } cases[] = {
        {{0.2f, 0, 0}, 0, PlacementList::Props},          // nearest of two in reach
        {{1.1f, 0, 0}, 1, PlacementList::Props},          // the other one is nearer
        {{0, 0, 3}, std::nullopt, PlacementList::Props},  // empty ground
        {{13, 0, 10}, 2, PlacementList::Props},           // a large prop reaches farther
        {{-5.3f, 0, 0}, 0, PlacementList::SpecialProps},
    };
    for (const Case& c : cases) {
        auto hit = HitPlacement(level, c.at);
        // This must stop the test on a mismatch, because the lines below dereference both
        // optionals.
        ASSERT_EQ(hit.has_value(), c.index.has_value()) << c.at.x << " " << c.at.z;
        if (!hit) continue;
        EXPECT_EQ(hit->index, *c.index);
        // Index 0 occurs in both lists, so the index alone would not tell a special prop from an
        // ordinary one.
        EXPECT_EQ(hit->list, c.list);
    }
}

TEST(LevelEditorPickTest, ThePaletteIsTheThemesPropsThenTheSharedOnes) {
    // The coin comes first in the text but after the apple in the result, so the theme's own props
    // are moved to the front. The last entry has the right theme but no uniqueID and is left out.
    const std::string defs = R"({"props":[{"uniqueID":"Common_Coin","themeName":"Common"},
        {"uniqueID":"Fruits_Apple","themeName":"Fruits"},{"uniqueID":"Toy_Ball","themeName":"Toy"},
        {"uniqueID":"Obstacles_Crate","themeName":"Obstacles"},{"themeName":"Fruits"}]})";
    EXPECT_EQ(ThemePalette(defs, "Fruits"),
              (std::vector<std::string>{"Fruits_Apple", "Common_Coin", "Obstacles_Crate"}));
    EXPECT_EQ(ThemePalette(defs, "Nowhere"), (std::vector<std::string>{"Common_Coin", "Obstacles_Crate"}));
    EXPECT_TRUE(ThemePalette("not json", "Fruits").empty());
}

class LevelEditorViewTest : public engine::TestEngine {};

TEST_F(LevelEditorViewTest, TheScreenPointMeetsTheGroundUnderIt) {
    engine::Screen::SetResolution(540, 960);
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    go->transform()->SetPosition({2, 10, -8});
    go->transform()->LookAt({2, 0, 0});
    // (270, 480) is the middle of the 540 by 960 screen, so its ray runs along the view direction
    // and meets the ground at the point looked at, (2, 0, 0).
    auto centre = GroundPoint(*camera, {270, 480});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 2, 1e-3);
    EXPECT_NEAR(centre->y, 0, 1e-3);
    EXPECT_NEAR(centre->z, 0, 1e-3);
    // Looking at the sky: no ground point.
    go->transform()->LookAt({2, 20, 0});
    // The camera at height 10 now looks up towards height 20, so the ray never comes down to the
    // ground.
    EXPECT_FALSE(GroundPoint(*camera, {270, 480}));
}

// A drag of many frames is one undo step and leaves the placement where the pointer let go.
TEST_F(LevelEditorViewTest, ADragIsOneUndoStep) {
    engine::Screen::SetResolution(540, 960);
    testing_support::TempFolder dir;
    const std::string db = dir / "db.json";
    std::ofstream(db) << R"({"levels":[{"themeName":"Fruits","timer":60,"props":[{"propUniqueID":"Fruits_Apple",)"
                         R"("position":{"x":0,"y":0.02,"z":0},"rotation":{"x":0,"y":0,"z":0},)"
                         R"("scale":{"x":1,"y":1,"z":1}}]}]})";
    DesignSession::Settings settings;
    settings.databasePath = db;
    DesignSession session(settings);
    ASSERT_TRUE(session.Start(nullptr));
    ASSERT_TRUE(session.Run("open 1").ok);
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* camera = go->AddComponent<engine::Camera>();
    go->transform()->SetPosition({0, 12, -6});
    go->transform()->LookAt({0, 0, 0});
    EditorView view(session, "", {});
    // Turns a ground position into the pixel that shows it, so the gesture below can be written in
    // level coordinates.
    auto screenOf = [&](float x, float z) {
        engine::Vector3 s = camera->WorldToScreenPoint({x, 0, z});
        return engine::Vector2{s.x, s.y};
    };
    // The press lands 0.3 to the right of the prop's centre, which is close enough to select it
    // and sets the offset kept during the drag.
    view.PointerPressed(screenOf(0.3f, 0));
    ASSERT_TRUE(view.selection());
    // The tenth step reaches x = 0.3 + 4 = 4.3 and z = 2, the same point as the release. Less the
    // 0.3 offset, the prop ends at (4, 2).
    for (int i = 1; i <= 10; ++i) view.PointerDragged(screenOf(0.3f + 0.4f * i, 0.2f * i));
    view.PointerReleased(screenOf(4.3f, 2));
    EXPECT_EQ(session.Document().UndoDepth(), 1u);
    auto level = session.Document().CurrentLevel(nullptr);
    ASSERT_TRUE(level);
    // The grab point keeps its offset from the prop's centre.
    EXPECT_NEAR(level->props[0].position.x, 4, 1e-3);
    EXPECT_NEAR(level->props[0].position.z, 2, 1e-3);
    // The pointer gives positions on the ground at height 0, yet the prop must keep its own
    // height.
    EXPECT_NEAR(level->props[0].position.y, 0.02f, 1e-4);
    ASSERT_TRUE(session.Run("undo").ok);
    EXPECT_NEAR(session.Document().CurrentLevel(nullptr)->props[0].position.x, 0, 1e-6);
}

}  // namespace
}  // namespace leveldesign_app
