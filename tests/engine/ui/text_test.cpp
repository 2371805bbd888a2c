/*
 * Checks Text by reading back the TextLayout it produces: glyphs with their style and place,
 * lines, and measured sizes. The fixture supplies a label of 600 x 200 at font size 40; a test
 * sets text or options and then queries layout(), lineCount() or a preferred size. Relative sizes
 * and em units in the expectations are worked out from that 40.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/ui/font.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeRect;

class TextTest : public TestEngine {
  protected:
    Text* text = nullptr;
    void SetUp() override {
        TestEngine::SetUp();
        Canvas* canvas = MakeCanvas();
        text = MakeRect("Label", canvas->transform(), {0, 0}, {600, 200})->gameObject()->AddComponent<Text>();
        text->SetFontSize(40);
    }
};

TEST_F(TextTest, RealGlyphMetrics) {
    ASSERT_TRUE(Font::Regular().loaded());
    // DejaVu Sans: 'i' is much narrower than 'W'; bold is wider than regular.
    EXPECT_LT(Font::Regular().Advance('i', 40), Font::Regular().Advance('W', 40) * 0.5f);
    EXPECT_GT(Font::Bold().Advance('a', 40), Font::Regular().Advance('a', 40));
    text->SetText("iiii");
    float narrow = text->preferredWidth();
    text->SetText("WWWW");
    EXPECT_GT(text->preferredWidth(), narrow * 2);
}

TEST_F(TextTest, RichTextTagsBecomeStyleNotGlyphs) {
    text->color = Color::white();
    text->SetText("a<color=#FFD700>b</color><b>c</b><size=50%>d</size><sprite=3>e<sprite name=\"HeartMinutes\">");
    const TextLayout& l = text->layout();
    ASSERT_EQ(l.glyphs.size(), 7u);
    // Each sprite stands in the parsed text as U+FFFC, the UTF-8 bytes EF BF BC. The literal is
    // split before e because a hex escape takes in all hex digits that follow, and e is one.
    EXPECT_EQ(text->GetParsedText(),
              "abcd\xEF\xBF\xBC"
              "e\xEF\xBF\xBC");
    Color gold;
    ASSERT_TRUE(Color::TryParseHtml("#FFD700", gold));
    EXPECT_EQ(l.glyphs[1].color, gold);
    EXPECT_EQ(l.glyphs[0].color, Color::white());
    EXPECT_TRUE(l.glyphs[2].bold);
    EXPECT_FALSE(l.glyphs[3].bold);
    EXPECT_FLOAT_EQ(l.glyphs[3].size, 20);
    EXPECT_EQ(l.glyphs[4].spriteIndex, 3);
    EXPECT_EQ(l.glyphs[4].codepoint, 0u);
    EXPECT_EQ(l.glyphs[6].spriteName, "HeartMinutes");
}

TEST_F(TextTest, TagFormsTheGameWrites) {
    text->SetText(
        "<alpha=#00>a</alpha><space=-1em>b<voffset=-0.3em>c</voffset>"
        "<material=Lalezar SDF Blue Bold Stroke>d</material><color=orange>e</color>"
        "<sprite color=#00000000 name=\"{replace}\"/><sprite name=HeartMinutes><size=+10>f</size>");
    const TextLayout& l = text->layout();
    ASSERT_EQ(l.glyphs.size(), 9u);  // the space tag is a glyph of its own (a blank advance)
    EXPECT_FLOAT_EQ(l.glyphs[0].color.a, 0);
    EXPECT_NEAR(l.glyphs[2].x - l.glyphs[0].x, l.glyphs[0].advance - 40, 1e-3f);  // pulled back one em
    // -0.3 em at size 40 is -12; a negative offset lowers the baseline value.
    EXPECT_NEAR(l.glyphs[3].baseline - l.glyphs[2].baseline, -12, 1e-3f);
    EXPECT_EQ(l.glyphs[4].material, "Lalezar SDF Blue Bold Stroke");
    EXPECT_EQ(l.glyphs[5].color, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(l.glyphs[6].spriteName, "{replace}");
    EXPECT_EQ(l.glyphs[6].color, Color(0, 0, 0, 0));
    EXPECT_EQ(l.glyphs[7].spriteName, "HeartMinutes");
    // A signed size adds to the current one: 40 + 10.
    EXPECT_FLOAT_EQ(l.glyphs[8].size, 50);
}

TEST_F(TextTest, AlphaHidesCharactersNotSprites) {
    text->SetText("<alpha=#00>x1<sprite name=Coin/>");
    const TextLayout& l = text->layout();
    ASSERT_EQ(l.glyphs.size(), 3u);
    // The alpha tag is never closed, so it is still in force where the sprite comes; the sprite
    // keeps alpha 1 all the same.
    EXPECT_FLOAT_EQ(l.glyphs[0].color.a, 0);
    EXPECT_FLOAT_EQ(l.glyphs[2].color.a, 1);
}

TEST_F(TextTest, UnknownTagsAndPlainModeShowTheText) {
    text->SetText("<nope>x");
    EXPECT_EQ(text->GetParsedText(), "<nope>x");
    text->richText = false;
    text->SetText("<b>x</b>");
    EXPECT_EQ(text->GetParsedText(), "<b>x</b>");
}

TEST_F(TextTest, LineBreaks) {
    // Three kinds of break, a backslash followed by n, a br tag and a real newline, give four
    // lines. With parseEscapes off the backslash and n stay ordinary characters and one break is
    // lost.
    text->SetText("one\\ntwo<br>three\nfour");
    EXPECT_EQ(text->lineCount(), 4);
    text->parseEscapes = false;
    text->SetAllDirty();
    EXPECT_EQ(text->lineCount(), 3);
}

TEST_F(TextTest, WrapsAtSpacesAndMeasuresHeight) {
    text->rectTransform()->SetSizeDelta({200, 200});
    text->SetText("alpha beta gamma delta epsilon");
    const TextLayout& l = text->layout();
    ASSERT_GT(l.lines.size(), 1u);
    for (auto& line : l.lines) EXPECT_LE(line.width, 200.0f);
    float lineHeight = Font::Regular().LineHeight(40);
    // Height follows the wrapped lines, whereas preferredWidth below measures the text as if on
    // one line.
    EXPECT_NEAR(text->preferredHeight(), lineHeight * static_cast<float>(l.lines.size()), 0.01f);
    EXPECT_GT(text->preferredWidth(), 200);  // unwrapped
    text->enableWordWrapping = false;
    EXPECT_EQ(text->lineCount(), 1);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle) {
    text->SetText("hi");
    text->alignment = TextAnchor::UpperLeft;
    // Glyph x counts from the rectangle's centre, so a width of 600 runs from -300 to 300.
    EXPECT_FLOAT_EQ(text->layout().glyphs[0].x, -300);
    text->alignment = TextAnchor::MiddleRight;
    const TextLayout& l = text->layout();
    EXPECT_NEAR(l.glyphs.back().x + l.glyphs.back().advance, 300, 0.01f);
}

TEST_F(TextTest, AutoSizeFitsTheRectangle) {
    text->rectTransform()->SetSizeDelta({300, 60});
    text->enableAutoSizing = true;
    text->fontSizeMin = 10;
    text->fontSizeMax = 80;
    text->SetText("a fairly long caption here");
    float used = text->fontSizeUsed();
    // At 80 the caption does not fit 300 x 60, so a smaller size within the limits has to be
    // chosen.
    EXPECT_LT(used, 80);
    EXPECT_GE(used, 10);
    EXPECT_LE(text->layout().height, 60.01f);
}

}  // namespace
}  // namespace engine
