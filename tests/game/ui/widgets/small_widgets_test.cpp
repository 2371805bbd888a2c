/*
 * Checks small UI widgets one by one: a multi-state switch, a grid that aligns its last row, text
 * helpers, tablet detection and two layout helpers. Most tests build a few objects under the
 * canvas fixture's root, change an input and then compare sizes, positions or active flags. Some
 * widgets react inside the call and others only on a later frame, so the presence or absence of a
 * Step before a check is part of what is tested. The table tests need no scene, but the scaling
 * one changes the shared Screen state and puts its window flag and resolution back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../ui_rect.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "game/ui/widgets/custom_grid_layout_group.h"
#include "game/ui/widgets/device_scaling.h"
#include "game/ui/widgets/screen_fitting.h"
#include "game/ui/widgets/text_behaviours.h"
#include "game/ui/widgets/ui_component_multi_state.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

using test::MakeRect;

using WidgetsTest = test::CanvasTest;

// ---- multi-state ----

class MultiStateTest : public WidgetsTest {
  protected:
    UIComponentMultiState* multi = nullptr;
    // Adds one look under holder, which must exist by then. Ids may repeat: two looks with the
    // same id are shown and hidden together.
    UIComponentState* Look(const std::string& id) {
        auto* s = MakeRect("Look" + id, holder)->gameObject()->AddComponent<UIComponentState>();
        s->_id = id;
        return s;
    }
    RectTransform* holder = nullptr;
    void SetUp() override {
        WidgetsTest::SetUp();
        holder = MakeRect("Multi", root);
        // Kept inactive while the looks are added, so the multi-state component first wakes with
        // all its children in place and can collect them.
        holder->gameObject()->SetActive(false);
        Look("Enable");
        Look("Disable");
        Look("Disable");
        MakeRect("Plain", holder);  // no look: skipped
        multi = holder->gameObject()->AddComponent<UIComponentMultiState>();
        holder->gameObject()->SetActive(true);
    }
};

TEST_F(MultiStateTest, ShowHideAndLookUpById) {
    // Three looks from four children, in child order: index 0 is Enable, 1 and 2 are the two
    // Disable looks.
    ASSERT_EQ(multi->States().size(), 3u);
    multi->ShowStateForID("Disable");
    EXPECT_FALSE(multi->States()[0]->gameObject()->activeSelf());
    EXPECT_TRUE(multi->States()[1]->gameObject()->activeSelf());
    EXPECT_TRUE(multi->States()[2]->gameObject()->activeSelf());
    // With two matches, the lookup by id returns the first. The current state is likewise the
    // first of the looks on show.
    EXPECT_EQ(multi->GetUI("Disable"), multi->States()[1].get());
    EXPECT_EQ(multi->CurrentStateShowed(), multi->States()[1].get());
    multi->HideStateForID("Disable");
    EXPECT_EQ(multi->CurrentStateShowed(), nullptr);
    multi->ShowStateForID("enable");  // case-sensitive: hides all
    EXPECT_EQ(multi->CurrentStateShowed(), nullptr);
    std::string clicked;
    multi->EventListenOnClickState.AddListener([&](std::string id) { clicked = id; });
    // A look passes its own id to the parent's event, even while it is hidden as it is here.
    multi->States()[0]->OnClick();
    EXPECT_EQ(clicked, "Enable");
}

TEST_F(MultiStateTest, AnimatedChangeSwapsAtItsCallbackTime) {
    multi->ShowStateForID("Enable");
    bool done = false;
    // The callback runs in the middle of the animation, when the looks are swapped, and not at its
    // end. The holder is squashed in y and widened in x before that and returns to full scale
    // after it.
    multi->PlayAnimChangeState("Enable", "Disable", [&] { done = true; });
    EXPECT_FALSE(multi->States()[1]->gameObject()->activeSelf());  // the new look hides at once
    // A step is 0.02 s, so 11 steps make 0.22 s, 6 more make 0.34 s, and the next one reaches 0.36
    // s, past the callback time.
    Step(11);                                                      // 0.22 s: nearly squashed
    EXPECT_LT(holder->localScale().y, 0.55f);
    EXPECT_GT(holder->localScale().x, 1.09f);
    Step(6);  // 0.34 s
    EXPECT_FALSE(done);
    Step();  // the frame that crosses 0.3477 s
    EXPECT_TRUE(done);
    EXPECT_FALSE(multi->States()[0]->gameObject()->activeSelf());
    EXPECT_TRUE(multi->States()[1]->gameObject()->activeSelf());
    AdvanceSeconds(1.0f);
    EXPECT_NEAR(holder->localScale().y, 1, 1e-4f);
    bool never = false;
    // An unknown source id means that the callback never runs, so a caller must not count on it to
    // finish its own work. The wait is far longer than the 0.3477 s of a valid change.
    multi->PlayAnimChangeState("Missing", "Enable", [&] { never = true; });
    AdvanceSeconds(1.5f);
    EXPECT_FALSE(never);
}

// ---- grid with an aligned last line ----

TEST_F(WidgetsTest, CustomGridCentresTheLastRowOnItsOwn) {
    RectTransform* group = MakeRect("Grid", root, {500, 400});
    auto* grid = group->gameObject()->AddComponent<CustomGridLayoutGroup>();
    // Four columns and six cells leave a last row of two, the case in which this grid differs from
    // a plain one.
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(MakeRect("Cell" + std::to_string(i), group));
    // Forces the layout now, since the cell positions are read in the next lines without a frame
    // in between.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // The left edge is the anchored x less the part of the width that lies left of the pivot, so
    // the check does not depend on the cells' pivot.
    auto left = [&](RectTransform* c) { return c->anchoredPosition().x - c->width() * c->pivot().x; };
    // A full row is 4 * 100 + 3 * 10 = 430 wide, which leaves (500 - 430) / 2 = 35 at each side.
    EXPECT_FLOAT_EQ(left(cells[0]), 35);
    EXPECT_FLOAT_EQ(left(cells[3]), 35 + 330);
    // Two cells are 210 wide, so the short row starts at (500 - 210) / 2 = 145 and its second cell
    // at 145 + 110 = 255. Without its own centring it would start at 35.
    EXPECT_FLOAT_EQ(left(cells[4]), 145);
    EXPECT_FLOAT_EQ(left(cells[5]), 255);
    for (int i = 6; i < 8; ++i) cells.push_back(MakeRect("Cell" + std::to_string(i), group));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_FLOAT_EQ(left(cells[4]), 35);  // a full last row sits under the first
}

// ---- text behaviours ----

TEST(BitmapDigits, ReFormatTable) {
    struct Case {
        const char* text;
        int format;
        const char* out;
    };
    // Format 0 returns the text unchanged. The others replace each known character with a sprite
    // tag and drop the rest, so "abc" becomes empty. Format 1 uses the digit itself as the index;
    // format 2 gives 2 as 17 and 5 as 20, 15 higher; format 3 gives 9 as 39, 30 higher.
    const Case cases[] = {
        {"1/2=x", 1, "<sprite=1><sprite=13><sprite=2><sprite=14><sprite=12>"},
        {"1/2=x", 0, "1/2=x"},
        {"a5", 1, "<sprite=5>"},
        {"+25", 2, "<sprite=25><sprite=17><sprite=20>"},
        {"-9", 3, "<sprite=41><sprite=39>"},
        {"abc", 2, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormatsBitmapBehavior::Format(c.text, c.format), c.out) << c.text;
}

TEST_F(WidgetsTest, TextShorterCutsLongTextsOnce) {
    auto* text = MakeRect("Name", root)->gameObject()->AddComponent<engine::Text>();
    text->gameObject()->AddComponent<TextShorterHelper>();
    text->SetText("abcdefghijklmnopqrst");
    Step(2);
    // The 20 letters become the first 8 plus three dots, 11 characters in all.
    EXPECT_EQ(text->text(), "abcdefgh...");
    Step(2);
    // The result must be stable: the helper meets its own shortened text on later frames and may
    // not cut it again.
    EXPECT_EQ(text->text(), "abcdefgh...");
    text->SetText("short");
    Step();
    EXPECT_EQ(text->text(), "short");
}

TEST_F(WidgetsTest, TextBubbleSitsBesideItsTarget) {
    RectTransform* bubble = MakeRect("Bubble", root, {400, 200});
    auto* b = bubble->gameObject()->AddComponent<TextBubble>();
    b->rectTransform = bubble;
    b->pointy = MakeRect("Pointy", bubble, {20, 20})->gameObject();
    b->pointyHeight = 40;
    b->defaultSize = {300, 150};
    // The bubble is placed above the target point, with the last argument as an extra offset.
    b->Setup({540, 960, 0}, {80, 300}, TextBubble::TextBubbleDirection::Top, "Hi", 10);
    EXPECT_FLOAT_EQ(bubble->width(), 300);  // 80 is below 100: the default size
    // The 75 is half of the default height of 150, so the distance follows the size chosen in
    // Setup and not the 200 the bubble was made with.
    EXPECT_FLOAT_EQ(b->verticalDistanceToTarget(), 40 + 75 + 100);
    // The target's y of 960 plus the distance of 215 and the offset of 10 gives 1185.
    EXPECT_NEAR(bubble->position().y, 960 + 40 + 75 + 100 + 10, 1e-3f);
    // The pointer hangs below the bubble's centre, towards the target, hence the negative y of
    // -87.
    EXPECT_NEAR(b->pointy->transform()->localPosition().y, -(75 + 20 - 8), 1e-4f);
}

TEST_F(WidgetsTest, LimitTextEnablesTheButtonOnInput) {
    auto* field = MakeRect("Field", root)->gameObject()->AddComponent<engine::InputField>();
    auto* button = MakeRect("Send", root)->gameObject()->AddComponent<engine::Button>();
    auto* limit = field->gameObject()->AddComponent<LimitTextDisableBtn>();
    limit->textToLimitTMP = field;
    limit->btnToDisable = button;
    Step();
    // The empty field does not disable the button by itself: the check is tied to a change of
    // text. A screen that must start with the button off has to set that itself.
    EXPECT_TRUE(button->interactable());  // no check at start
    field->SetText("a");
    EXPECT_TRUE(button->interactable());
    field->SetText("");
    // The change is handled inside SetText, so no Step is needed before reading the button.
    EXPECT_FALSE(button->interactable());
}

// ---- device scaling ----

TEST(DeviceScaling, TabletTable) {
    struct Case {
        int w, h;
        float dpi;
        bool tablet;
    };
    // The diagonals are 2560 pixels or 9.7 inches at 264 dpi, about 2632 or 6.6 inches at 400, and
    // about 2203 or 4.9 inches at 450. The last case turns the first on its side, so orientation
    // must not matter.
    for (Case c : {Case{2048, 1536, 264, true}, Case{2400, 1080, 400, false}, Case{1920, 1080, 450, false},
                   Case{1536, 2048, 264, true}}) {
        engine::Screen::SetResolution(c.w, c.h);
        engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(ScaleWithIpad::DetectIpadTablet(), c.tablet) << c.w << "x" << c.h << "@" << c.dpi;
    }
    // A desktop window at 96 dpi would be a 10-inch tablet at any size: its shape decides.
    engine::Screen::SetDesktopWindow(true);
    engine::Screen::SetDpi(96);
    // Long side over short side decides here: 1024 x 768 is 1.33 and 1200 x 1920 is 1.6, both
    // tablets, while 1080 x 1920 at 1.78 and 1080 x 2400 at 2.22 are not.
    for (Case c : {Case{540, 960, 96, false}, Case{1080, 1920, 96, false}, Case{1024, 768, 96, true},
                   Case{768, 1024, 96, true}, Case{1200, 1920, 96, true}, Case{1080, 2400, 96, false}}) {
        engine::Screen::SetResolution(c.w, c.h);
        EXPECT_EQ(ScaleWithIpad::DetectIpadTablet(), c.tablet) << "window " << c.w << "x" << c.h;
        EXPECT_EQ(ScreenScale::IsTablet(), c.tablet) << "window " << c.w << "x" << c.h;
    }
    // Screen settings are static and outlive the test, so leaving the desktop flag on would change
    // how later tests judge the device.
    engine::Screen::SetDesktopWindow(false);
    engine::Screen::SetResolution(1080, 1920);
}

TEST_F(WidgetsTest, RowSpacingFollowsTheShowingButtons) {
    RectTransform* row = MakeRect("Row", root, {800, 100});
    // Inactive until the element list is filled, so the first calculation, made on activation
    // without a Step, already sees three buttons.
    row->gameObject()->SetActive(false);
    auto* group = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    auto* spacing = row->gameObject()->AddComponent<HorizontalLayoutAutoSpacing>();
    spacing->isModifyPadding = true;
    for (int i = 0; i < 3; ++i)
        spacing->_childElements.emplace_back(MakeRect("B" + std::to_string(i), row)->gameObject());
    row->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(group->spacing, -100);
    EXPECT_EQ(group->padding.left, -20);
    // Hiding a button is noticed on the next frame. Two showing buttons change the spacing from
    // -100 to -200 and the left padding from -20 to 10.
    spacing->_childElements[2]->SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(group->spacing, -200);
    EXPECT_EQ(group->padding.left, 10);
    spacing->_childElements[2]->SetActive(true);
    spacing->_childElements[2]->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    Step();
    EXPECT_FLOAT_EQ(group->spacing, -200);  // ignored by layout: not counted
}

TEST_F(WidgetsTest, ImageBoxKeepsItsSpriteAspectAtHeight128) {
    auto* image = MakeRect("Icon", root)->gameObject()->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Create("a", 200, 100);
    image->gameObject()->AddComponent<AutoSetImageSize>();
    Step();
    auto* rt = image->gameObject()->GetComponent<RectTransform>();
    // The height is fixed at 128 and the width follows the sprite: 200 x 100 has aspect 2 and
    // gives 256, and 50 x 100 has aspect 0.5 and gives 64.
    EXPECT_EQ(rt->sizeDelta(), Vector2(256, 128));
    // Only the sprite is replaced, with no call to the helper, so it has to notice the change by
    // itself during the next frame.
    image->sprite = engine::Sprite::Create("b", 50, 100);
    Step();
    EXPECT_EQ(rt->sizeDelta(), Vector2(64, 128));
}

}  // namespace
}  // namespace game
