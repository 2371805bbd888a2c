/*
 * Builds small UI scenes, draws a frame and compares single pixels or pixel counts with what the
 * layout should give. Scenes are made through the fixture's helpers. Probes given to At() are
 * measured from the middle of the screen with y upwards, the same frame of reference as the
 * positions given to the images, so an image at {0, 300} is probed at (0, 300). The renderer's
 * counters (items drawn, texts built, veil) are read after a frame and tell about that frame, so a
 * scene has to be drawn again after each change before they are checked. The visible-part test
 * works on a bitmap in memory and draws nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/render/texture_cache.h"
#include "engine/scene/camera.h"
#include "engine/tools/immediate_gui.h"
#include "engine/ui/effects.h"
#include "engine/ui/font_material.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

using UiPassTest = RenderTest;

// Compared exactly with ==, so probes using these must lie well inside a flat area, away from
// blended edges. Black is also what the frame shows where nothing is drawn.
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

TEST_F(UiPassTest, ImagesFillsAndSortOrder) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    // Under spans x -100 to 100 and Over x -50 to 50 round the same centre. A probe at x 0
    // therefore hits both, and one at x 80 hits Under alone.
    MakeImage("Under", low->transform(), {0, 300}, {200, 100}, Color::blue());
    MakeImage("Over", high->transform(), {0, 300}, {100, 50}, Color::red());
    auto* bar = MakeImage("Bar", low->transform(), {0, 0}, {200, 40}, Color::green());
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // The bar spans x -100 to 100, so half a fill ends at x 0; the probes at -50 and 50 sit in the
    // middle of each half.
    bar->SetFillAmount(0.5f);
    auto* pie = MakeImage("Pie", low->transform(), {0, -300}, {200, 200}, Color::red());
    pie->type = Image::Type::Filled;
    pie->fillMethod = Image::FillMethod::Radial360;
    pie->SetFillAmount(0.25f);  // from the bottom, clockwise: the lower-left quarter

    Bitmap frame = Frame();
    EXPECT_EQ(At(frame, 0, 300), kRed);  // the higher canvas draws on top
    EXPECT_EQ(At(frame, 80, 300), kBlue);
    EXPECT_EQ(At(frame, -50, 0), kGreen);   // filled half
    EXPECT_EQ(At(frame, 50, 0), kBlack);    // empty half
    // The pie's centre is (0, -300) and each of the four probes is 50 away from it both ways, one
    // in each quarter. A wrong start or direction would light another quarter.
    EXPECT_EQ(At(frame, -50, -350), kRed);  // lower-left quarter of the pie
    EXPECT_EQ(At(frame, 50, -250), kBlack);
    EXPECT_EQ(At(frame, 50, -350), kBlack);
    EXPECT_EQ(At(frame, -50, -250), kBlack);
    // One item for each image: Under, Over, Bar and Pie. Part-filled images still count as one.
    EXPECT_EQ(renderer->uiItemsDrawn(), 4);

    high->SetEnabled(false);
    frame = Frame();
    EXPECT_EQ(At(frame, 0, 300), kBlue);  // a disabled canvas is not drawn
}

TEST_F(UiPassTest, MasksClipAndGroupsFade) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* window = MakeImage("Window", canvas->transform(), {0, 200}, {100, 100}, Color::blue());
    window->gameObject()->AddComponent<RectMask2D>();
    // The content spans 150 each way from the window's centre, while the window and its mask span
    // 50. The probe at (100, 200) thus lies on the content but outside the mask.
    MakeImage("Content", window->transform(), {0, 0}, {300, 300}, Color::green());
    Image* faded = MakeImage("Faded", canvas->transform(), {0, -200}, {100, 100}, Color::white());
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;

    Bitmap frame = Frame();
    EXPECT_EQ(At(frame, 0, 200), kGreen);    // inside the mask
    EXPECT_EQ(At(frame, 100, 200), kBlack);  // content outside the mask is clipped
    // White at alpha 0.5 over black gives 255 * 0.5 = 127.5, so the blend is done on the stored
    // values; a blend in linear light would come out far brighter.
    Color32 grey = At(frame, 0, -200);
    EXPECT_NEAR(grey.r, 128, 2);
    EXPECT_NEAR(grey.g, 128, 2);

    window->materialEffectAmount = 1;  // the grey-scale material
    // Content covers the window, so it has to go before the window's own blue can be probed at (0,
    // 200).
    window->gameObject()->GetComponent<RectMask2D>()->SetEnabled(false);
    GameObject::Find("Content")->SetActive(false);
    Color32 greyed = At(Frame(), 0, 200);
    EXPECT_EQ(greyed.r, greyed.g);
    EXPECT_EQ(greyed.g, greyed.b);
    // Blue weighs 0.114 in the luma: 255 * 0.114 is about 29.
    EXPECT_NEAR(greyed.r, 29, 2);  // blue's luma
}

TEST_F(UiPassTest, SpriteStandInsAreRoundedAndTextIsDrawn) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* card = MakeImage("Card", canvas->transform(), {0, 200}, {200, 200}, Color::red());
    // No picture has this name, so the image falls back to a drawn shape in its own colour.
    card->sprite = Sprite::Create("NoSuchPicture", 200, 200);
    GameObject* label = GameObject::Create("Label", canvas->transform());
    auto* rt = label->AddComponent<RectTransform>();
    rt->SetSizeDelta({500, 120});
    rt->SetAnchoredPosition({0, -200});
    auto* text = label->AddComponent<Text>();
    text->SetText("Sandlow <b>bold</b>");
    text->SetFontSize(60);
    text->alignment = TextAnchor::MiddleCenter;

    Bitmap frame = Frame();
    EXPECT_EQ(At(frame, 0, 200), kRed);
    // The card spans x -100 to 100 and y 100 to 300. This point is one pixel in from the upper
    // left corner, where a square card would be red.
    EXPECT_EQ(At(frame, -99, 299), kBlack);  // the corner is rounded off
    // Glyph shapes are not compared, only how much is lit: over 1000 pixels means letters were
    // drawn, and under half of the 500 x 100 area means they are not a solid block.
    int lit = 0;
    for (int y = -250; y < -150; ++y)
        for (int x = -250; x < 250; ++x) lit += At(frame, x, y).r > 128;
    EXPECT_GT(lit, 1000);
    EXPECT_LT(lit, 500 * 100 / 2);
}

TEST_F(UiPassTest, FontMaterialsDrawOutlineUnderlayAndFaceAndTextsKeepTheirQuads) {
    // Broken gives its colour as a word instead of the # form. It is loaded beside two well-formed
    // materials to show that it falls back to the plain look without spoiling them.
    FontMaterials::LoadFrom(R"({"Red_Rim": {"outline": {"color": "#FF0000", "width": 0.06}},
                                "Blue_Drop": {"face": "#00FF00", "underlay": {"color": "#0000FF", "offset": [0, -0.1]}},
                                "Broken": {"outline": {"color": "red", "width": 0.1}}})",
                            "test");
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* label = GameObject::Create("Label", canvas->transform());
    auto* rt = label->AddComponent<RectTransform>();
    rt->SetSizeDelta({500, 300});
    auto* text = label->AddComponent<Text>();
    text->SetText("IH");
    text->SetFontSize(160);
    text->alignment = TextAnchor::MiddleCenter;
    // Pixels of the text's box that `pick` takes.
    const auto count = [](const Bitmap& frame, auto pick) {
        // The loops cover 500 x 300 pixels round the centre, the size of the label's rectangle.
        int n = 0;
        for (int y = -150; y < 150; ++y)
            for (int x = -250; x < 250; ++x) n += pick(At(frame, x, y)) ? 1 : 0;
        return n;
    };
    // The colour tests leave a wide gap between on and off, so blended edge pixels count for no
    // colour. Halfway between red and white is (255, 128, 128): too much green for red, too little
    // for white.
    const auto red = [](Color32 c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    const auto blue = [](Color32 c) { return c.b > 200 && c.r < 60 && c.g < 60; };
    const auto green = [](Color32 c) { return c.g > 200 && c.r < 60 && c.b < 60; };
    const auto white = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    struct Case {
        const char* material;         // the text's own
        const char* tagged;           // a run's, over the whole text
        int red, blue, green, white;  // whether each colour shows (1) or not (0)
    };
    // White is the text's own face colour and shows unless a material sets the face, as Blue_Drop
    // does with green. Broken and unknown names must look the same as no material.
    const Case cases[] = {
        {"", "", 0, 0, 0, 1},          {"Red_Rim", "", 1, 0, 0, 1},
        {"Blue_Drop", "", 0, 1, 1, 0}, {"Red_Rim", "Blue_Drop", 0, 1, 1, 0},  // the run's material wins over the text's
        {"Broken", "", 0, 0, 0, 1},    {"No_Such_Material", "", 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.material) + " / " + c.tagged);
        // Each case sets both the material and the text, so nothing carries over from the case
        // before.
        text->material = c.material;
        // An empty tag name gives the bare letters; otherwise the tag encloses both of them, so no
        // letter is left in the text's own material.
        text->SetText(*c.tagged ? std::string("<material=") + c.tagged + ">IH</material>" : std::string("IH"));
        Bitmap frame = Frame();
        EXPECT_EQ(count(frame, red) > 0, c.red == 1);
        EXPECT_EQ(count(frame, blue) > 0, c.blue == 1);
        EXPECT_EQ(count(frame, green) > 0, c.green == 1);
        // White needs more than 200 pixels where the others need one, so a few stray light pixels
        // do not pass for a white face.
        EXPECT_EQ(count(frame, white) > 200, c.white == 1);
    }
    // An outline is a rim round the face, not a copy beside it: the face keeps most of its pixels.
    text->material = "";
    text->SetText("IH");
    // The plain text's white count is the measure for the outlined one. If it were 8000, the
    // rimmed text would need over 6000 white pixels and over 400 red ones.
    const int plain = count(Frame(), white);
    text->material = "Red_Rim";
    Bitmap rimmed = Frame();
    EXPECT_GT(count(rimmed, white), plain * 3 / 4);
    EXPECT_GT(count(rimmed, red), plain / 20);

    // An unchanged text draws the quads it kept; a change of its text, material or place makes them again.
    Frame();
    // The count is for the last frame, not a running total: it is 0 after a repeat and stays at 1
    // after each of the three changes below.
    EXPECT_EQ(renderer->uiTextsBuilt(), 0);
    // The same two letters in another order: equal length and equal glyphs must not be taken for
    // an unchanged text.
    text->SetText("HI");
    Frame();
    EXPECT_EQ(renderer->uiTextsBuilt(), 1);
    text->material = "Blue_Drop";
    Frame();
    EXPECT_EQ(renderer->uiTextsBuilt(), 1);
    rt->SetAnchoredPosition({10, 0});
    Bitmap moved = Frame();
    EXPECT_EQ(renderer->uiTextsBuilt(), 1);
    // Blue_Drop's face is green, so this shows that the rebuilt quads are really drawn at the new
    // place.
    EXPECT_GT(count(moved, green), 0);
}

TEST_F(UiPassTest, FramesWithDepthShadeTheirFaceAndAPressClosesTheLip) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("Paper", canvas->transform(), {0, 0}, {600, 600}, Color::white());
    Image* button = MakeImage("Button", canvas->transform(), {0, 0}, {200, 100}, Color(0.3f, 0.5f, 0.9f, 1));
    button->sprite = Sprite::Create("Button_Test", 200, 100);
    // The button spans y -50 to 50. The probes below go down through it: 44 near the top of the
    // face, -25 low on the face, -45 in the lip, -62 in the shadow just under the button, and -200
    // on bare paper.
    button->frame = {.radius = 10, .shadow = 20, .shade = 1, .lip = 20};

    Bitmap frame = Frame();
    const Color32 top = At(frame, 0, 44), low = At(frame, 0, -25), lip = At(frame, 0, -45);
    EXPECT_GT(top.b, low.b) << "the face is lighter at the top";
    EXPECT_GT(low.b, lip.b) << "the lower edge is darker than the face";
    // The paper is pure white, so a red value under 240 can only come from the shadow.
    EXPECT_LT(At(frame, 0, -62).r, 240) << "a soft shadow falls below";
    EXPECT_EQ(At(frame, 0, -200), (Color32{255, 255, 255, 255})) << "and fades out";

    // Held down, the face sinks over the lip: its top edge comes down.
    button->pressed = true;
    frame = Frame();
    const Color32 above = At(frame, 0, 44);
    // The face colour has red 0.3 and blue 0.9, about 77 and 230, a gap of some 150. White paper,
    // even when shadowed, keeps the two nearly equal.
    EXPECT_LT(std::abs(above.b - above.r), 30) << "the paper shows where the top of the face was";
    EXPECT_LT(At(frame, 0, -45).b, top.b);

    // A see-through frame draws no shadow or lip through itself.
    button->pressed = false;
    // Only the alpha changes. The probe at -62 showed shadow before and must now be exactly white,
    // since a shadow or lip would be seen through the face.
    button->color = Color(0.3f, 0.5f, 0.9f, 0.5f);
    frame = Frame();
    EXPECT_EQ(At(frame, 0, -62), (Color32{255, 255, 255, 255}));
}

TEST_F(UiPassTest, CameraCanvasesAreProjectedThroughTheirCamera) {
    GameObject* camGo = GameObject::Create("Main Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::black();
    // The camera is moved and turned so that a canvas left at a fixed place in the world would
    // miss the probes. The canvas has to follow the camera, 10 units in front of it.
    camGo->transform()->SetPosition({5, 1, -3});
    camGo->transform()->SetRotation(Quaternion::Euler(0, 20, 0));
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetScreenSpaceCamera(cam);
    canvas->planeDistance = 10;
    // The two images meet at x 0 and fill one half each. Probing one high and the other low also
    // catches a picture that is tilted or swapped left to right.
    MakeImage("Left", canvas->transform(), {-135, 0}, {270, 960}, Color::red());
    MakeImage("Right", canvas->transform(), {135, 0}, {270, 960}, Color::blue());
    Bitmap frame = Frame();
    EXPECT_EQ(At(frame, -100, 300), kRed);  // still the screen's left half, wherever the camera looks
    EXPECT_EQ(At(frame, 100, -300), kBlue);
}

TEST_F(UiPassTest, ImmediateLabelsDrawFromTheTopLeft) {
    GUIStyle style;
    style.fontSize = 40;
    GUI::Label(Rect(0, 0, 300, 60), "FPS 60", style);
    // The label is issued before the frame is drawn and needs no canvas; DrawFrame has to pick it
    // up.
    renderer->DrawFrame(kWidth, kHeight);
    Bitmap frame;
    ASSERT_TRUE(renderer->ReadFrame(frame));
    // Pixels are read here by column and row from the top left corner, not from the middle as At()
    // does. Each lit pixel goes into one of two sums: inside the label's 300 x 60 rectangle or
    // anywhere else, so text drawn upside down the screen or past its rectangle shows up in
    // `rest`.
    int top = 0, rest = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) (y < 60 && x < 300 ? top : rest) += frame.At(x, y)[0] > 128;
    EXPECT_GT(top, 200);
    EXPECT_EQ(rest, 0);
}

TEST_F(UiPassTest, EffectStandInsShowBarsAndParticles) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* barGo = GameObject::Create("Bar", canvas->transform());
    auto* rt = barGo->AddComponent<RectTransform>();
    rt->SetSizeDelta({300, 40});
    rt->SetAnchoredPosition({0, 200});
    auto* bar = barGo->AddComponent<ProceduralProgressBar>();
    bar->fillColor = Color::green();
    bar->backgroundColor = Color::blue();
    bar->borderColor = Color::red();
    // The bar spans x -150 to 150 and y 180 to 220. Half a value fills it up to x 0, and the probe
    // at y 219 is in the top pixel row, on the border.
    bar->SetValue(0.5f);
    GameObject* fx = GameObject::Create("Coins", canvas->transform());
    fx->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    auto* particles = fx->AddComponent<UIParticleSystem>();
    particles->burstCount = 10;
    // Long enough that the whole burst is still alive in the frame drawn after Play().
    particles->startLifetime = 5;

    Bitmap frame = Frame();
    EXPECT_EQ(At(frame, -100, 200), kGreen);  // filled half
    EXPECT_EQ(At(frame, 100, 200), kBlue);    // empty half
    EXPECT_EQ(At(frame, 0, 219), kRed);       // border
    // Counts inside 100 pixels of the centre each way. The bar begins at y 180, so its red border
    // cannot add to the sum.
    auto litDots = [&](const Bitmap& f) {
        int lit = 0;
        for (int y = -100; y < 100; ++y)
            for (int x = -100; x < 100; ++x) lit += At(f, x, y).r > 128;
        return lit;
    };
    EXPECT_EQ(litDots(frame), 0);
    particles->Play();
    // Ten particles, each expected to light more than 20 pixels on average.
    EXPECT_GT(litDots(Frame()), 10 * 20);
    // With true the living particles go as well: the very next frame is empty, although their five
    // seconds are not over.
    particles->Stop(true);
    EXPECT_EQ(litDots(Frame()), 0);
}

// A picture's clear border is not drawn: the visible part, a texel wider each side for the filtered read, unless
// what shows reaches an edge (the repeating read brings the far edge in there).
TEST(TextureCacheTest, TheVisiblePartOfAPictureLeavesItsClearBorderOut) {
    // Texel rows count from the top, while the wanted rectangle has y from the bottom. In the
    // middle case columns 3 to 5 widen to 2 to 6, giving 2/10 to 7/10. Rows 2 to 4 widen to 1 to
    // 5, which is 1/8 to 6/8 from the top, or 0.25 to 0.875 from the bottom.
    struct Case {
        const char* what;
        int x0, x1, top0, top1;  // the texels that show (ends included); none when x1 < x0
        Rect want;
    };
    // Touching one edge gives up the trim along that axis only: against the left edge x runs from
    // 0 to 1 while y stays trimmed. A fully clear picture keeps the whole rectangle, not an empty
    // one.
    for (const Case& c : {Case{"clear", 0, -1, 0, -1, Rect(0, 0, 1, 1)}, Case{"opaque", 0, 9, 0, 7, Rect(0, 0, 1, 1)},
                          Case{"in the middle", 3, 5, 2, 4, Rect::MinMax(0.2f, 0.25f, 0.7f, 0.875f)},
                          Case{"against the left edge", 0, 5, 2, 4, Rect::MinMax(0, 0.25f, 1, 0.875f)},
                          Case{"against the top edge", 3, 5, 0, 4, Rect::MinMax(0.2f, 0, 0.7f, 1)}}) {
        Bitmap b;
        b.width = 10;
        b.height = 8;
        b.rgba.assign(10 * 8 * 4, 0);
        // Only the alpha byte is set, so a texel counts as showing by its alpha and not its
        // colour. For the clear case both ends are -1 and the loops do not run.
        for (int y = c.top0; y <= c.top1; ++y)
            for (int x = c.x0; x <= c.x1; ++x) b.rgba[(static_cast<size_t>(y) * 10 + x) * 4 + 3] = 200;
        const Rect got = TextureCache::VisibleUv(b);
        EXPECT_NEAR(got.xMin(), c.want.xMin(), 1e-6) << c.what;
        EXPECT_NEAR(got.xMax(), c.want.xMax(), 1e-6) << c.what;
        EXPECT_NEAR(got.yMin(), c.want.yMin(), 1e-6) << c.what;
        EXPECT_NEAR(got.yMax(), c.want.yMax(), 1e-6) << c.what;
    }
}

// Drawn over its visible part alone, a mostly clear picture looks as the whole picture drawn by its texture.
TEST_F(UiPassTest, APictureDrawnOverItsVisiblePartLooksAsTheWholeOne) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("Back", canvas->transform(), {0, 0}, {540, 960}, Color(0.3f, 0.6f, 0.2f, 1));
    // The same picture at the same size twice: on the left as an Image with a sprite, on the right
    // as a RawImage by texture name. The spots mirror each other at x -130 and 130.
    for (int side = 0; side < 2; ++side) {
        const Vector2 at{side ? 130.0f : -130.0f, 0};
        if (side == 0) {
            Image* img = MakeImage("Sprite", canvas->transform(), at, {145, 145}, Color::white());
            img->sprite = Sprite::Create("Mascot_EarL", 128, 128);
        } else {
            GameObject* go = GameObject::Create("Raw", canvas->transform());
            auto* rt = go->AddComponent<RectTransform>();
            rt->SetSizeDelta({145, 145});
            rt->SetAnchoredPosition(at);
            go->AddComponent<RawImage>()->texture = "Mascot_EarL";
        }
    }
    const Bitmap f = Frame();
    TextureCache pictures;
    GLuint tex = pictures.Find("Mascot_EarL");
    ASSERT_NE(tex, 0u) << "the test picture is missing";
    const Rect shown = pictures.VisibleUv(tex);
    // With next to no clear border both sides would be drawn alike and the comparison would prove
    // nothing.
    EXPECT_LT(shown.width * shown.height, 0.8f) << "the picture has no clear border to leave out";
    int worst = 0, drawn = 0;
    // The pictures reach 72.5 pixels from their centres, so 80 each way also compares a margin
    // where something could spill over.
    for (int dy = -80; dy <= 80; ++dy)
        for (int dx = -80; dx <= 80; ++dx) {
            const Color32 a = At(f, -130 + dx, dy), b = At(f, 130 + dx, dy);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            // The point (-260, 400) lies on the backdrop alone. Counting what differs from it
            // shows that the sides do not agree merely because both are blank.
            drawn += a.r != At(f, -260, 400).r;
        }
    // One step in a channel is allowed for rounding in the filtered read.
    EXPECT_LE(worst, 1);
    EXPECT_GT(drawn, 200) << "nothing of the picture was drawn";
}

// A veil is a plain rectangle over the whole frame: what a picture, a part of the frame, a turned or clipped
// rectangle draws leaves the scene seen, however opaque.
TEST_F(UiPassTest, OnlyAPlainRectangleOverTheWholeFrameVeilsTheScene) {
    Canvas* canvas = MakeCanvas("Canvas");
    // 20 pixels past the frame on each side, so the edges cannot fall inside it.
    Image* cover = MakeImage("Cover", canvas->transform(), {0, 0}, {kWidth + 40.0f, kHeight + 40.0f}, Color::black());
    // Cases run in order on the same image and each change builds on the ones before; moving or
    // dropping one alters what the later ones test.
    struct Case {
        const char* what;
        std::function<void()> change;
        float veil;
    };
    // Set by the third case and used by the fourth to undo the fade, hence held outside the
    // lambdas.
    CanvasGroup* group = nullptr;
    const Case cases[] = {
        {"plain and opaque", [] {}, 1.0f},
        {"see-through", [&] { cover->color = Color(0.1f, 0.1f, 0.2f, 0.9f); }, 0.9f},
        {"faded by its group", [&] { (group = cover->gameObject()->AddComponent<CanvasGroup>())->alpha = 0.5f; },
         0.45f},
        {"short of the top",
         [&] {
             // The fade is undone first, so that the veil drops to 0 because of the size alone: 10
             // pixels are left open at the top and at the bottom.
             group->alpha = 1;
             cover->rectTransform()->SetSizeDelta({kWidth + 40.0f, kHeight - 20.0f});
         },
         0.0f},
        {"turned",
         [&] {
             // Three times the frame, so the turned rectangle still covers all of it; the turn
             // itself is what rules it out.
             cover->rectTransform()->SetSizeDelta({kWidth * 3.0f, kHeight * 3.0f});
             cover->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 10));
         },
         0.0f},
        {"a picture",
         [&] {
             // Each of the remaining cases first takes back the previous obstacle, leaving a
             // single reason for the 0.
             cover->transform()->SetLocalRotation(Quaternion::identity());
             cover->sprite = Sprite::Create("Mascot_EarL", 128, 128);
         },
         0.0f},
        {"half filled",
         [&] {
             cover->sprite = nullptr;
             cover->type = Image::Type::Filled;
             cover->SetFillAmount(0.5f);
         },
         0.0f},
        {"inside a mask",
         [&] {
             cover->type = Image::Type::Simple;
             canvas->gameObject()->AddComponent<RectMask2D>();
         },
         0.0f},
    };
    for (const Case& c : cases) {
        c.change();
        // The veil is worked out while drawing, so the change shows only after a frame.
        Frame();
        EXPECT_NEAR(renderer->uiVeil(), c.veil, 0.01f) << c.what;
    }
}

}  // namespace
}  // namespace engine::testing
