/*
 * Starts UI tweens on real components, advances engine time and checks the values the tweens leave
 * behind. Values move as AdvanceSeconds or Step runs frames, and waits for an end value are a
 * little longer than the tween's duration. The closing test joins tweens with layout, masking and
 * clicks on one screen.
 */
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;
using testing::MakeRect;

class UITweensTest : public TestEngine {
  protected:
    Canvas* canvas = nullptr;
    void SetUp() override {
        TestEngine::SetUp();
        canvas = MakeCanvas();
    }
};

TEST_F(UITweensTest, FadesKeepTheColourAndReachTheEnd) {
    Image* img = MakeImage("Img", canvas->transform());
    img->color = Color(1, 0, 0, 1);
    Text* txt = MakeRect("Txt", canvas->transform())->gameObject()->AddComponent<Text>();
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    // Linear makes the midpoint predictable; the other two fades are checked only at their end.
    DOFade(img, 0, 0.5f).SetEase(Ease::Linear);
    DOFade(txt, 0.5f, 0.5f);
    DOFade(group, 0.25f, 0.5f);
    AdvanceSeconds(0.26f);
    // 1 - 0.26 / 0.5 = 0.48; the tolerance of 0.03 covers about 0.015 s of frame rounding.
    EXPECT_NEAR(img->color.a, 0.48f, 0.03f);
    EXPECT_EQ(img->color.r, 1);
    AdvanceSeconds(0.3f);
    EXPECT_FLOAT_EQ(img->color.a, 0);
    EXPECT_FLOAT_EQ(txt->color.a, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0);
}

TEST_F(UITweensTest, RectColourFillAndSliderTweens) {
    Image* img = MakeImage("Img", canvas->transform());
    img->type = Image::Type::Filled;
    img->SetFillAmount(0);
    RectTransform* rt = img->rectTransform();
    Slider* s = MakeImage("S", canvas->transform())->gameObject()->AddComponent<Slider>();
    DOAnchorPos(rt, {100, 50}, 0.2f);
    DOSizeDelta(rt, {300, 20}, 0.2f);
    DOFillAmount(img, 2, 0.2f);  // clamped to 1
    DOColor(img, Color(0, 0, 1, 0.5f), 0.2f);
    DOValue(s, 0.75f, 0.2f);
    AdvanceSeconds(0.3f);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(100, 50));
    EXPECT_EQ(rt->sizeDelta(), Vector2(300, 20));
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
    EXPECT_EQ(img->color, Color(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    // Moves x alone, leaving (-20, 50). The relative tween then adds 10 to the y it finds, which
    // gives 60.
    DOAnchorPosX(rt, -20, 0.1f);
    AdvanceSeconds(0.2f);
    DOAnchorPosY(rt, 10, 0.1f).SetRelative();
    AdvanceSeconds(0.2f);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-20, 60));
}

TEST_F(UITweensTest, DestroyedTargetEndsTheTweenAndKillByTarget) {
    Image* img = MakeImage("Img", canvas->transform());
    bool completed = false;
    DOFade(img, 0, 1).OnComplete([&] { completed = true; });
    Step(5);
    Destroy(img->gameObject());
    Step(60);
    // A tween whose target is gone is dropped, not completed, so OnComplete stays silent and
    // nothing is left active.
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::TotalActive(), 0);

    Image* other = MakeImage("Other", canvas->transform());
    DOFade(other, 0, 1);
    // Killed before a frame has run, the fade has not touched alpha. Kill reports how many tweens
    // it ended and does not jump to the end value.
    EXPECT_EQ(Tweens::Kill(other), 1);
    Step(60);
    EXPECT_FLOAT_EQ(other->color.a, 1);
}

TEST_F(UITweensTest, ScrollViewNormalizedPositionTween) {
    Image* view = MakeImage("Scroll", canvas->transform(), {0, 0}, {400, 600});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view->transform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1600});
    scroll->content = content;
    int changes = 0;
    scroll->onValueChanged.AddListener([&](Vector2) { ++changes; });
    DOVerticalNormalizedPos(scroll, 0, 0.4f);
    AdvanceSeconds(0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition().y, 1000, 0.01f);
    EXPECT_GT(changes, 3);
}

// A whole small screen: canvas, panel, a grid of buttons inside a scroll list, animated, then clicked.
TEST_F(UITweensTest, SmallScreenAnimatesAndTakesAClick) {
    Image* panel = MakeImage("Panel", canvas->transform(), {0, -2000}, {900, 1200});
    Image* view = MakeImage("List", panel->transform(), {0, 0}, {800, 1000});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect("Content", view->transform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {180, 180};
    grid->spacing = {20, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Four columns take 4 * 180 + 3 * 20 = 780 of the list's 800.
    grid->constraintCount = 4;
    // The fitter takes its height from the grid, so the content is sized by its items and the
    // scroll range follows.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    std::vector<int> clicked;
    std::vector<Button*> buttons;
    for (int i = 0; i < 24; ++i) {
        Button* b = MakeImage("Item" + std::to_string(i), content)->gameObject()->AddComponent<Button>();
        // i is captured by value so that each button reports its own index; clicked is shared by
        // reference.
        b->onClick.AddListener([&clicked, i] { clicked.push_back(i); });
        buttons.push_back(b);
    }
    DOAnchorPosY(panel->rectTransform(), 0, 0.3f).SetEase(Ease::OutBack);
    EXPECT_FALSE(ui::Click(buttons[0]));  // still off screen
    AdvanceSeconds(0.4f);
    // 24 items in 4 columns make 6 rows with 5 gaps, 1180 in all.
    EXPECT_FLOAT_EQ(content->rect().height, 6 * 180 + 5 * 20);
    EXPECT_TRUE(ui::Click(buttons[5]));
    // Item 23 is in the sixth row, 1000 to 1180 below the content's top, just past the 1000 high
    // mask. Scrolled to the end by 180, it sits at 820 to 1000.
    EXPECT_FALSE(ui::Click(buttons[23]));  // below the mask
    DOVerticalNormalizedPos(scroll, 0, 0.2f);
    AdvanceSeconds(0.3f);
    EXPECT_TRUE(ui::Click(buttons[23]));
    EXPECT_EQ(clicked, (std::vector<int>{5, 23}));
}

}  // namespace
}  // namespace engine
