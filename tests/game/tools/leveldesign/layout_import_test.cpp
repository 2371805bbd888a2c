/*
 * Checks how an exported design, a JSON list of nodes, is turned into a screen layout. The first
 * test takes the pieces alone: node defaults, anchors, font weights, gradients and the error for a
 * bad field. The second sends a whole export through ToLayout and compares the anchors, positions
 * and components that come out. A failed conversion gives an empty result, and the error text
 * names the field at fault.
 */
#include "game/tools/leveldesign/layout_import.h"

#include <gtest/gtest.h>

namespace game::leveldesign {
namespace {

TEST(LayoutImportTest, NodeDefaultsAnchorsAndConversions) {
    auto bare = FigmaData::FromJson(engine::OrderedJson::object(), nullptr);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->type, "image");
    EXPECT_EQ(bare->fontName.family, "Arial");
    EXPECT_EQ(bare->fontName.style, "Regular");
    EXPECT_EQ(bare->anchor.getX(), 0);
    EXPECT_EQ(bare->anchor.getY(), 0.5f);
    // The two axes use different scales: MIN, other and MAX give -1, 0 and 1 across but 1, 0.5 and
    // 0 down, so MIN is the top. Unknown text falls back to the middle.
    const std::pair<const char*, std::pair<float, float>> anchors[] = {
        {"MIN", {-1, 1}}, {"MAX", {1, 0}}, {"X", {0, 0.5f}}};
    for (const auto& [v, xy] : anchors) {
        FigmaAnchor a{v, v};
        EXPECT_EQ(a.getX(), xy.first) << v;
        EXPECT_EQ(a.getY(), xy.second) << v;
    }
    for (int w : {100, 400, 700, 900}) EXPECT_EQ(FontUtils::ConvertIntToFontWeight(w), w);
    // A weight that is not one of the known steps becomes 400 rather than the nearest step, so 450
    // and 1000 both end there.
    for (int w : {450, 0, 1000, -100}) EXPECT_EQ(FontUtils::ConvertIntToFontWeight(w), 400);
    Gradient g;
    g.gradientStops = {{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}};
    auto corners = g.GetVertexGradient();
    EXPECT_EQ(corners[1].r, 1);
    EXPECT_EQ(corners[2].b, 1);
    EXPECT_EQ(Gradient{}.GetVertexGradient().size(), 4u);  // fewer than two stops: the paint's colour
    std::string error;
    // The error gives the full path to the nested field, so a bad value can be found in a large
    // export.
    EXPECT_FALSE(FigmaData::FromJson(engine::OrderedJson{{"fills", {{"color", {{"r", "red"}}}}}}, &error));
    EXPECT_EQ(error, "fills.color.r is not a number");
}

TEST(LayoutImportTest, ExportBecomesALayoutOnTheDefaultScreen) {
    const char* text = R"([
      {"type": "rectangle", "name": "Panel", "x": 90, "y": 400, "width": 900, "height": 1000,
       "fills": {"color": {"r": 0.2, "g": 0.1, "b": 0.4, "a": 1}, "opacity": 0.5}},
      {"type": "text", "name": "Title", "x": 0, "y": 0, "width": 300, "height": 100, "characters": "Hello",
       "fontSize": 60.4, "fontWeight": 700, "textAlignHorizontal": "CENTER", "textAlignVertical": "CENTER",
       "anchor": {"horizontal": "MIN", "vertical": "MIN"}},
      {"type": "image", "image": "Icon_Star", "x": 980, "y": 1820, "width": 100, "height": 100,
       "anchor": {"horizontal": "MAX", "vertical": "MAX"}}
    ])";
    std::string error;
    auto layout = LayoutImport::ToLayout(text, "Imported", &error);
    ASSERT_TRUE(layout) << error;
    const auto& kids = (*layout)["root"]["children"];
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0]["rect"]["anchor"], engine::OrderedJson({0.5, 0.5}));
    EXPECT_EQ(kids[0]["rect"]["position"], engine::OrderedJson({0.0, 60.0}));  // centre 540,900 -> 0,+60
    // Colour parts are scaled to 255 and rounded: 0.2 gives 33, 0.1 gives 1A and 0.4 gives 66 in
    // hex. The last pair is alpha times the fill's opacity, 0.5, which gives 80.
    EXPECT_EQ(kids[0]["components"][0]["color"], "#331A6680");
    EXPECT_EQ(kids[1]["rect"]["anchor"], engine::OrderedJson({0.0, 1.0}));
    // Positions run from the anchor to the node's centre, with y turned to point up. The centre is
    // 150 right of and 50 below the top left corner, hence 150, -50.
    EXPECT_EQ(kids[1]["rect"]["position"], engine::OrderedJson({150.0, -50.0}));
    EXPECT_EQ(kids[1]["components"][0]["alignment"], "MiddleCenter");
    EXPECT_EQ(kids[1]["components"][0]["fontSize"], 60);
    EXPECT_EQ(kids[1]["components"][0]["bold"], true);
    EXPECT_EQ(kids[2]["rect"]["anchor"], engine::OrderedJson({1.0, 0.0}));
    // The centre is at 1030, 1870 and the bottom right corner at 1080, 1920, so the offset is 50
    // left and 50 up.
    EXPECT_EQ(kids[2]["rect"]["position"], engine::OrderedJson({-50.0, 50.0}));
    EXPECT_EQ(kids[2]["components"][0]["sprite"], "Icon_Star");
    // One bad node rejects the whole export, and nodes are counted from 0 in the message. An
    // export that is not a list is refused as well.
    EXPECT_FALSE(LayoutImport::ToLayout("[{\"x\": \"left\"}]", "Bad", &error));
    EXPECT_EQ(error, "node 0: x is not a number");
    EXPECT_FALSE(LayoutImport::ToLayout("{}", "Bad", &error));
    // Letters, digits, underscores and hyphens pass. An empty name, or one with a dot, slash or
    // space, is refused, so a name cannot lead into another folder.
    for (const char* name : {"Imported_2", "A-b"}) EXPECT_TRUE(LayoutImport::IsLayoutName(name));
    for (const char* name : {"../x", "", "a b", "a/b", "x.json"})
        EXPECT_FALSE(LayoutImport::IsLayoutName(name)) << name;
}

}  // namespace
}  // namespace game::leveldesign
