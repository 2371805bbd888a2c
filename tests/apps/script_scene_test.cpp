/*
 * Runs small text scripts against a real user interface scene and checks what they did. The text
 * is parsed into commands, a runner feeds them through a host, and the engine ticks once for each
 * step that is still running. Taps, drags and keys thus reach buttons, sliders and fields as
 * input, and the tests look at the resulting widget state or at the error line. The last test
 * needs no scene and checks the table of key names alone.
 */
#include <gtest/gtest.h>

#include "apps/sandlow/game_script_host.h"
#include "apps/sandlow/key_names.h"
#include "apps/sandlow/script.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/tools/screen_probe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "test_engine.h"

namespace sandlow {
namespace {

using namespace engine;

// A canvas with a Settings button that opens "PopupSettings" (which has a Close button) and a hidden button.
class ScriptSceneTest : public TestEngine {
  protected:
    void SetUp() override {
        // The base fixture is set up first, before any object of the scene is created.
        TestEngine::SetUp();
        Screen::SetResolution(540, 960);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        // The button is 80 high and placed 300 below the middle, so it spans 260 to 340. The popup
        // reaches only 200 down, which leaves Settings uncovered while the popup is open at its
        // normal size.
        Button* settings = MakeButton("Settings", canvas->transform(), {0, -300});
        popup = GameObject::Create("PopupSettings", canvas->transform());
        popup->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
        popup->AddComponent<Image>();
        Button* close = MakeButton("Close", popup->transform(), {0, 0});
        // The popup is switched off only after its Close button exists, so each test starts with
        // it closed but complete.
        popup->SetActive(false);
        MakeButton("Hidden", canvas->transform(), {0, 300})->gameObject()->SetActive(false);
        settings->onClick.AddListener([this] { popup->SetActive(true); });
        close->onClick.AddListener([this] { popup->SetActive(false); });
        // The probe learns about popups and views through these readers. An empty string means
        // that no popup is open, which a script writes as "expect-popup none".
        ScreenProbe::SetPopupReader(
            [this] { return popup->activeInHierarchy() ? std::string("PopupSettings") : std::string(); });
        ScreenProbe::SetViewReader([] { return std::string("Home"); });
    }

    static Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta({200, 80});
        rt->SetAnchoredPosition(pos);
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }

    // Runs a script against the scene, one engine frame per runner step.
    ScriptStatus RunScript(const std::string& text, std::string* error = nullptr) {
        ParsedScript parsed = ParseScript(text);
        // A script that cannot be parsed is reported like one that fails while running, so callers
        // check one status and one error text for both.
        if (!parsed.ok) {
            if (error) *error = parsed.error;
            return ScriptStatus::Failed;
        }
        GameScriptHost host(nullptr);
        ScriptRunner runner(parsed.commands, host);
        // The limit keeps a script that never finishes from hanging the test. In that case the
        // status returned is still Running, which none of the tests accepts.
        for (int i = 0; i < 1000; ++i) {
            // The runner acts before the tick, so the input it sets is there for that very frame.
            // Once it is done or has failed, no further frame runs.
            if (runner.BeforeFrame(frameDelta) != ScriptStatus::Running) break;
            Engine::Tick(frameDelta);
        }
        if (error) *error = runner.error();
        return runner.status();
    }

    GameObject* popup = nullptr;
};

TEST_F(ScriptSceneTest, TapOpensThePopupAndExpectSeesIt) {
    std::string error;
    EXPECT_EQ(RunScript("expect-popup none\nexpect-view Home\ntap Settings\nexpect-popup PopupSettings\n"
                        "tap PopupSettings/Close\nexpect-popup none\n",
                        &error),
              ScriptStatus::Done)
        << error;
    // Looks at the object itself, so the result does not rest on the probe's reader alone.
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(ScriptSceneTest, FailuresNameTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"frames 2\ntap Settings\nexpect-popup PopupWin\n", "line 3: expected popup PopupWin, found PopupSettings"},
        {"tap Nowhere\n", "line 1: no active object 'Nowhere'"},
        {"tap Hidden\n", "line 1: no active object 'Hidden'"},
        {"frames 1\nswim 3\n", "line 2: unknown command 'swim'"},
        {"key Hyper\n", "line 1: unknown key 'Hyper'"},
        {"screenshot a.png\n", "line 1: cannot take a screenshot: nothing is drawn"},
        {"level 600\n", "line 1: level 600 is past the highest level a jump reaches (500)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(RunScript(c.script, &error), ScriptStatus::Failed) << c.script;
        EXPECT_EQ(error, c.error);
        // The first script leaves the popup open, and the next one must start from the closed
        // state again.
        popup->SetActive(false);
    }
}

TEST_F(ScriptSceneTest, TypeFillsAnInputFieldAndEndsTheEdit) {
    // The field sits inside the popup, so it is inactive until the script has tapped Settings.
    GameObject* go = GameObject::Create("LevelInput", popup->transform());
    go->AddComponent<RectTransform>()->SetSizeDelta({300, 60});
    auto* field = go->AddComponent<InputField>();
    std::string ended;
    field->onEndEdit.AddListener([&ended](std::string text) { ended = text; });
    std::string error;
    EXPECT_EQ(RunScript("tap Settings\ntype PopupSettings/LevelInput \"12\"\n", &error), ScriptStatus::Done) << error;
    // The quotes only delimit the text in the script and do not end up in the field.
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(ended, "12");

    // The popup is still open from the first script, so the field is found by its bare name and
    // the refusal comes from the read-only flag. The two scripts after it cover an object without
    // an input field and a missing text.
    field->readOnly = true;
    EXPECT_EQ(RunScript("type LevelInput 3\n", &error), ScriptStatus::Failed);
    EXPECT_EQ(error, "line 1: the input field at 'LevelInput' takes no input (not interactable or read-only)");
    EXPECT_EQ(RunScript("type Settings 3\n", &error), ScriptStatus::Failed);
    EXPECT_EQ(error, "line 1: no input field at 'Settings'");
    EXPECT_EQ(RunScript("type LevelInput\n", &error), ScriptStatus::Failed);
    EXPECT_EQ(error, "line 1: type needs PATH and TEXT");
}

TEST_F(ScriptSceneTest, CoveredButtonDoesNotTakeTheTap) {
    popup->SetActive(true);
    popup->transform()->GetChild(0)->gameObject()->SetActive(false);  // the popup covers Settings, Close is gone
    auto* rt = dynamic_cast<RectTransform*>(popup->transform());
    // At 540 by 960 the popup fills the screen. It was created after Settings under the same
    // parent, so it lies on top and takes the press.
    rt->SetSizeDelta({540, 960});
    std::string error;
    EXPECT_EQ(RunScript("tap Settings\n", &error), ScriptStatus::Failed);
    EXPECT_EQ(error, "line 1: tap Settings did not reach it (hidden, covered or not interactable)");
}

TEST_F(ScriptSceneTest, TapPressesASliderAtItsCentreUnlessCovered) {
    GameObject* go = GameObject::Create("Kind", popup->transform());
    go->AddComponent<RectTransform>()->SetSizeDelta({300, 40});
    go->AddComponent<Image>();
    auto* slider = go->AddComponent<Slider>();
    slider->maxValue = 2;
    slider->wholeNumbers = true;
    std::string error;
    EXPECT_EQ(RunScript("tap Settings\ntap Kind\n", &error), ScriptStatus::Done) << error;
    // The upper limit is 2 and only whole numbers are allowed, so a press at the centre gives 1.
    EXPECT_EQ(slider->value(), 1);

    // Back to 0, so a press that wrongly got through the cover would show up as 1.
    slider->SetValue(0);
    // The cover is added after the slider under the same parent and is larger, 400 by 400 against
    // 300 by 40, so it hides the slider completely.
    GameObject* cover = GameObject::Create("Cover", popup->transform());
    cover->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
    cover->AddComponent<Image>();
    EXPECT_EQ(RunScript("tap Kind\n", &error), ScriptStatus::Failed);
    EXPECT_EQ(error, "line 1: tap Kind did not reach it (hidden, covered or not interactable)");
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(ScriptSceneTest, DragAndKeysGoThroughTheInputModule) {
    std::vector<Vector2> downs;
    bool space = false;
    // Button and key presses are reported only for the frame in which they happen, so they are
    // collected in every frame while the script runs.
    int hook = Engine::AddHook(FramePhase::AfterUpdate, [&] {
        if (Input::GetMouseButtonDown(0)) downs.push_back(Input::mousePosition());
        space = space || Input::GetKeyDown(KeyCode::Space);
    });
    EXPECT_EQ(RunScript("drag 0.5 0.25 0 0.5 0.1\nkey Space\n"), ScriptStatus::Done);
    // The hook refers to local variables of this test and must be gone before they are.
    Engine::RemoveHook(hook);
    // A drag is one press held over its whole path, so just one button-down may be seen. It starts
    // at the script's first two numbers as fractions of the screen: 0.5 of 540 is 270 and 0.25 of
    // 960 is 240.
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_FLOAT_EQ(downs[0].x, 270);
    EXPECT_FLOAT_EQ(downs[0].y, 240);
    EXPECT_TRUE(space);
    // The drag must also let go, or later input would start with the button held.
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(ScriptSceneTest, JoystickDeflectsTheOnScreenStick) {
    GameObject* area = GameObject::Create("Stick", GameObject::Find("Canvas")->transform());
    area->AddComponent<RectTransform>()->SetSizeDelta({540, 960});
    // The image is fully transparent but spans the whole screen, giving the stick an area to be
    // pressed in.
    area->AddComponent<Image>()->color = Color::clear();
    auto* stick = area->AddComponent<Joystick>();
    GameObject* bg = GameObject::Create("Background", area->transform());
    auto* bgRect = bg->AddComponent<RectTransform>();
    bgRect->SetSizeDelta({200, 200});
    bgRect->SetAnchoredPosition({100, -300});
    bg->AddComponent<Image>();
    stick->background = bgRect;
    std::vector<Vector2> seen;
    // The direction is sampled once at the end of each frame, which gives the history the checks
    // below read from its end.
    int hook = Engine::AddHook(FramePhase::EndOfFrame, [&] { seen.push_back(stick->Direction()); });
    EXPECT_EQ(RunScript("joystick 0 -1 0.1\nframes 1\n"), ScriptStatus::Done);
    Engine::RemoveHook(hook);
    ASSERT_GE(seen.size(), 4u);
    // The stick is released in the last frame, so the one before it is the last with the stick
    // held. A longer wait at the end of the script would shift these positions.
    EXPECT_NEAR(seen[seen.size() - 2].y, -1.0f, 0.02f);  // held at the rim, straight down
    EXPECT_NEAR(seen[seen.size() - 2].x, 0.0f, 0.02f);
    EXPECT_EQ(seen.back(), Vector2::zero());  // let go
}

TEST(KeyNamesTest, ScriptAndWindowNames) {
    struct Case {
        const char* name;
        std::optional<KeyCode> key;
    };
    // Names come in short and long forms, such as "Left" and "UpArrow", and a letter may be in
    // lower case. "Enter" and "Return" mean the same key. A name outside the table, or an empty
    // one, gives no key instead of a default.
    const Case cases[] = {
        {"Space", KeyCode::Space},
        {"c", KeyCode::C},
        {"D", KeyCode::D},
        {"7", KeyCode::Alpha7},
        {"Escape", KeyCode::Escape},
        {"Return", KeyCode::Return},
        {"Enter", KeyCode::Return},
        {"Left", KeyCode::LeftArrow},
        {"UpArrow", KeyCode::UpArrow},
        {"Left Shift", KeyCode::LeftShift},
        {"Right Ctrl", KeyCode::RightControl},
        {"F13", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
}

}  // namespace
}  // namespace sandlow
