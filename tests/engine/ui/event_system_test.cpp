/*
 * Checks how pointer and wheel input finds a target by raycast and becomes handler calls on it or
 * on an enclosing object. Input calls queue up and take effect at the next Step, while EventSystem
 * and ui calls dispatch at once, so the cases built on those need no Step. The fixture puts one
 * button in the middle of the screen at (540, 960), and listeners and the Recorder log what
 * arrives. ui::Click reports whether the click reached the component it was given.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;

// Records the pointer events it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
  public:
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
    void OnScroll(PointerEventData&) override { events.push_back("scroll"); }
};

// The 200 x 100 button is centred on the screen, so it covers x 440..640 and y 910..1010; the
// pointer positions in the tests rely on this.
class EventSystemTest : public TestEngine {
  protected:
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    // Set once per fixture object; calling SetUp again does not return it to 0.
    int clicks = 0;
    void SetUp() override {
        TestEngine::SetUp();
        canvas = MakeCanvas();
        Image* img = MakeImage("Button", canvas->transform(), {0, 0}, {200, 100});
        button = img->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
};

TEST_F(EventSystemTest, ClickReachesAnUncoveredButton) {
    EXPECT_TRUE(ui::Click(button));
    EXPECT_EQ(clicks, 1);
}

// Each entry sets up one reason for a click to miss the button, on a newly built scene.
TEST_F(EventSystemTest, BlockedHiddenOrDisabledButtonsDoNotFire) {
    struct Case {
        const char* name;
        std::function<void()> block;
    };
    std::vector<Case> cases = {
        {"shield above",
         [&] {
             // A fully transparent image still takes the hit, since blocking depends on
             // raycastTarget and not on alpha.
             MakeImage("Shield", canvas->transform(), {0, 0}, {2000, 3000})->color = Color::clear();
         }},
        {"shield canvas above",
         [&] {
             Canvas* top = MakeCanvas("Popup", 100);
             MakeImage("Dim", top->transform(), {0, 0}, {2000, 3000});
         }},
        {"inactive", [&] { button->gameObject()->SetActive(false); }},
        {"not interactable", [&] { button->SetInteractable(false); }},
        {"group not interactable", [&] { canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }},
        {"group blocks no raycasts",
         [&] { canvas->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"raycaster off", [&] { canvas->gameObject()->GetComponent<GraphicRaycaster>()->SetEnabled(false); }},
        {"canvas off", [&] { canvas->SetEnabled(false); }},
        {"masked out",
         [&] {
             // The view covers y 1410..1510. Keeping the world position on reparenting leaves the
             // button at y 910..1010, wholly outside the mask that now clips it.
             Image* view = MakeImage("View", canvas->transform(), {0, 500}, {100, 100});
             view->gameObject()->AddComponent<RectMask2D>();
             button->transform()->SetParent(view->transform(), true);
         }},
    };
    for (auto& c : cases) {
        // Reset clears the blocker left by the previous case, then SetUp assigns new canvas and
        // button pointers. The lambdas reach these members through the fixture, so they act on the
        // new objects and not on those that existed when the table was built.
        Engine::Reset();
        SetUp();
        c.block();
        EXPECT_FALSE(ui::Click(button)) << c.name;
        EXPECT_EQ(clicks, 0) << c.name;
    }
}

TEST_F(EventSystemTest, ShieldWithoutRaycastTargetLetsTouchesThrough) {
    Image* overlay = MakeImage("Overlay", canvas->transform(), {0, 0}, {2000, 3000});
    overlay->raycastTarget = false;
    EXPECT_TRUE(ui::Click(button));
    // The button is what counts as UI here. At (10, 10) there is just the overlay, which covers
    // the point but is not a raycast target.
    EXPECT_TRUE(EventSystem::IsPointerOverUI({540, 960}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI({10, 10}));
}

TEST_F(EventSystemTest, InjectedInputIsDispatchedInTheFrame) {
    Input::PointerDown({540, 960});
    Step();
    // A press alone gives no click; it changes the selection state and the tint.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(button->targetGraphic->tint, button->colors.pressedColor);
    // A frame with depth draws its face pressed in while held.
    auto* face = dynamic_cast<Image*>(button->targetGraphic.get());
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->pressed);
    // The release is a few pixels off the press point, yet still close enough to count as a click
    // and not a drag.
    Input::PointerUp({545, 962});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(face->pressed);
    // A tap inside one frame clicks too.
    Input::PointerDown({540, 960});
    Input::PointerUp({540, 960});
    Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, PointerEventsInOrder) {
    // The Recorder shares the button's object, so both see the same pointer.
    auto* rec = button->gameObject()->AddComponent<Recorder>();
    EventSystem::PointerDown(0, {540, 960});
    EventSystem::PointerMove(0, {545, 960});  // under the drag threshold
    EventSystem::PointerMove(0, {570, 960});  // drag begins
    EventSystem::PointerMove(0, {900, 960});  // leaves the button
    EventSystem::PointerUp(0, {900, 960});
    // The 5 pixel move logs nothing. At 30 pixels begin and the first drag come from the same
    // move. Leaving the button logs exit before that move's drag, and the release gives up before
    // end, with no click.
    std::vector<std::string> expected = {"enter", "down", "begin", "drag", "exit", "drag", "up", "end"};
    EXPECT_EQ(rec->events, expected);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DragOnAnEnclosingHandlerCancelsTheClick) {
    // The recorder sits on the canvas, above the button in the hierarchy. The button takes the
    // press, so no down or up is logged here, but the drag finds its handler on the canvas.
    auto* rec = canvas->gameObject()->AddComponent<Recorder>();
    EventSystem::PointerDown(0, {540, 960});
    EventSystem::PointerMove(0, {540, 990});
    EventSystem::PointerUp(0, {540, 960});
    // The pointer is released over the button at the very point of the press, so the drag alone is
    // what cancels the click.
    EXPECT_EQ(clicks, 0);
    // There are two drags for one move call: a release at a new position counts as a move first.
    // The release also ends the hover, hence the closing exit.
    std::vector<std::string> expected = {"enter", "begin", "drag", "drag", "end", "exit"};
    EXPECT_EQ(rec->events, expected);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandler) {
    // The label lies on top and takes the raycast, but has no click handler, so the click climbs
    // to the button.
    Image* label = MakeImage("Label", button->transform(), {0, 0}, {50, 50});
    (void)label;
    EXPECT_TRUE(ui::Click(button));
    EXPECT_EQ(clicks, 1);
    Image* inner = MakeImage("InnerButton", button->transform(), {0, 0}, {50, 50});
    int innerClicks = 0;
    inner->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++innerClicks; });
    // The inner button now covers the centre and handles the click itself. It goes no further up,
    // so the outer count stays at 1.
    EXPECT_FALSE(ui::Click(button));
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ScrollGoesToTheHandlerUnderThePointer) {
    auto* rec = button->gameObject()->AddComponent<Recorder>();
    Input::PointerMove({540, 960});
    Input::ScrollWheel({0, 1});
    Step();
    ASSERT_FALSE(rec->events.empty());
    // Only the last entry is checked, because the pointer move logs events such as enter before
    // the scroll.
    EXPECT_EQ(rec->events.back(), "scroll");
}

TEST_F(EventSystemTest, HigherSortOrderCanvasIsHitFirst) {
    Canvas* top = MakeCanvas("Top", 5);
    Image* cover = MakeImage("Cover", top->transform(), {0, 0}, {300, 300});
    EXPECT_EQ(EventSystem::RaycastTop({540, 960}), cover->gameObject());
    // Hits are listed front to back, so the covered button comes second.
    auto all = EventSystem::RaycastAll({540, 960});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].gameObject, button->gameObject());
    // A changed order counts at the next raycast, without a Step in between.
    top->sortingOrder = -5;
    EXPECT_EQ(EventSystem::RaycastTop({540, 960}), button->gameObject());
}

TEST_F(EventSystemTest, HandlersMayDestroyTheirPanelOrTapAgain) {
    // The panel covers y 1260..1460, clear of the button, so the nested tap is not blocked by it.
    Image* panel = MakeImage("Panel", canvas->transform(), {0, 400}, {400, 200});
    Button* close = MakeImage("Close", panel->transform())->gameObject()->AddComponent<Button>();
    // Gives the object that is about to be destroyed a second click handler beside its Button, so
    // dispatch has to cope with both going away.
    close->gameObject()->AddComponent<Recorder>();
    close->onClick.AddListener([&] {
        EXPECT_TRUE(ui::Click(button));  // a tap from inside a handler
        // Destroys the close button while its own onClick is still running.
        DestroyImmediate(panel->gameObject());
    });
    EXPECT_TRUE(ui::Click(close));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    EXPECT_TRUE(ui::Click(button));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, PressSelectsAndPressingElsewhereDeselects) {
    ui::Click(button);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), button->gameObject());
    // Nothing lies under (10, 10), and a press on empty space clears the selection.
    ui::Tap({10, 10});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace engine
