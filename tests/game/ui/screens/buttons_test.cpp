/*
 * Checks how buttons respond to presses, how the sound and vibration toggles store and draw their
 * setting, and how the ExtensionMethods helpers convert values, move panels and control routines.
 * Button tests send real pointer events through the EventSystem, let the press animation finish
 * and then read the scale, position and haptic record. Toggle tests call OnClicked directly and
 * read the result back from GameData. The haptic record and the time scale are shared by the whole
 * process, so tests clear the one before counting and restore the other after changing it.
 */
#include "engine/audio/haptics.h"
#include "engine/io/prefs.h"
#include "game/data/game_data.h"
#include "screen_fixture.h"

namespace game::test {
namespace {

class ButtonsTest : public ScreenFixture {
  protected:
    // A button on its own canvas whose graphic is its own rectangle.
    engine::Button* MakeButton(engine::Vector3 scale = {1, 1, 1}) {
        // The pointer events need something to hit: a canvas with a raycaster, and an Image on the
        // button's own object.
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* go = engine::GameObject::Create("Play", canvas->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({300, 120});
        rt->SetLocalScale(scale);
        go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<engine::Button>();
        // Every call points feel at the newest button, so a test that makes two buttons can reach
        // only the second one through it.
        feel = go->AddComponent<GButton>();
        feel->graphic = rt;
        return button;
    }
    // Press and release use the same pointer id, 0, so that the EventSystem pairs them as one
    // touch.
    void Press(engine::Button* b) { engine::EventSystem::PointerDown(0, engine::ui::ScreenCenterOf(b)); }
    void Release(engine::Button* b) { engine::EventSystem::PointerUp(0, engine::ui::ScreenCenterOf(b)); }

    GButton* feel = nullptr;
};

TEST_F(ButtonsTest, PressShrinksToAnAbsoluteScaleKeepingTheMirrorAndReleaseRestoresIt) {
    // The negative x mirrors the graphic. While held, the size is 0.9 on both axes and not 0.9 of
    // 1.2, which would be 1.08, and x keeps its sign. Release brings back the scale the button had
    // before the press, not 1.
    engine::Button* b = MakeButton({-1.2f, 1.2f, 1});
    Step(1);
    // Clearing just before the press means the count of 1 below can come only from that press.
    engine::Haptics::ClearRecord();
    Press(b);
    AdvanceSeconds(0.15f);
    engine::Vector3 held = feel->graphic->localScale();
    EXPECT_NEAR(held.x, -0.9f, 1e-3);
    EXPECT_NEAR(held.y, 0.9f, 1e-3);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticTypes::LightImpact), 1);
    Release(b);
    AdvanceSeconds(0.15f);
    EXPECT_NEAR(feel->graphic->localScale().x, -1.2f, 1e-3);
    EXPECT_FALSE(feel->isHolding());
}

TEST_F(ButtonsTest, PressingADisabledButtonOnlyDeclines) {
    engine::Button* b = MakeButton();
    // With the shadow look and an offset of 10 set, a press that was wrongly accepted would have
    // more than the scale to change. Position, scale, haptics and the holding state must all stay
    // untouched.
    feel->isShadowLike = true;
    feel->yOffset = 10;
    Step(1);
    b->SetInteractable(false);
    engine::Haptics::ClearRecord();
    engine::Vector2 before = feel->graphic->anchoredPosition();
    Press(b);
    AdvanceSeconds(0.15f);
    EXPECT_EQ(feel->graphic->anchoredPosition(), before);
    EXPECT_EQ(feel->graphic->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(engine::Haptics::Count(engine::HapticTypes::LightImpact), 0);
    EXPECT_FALSE(feel->isHolding());
}

TEST_F(ButtonsTest, ADisabledButtonMidPressKeepsItsLookUntilFocusReturns) {
    engine::Button* b = MakeButton();
    Step(1);
    Press(b);
    AdvanceSeconds(0.15f);
    // Disabling comes between press and release, so the release is not acted on and the graphic
    // stays at the held scale of 0.9.
    b->SetInteractable(false);
    Release(b);
    AdvanceSeconds(0.15f);
    EXPECT_NEAR(feel->graphic->localScale().x, 0.9f, 1e-3);
    // Regaining focus puts the scale back within the call; no frame is stepped before the check.
    feel->OnApplicationFocus(true);
    EXPECT_EQ(feel->graphic->localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(ButtonsTest, VibrationToggleGivesOneHapticWhenTurnedOn) {
    engine::GameObject* go = engine::GameObject::Create("Vibration");
    auto* toggle = go->AddComponent<ButtonVibrate>();
    engine::Haptics::ClearRecord();
    // The setting starts out on, so the first click turns it off and must stay silent. Only the
    // second click, which turns it on, may vibrate.
    toggle->OnClicked();  // on -> off
    EXPECT_FALSE(GameData::GetIsVibrate());
    EXPECT_EQ(engine::Haptics::Count(engine::HapticTypes::LightImpact), 0);
    toggle->OnClicked();  // off -> on
    EXPECT_TRUE(GameData::GetIsVibrate());
    EXPECT_EQ(engine::Haptics::Count(engine::HapticTypes::LightImpact), 1);

    auto* sound = go->AddComponent<ButtonSound>();
    sound->OnClicked();
    EXPECT_FALSE(GameData::GetIsSound());
}

TEST_F(ButtonsTest, ASwitchedOffSettingIsDrawnOffFromTheFirstFrame) {
    // The setting is stored before the toggle exists, and the image starts with the on sprite as a
    // template would have it. The toggle therefore has to read the setting itself to look right.
    GameData::SetIsSound(false);
    engine::GameObject* go = engine::GameObject::Create("Sound");
    go->AddComponent<engine::RectTransform>();
    auto* image = go->AddComponent<engine::Image>();
    auto on = std::make_shared<engine::Sprite>(), off = std::make_shared<engine::Sprite>();
    image->sprite = on;
    auto* toggle = go->AddComponent<ButtonSound>();
    toggle->background = image;
    toggle->onBackground = on;
    toggle->offBackground = off;
    toggle->offColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    // The sprites are assigned only after AddComponent, so the look is checked once a frame has
    // run.
    Step();
    EXPECT_EQ(image->sprite, off) << "the stored setting, not the template's on look";
    EXPECT_FLOAT_EQ(image->color.r, 0.5f);
    toggle->OnClicked();
    EXPECT_TRUE(GameData::GetIsSound());
    EXPECT_EQ(image->sprite, on);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
}

TEST(ExtensionMethodsTest, GameValuesAndArrayHelpers) {
    EXPECT_FLOAT_EQ(ExtensionMethods::GetLevelProgressByLvl(0), 0.09f);  // next chest 1: level 0 opens the block
    // Add sums slot by slot, but only when no slot is taken in both lists. Slot 0 is taken twice
    // here, so the first list comes back unchanged.
    EXPECT_EQ(ExtensionMethods::Add({1, 0, 0}, {1, 1, 0}), (std::vector<int>{1, 0, 0}));  // overlap: unchanged
    EXPECT_EQ(ExtensionMethods::Add({1, 0, 0}, {0, 1, 1}), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(ExtensionMethods::CheckComplete({1, 1, 1}));
    // In both cases the 5 puts a 1 in slot 5. The first number fills slots 0 and 1: a 0 sets
    // neither and a 3 sets both.
    EXPECT_EQ(ExtensionMethods::V2ToPieceData({0, 5}), (std::vector<int>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(ExtensionMethods::V2ToPieceData({3, 5}), (std::vector<int>{1, 1, 0, 0, 0, 1}));
    std::vector<std::string> names{"a", "b"};
    EXPECT_EQ(ExtensionMethods::IndexOf(&names, "b"), 1);
    // A null list and an empty search value both count as not found and give -1, so callers can
    // pass either.
    EXPECT_EQ(ExtensionMethods::IndexOf(nullptr, "b"), -1);
    EXPECT_EQ(ExtensionMethods::IndexOf(&names, std::nullopt), -1);
    // The number is read without its leading zero.
    EXPECT_EQ(ExtensionMethods::GetNameOfLevel("Level_012"), "12");
    EXPECT_EQ(ExtensionMethods::ToDebugString(std::map<std::string, int>{{"a", 1}, {"b", 2}}), "{a=1,b=2}");
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

using PanelMovesTest = ScreenFixture;

TEST_F(PanelMovesTest, ASecondMoveOfTheSameRectReplacesTheFirstAndItsCallback) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    auto* rect = go->AddComponent<engine::RectTransform>();
    std::vector<std::string> done;
    // Show places the rect at its starting point at once, before any frame, as the next check
    // proves. Its 0.3 s move never gets to finish here because Hide takes over the same rect.
    ExtensionMethods::Show(rect, eDirection::Left, {0, 0}, {1, 1}, nullptr, engine::Ease::Linear, 0.3f, 0,
                           [&] { done.push_back("show"); });
    EXPECT_EQ(rect->anchorMin(), (engine::Vector2{-1, 0}));  // starts one width off to the left
    ExtensionMethods::Hide(rect, eDirection::Bottom, {0, 0}, {1, 1}, [&] { done.push_back("hide"); });
    engine::Time::timeScale = 0;  // panel moves keep their speed when the game clock stops
    // Long enough for either move to end, so a surviving first move would have added "show" to the
    // list.
    AdvanceSeconds(0.4f);
    // The time scale is global and is set back before anything else relies on the clock.
    engine::Time::timeScale = 1;
    EXPECT_EQ(done, std::vector<std::string>{"hide"});
    EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0, -1}));
    EXPECT_TRUE(go->activeSelf());  // hidden off-screen, still active

    // Leaves the rect in the worst state for reopening: scale zero and, after HideByScale,
    // inactive. Show must undo both by itself, or the panel would move into place unseen.
    rect->SetLocalScale(0.0f);
    ExtensionMethods::HideByScale(rect);
    AdvanceSeconds(0.2f);
    EXPECT_FALSE(go->activeSelf());
    ExtensionMethods::Show(rect, eDirection::Right, {0, 0}, {1, 1});
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(rect->localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(PanelMovesTest, HeldRoutinesStopPauseAndResume) {
    engine::GameObject* go = engine::GameObject::Create("Owner");
    auto* owner = go->AddComponent<engine::Component>();
    int steps = 0;
    // The counter comes in as a parameter because a coroutine keeps its parameters in its own
    // frame, whereas captures would stay in the lambda object.
    auto body = [](int* n) -> engine::Routine {
        for (;;) {
            ++*n;
            co_await engine::Wait::NextFrame();
        }
    };
    engine::Routine held;
    // An empty handle is allowed and simply answers false.
    EXPECT_FALSE(ExtensionMethods::SafeStopCoroutine(owner, held));
    held = owner->StartRoutine(body(&steps));
    Step(2);
    // Pausing must keep the handle usable, because the same one is resumed below. Stopping empties
    // it, which is what the last check looks for.
    EXPECT_TRUE(ExtensionMethods::SafePauseCoroutine(owner, held));
    int paused = steps;
    Step(3);
    EXPECT_EQ(steps, paused);
    EXPECT_TRUE(ExtensionMethods::SafeStartCoroutine(owner, held));
    Step(2);
    EXPECT_GT(steps, paused);
    EXPECT_TRUE(ExtensionMethods::SafeStopCoroutine(owner, held));
    EXPECT_FALSE(held);
}

}  // namespace
}  // namespace game::test
