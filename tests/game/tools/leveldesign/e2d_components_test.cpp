// The level-design tool's small pieces: the loading overlay's dots and stop, the exchange-form check, and the layout
// importer's position helpers and settings.
#include "game/tools/leveldesign/e2d_components.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/tools/leveldesign/layout_import.h"
#include "test_engine.h"

namespace game::leveldesign {
namespace {

class E2DTestFixture : public engine::TestEngine {};

TEST_F(E2DTestFixture, TheOverlayCountsDotsWhileLoadingAndShowsTheAnswerWhenStopped) {
    E2DLoading* overlay = E2DLoading::Create();
    EXPECT_FALSE(overlay->canvas->enabled());
    overlay->Enter();
    overlay->Enter();  // one routine, not two
    EXPECT_TRUE(overlay->canvas->enabled());
    // The first entry is the text right after Enter. Each 0.2 seconds then adds a dot, and after
    // three dots the label starts again from none.
    std::vector<std::string> seen{overlay->loadingText->text()};
    for (int i = 0; i < 5; ++i) {
        AdvanceSeconds(0.2f);
        seen.push_back(overlay->loadingText->text());
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."}));
    overlay->StopLoading("success!");
    EXPECT_FALSE(overlay->IsLoading());
    EXPECT_FALSE(overlay->canvas->enabled());
    EXPECT_EQ(overlay->loadingText->text(), "success!");
    // Longer than two dot steps, so a routine still running after the stop would have overwritten
    // the answer.
    AdvanceSeconds(0.5f);
    EXPECT_EQ(overlay->loadingText->text(), "success!");
    // Stopped while idle: hidden, the label left alone.
    overlay->StopLoading("fail!");
    EXPECT_EQ(overlay->loadingText->text(), "success!");
    overlay->Enter();
    // Exit ends a running overlay with its own text. The result is read after two frames rather
    // than at once.
    overlay->Exit("canceled!");
    Step(2);
    EXPECT_FALSE(overlay->IsLoading());
    EXPECT_EQ(overlay->loadingText->text(), "canceled!");
}

TEST_F(E2DTestFixture, TheFormCheckReadsTheSampleBackAndLogsItsSummary) {
    engine::GameObject* go = engine::GameObject::Create("E2DTest");
    // Inactive while the sample is filled in, because the check runs once the object is activated
    // and must find the finished level.
    go->SetActive(false);
    auto* check = go->AddComponent<E2DTest>();
    check->levelSample.themeName = "Fruits";
    check->levelSample.timer = 45;
    check->levelSample.levelDifficulty = LevelDifficulty::Super;
    check->levelSample.goalsUniqueIDs = {"Fruits_Apple"};
    check->levelSample.props = {PropPlacement("Fruits_Apple", {1, 0.02f, 2}, {0, 30, 0}, {1, 1, 1}),
                                PropPlacement("Toy_Ball", {-3, 0.02f, 4}, {}, {0, 0, 0})};
    go->SetActive(true);
    Step();
    // Level holds what was read back from the written form, not the sample itself, so the checks
    // on it cover both writing and reading.
    ASSERT_TRUE(E2DTest::Level);
    EXPECT_EQ(E2DTest::Level->levelDifficulty, LevelDifficulty::Super);
    EXPECT_EQ(E2DTest::Level->props[1].scale, (engine::Vector3{1, 1, 1}));  // a zero scale is written as unscaled
    bool formLogged = false;
    // The form is searched for among the Error lines, while the summary is an Info line. The
    // search text includes the space after the colon, so it depends on how the form is laid out.
    for (const auto& line : log->Lines())
        formLogged |=
            line.level == engine::LogLevel::Error && line.text.find("\"themeName\": \"Fruits\"") != std::string::npos;
    EXPECT_TRUE(formLogged);
    // Theme, timer, number of goals and number of props, joined by slashes: one goal and two props
    // here.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "Fruits/45/1/2"));
}

TEST_F(E2DTestFixture, SummedPositionsStopAtTheCanvasAndANodeLandsWhereTheExportPutIt) {
    engine::GameObject* canvas = engine::GameObject::Create("Main Canvas");
    // A large offset on purpose: if the canvas were added into a sum, the results below would be
    // off by 500.
    canvas->transform()->SetLocalPosition({500, 500, 0});
    engine::GameObject* panel = engine::GameObject::Create("Panel", canvas->transform());
    panel->transform()->SetLocalPosition({10, 20, 1});
    engine::GameObject* node = engine::GameObject::Create("Node", panel->transform());
    node->transform()->SetLocalPosition({3, 4, 2});
    EXPECT_EQ(FigmaUtils::GetGlobalPos(panel), (engine::Vector3{10, 20, 1}));  // directly under the canvas: its own
    // The node's own position plus the panel's: 3 + 10, 4 + 20 and 2 + 1. The sum stops before the
    // canvas.
    EXPECT_EQ(FigmaUtils::GetGlobalPos(node), (engine::Vector3{13, 24, 3}));
    engine::GameObject* loose = engine::GameObject::Create("Loose");
    loose->transform()->SetLocalPosition({7, 8, 9});
    EXPECT_EQ(FigmaUtils::GetGlobalPos(loose), (engine::Vector3{7, 8, 9}));  // no parent: the root is added
    // The first argument is the parent's position and is taken from the second: 4 - 1, 6 - 2, 8 -
    // 3.
    EXPECT_EQ(FigmaUtils::ConvertToLocalPos({1, 2, 3}, {4, 6, 8}), (engine::Vector3{3, 4, 5}));
    FigmaData data;
    data.x = 100;
    data.y = -50;
    FigmaUtils::UpdatePositionGameObject(data, node);
    EXPECT_EQ(FigmaUtils::GetGlobalPos(node), (engine::Vector3{100, -50, 0}));
    // The wanted position less the panel's: 100 - 10, -50 - 20 and 0 - 1. The exported y is used
    // with its sign unchanged, and the depth is brought to 0 overall.
    EXPECT_EQ(node->transform()->localPosition(), (engine::Vector3{90, -70, -1}));
    // The folders the importer writes into, and its settings asset (shipped without a key).
    EXPECT_STREQ(FigmaDefines::FolderGenerateFonts, "Assets/_ydGenerated/Fonts");
    EXPECT_TRUE(DevToolsSettings::Load().ApiFontKey().empty());
}

}  // namespace
}  // namespace game::leveldesign
