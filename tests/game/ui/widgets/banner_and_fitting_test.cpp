/*
 * Tests the self-turning banner strip with its pagination dots, and the components that fit
 * panels, scales and backgrounds to the screen. For the banner, Build creates pages and dots under
 * an inactive object and activates it once everything is linked; the tests then advance time past
 * the four-second interval and read the current page and the lit dot. The fitting tests set a
 * resolution, safe area or dpi first, create the component, and compare its result with a table.
 * Screen values are set through static calls, so these tests put the resolution back to 1080x1920
 * when they finish.
 */
#include <gtest/gtest.h>

#include "../ui_rect.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/screen.h"
#include "game/ui/widgets/auto_slide_scroll_snap.h"
#include "game/ui/widgets/screen_fitting.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

using test::MakeRect;

class BannerTest : public engine::TestEngine {
  protected:
    AutoSlideScrollSnap* banner = nullptr;
    engine::ScrollSnap* snap = nullptr;
    PaginationDotReactor* dots = nullptr;
    RectTransform* pages = nullptr;
    RectTransform* dotBox = nullptr;
    RectTransform* own = nullptr;
    engine::SpritePtr on = engine::Sprite::Create("on", 10, 10), off = engine::Sprite::Create("off", 10, 10);

    // Page and dot counts are separate so that a test can start with too few dots and watch them
    // being brought into line.
    void Build(int pageCount, int dotCount) {
        GameObject* canvas = GameObject::Create("Canvas");
        RectTransform* root = canvas->AddComponent<RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        own = MakeRect("Banner", root, {843.5f, 470});
        // Kept inactive while it is wired, so the components on it do not start running before
        // their references are set.
        own->gameObject()->SetActive(false);
        RectTransform* view = MakeRect("View", own, {800, 400});
        snap = view->gameObject()->AddComponent<engine::ScrollSnap>();
        snap->vertical = false;
        pages = MakeRect("Pages", view, {0, 400});
        // Pages are 800 wide and laid end to end: page 0 at 0, page 1 at 800, page 2 at 1600.
        for (int i = 0; i < pageCount; ++i)
            MakeRect("Page" + std::to_string(i), pages, {800, 400})->SetAnchoredPosition({800.0f * i, 0});
        snap->content = pages;
        dotBox = MakeRect("Dots", own, {200, 20});
        dots = own->gameObject()->AddComponent<PaginationDotReactor>();
        dots->bannerContainerTrans = pages;
        dots->paginationContainerTrans = dotBox;
        // The template sits under the canvas root, not in the dot box, so it is not one of the
        // dots.
        GameObject* dotTemplate = MakeRect("Dot", root, {10, 10})->gameObject();
        dotTemplate->AddComponent<engine::Image>();
        dotTemplate->SetActive(false);
        dots->paginationPrefab = dotTemplate;
        dots->enabledDotSprite = on;
        dots->disabledDotSprite = off;
        for (int i = 0; i < dotCount; ++i) {
            GameObject* d = engine::Instantiate(dotTemplate, dotBox, false);
            // The clone copies the template's inactive state and has to be switched on itself.
            d->SetActive(true);
            dots->dots.emplace_back(d->GetComponent<engine::Image>());
        }
        banner = own->gameObject()->AddComponent<AutoSlideScrollSnap>();
        banner->autoSlideTime = 4;
        banner->hideOutSideRect = true;
        banner->scrollSnap = snap;
        banner->pageDotReactor = dots;
        own->gameObject()->SetActive(true);
        Step();
    }
    // Reads the lit dot by its sprite and gives -1 when every dot is grey.
    int Current() const {
        for (int i = 0; i < dots->DotCount(); ++i)
            if (dots->dots[static_cast<size_t>(i)]->sprite == on) return i;
        return -1;
    }
};

TEST_F(BannerTest, PagesTurnEveryIntervalAndWrap) {
    Build(3, 3);
    EXPECT_EQ(Current(), 0);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // Slightly over the 4 s interval, so each pass sees one turn; the third wraps from page 2
        // to page 0.
        AdvanceSeconds(4.01f);
        seen.push_back(snap->currentPage());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(Current(), 1);
    // With several banners the strip keeps the height it was built with; the single banner case
    // below shrinks it.
    EXPECT_FLOAT_EQ(own->height(), 470);
}

TEST_F(BannerTest, ADragPausesTheTurningForAFullInterval) {
    Build(3, 3);
    AdvanceSeconds(3);
    banner->StopAutoSlide();  // the pager's begin-drag
    // Six seconds have now passed in all, more than an interval, yet the page has not turned
    // because the timer is stopped.
    AdvanceSeconds(3);
    EXPECT_EQ(snap->currentPage(), 0);
    banner->StartAutoSlide();  // the end of the drag
    // The 3 s from before the drag do not count: 3.9 s after the restart nothing has turned, and
    // at 4.1 s the page has.
    AdvanceSeconds(3.9f);
    EXPECT_EQ(snap->currentPage(), 0);
    AdvanceSeconds(0.2f);
    EXPECT_EQ(snap->currentPage(), 1);
}

TEST_F(BannerTest, DeactivatedDotsAreNotVisited) {
    Build(3, 3);
    pages->GetChild(2)->gameObject()->SetActive(false);
    // Brings the dots into line with the pages: page 2 is inactive, so dot 2 goes too, and the
    // turning alternates between pages 1 and 0.
    dots->PaginationPointController();
    EXPECT_FALSE(dots->dots[2]->gameObject()->activeSelf());
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        AdvanceSeconds(4.01f);
        seen.push_back(snap->currentPage());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1}));
}

TEST_F(BannerTest, OneBannerHidesTheDotsAndShortensTheStrip) {
    Build(1, 1);
    // With a single banner there is nothing to page through: the dot box is hidden and the height
    // drops from 470 to 409.
    dots->ChangeToDotNum(0);
    EXPECT_FALSE(dotBox->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(own->height(), 409);
}

TEST_F(BannerTest, DotsFollowTheActiveBanners) {
    Build(5, 3);
    dots->ChangeToDotNum(0);  // 5 banners, 3 dots (all active): 2 cloned
    EXPECT_EQ(dots->DotCount(), 5);
    for (int i = 2; i < 5; ++i) pages->GetChild(i)->gameObject()->SetActive(false);
    dots->ChangeToDotNum(0);  // 2 banners: dots 2-4 deactivated
    // GetAvailablePagination counts active dots only, while DotCount includes the inactive ones.
    // Surplus dots are kept and reused, so the total stays 5 when the banners go from 2 to 4.
    EXPECT_EQ(dots->GetAvailablePagination(), 2);
    for (int i = 2; i < 4; ++i) pages->GetChild(i)->gameObject()->SetActive(true);
    dots->ChangeToDotNum(0);  // 4 banners: dots 2 and 3 active again
    EXPECT_EQ(dots->GetAvailablePagination(), 4);
    EXPECT_EQ(dots->DotCount(), 5);
    // An index of -1 lights the first dot.
    dots->ChangeToDotNum(-1);
    EXPECT_EQ(Current(), 0);
    dots->ChangeToDotNum(5);  // the dot count: every dot grey
    EXPECT_EQ(Current(), -1);
}

class FittingTest : public engine::TestEngine {};

TEST_F(FittingTest, SafeAreaPanelTakesTheInsets) {
    struct Case {
        float top, bottom;
        bool notSafeBottom;
        float minY, maxY, diffTop, diffBottom;
    };
    // With insets of 88 and 60 on a height of 2400, the anchors become 60 / 2400 = 0.025 and (2400
    // - 88) / 2400, about 0.963. NotSafeAreaBottom keeps the lower anchor at 0, but the bottom
    // difference is still reported as 60.
    const Case cases[] = {
        {0, 0, false, 0, 1, 0, 0},  // the whole screen is safe: anchors kept
        {88, 60, false, 60 / 2400.0f, 2312 / 2400.0f, 88, 60},
        {88, 60, true, 0, 2312 / 2400.0f, 88, 60},
    };
    for (const Case& c : cases) {
        engine::Screen::SetResolution(1080, 2400);
        engine::Screen::SetSafeAreaInsets(0, 0, c.top, c.bottom);
        GameObject* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<RectTransform>();
        canvasGo->AddComponent<engine::Canvas>();
        RectTransform* panel = MakeRect("Panel", canvasGo->transform());
        panel->SetAnchors({0, 0}, {1, 1});
        auto* fit = panel->gameObject()->AddComponent<SafeAreaPanel>();
        fit->m_panel = panel;
        fit->NotSafeAreaBottom = c.notSafeBottom;
        // The panel and the flag are set after AddComponent, so the fitting is checked only after
        // a frame has run.
        Step();
        EXPECT_TRUE(fit->DoneSetSafeArea());
        EXPECT_NEAR(panel->anchorMin().y, c.minY, 1e-5f) << c.top;
        EXPECT_NEAR(panel->anchorMax().y, c.maxY, 1e-5f) << c.top;
        EXPECT_FLOAT_EQ(fit->GetHeightDifferenceTop(), c.diffTop);
        EXPECT_FLOAT_EQ(fit->GetHeightDifferenceBottom(), c.diffBottom);
        engine::DestroyImmediate(canvasGo);
    }
    engine::Screen::SetResolution(1080, 1920);
}

TEST_F(FittingTest, ScreenScaleByAspect) {
    struct Case {
        int w, h;
        float r;
    };
    // The taller screen shrinks to 1920 / 2400 = 0.8. 1200x1600 is wider than 9:16 but stays at 1,
    // so the scale does not grow beyond it.
    for (Case c : {Case{1080, 1920, 1}, Case{1080, 2400, 0.8f}, Case{1200, 1600, 1}}) {
        engine::Screen::SetResolution(c.w, c.h);
        GameObject* go = GameObject::Create("Scale");
        // No frame is stepped here: adding the component is enough to set both the static ratio
        // and the object's scale.
        go->AddComponent<ScreenScale>();
        EXPECT_NEAR(ScreenScale::ratioScale(), c.r, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(go->transform()->localScale().x, c.r, 1e-5f);
        engine::DestroyImmediate(go);
    }
    engine::Screen::SetResolution(1080, 1920);
}

TEST_F(FittingTest, TabletByPixelsAndDiagonal) {
    struct Case {
        int w, h;
        float dpi;
        bool tablet;
    };
    // 1280x720 has a diagonal of about 1469 pixels: 7.3 inches at 200 dpi, a tablet, but 3.7
    // inches at 400 dpi, which is not. 720x640 at 50 dpi measures over 19 inches and is still
    // refused, so a large diagonal alone is not enough.
    for (Case c : {Case{1280, 720, 200, true}, Case{1280, 720, 400, false}, Case{720, 640, 50, false}}) {
        engine::Screen::SetResolution(c.w, c.h);
        engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(ScreenScale::IsTablet(), c.tablet) << c.w << "x" << c.h << "@" << c.dpi;
    }
    engine::Screen::SetResolution(1080, 1920);
}

TEST_F(FittingTest, BackgroundGrowsOnShortAndTallScreens) {
    struct Case {
        int w, h;
        float scale;
    };
    // Height over width decides. 2.0 keeps the base scale of 100, 1.2 gives 100 * 1.33 / 1.2,
    // about 110.8, and 2.75 gives 110, so the background grows at both extremes.
    for (Case c : {Case{1000, 2000, 100}, Case{1000, 1200, 100 * 1.33f / 1.2f}, Case{1000, 2750, 110}}) {
        engine::Screen::SetResolution(c.w, c.h);
        GameObject* go = GameObject::Create("Background");
        go->AddComponent<BackgroundAutoScaleWithResolution>();
        Step();
        EXPECT_NEAR(go->transform()->localScale().x, c.scale, 1e-3f) << c.w << "x" << c.h;
        engine::DestroyImmediate(go);
    }
    engine::Screen::SetResolution(1080, 1920);
}

}  // namespace
}  // namespace game
