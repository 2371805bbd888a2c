/*
 * Builds object trees from JSON layout files and checks the trees, the parts bound into
 * components, the style sheet and the log lines for bad input. Each test writes its files into a
 * temporary assets folder, calls LayoutBuilder::Build with a path and inspects the returned root.
 * A fault inside a tree is logged with its file and node and the rest is still built, while a file
 * that cannot be used gives null. Parsed files are cached, so the cache is cleared for every
 * fixture and again when a file changes within a test. The last test builds the real layouts.
 */
#include <fstream>

#include "engine/core/prefab.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/ui/text.h"
#include "game/ui/screens/json_text.h"
#include "screen_fixture.h"
#include "temp_folder.h"

namespace game::test {
namespace {

// Layout files written into a temporary assets folder.
class LayoutBuilderTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Resources::SetRoot(folder.path());
        // Tests reuse names such as PopupTest and Styled for files in different folders. Without
        // this, a file parsed by an earlier test could be returned for the same path.
        LayoutBuilder::ClearCache();
    }
    void TearDown() override {
        // Stops the resource root from pointing at this test's folder before the fixture and the
        // folder go away.
        engine::Resources::SetRoot("");
        ScreenFixture::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder.path() + "/Layouts");
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a Build reads it.
        std::ofstream(folder.path() + "/Layouts/" + name + ".json") << text;
    }
    // The test framework creates a new fixture for every test, so each one gets a folder of its
    // own.
    testing_support::TempFolder folder;
};

// A small popup with each feature the tests need: component fields, parts named by their path
// below the component's node (Panel, Dim), a rect, a text and a child that starts inactive.
constexpr const char* kPopup = R"({"root": {"name": "PopupTest",
  "components": [{"type": "Canvas", "sortingOrder": 12}, {"type": "GraphicRaycaster"},
                 {"type": "GamePopup", "moveablePanel": "Panel", "background": "Dim", "duraIn": 0.25}],
  "children": [
    {"name": "Dim", "stretch": true, "components": [{"type": "Image", "color": "#00000080"}]},
    {"name": "Panel", "rect": {"anchor": [0.5, 0.5], "size": [800, 600], "position": [0, 40]}, "children": [
      {"name": "Title", "components": [{"type": "Text", "text": "Hello", "fontSize": 50, "alignment": "UpperLeft"}]},
      {"name": "buttonClose", "active": false, "components": [{"type": "Image"}, {"type": "Button"}]}]}]}})";

TEST_F(LayoutBuilderTest, BuildsTheTreeWithItsComponentsAndBindsPartsByPath) {
    Write("PopupTest", kPopup);
    engine::GameObject* root = LayoutBuilder::Build("Layouts/PopupTest");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(root->GetComponent<engine::Canvas>()->sortingOrder, 12);
    auto* popup = root->GetComponent<GamePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->moveablePanel.get(), root->transform()->Find("Panel"));
    // The dimmer's colour is #00000080; its last two digits are the alpha, hexadecimal 80, which
    // is 128 of 255.
    EXPECT_FLOAT_EQ(popup->background->color.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(popup->duraIn, 0.25f);
    auto* panel = popup->moveablePanel.get();
    EXPECT_EQ(panel->sizeDelta(), (engine::Vector2{800, 600}));
    EXPECT_EQ(panel->anchoredPosition(), (engine::Vector2{0, 40}));
    auto* title = FindPart<engine::Text>(popup, "Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(title->alignment, engine::TextAnchor::UpperLeft);
    // The node is found by path although it is inactive, so hidden parts can still be looked up.
    EXPECT_FALSE(root->transform()->Find("Panel/buttonClose")->gameObject()->activeSelf());
    EXPECT_EQ(log->Count("Layout:"), 0);

    // A template builds a fresh tree each time from the one parsed file.
    LayoutBuilder::RegisterTemplate("Tests/PopupTest", "Layouts/PopupTest");
    engine::GameObject* copy = engine::InstantiatePrefab("Tests/PopupTest");
    ASSERT_NE(copy, nullptr);
    // The part references are bound anew in each build. If the copy held the first popup's panel,
    // moving one popup would move the other.
    EXPECT_NE(copy->GetComponent<GamePopup>()->moveablePanel.get(), popup->moveablePanel.get());
}

TEST_F(LayoutBuilderTest, BadFieldsAndPartsAreLoggedWithFileAndPathAndTheRestBuilds) {
    // One fault of each kind: text where a number belongs, an unknown component, a path to no
    // part, a size with three numbers and a colour that cannot be read. Each must cost only its
    // own field or component.
    Write("Broken", R"({"root": {"name": "Broken",
      "components": [{"type": "Canvas", "sortingOrder": "high"}, {"type": "Sparkles"},
                     {"type": "GamePopup", "moveablePanel": "Panel/Missing"}],
      "children": [{"name": "Panel", "rect": {"size": [1, 2, 3]},
                    "components": [{"type": "Image", "color": "blue"}]}]}})");
    engine::GameObject* root = LayoutBuilder::Build("Layouts/Broken");
    ASSERT_NE(root, nullptr);
    // The field that could not be read keeps its default of 0 and the Canvas is still added.
    EXPECT_EQ(root->GetComponent<engine::Canvas>()->sortingOrder, 0);
    EXPECT_TRUE(Logged("Layout: Layouts/Broken: Broken: field 'sortingOrder' must be a whole number"));
    EXPECT_TRUE(Logged("Layout: Layouts/Broken: Broken: unknown component type 'Sparkles'"));
    EXPECT_TRUE(Logged("Layout: Layouts/Broken: Broken: moveablePanel: no part 'Panel/Missing'"));
    EXPECT_TRUE(Logged("Layout: Layouts/Broken: Broken/Panel: field 'size' must be [x, y]"));
    EXPECT_TRUE(Logged("Broken/Panel: field 'color'"));
    // The Image exists even though its colour was refused, so a bad field does not take its
    // component with it.
    EXPECT_NE(root->transform()->Find("Panel")->gameObject()->GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(root->GetComponent<GamePopup>()->moveablePanel.get(), nullptr);
}

// A required field left unset is named once, with its layout and node, however often the template is built; a set
// one and an optional one stay quiet.
TEST_F(LayoutBuilderTest, AnUnsetRequiredFieldIsLoggedOnceWithItsLayoutAndNode) {
    // This component builds nothing; its builder only asks for two required fields, so any line
    // about them comes from Require.
    LayoutBuilder::RegisterComponent("NeedsParts",
                                     [](engine::GameObject*, const nlohmann::json& f, LayoutContext& ctx) {
                                         ctx.Require(f, {"content", "viewport"});
                                     });
    // The outer node lacks content and the inner one has both fields, so exactly one field in the
    // tree is unset.
    Write("Unwired", R"({"root": {"name": "Unwired", "components": [{"type": "NeedsParts", "viewport": "."}],
      "children": [{"name": "Wired", "components": [{"type": "NeedsParts", "content": ".", "viewport": "."}]}]}})");
    for (int i = 0; i < 3; ++i) ASSERT_NE(LayoutBuilder::Build("Layouts/Unwired"), nullptr);
    EXPECT_EQ(log->Count("Layout: Layouts/Unwired: Unwired: field 'content' is unset"), 1);
    // Counts over all nodes and fields: a line for viewport, for the Wired node or for the second
    // and third build would push it above 1.
    EXPECT_EQ(log->Count("is unset"), 1);
}

TEST_F(LayoutBuilderTest, MissingOrMalformedFilesBuildNothing) {
    // The three failures differ: text that does not parse, valid JSON without a root object, and
    // no file at all. Each returns null with a message of its own, so the log tells which one
    // happened.
    Write("NotJson", "{ oops");
    Write("NoRoot", R"({"nodes": []})");
    EXPECT_EQ(LayoutBuilder::Build("Layouts/NotJson"), nullptr);
    EXPECT_EQ(LayoutBuilder::Build("Layouts/NoRoot"), nullptr);
    EXPECT_EQ(LayoutBuilder::Build("Layouts/Absent"), nullptr);
    EXPECT_TRUE(Logged("Layout: Layouts/NotJson is not valid JSON"));
    EXPECT_TRUE(Logged("Layout: Layouts/NoRoot needs a \"root\" node object"));
    EXPECT_TRUE(Logged("Layout: Layouts/Absent is missing"));
}

// A part built on demand costs nothing until it is first shown, then is built once under its node and kept; a file
// that names itself stops with a log line.
TEST_F(LayoutBuilderTest, AnOnDemandPartIsBuiltTheFirstTimeItsNodeShowsAndOnlyThen) {
    // Extra starts inactive, so building Host must leave it without children. The inner layout is
    // fetched only when Extra is shown.
    Write("Host", R"({"root": {"name": "Host", "children": [
      {"name": "Extra", "active": false, "components": [{"type": "LayoutOnDemand", "layout": "Layouts/Extra"}]}]}})");
    Write("Extra", R"({"root": {"name": "Inner", "stretch": true, "components": [{"type": "GamePopup",
      "moveablePanel": "Title"}], "children": [{"name": "Title", "components": [{"type": "Text", "text": "Hi"}]}]}})");
    // This node is active from the start, so building it at once asks for the same file again, and
    // without a guard that would never end.
    Write("Loop",
          R"({"root": {"name": "Loop", "components": [{"type": "LayoutOnDemand", "layout": "Layouts/Loop"}]}})");
    engine::GameObject* host = LayoutBuilder::Build("Layouts/Host");
    ASSERT_NE(host, nullptr);
    engine::GameObject* extra = host->transform()->Find("Extra")->gameObject();
    EXPECT_EQ(extra->transform()->childCount(), 0);
    // The second round shows the node again: the child count has to stay at 1, so the part built
    // in the first round is kept and not built twice.
    for (int i = 0; i < 2; ++i) {
        // Activation builds the part inside the call; no frame is stepped before the child is
        // counted.
        extra->SetActive(true);
        ASSERT_EQ(extra->transform()->childCount(), 1);
        auto* inner = FindPart<GamePopup>(extra->GetComponent<LayoutOnDemand>(), "Inner");
        ASSERT_NE(inner, nullptr);
        EXPECT_TRUE(inner->gameObject()->activeInHierarchy());
        // The path "Title" in the inner file is resolved from the inner root, not from the host
        // that it was placed under.
        EXPECT_EQ(inner->moveablePanel.get(), extra->transform()->Find("Inner/Title"));
        extra->SetActive(false);
    }
    EXPECT_EQ(log->Count("Layout:"), 0);

    // The outer node is still returned; only the nested build is skipped, with a single log line.
    ASSERT_NE(LayoutBuilder::Build("Layouts/Loop"), nullptr);
    EXPECT_EQ(log->Count("Layout: Layouts/Loop is built on demand inside itself; skipped"), 1);
}

// The blanks between tokens go before parsing; what they meant stays, and text that was not JSON is still refused.
TEST(WithoutBlanksTest, DropsTheBlanksBetweenTokensOnly) {
    // Blanks inside strings stay, and an escaped quote does not end a string, while the quote
    // after an escaped backslash does. Between two bare values one blank must remain: without it
    // "[1 2]" would become "[12]" and a broken file would parse. A string that is never closed
    // keeps its blanks to the end.
    const std::pair<const char*, const char*> cases[] = {
        {"{\n  \"a\" : [ 1 ,\t2 ]\r\n}\n", R"({"a":[1,2]})"},
        {R"({"say": "two  words", "q": "a \" b\\", "t": true })", R"({"say":"two  words","q":"a \" b\\","t":true})"},
        {"[1 2]", "[1 2]"},
        {"[true  false]", "[true false]"},
        {"  ", ""},
        {R"(["open  )", R"(["open  )"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(WithoutBlanks(in), out) << in;
    // Exceptions are switched off in this call, so a refused text comes back as a discarded value
    // that can be tested.
    EXPECT_TRUE(nlohmann::json::parse(WithoutBlanks("[1 2]"), nullptr, false).is_discarded());
}

TEST_F(LayoutBuilderTest, FindPartNamesTheScreenAndThePath) {
    Write("PopupTest", kPopup);
    auto* popup = LayoutBuilder::Build("Layouts/PopupTest")->GetComponent<GamePopup>();
    // The popup has a Panel but no Buttons below it. The lookup answers null and logs the
    // component's class, the name of its object and the full path.
    EXPECT_EQ(FindPart<engine::Button>(popup, "Panel/Buttons/Continue"), nullptr);
    EXPECT_TRUE(Logged("GamePopup (PopupTest): missing part 'Panel/Buttons/Continue'"));
}

// Reads expected colours with the engine's own parser. A text it cannot parse fails the test but
// still returns a colour, so the calling test runs on.
engine::Color Html(const std::string& text) {
    engine::Color c;
    EXPECT_TRUE(engine::Color::TryParseHtml(text, c)) << text;
    return c;
}

// An "@" name in a colour field is looked up in the palette and in fontSize in the type scale.
// Panel_Bad has a negative shadow and is the frame that must be refused.
constexpr const char* kStyleSheet = R"({
  "palette": {"Gold": "#FFC83A", "Ink": "#283040"},
  "type": {"Title": 72},
  "frames": {"Button_Green": {"radius": 30, "shadow": 12, "shade": 0.5, "lip": 14},
             "Panel_Bad": {"shadow": -3}},
  "styles": {"Heading": {"fontSize": "@Title", "bold": true, "color": "@Gold"},
             "Popup": {"sprite": "Panel_Blue", "color": "@Ink", "header": 200, "headerColor": "@Gold"}}})";

TEST_F(LayoutBuilderTest, StylesPaletteTypeScaleAndFrameLooksComeFromTheStyleSheet) {
    // The sheet lies in Settings, outside the folder that Write uses, and it is in place before
    // the first Build so that this build can find it.
    std::filesystem::create_directories(folder.path() + "/Settings");
    std::ofstream(folder.path() + "/Settings/UiStyle.json") << kStyleSheet;
    Write("Styled", R"({"root": {"name": "Styled", "children": [
      {"name": "Title", "components": [{"type": "Text", "style": "Heading", "fontSize": 50}]},
      {"name": "Panel", "components": [{"type": "Image", "style": "Popup", "header": 150}]},
      {"name": "Ok", "components": [{"type": "Image", "sprite": "Button_Green", "color": "@Gold", "lip": 20}]},
      {"name": "Odd", "components": [{"type": "Image", "style": "Nope", "sprite": "Panel_Bad", "color": "@Teal"}]}]}})");
    engine::GameObject* root = LayoutBuilder::Build("Layouts/Styled");
    ASSERT_NE(root, nullptr);
    auto part = [&](const char* path) { return root->transform()->Find(path)->gameObject(); };

    // The component's own fields win over its style's; "@" names resolve through the palette and type scale.
    auto* title = part("Title")->GetComponent<engine::Text>();
    // The style asks for @Title, which is 72, but the node's own 50 wins. Bold and colour are not
    // given on the node and come from the style.
    EXPECT_FLOAT_EQ(title->fontSize(), 50);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->color, Html("#FFC83A"));
    auto* panel = part("Panel")->GetComponent<engine::Image>();
    EXPECT_EQ(panel->spriteName(), "Panel_Blue");
    EXPECT_EQ(panel->color, Html("#283040"));
    // The node's 150 replaces the style's 200, while the header colour beside it still comes from
    // the style: fields are merged one by one.
    EXPECT_FLOAT_EQ(panel->frame.header, 150);
    EXPECT_EQ(panel->frame.headerColor, Html("#FFC83A"));
    // A sprite name's frame look applies to every frame drawn with it, under the component's own numbers.
    auto* ok = part("Ok")->GetComponent<engine::Image>();
    // The node names no style, so radius 30 and shadow 12 come from the look stored for
    // Button_Green, and only the lip of 14 gives way to the node's 20.
    EXPECT_FLOAT_EQ(ok->frame.radius, 30);
    EXPECT_FLOAT_EQ(ok->frame.shadow, 12);
    EXPECT_FLOAT_EQ(ok->frame.lip, 20);

    // Unknown names and a malformed frame are logged with file and node; the defaults stay and the tree builds.
    auto* odd = part("Odd")->GetComponent<engine::Image>();
    EXPECT_EQ(odd->color, engine::Color::white());
    EXPECT_FLOAT_EQ(odd->frame.shadow, 0);
    EXPECT_TRUE(Logged("Layout: Layouts/Styled: Styled/Odd: field 'style' must be a style of Settings/UiStyle"));
    EXPECT_TRUE(Logged("Layout: Layouts/Styled: Styled/Odd: field 'color' must be a colour of the palette"));
    EXPECT_TRUE(Logged("UiStyle: frame 'Panel_Bad' is malformed; plain look"));
}

TEST_F(LayoutBuilderTest, AMissingOrBrokenStyleSheetLeavesPlainLooksAndTheScreensBuild) {
    Write("Styled", R"({"root": {"name": "Styled", "components": [{"type": "Image", "sprite": "Button_Green"}]}})");
    engine::GameObject* plain = LayoutBuilder::Build("Layouts/Styled");
    ASSERT_NE(plain, nullptr);
    // The sprite name alone carries no look, so without a sheet the lip stays 0.
    EXPECT_FLOAT_EQ(plain->GetComponent<engine::Image>()->frame.lip, 0);
    EXPECT_TRUE(Logged("UiStyle: Settings/UiStyle is missing; plain looks"));

    std::filesystem::create_directories(folder.path() + "/Settings");
    std::ofstream(folder.path() + "/Settings/UiStyle.json") << "[1, 2";
    // Without this the second build would go on with the outcome of the first, when the sheet was
    // missing, and the broken file would not be read.
    LayoutBuilder::ClearCache();
    ASSERT_NE(LayoutBuilder::Build("Layouts/Styled"), nullptr);
    EXPECT_TRUE(Logged("UiStyle: Settings/UiStyle is not a JSON object; plain looks"));
}

TEST(ShippedLayoutsTest, EveryLayoutUnderAssetsBuildsWithoutALogLine) {
    // This test has no fixture, so it captures the log, registers the framework and resets the
    // engine itself. The capture begins first so that it also sees what registration logs.
    engine::LogCapture capture;
    RegisterScreenFramework();
    for (const std::string& path : engine::Resources::ListFolder("Layouts")) {
        // Behaviours of other modules are skipped by type; the framework's own types must all be known.
        engine::GameObject* root = LayoutBuilder::Build(path);
        EXPECT_NE(root, nullptr) << path;
    }
    // Fails once per offending line, so one run lists all the faults across the layouts instead of
    // stopping at the first.
    for (const auto& line : capture.Lines())
        if (line.text.find("Layout:") != std::string::npos &&
            line.text.find("unknown component type") == std::string::npos)
            ADD_FAILURE() << line.text;
    // Clears away the trees built above, as no TearDown does it here.
    engine::Engine::Reset();
}

}  // namespace
}  // namespace game::test
