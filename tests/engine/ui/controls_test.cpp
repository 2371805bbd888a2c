/*
 * Checks the interactive controls: Button, Toggle with ToggleGroup, Slider, InputField and
 * Dropdown, and how a copied Slider refers to its parts. Each test builds a control on the
 * fixture's canvas, drives it from code or through ui::Click, ui::Tap and Input, and compares its
 * state with the values its listeners recorded. Calls ending in WithoutNotify must change the
 * state and leave those records alone. Typed input is taken up by the next Step, so a test steps
 * the engine before reading the result.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;
using testing::MakeRect;

// SetUp of the base class runs first because the canvas is built on the engine it prepares.
class ControlsTest : public TestEngine {
  protected:
    Canvas* canvas = nullptr;
    void SetUp() override {
        TestEngine::SetUp();
        canvas = MakeCanvas();
    }
};

TEST_F(ControlsTest, ButtonListenersAddRemoveAndPressFromCode) {
    Button* b = MakeImage("B", canvas->transform())->gameObject()->AddComponent<Button>();
    int n = 0;
    // The token identifies this one listener, and RemoveListener needs it to take the listener off
    // again.
    auto token = b->onClick.AddListener([&] { ++n; });
    b->Press();
    b->onClick.RemoveListener(token);
    b->Press();
    EXPECT_EQ(n, 1);
    // Adding 10 instead of 1 would make a press that slips through show up as 11.
    b->onClick.AddListener([&] { n += 10; });
    b->SetInteractable(false);
    b->Press();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(b->targetGraphic->tint, b->colors.disabledColor);
    b->SetInteractable(true);
    // The button works again here, so n staying at 1 is due to the removed listeners and not to
    // the disabled state.
    b->onClick.RemoveAllListeners();
    b->Press();
    EXPECT_EQ(n, 1);
}

TEST_F(ControlsTest, SpriteSwapShowsStateSprites) {
    Image* img = MakeImage("B", canvas->transform());
    img->sprite = Sprite::Create("btn", 10, 10);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->transition = Selectable::Transition::SpriteSwap;
    b->spriteState.disabledSprite = Sprite::Create("btn_off", 10, 10);
    b->SetInteractable(false);
    EXPECT_EQ(img->spriteName(), "btn_off");
    b->SetInteractable(true);
    // The swap must not overwrite the image's own sprite, or there would be nothing to return to.
    EXPECT_EQ(img->spriteName(), "btn");
}

TEST_F(ControlsTest, ToggleFlipsAndGroupKeepsOneOn) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    // The toggles stand 400 apart so that a click on one cannot land on the other.
    Toggle* a = MakeImage("A", canvas->transform(), {-200, 0})->gameObject()->AddComponent<Toggle>();
    Toggle* b = MakeImage("B", canvas->transform(), {200, 0})->gameObject()->AddComponent<Toggle>();
    Image* check = MakeImage("Check", a->transform());
    a->graphic = check;
    // Toggles start switched on. B is turned off before it joins, so the group begins with A as
    // the only one on.
    b->SetIsOnWithoutNotify(false);
    a->SetGroup(group);
    b->SetGroup(group);
    std::vector<bool> changes;
    a->onValueChanged.AddListener([&](bool v) { changes.push_back(v); });
    EXPECT_TRUE(ui::Click(b));
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(check->enabled());
    // A was never clicked: the group turned it off when B went on, and it reports that once like
    // any other change.
    EXPECT_EQ(changes, std::vector<bool>{false});
    ui::Click(b);  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    group->allowSwitchOff = true;
    ui::Click(b);
    EXPECT_FALSE(b->isOn());
}

TEST_F(ControlsTest, SliderValueFromCodeAndPointer) {
    Image* bg = MakeImage("Slider", canvas->transform(), {0, 0}, {400, 40});
    auto* s = bg->gameObject()->AddComponent<Slider>();
    RectTransform* fillArea = MakeRect("FillArea", bg->transform());
    // The area stretches over the whole bar, and the fill has no size of its own, so the fill's
    // anchors alone set how much of the bar it covers.
    fillArea->SetAnchors({0, 0}, {1, 1});
    fillArea->SetSizeDelta({0, 0});
    RectTransform* fill = MakeRect("Fill", fillArea);
    fill->SetSizeDelta({0, 0});
    s->fillRect = fill;
    s->minValue = 0;
    s->maxValue = 10;
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    s->SetValue(15);
    EXPECT_FLOAT_EQ(s->value(), 10);
    EXPECT_EQ(fill->anchorMax().x, 1);
    s->SetValueWithoutNotify(5);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
    s->wholeNumbers = true;
    // The bar spans x 340 to 740, so a tap at 440 is 100 / 400 = 0.25 of the range 0 to 10, which
    // is 2.5 before rounding.
    ui::Tap({540 - 200 + 100, 960});  // a quarter along
    EXPECT_FLOAT_EQ(s->value(), 3);   // whole numbers round 2.5 half away from zero
    // One call came from SetValue(15) and one from the tap; SetValueWithoutNotify(5) added none.
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(ControlsTest, InputFieldTakesTypedTextWithinTheLimit) {
    Image* box = MakeImage("Input", canvas->transform(), {0, 0}, {400, 80});
    auto* field = box->gameObject()->AddComponent<InputField>();
    Text* label = MakeRect("Text", box->transform())->gameObject()->AddComponent<Text>();
    Text* hint = MakeRect("Placeholder", box->transform())->gameObject()->AddComponent<Text>();
    field->textComponent = label;
    field->placeholder = hint;
    field->characterLimit = 5;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](std::string v) { changes.push_back(v); });
    field->onEndEdit.AddListener([&](std::string v) { ends.push_back(v); });
    Step();
    EXPECT_TRUE(hint->enabled());
    ASSERT_TRUE(ui::Click(field));
    EXPECT_TRUE(field->isFocused());
    // The limit counts characters, not bytes: é takes two bytes in UTF-8, so a limit of 5 bytes
    // would already cut the text at "héll".
    Input::TypeText("héllo world");
    Step();
    EXPECT_EQ(field->text(), "héllo");
    EXPECT_EQ(label->text(), "héllo");
    EXPECT_FALSE(hint->enabled());
    Input::KeyDown(KeyCode::Backspace);
    Step();
    // The key is released only after the step, so the frame sees it held down; one press removes
    // one whole character, not one byte.
    Input::KeyUp(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "héll");
    ui::Tap({10, 10});  // elsewhere: the edit ends
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"héll"});
    // The typed text arrives as a single change holding the cut text, not one change per letter.
    EXPECT_EQ(changes, (std::vector<std::string>{"héllo", "héll"}));
    field->SetTextWithoutNotify("");
    // The placeholder follows text set from code at once, with no step between.
    EXPECT_TRUE(hint->enabled());
    EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(ControlsTest, DropdownOpensSelectsAndCloses) {
    Image* box = testing::MakeImage("Country", canvas->transform(), {0, 300}, {400, 60});
    auto* dd = box->gameObject()->AddComponent<Dropdown>();
    dd->captionText = testing::MakeRect("Caption", box->transform())->gameObject()->AddComponent<Text>();
    // The caption lies over the box, so it is kept out of hit tests to let the click reach the
    // dropdown.
    dd->captionText->raycastTarget = false;
    // The list's centre is 230 below the box's and half its height is 200, so its top edge at -30
    // meets the bottom edge of the 60 high box.
    RectTransform* list = testing::MakeRect("Template", box->transform(), {0, -230}, {400, 400});
    dd->listTemplate = list;
    dd->AddOptions({"France", "Japan", "Peru"});
    std::vector<int> changes;
    dd->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    Step();
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->captionText->text(), "France");
    ASSERT_TRUE(ui::Click(dd));
    ASSERT_TRUE(dd->IsExpanded());
    // Opening fills the list with one button per option, in option order, so child 2 stands for
    // value 2.
    ASSERT_EQ(list->childCount(), 3);
    auto* peru = list->GetChild(2)->gameObject()->GetComponent<Button>();
    ASSERT_TRUE(ui::Click(peru));
    EXPECT_EQ(dd->value(), 2);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->captionText->text(), "Peru");
    // The silent move to 1 leaves the record at one entry and makes the next SetValue a real
    // change, from 1 to 2.
    dd->SetValueWithoutNotify(1);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    dd->SetValue(9);  // clamped to the last option
    EXPECT_EQ(changes, (std::vector<int>{2, 2}));
    EXPECT_EQ(dd->value(), 2);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(ControlsTest, CopiesPointToTheirOwnParts) {
    Image* bg = testing::MakeImage("Slider", canvas->transform(), {0, 0}, {400, 40});
    auto* s = bg->gameObject()->AddComponent<Slider>();
    RectTransform* fill = testing::MakeRect("Area", bg->transform());
    RectTransform* fillInner = testing::MakeRect("Fill", fill);
    s->fillRect = fillInner;
    // One reference points inside the slider's tree and one outside it, so the copy has to treat
    // them differently.
    Image* outside = testing::MakeImage("Outside", canvas->transform());
    s->targetGraphic = outside;
    s->maxValue = 4;

    GameObject* copy = Instantiate(bg->gameObject(), canvas->transform());
    auto* cs = copy->GetComponent<Slider>();
    ASSERT_NE(cs, nullptr);
    ASSERT_TRUE(cs->fillRect);
    // If the copy kept the original's fill, moving the copy's value would redraw the original
    // slider.
    EXPECT_NE(cs->fillRect.get(), fillInner);
    EXPECT_EQ(cs->fillRect->gameObject()->name, "Fill");
    EXPECT_TRUE(cs->fillRect->IsChildOf(copy->transform()));
    EXPECT_EQ(cs->targetGraphic.get(), outside);  // outside the control: the same object
    EXPECT_FLOAT_EQ(cs->maxValue, 4);
    cs->SetValue(1);
    // The copied range is used: 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(cs->fillRect->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fillInner->anchorMax().x, 0.5f);  // the original's fill keeps its default anchors
    EXPECT_FLOAT_EQ(s->value(), 0);
}

}  // namespace
}  // namespace engine
