#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/template/audio_controller.h"
#include "engine/template/control_input.h"
#include "engine/template/floating_text.h"
#include "engine/template/keyboard_mouse_control.h"
#include "engine/template/object_pool_manager.h"
#include "engine/template/random_position.h"
#include "engine/template/save_controller.h"
#include "engine/template/ui_page.h"
#include "engine/template/upgrades_controller.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace engine {
namespace {

// A three-stage ladder for the controller tests.
class ThreeStages : public BaseUpgrade {
  public:
    explicit ThreeStages(UpgradeType type) { upgradeType = type; }
    int StageCount() const override { return 3; }
    // A stage outside 0 to 2 gives null, so callers must check the result before using it.
    const UpgradeStageBase* StageAt(int i) const override { return i >= 0 && i < 3 ? &stages[i] : nullptr; }
    void UpgradeStage() override {
        // Level 2 is the last stage. Calls at that level change nothing and raise no event.
        if (UpgradeLevel + 1 >= 3) return;
        ++UpgradeLevel;
        // Raised after the level has changed, so listeners read the new one. False means an
        // upgrade and true a reset. Nothing is saved here; the stored level checked further down
        // depends on the controller hearing this event.
        OnUpgraded.Raise(false);
    }
    void Initialise() override { ++initialised; }
    UpgradeStageBase stages[3];
    int initialised = 0;
};

using TemplateServices = TestEngine;

TEST_F(TemplateServices, UpgradesControllerFindsByKindAndKeepsLevels) {
    // Written before the controller starts, because saved levels are read during Initialise. With
    // three stages, 9 becomes 2, the last valid level.
    Prefs::SetInt(UpgradesController::SaveKey(UpgradeType::Timer), 9);  // out of range: clamped
    auto* controller = GameObject::Create("Script Holder")->AddComponent<UpgradesController>();
    auto hole = std::make_shared<ThreeStages>(UpgradeType::HoleSize);
    auto timer = std::make_shared<ThreeStages>(UpgradeType::Timer);
    controller->upgrades = {hole, timer};
    controller->Initialise();
    // The second call must do nothing; the count of 1 below proves that the upgrades were not
    // initialised again.
    controller->Initialise();
    EXPECT_EQ(UpgradesController::instance(), controller);
    EXPECT_EQ(controller->GetUpgrade(UpgradeType::HoleSize), hole.get());
    EXPECT_EQ(controller->GetUpgrade<ThreeStages>(UpgradeType::Timer), timer.get());
    // A kind that is not in the list gives null and is no failure.
    EXPECT_EQ(controller->GetUpgrade(UpgradeType::Income), nullptr);
    EXPECT_EQ(hole->initialised, 1);
    EXPECT_EQ(timer->UpgradeLevel, 2);

    std::vector<bool> events;
    hole->OnUpgraded.Subscribe([&](bool reset) { events.push_back(reset); });
    hole->UpgradeStage();
    // The level is in the prefs as soon as the upgrade call returns, with no separate save.
    EXPECT_EQ(Prefs::GetInt(UpgradesController::SaveKey(UpgradeType::HoleSize)), 1);
    hole->ResetUpgrade();
    EXPECT_EQ(hole->UpgradeLevel, 0);
    EXPECT_EQ(Prefs::GetInt(UpgradesController::SaveKey(UpgradeType::HoleSize)), 0);
    EXPECT_EQ(events, (std::vector<bool>{false, true}));
}

TEST_F(TemplateServices, PoolsByNameTakeAndReturnEverything) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* prefab = GameObject::Create("Tile_GGGG");
    prefab->SetActive(false);
    // Creates two idle copies in advance and allows the pool to grow beyond them.
    TemplatePool* pool = ObjectPoolManager::RegisterPool(prefab, 2, true, holder->transform());
    ASSERT_NE(pool, nullptr);
    // The name is already registered with a living template, so the existing pool comes back and
    // the new size of 5 is ignored: two objects stay idle.
    EXPECT_EQ(ObjectPoolManager::RegisterPool(prefab, 5, true, holder->transform()), pool);
    EXPECT_EQ(ObjectPoolManager::GetPool("Tile_GGGG"), pool);
    EXPECT_EQ(ObjectPoolManager::GetPool("missing"), nullptr);
    EXPECT_EQ(pool->idleCount(), 2);

    GameObject* a = pool->Take();
    GameObject* b = pool->Take();
    GameObject* c = pool->Take();  // grows
    EXPECT_EQ(pool->createdCount(), 3);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf() && c->activeSelf());
    // Copies carry the template's plain name, with nothing added to mark them as clones.
    EXPECT_EQ(c->name, "Tile_GGGG");
    // Destroys an object while it is still taken. ReturnAll has to skip it, so of the three
    // created only two come back.
    DestroyImmediate(b);
    pool->ReturnAll();
    EXPECT_EQ(pool->takenCount(), 0);
    EXPECT_EQ(pool->idleCount(), 2);
    EXPECT_FALSE(a->activeSelf());
    // Returned objects go back under the holder, wherever they were used in between.
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    EXPECT_EQ(pool->Take(), c);  // last returned first

    // The scene that held the template is gone: a new scene's template of that name gets a pool that works.
    DestroyImmediate(prefab);
    GameObject* again = GameObject::Create("Tile_GGGG");
    again->SetActive(false);
    TemplatePool* fresh = ObjectPoolManager::RegisterPool(again, 1, true, holder->transform());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(ObjectPoolManager::GetPool("Tile_GGGG"), fresh);
    EXPECT_NE(fresh->Take(), nullptr);
    EXPECT_NE(fresh->Take(), nullptr);  // grows from the new template

    GameObject* single = GameObject::Create("Single");
    TemplatePool* fixed = ObjectPoolManager::RegisterPool(single, 1, false, holder->transform());
    EXPECT_NE(fixed->Take(), nullptr);
    // A pool that may not grow returns null once it is empty, so callers of such a pool must
    // check.
    EXPECT_EQ(fixed->Take(), nullptr);
}

TEST_F(TemplateServices, FloatingTextsRiseFadeAndAreReused) {
    EXPECT_EQ(FloatingTextController::GetHash("Income"), FloatingTextController::GetHash("Income"));
    EXPECT_NE(FloatingTextController::GetHash("Income"), FloatingTextController::GetHash("BonusIncome"));
    auto* controller = GameObject::Create("Texts")->AddComponent<FloatingTextController>();
    int income = FloatingTextController::GetHash("Income");
    // Creates three idle texts of this kind as children of the controller. The child count then
    // shows whether later calls reuse them.
    controller->PreLoad(income, 3);
    EXPECT_EQ(controller->transform()->childCount(), 3);

    // The text starts at y = 1 with scale 2, and the last argument sets its goal flag.
    FloatingText* text = controller->Show(income, "+5", {1, 1, 2}, Quaternion::identity(), 2.0f, "", true);
    EXPECT_EQ(text->text, "+5");
    EXPECT_TRUE(text->isGoal);
    EXPECT_FLOAT_EQ(text->transform()->localScale().x, 2.0f);
    EXPECT_EQ(controller->PlayingCount(income), 1);
    AdvanceSeconds(0.5f);
    // Half a second in, the text has risen by more than 0.5 and lost over 40% of its opacity. At
    // 1.1 s in total it is over, and its object is switched off for reuse.
    EXPECT_GT(text->transform()->position().y, 1.5f);
    EXPECT_LT(text->alpha, 0.6f);
    AdvanceSeconds(0.6f);
    EXPECT_FALSE(text->gameObject()->activeSelf());
    EXPECT_EQ(controller->PlayingCount(income), 0);
    controller->Show(income, "+1", {}, Quaternion::identity(), 1);
    EXPECT_EQ(controller->transform()->childCount(), 3);  // no new object
}

// Counts the calls that the page controller makes and replaces the show animation, so nothing has
// to be waited for.
class CountingPage : public UIPage {
  public:
    void Initialise() override { ++initialised; }
    void PlayShowAnimation() override { ++shown; }
    int initialised = 0, shown = 0;
};

TEST_F(TemplateServices, PagesShowAndHideWithEvents) {
    GameObject* root = GameObject::Create("Pages");
    auto* controller = root->AddComponent<UIPageController>();
    auto* page = GameObject::Create("Persistent", root->transform())->AddComponent<CountingPage>();
    // Initialises the pages found below the controller's object and hides them, so no page is
    // visible until it is asked for.
    controller->Initialise();
    EXPECT_EQ(page->initialised, 1);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    int opened = 0, closed = 0;
    controller->pageOpened.Subscribe([&](UIPage*) { ++opened; });
    controller->pageClosed.Subscribe([&](UIPage*) { ++closed; });
    EXPECT_EQ(controller->ShowPage<CountingPage>(), page);
    // Showing a page that is already open returns without a second animation or event, which is
    // why both counts below stay at 1.
    controller->ShowPage<CountingPage>();
    EXPECT_TRUE(page->gameObject()->activeSelf());
    EXPECT_EQ(page->shown, 1);
    controller->HidePage<CountingPage>();
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(TemplateServices, SaveControllerWritesOnFocusLossInTheBackground) {
    // The save files appear in this folder. It has to be in place before the first Load, which
    // then finds nothing and returns an empty object.
    testing_support::TempDataFolder data;
    const std::string& folder = data.path();
    EXPECT_TRUE(SaveController::Load().empty());

    auto* save = GameObject::Create("Save")->AddComponent<SaveController>();
    save->saveOnFocusLoss = true;
    int level = 3;
    // The callback runs when a save is made and reads level by reference, so it stores the value
    // of that moment: 3 when focus is lost.
    save->Register("upgrades", [&] { return nlohmann::json{{"HoleSize", level}}; });
    Engine::SetFocus(false);
    // The file is written in the background, so it must not be read until this returns.
    EXPECT_TRUE(save->WaitForSave());
    EXPECT_EQ(save->saveCount(), 1);
    // Changed before focus comes back. The 3 found in the file below confirms that no save ran at
    // that point.
    level = 4;
    Engine::SetFocus(true);
    EXPECT_EQ(save->saveCount(), 1);  // regaining focus saves nothing
    EXPECT_EQ(SaveController::Load()["upgrades"]["HoleSize"], 3);

    // A corrupt file is kept aside, both when read and when a save comes first.
    const std::string file = folder + "/" + SaveController::kFileName;
    Files::WriteAtomic(file, "{broken");
    EXPECT_TRUE(SaveController::Load().empty());
    EXPECT_TRUE(log->Contains("SaveController: saved file is unreadable, starting empty"));
    EXPECT_EQ(Files::ReadText(file + ".corrupt"), "{broken");
    // Valid JSON, but not an object, so it counts as corrupt as well. The name ending in .corrupt
    // is taken by now, so this file gets a number and the earlier one is not overwritten.
    Files::WriteAtomic(file, "[\"not an object\"]");
    auto* next = GameObject::Create("Save2")->AddComponent<SaveController>();
    next->Register("upgrades", [] { return nlohmann::json{{"HoleSize", 5}}; });
    // No Load has run since the bad file was written, so the save itself has to notice it and move
    // it aside before replacing it.
    next->Save();
    EXPECT_TRUE(next->WaitForSave());
    EXPECT_EQ(Files::ReadText(file + ".corrupt1"), "[\"not an object\"]");
    EXPECT_EQ(SaveController::Load()["upgrades"]["HoleSize"], 5);
}

// A control with constant input, so a test can tell whether movement comes from the registered
// control.
class FixedControl : public IControlBehaviour {
  public:
    Vector3 MovementInput() const override { return {1, 0, 0}; }
    bool IsMovementInputNonZero() const override { return true; }
};

TEST_F(TemplateServices, ControlInputAndRandomPosition) {
    EXPECT_TRUE(ControlInput::IsUIJoystick());
    EXPECT_EQ(ControlInput::Movement().sqrMagnitude(), 0);
    // ControlInput hands back the very pointers it was given, so both objects must be unregistered
    // before they go out of scope.
    FixedControl a, b;
    ControlInput::Register(&a);
    // The latest registration becomes the active control and replaces the earlier one.
    ControlInput::Register(&b);
    ControlInput::Unregister(&a);  // not the active one
    EXPECT_EQ(ControlInput::active(), &b);
    EXPECT_FLOAT_EQ(ControlInput::Movement().x, 1);
    ControlInput::Unregister(&b);
    // With no control registered there is no active one; movement then reads as zero, as at the
    // start of the test.
    EXPECT_EQ(ControlInput::active(), nullptr);

    Random::InitState(7);
    // Centre and full size, so x runs from 0 to 4 and z from -6 to 0. The y range of -5 to 5 plays
    // no part: the height is always -0.9.
    Bounds box({2, 0, -3}, {4, 10, 6});
    for (int i = 0; i < 50; ++i) {
        Quaternion rot;
        Vector3 p = RandomPosition::InBounds(box, rot);
        EXPECT_FLOAT_EQ(p.y, -0.9f);
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 4);
        EXPECT_GE(p.z, -6);
        EXPECT_LE(p.z, 0);
        // The rotation comes back through the second argument, and it must not tip the object
        // about x.
        EXPECT_NEAR(rot.eulerAngles().x, 0, 1e-3f);
    }
}

TEST_F(TemplateServices, AudioControllerPlaysBounceWithPitch) {
    auto* audio = GameObject::Create("Audio")->AddComponent<AudioController>();
    audio->PlayBounceSound(1.5f);
    EXPECT_FLOAT_EQ(audio->bounceSource()->pitch, 1.5f);
    EXPECT_TRUE(audio->bounceSource()->isPlaying());
    audio->PlayButtonSound();
    // Bounce and button sounds have separate sources, so the raised pitch of the one does not
    // carry over to the other.
    EXPECT_FLOAT_EQ(audio->buttonSource()->pitch, 1.0f);
    EXPECT_TRUE(audio->buttonSource()->isPlaying());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using KeyboardMouseControlTest = TestEngine;

TEST_F(KeyboardMouseControlTest, KeysThenDragSteer) {
    auto* control = GameObject::Create("Control")->AddComponent<KeyboardMouseControl>();
    // The component registers itself as the active control when it is added.
    EXPECT_EQ(ControlInput::active(), control);
    Input::KeyDown(KeyCode::RightArrow);
    Input::KeyDown(KeyCode::UpArrow);
    Step(1);
    // Two keys together give a vector of length 1, not 1.41: each part is 1 / √2 = 0.7071. The up
    // arrow maps to +z.
    EXPECT_NEAR(ControlInput::Movement().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(ControlInput::Movement().z, 0.7071f, 1e-3f);
    // The keys are let go first, so that from here on only the drag can cause movement.
    Input::KeyUp(KeyCode::RightArrow);
    Input::KeyUp(KeyCode::UpArrow);
    // The press marks the point from which the drag is measured, and gives no movement by itself.
    Input::PointerDown({100, 100});
    Step(1);
    EXPECT_EQ(ControlInput::Movement().sqrMagnitude(), 0);
    Input::PointerMove({100, 104});  // inside the dead zone
    Step(1);
    EXPECT_EQ(ControlInput::Movement().sqrMagnitude(), 0);
    Input::PointerMove({100, 40});  // dragged down the screen: toward -z
    Step(1);
    // The pointer is 60 below the press point, yet the result has length 1: past the dead zone
    // this drag gives a direction, not a distance.
    EXPECT_NEAR(ControlInput::Movement().z, -1, 1e-4f);
    Input::PointerUp({100, 40});
    Step(1);
    EXPECT_EQ(ControlInput::Movement().sqrMagnitude(), 0);
    // Disabling the component unregisters it, so nothing keeps steering through a control that is
    // switched off.
    control->SetEnabled(false);
    EXPECT_EQ(ControlInput::active(), nullptr);
}

}  // namespace
}  // namespace engine
