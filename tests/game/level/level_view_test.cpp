// The in-level view's widgets and effects: the coin counter, the combo bar, the fly-ins that add time and the
// screen-freeze effects.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/template/ads_facade.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/gameplay/fx/ui_persistent.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_controller.h"
#include "game/level/booster_info.h"
#include "game/level/booster_manager.h"
#include "game/level/boosters/combo_bar.h"
#include "game/level/boosters/in_game_booster_button.h"
#include "game/level/boosters/in_game_collected_ui.h"
#include "game/level/boosters/pre_booster_button.h"
#include "game/level/boosters/prebooster_anim_controller.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/screens/level_screens.h"
#include "game/level/screens/state_prebooster.h"
#include "game/level/state_game.h"
#include "game/level/tutorial_manager.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "tests/support/goal_row.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

// Drives the level view's parts through simulated time and checks what the player would see, first
// on widgets wired by hand and then on the whole view. Two fixtures assemble one component with
// just the children it needs, while LevelViewTest installs the level screens and picks up the
// StateGame that results. A test calls a component's own methods, lets Step or AdvanceSeconds run
// the frames, then reads text, fill, position or active state back. Much of what the view reads is
// static, such as the saved level, tutorial marks and play state, so tests set it before the call
// that reads it. Saved levels are 0-based: index 7 is display level 8.
class ComboBarTest : public engine::TestEngine {
  protected:
    ComboBar* bar = nullptr;
    void SetUp() override {
        TestEngine::SetUp();
        engine::GameObject* go = engine::GameObject::Create("ComboBar");
        go->AddComponent<engine::RectTransform>();
        bar = go->AddComponent<ComboBar>();
        engine::GameObject* fill = engine::GameObject::Create("Fill", go->transform());
        fill->AddComponent<engine::RectTransform>();
        bar->ComboBackground = fill->AddComponent<engine::Image>();
        engine::GameObject* text = engine::GameObject::Create("Text", go->transform());
        text->AddComponent<engine::RectTransform>();
        bar->ComboText = text->AddComponent<engine::Text>();
        // The reset comes last, once the fill image and the text are in place. It leaves the combo
        // at index 1, which is why the first IncreaseCombo in the tests reads X2.
        bar->ResetCombo();
    }
    float fill() const { return bar->ComboBackground->fillAmount(); }
    std::string text() const { return bar->ComboText->text(); }
};

TEST(ComboBarDrain, ShortensAsTheComboClimbs) {
    struct Case {
        int index;
        float seconds;
    };
    // The first steps cost a full second (8, 7, 6) and later ones half a second: index 9 gives 6 -
    // 6 * 0.5 = 3. Index 10 reaches 2.5 s, and index 25 shows that this is the floor.
    for (Case c : {Case{1, 8}, Case{2, 7}, Case{3, 6}, Case{4, 5.5f}, Case{9, 3}, Case{10, 2.5f}, Case{25, 2.5f}})
        EXPECT_FLOAT_EQ(ComboBar::DrainSeconds(c.index), c.seconds) << c.index;
}

TEST_F(ComboBarTest, AStepRefillsThenDrainsOverItsTimeAndDropsBackToOne) {
    bar->IncreaseCombo();
    EXPECT_EQ(text(), "X2");
    // The refill is animated, so the fill is read shortly after the step and not in the same
    // frame.
    AdvanceSeconds(0.15f);
    EXPECT_NEAR(fill(), 1.0f, 0.01f);
    AdvanceSeconds(0.05f + 3.5f);  // half of the 7 s drain of index 2
    // On a 7 s drain the tolerance of 0.05 is 0.35 s, which absorbs frame rounding and the time
    // spent refilling.
    EXPECT_NEAR(fill(), 0.5f, 0.05f);
    EXPECT_EQ(bar->ComboIndex(), 2);
    // Brings the total since the step to 0.2 + 3.5 + 3.7 = 7.4 s, just past the 7 s drain, so the
    // combo has run out by now.
    AdvanceSeconds(3.7f);
    EXPECT_EQ(bar->ComboIndex(), 1);
    EXPECT_EQ(text(), "X1");
    EXPECT_FLOAT_EQ(fill(), 0);
}

TEST_F(ComboBarTest, PausingHoldsTheDrainAndANewStepRestartsIt) {
    bar->IncreaseCombo();
    AdvanceSeconds(2);
    ComboBar::PauseComboBar();
    float held = fill();
    // Longer than the whole 7 s drain of index 2: a bar that kept draining would be empty and back
    // at index 1.
    AdvanceSeconds(10);
    EXPECT_FLOAT_EQ(fill(), held);
    EXPECT_EQ(bar->ComboIndex(), 2);
    ComboBar::ResumeComboBarWithDelay();
    ComboBar::ResumeCombo();
    // Only a lower fill is required after this second, not an exact one, so the test does not fix
    // how long the delayed resume waits.
    AdvanceSeconds(1);
    EXPECT_LT(fill(), held);

    bar->IncreaseCombo();  // index 3: a fresh 6 s drain
    EXPECT_EQ(text(), "X3");
    // The step must start a full 6 s again instead of continuing what was left of index 2. At 5.9
    // s the combo still stands; at 6.4 s it has run out.
    AdvanceSeconds(5.9f);
    EXPECT_EQ(bar->ComboIndex(), 3);
    AdvanceSeconds(0.5f);
    // Running out loses the whole combo: index 3 falls straight to 1, not to 2.
    EXPECT_EQ(bar->ComboIndex(), 1);
}

TEST_F(ComboBarTest, TheLevelsEndCountsTheTextDownToOne) {
    // Four steps from index 1 give X5.
    for (int i = 0; i < 4; ++i) bar->IncreaseCombo();
    EXPECT_EQ(text(), "X5");
    bar->OnLevelComplete();
    // The text holds at first and has counted down by 0.7 s. An ordinary drain could not do that:
    // index 4 lasts 5.5 s and index 9 still 3 s, so the drop has to come from OnLevelComplete.
    AdvanceSeconds(0.2f);
    EXPECT_EQ(text(), "X5");
    AdvanceSeconds(0.5f);
    EXPECT_EQ(text(), "X1");
    EXPECT_FLOAT_EQ(fill(), 0);
}

// A counter wired to its background and icon image, but with no sprite given yet. InitUI supplies
// the sprite, so a test can tell a missing icon apart from a count of zero.
class CollectedCounterTest : public engine::TestEngine {
  protected:
    InGameCollectedUI* counter = nullptr;
    engine::GameObject* background = nullptr;
    void SetUp() override {
        TestEngine::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Counter");
        go->AddComponent<engine::RectTransform>();
        background = engine::GameObject::Create("Background", go->transform());
        engine::GameObject* icon = engine::GameObject::Create("Icon", go->transform());
        icon->AddComponent<engine::RectTransform>();
        counter = go->AddComponent<InGameCollectedUI>();
        counter->background = background;
        counter->objIcon = icon->AddComponent<engine::Image>();
    }
};

TEST_F(CollectedCounterTest, StaysHiddenUntilInitialisedAndTheFirstCoin) {
    // A null sprite leaves the counter uninitialised: even 5 collected coins do not bring it up.
    counter->InitUI(nullptr);
    counter->IncreaseCollect(5);
    counter->UpdateUI();
    EXPECT_FALSE(counter->shown());  // never given an icon

    counter->InitUI(std::make_shared<engine::Sprite>());
    // Drops the 5 counted above, so that the next check sees an icon with a zero count. Both
    // conditions are needed to show the counter, and one coin then completes them.
    counter->ResetCollect();
    counter->UpdateUI();
    EXPECT_FALSE(counter->shown());
    counter->IncreaseCollect(1);
    counter->UpdateUI();
    EXPECT_TRUE(counter->shown());
    EXPECT_TRUE(background->activeSelf());
    // Going back to zero hides the counter again although its icon is still set, and the
    // background object goes with it.
    counter->ResetCollect();
    counter->UpdateUI();
    EXPECT_FALSE(counter->shown());
    EXPECT_FALSE(background->activeSelf());
}

// The view as the game builds it, in a paused level.
class LevelViewTest : public engine::TestEngine {
  protected:
    StateGame* view = nullptr;
    ClockController* clock = nullptr;
    void SetUp() override {
        TestEngine::SetUp();
        LevelScreens::Install();
        // Called for its effect, not its result: the manager has to exist before the two frames
        // run and before its clock is taken below.
        GameRefManager::I();
        Step(2);
        // In the paused state the clock does not run down, which lets the tests compare the
        // remaining time exactly after advancing several seconds.
        GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Pause);
        view = StateGame::instance();
        ASSERT_NE(view, nullptr);
        clock = &GameRefManager::I()->clockController;
        // Starting from 100 s makes added time easy to read: 110 means ten seconds were added and
        // 160 means sixty.
        clock->Init(100, 100, true);
    }
};

TEST_F(LevelViewTest, EntryShowsThePauseAndTopRightButtonsAfterTheFirstLevelAndClearsTheDeveloperParts) {
    // Index 0 runs twice, with the top-right button off and then on, because entering the first
    // level must not touch it. Index 4 starts with it off, so finding it on proves that entry
    // turned it on.
    struct Case {
        int savedLevel;  // 0-based
        bool topRightBefore;
        bool pauseShown, topRightShown;
    } cases[] = {{0, false, false, false}, {0, true, false, true}, {4, false, true, true}};
    ASSERT_NE(view->TRButton(), nullptr);
    ASSERT_NE(view->debugText(), nullptr);
    auto* cheat = LayoutContext::FindIn<engine::GameObject>(view->gameObject(), "cheatWin");
    ASSERT_NE(cheat, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "level index " << c.savedLevel << ", top-right before " << c.topRightBefore);
        GameData::ForceUpdateLevel(c.savedLevel);
        view->TRButton()->SetActive(c.topRightBefore);
        // The developer parts are made visible before the entry; if they were already blank and
        // hidden, the checks below would pass without any clearing.
        view->debugText()->SetText("frame 12");
        cheat->SetActive(true);
        view->OnEnter(false, false);
        EXPECT_EQ(view->buttonPause()->gameObject()->activeSelf(), c.pauseShown);
        EXPECT_EQ(view->TRButton()->activeSelf(), c.topRightShown) << "level 1 leaves it as it was";
        EXPECT_EQ(view->TextLevel()->text(), "Level " + std::to_string(c.savedLevel + 1));
        EXPECT_EQ(view->debugText()->text(), "");
        EXPECT_FALSE(cheat->activeSelf());
        // Leaves the view before the next case, so that OnEnter is again called on a view that has
        // been exited.
        view->OnExit(false, false);
    }
}

TEST_F(LevelViewTest, ExtraTimeWaitsForTheSpawnThenAddsSixtySecondsOnce) {
    // The request is made while objects are still spawning. It must be kept and not dropped: no
    // second OnExtraTime call follows once the flag clears.
    GameRefManager::I()->isSpawning = true;
    BoosterManager::OnExtraTime();
    AdvanceSeconds(3);
    EXPECT_FLOAT_EQ(clock->RemainTime(), 100);
    EXPECT_FALSE(view->IsPlayingPreBooster());

    GameRefManager::I()->isSpawning = false;
    AdvanceSeconds(0.5f);
    EXPECT_TRUE(view->IsPlayingPreBooster());
    // Half a second in, the 1.1 s flight is still under way, and the time is added only after it
    // lands.
    EXPECT_FLOAT_EQ(clock->RemainTime(), 100);
    AdvanceSeconds(3);  // the flight (1.1 s) and the clock's count-up (1 s)
    EXPECT_FALSE(view->IsPlayingPreBooster());
    EXPECT_FLOAT_EQ(clock->RemainTime(), 160);
    AdvanceSeconds(3);
    EXPECT_FLOAT_EQ(clock->RemainTime(), 160);
}

TEST_F(LevelViewTest, AMiniClockAddsTenSecondsAndRunsItsCompletionOnce) {
    int done = 0;
    view->OnUseMiniBoosterTime(nullptr, [&done] { ++done; });
    // Long enough for the fly-in and the clock's count-up to finish, so the total can be compared
    // exactly: 100 + 10 = 110.
    AdvanceSeconds(2);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(clock->RemainTime(), 110);
}

TEST_F(LevelViewTest, PreLevelBoostersFlyTogetherAndFinishOnceBothLanded) {
    PreboosterAnimController* flights = view->PreBoosterAnimCtrl.get();
    ASSERT_NE(flights, nullptr);
    flights->Init({BoosterManager::PreBoosterType::Lightning, BoosterManager::PreBoosterType::ExtraTime});
    EXPECT_TRUE(flights->HasPreLightning());
    EXPECT_TRUE(flights->PreBoosterFanDesPos()->gameObject()->activeSelf());
    EXPECT_TRUE(flights->PreBoosterExtraTimeDesPos()->gameObject()->activeSelf());
    int done = 0;
    // One callback serves both flights. The counter must go from 0 to 1 and not to 2, so it fires
    // after the last landing and not per booster.
    flights->DoPreBoosterAnimation([&done] { ++done; });
    AdvanceSeconds(0.5f);
    EXPECT_EQ(done, 0);
    AdvanceSeconds(1.5f);
    EXPECT_EQ(done, 1);
    // Finished flights leave no entries behind, which lets the same controller be initialised
    // again below.
    EXPECT_TRUE(flights->statuses().empty());

    flights->Init({BoosterManager::PreBoosterType::ExtraTime});  // a later level with only the clock
    // The earlier Init had shown this target for the lightning, so a new Init must also hide the
    // targets of boosters that are not in its list.
    EXPECT_FALSE(flights->PreBoosterFanDesPos()->gameObject()->activeSelf());
    flights->DoPreBoosterAnimation([&done] { ++done; });
    AdvanceSeconds(2);
    // The same counter carries on from the first run, so 2 means exactly one more completion.
    EXPECT_EQ(done, 2);
}

TEST_F(LevelViewTest, FreezeEffectsPlayWhileTheBoosterFreezesTheClock) {
    // With an empty list both loops below would pass without checking an effect.
    ASSERT_FALSE(view->UIScreenFreezeFx.empty());
    clock->StartFreezeWithEfx();
    Step(2);
    for (const auto& fx : view->UIScreenFreezeFx) EXPECT_TRUE(fx->isPlaying());
    // The effects stop inside this call: no frame is stepped before they are checked.
    clock->EndFreeze();
    for (const auto& fx : view->UIScreenFreezeFx) EXPECT_FALSE(fx->isPlaying());
}

// The level scene's controller and the view's tutorial manager both hear the goal cards' entry; only the
// tutorial's check may show the banner.
TEST_F(LevelViewTest, TheGoalCardsEntryShowsTheBannerOnceOnALevelWithoutATutorial) {
    testing::MakeGoalRow({{"Apple", 2}});
    GameData::ForceUpdateLevel(2);  // display level 3: nothing to teach
    engine::GameObject* scene = engine::GameObject::Create("GameplayScene");
    scene->AddComponent<UIPersistent>();
    scene->AddComponent<LevelController>();
    int shows = 0;
    // The condition is consulted when a banner is asked for, so it doubles as a counter of
    // requests, and returning true lets the banner through. If both listeners asked, the count
    // would be 2.
    engine::AdsFacade::AddBannerCondition([&shows] {
        ++shows;
        return true;
    });
    ASSERT_NE(TutorialManager::instance(), nullptr);

    // Fires the event that both listeners hear, with the goal row, the level index and the
    // counting condition already in place.
    GameRefManager::I()->TriggerCardStartAnimComplete();
    EXPECT_FALSE(TutorialManager::instance()->Tut());
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(engine::AdsFacade::IsBannerShown());
}

// The first level's last text asks for the remaining goals: after the first of several cards; never at the win.
TEST_F(LevelViewTest, TheFirstLevelAsksForTheRemainingGoalsOnlyWhileSomeAreLeft) {
    GameData::ForceUpdateLevel(0);
    view->OnEnter(false, false);
    testing::MakeGoalRow({{"Apple", 2}, {"Pear", 1}});
    TutorialManager* tutorials = TutorialManager::instance();
    ASSERT_NE(tutorials, nullptr);
    // Turning off the opening texts is also what brings up the last one, as long as the level is
    // not complete.
    tutorials->TurnOffAllFirstTutText();
    EXPECT_EQ(tutorials->LowerText(), TutorialManager::kLastText);
}

TEST_F(LevelViewTest, TheFirstLevelWonAtItsFirstRemovedCardAsksForNothing) {
    GameData::ForceUpdateLevel(0);
    view->OnEnter(false, false);
    testing::MakeGoalRow({{"Apple", 2}});
    GameRefManager::I()->isComplete = true;  // the one card is gone: won
    TutorialManager* tutorials = TutorialManager::instance();
    ASSERT_NE(tutorials, nullptr);
    tutorials->TurnOffAllFirstTutText();
    // Only the request for remaining goals is ruled out; the test does not fix what the lower text
    // holds instead.
    EXPECT_NE(tutorials->LowerText(), TutorialManager::kLastText);
}

TEST_F(LevelViewTest, BoughtBoostersFlyOntoTheirButtonAndLandOnce) {
    GameData::ForceUpdateLevel(7);  // display level 8: freeze unlocked
    auto* freeze = LayoutContext::FindIn<FreezeButton>(view->gameObject(), "boosterPlacement/Freeze");
    ASSERT_NE(freeze, nullptr);
    int landed = 0;
    freeze->DoAfterBoughtAnimation(3, [&] { ++landed; });
    // Looked up without stepping a frame, so the object must be created within the call above.
    auto* flying = LayoutContext::FindIn<engine::GameObject>(view->gameObject(), "RwdBuyB");
    ASSERT_NE(flying, nullptr);  // the bought boosters are on screen at once, not after a blank wait
    EXPECT_EQ(LayoutContext::FindIn<engine::Text>(flying, "Amount")->text(), "x3");
    AdvanceSeconds(1);
    EXPECT_EQ(landed, 0);
    AdvanceSeconds(1);
    EXPECT_EQ(landed, 1);
    // Searched for again by name because the earlier pointer may refer to a destroyed object by
    // now; finding nothing shows that the flying copy was removed.
    EXPECT_EQ(LayoutContext::FindIn<engine::GameObject>(view->gameObject(), "RwdBuyB"), nullptr);
}

TEST_F(LevelViewTest, AnUnlockingBoosterIsTaughtWithItsPicturesAndHoldsTheLevelUntilItsFreeUse) {
    testing::MakeGoalRow({{"Apple", 2}});
    GameRefManager::I()->IsPreventBooster = false;
    GameData::ForceUpdateLevel(7);  // display level 8: freeze unlocks
    GameData::SetFreeze(3);
    BoosterTypeExtensions::ClearShowTutorial(BoosterType::Freeze);
    auto* freeze = LayoutContext::FindIn<FreezeButton>(view->gameObject(), "boosterPlacement/Freeze");
    ASSERT_NE(freeze, nullptr);
    // The view was built before the level was forced to index 7, so the button has to check its
    // lock again.
    freeze->CheckUnlockUI();
    // The tutorial moves the button to another parent. Its row and its place within the row are
    // kept here to check that both are restored; with the parent alone, the button could return at
    // the wrong end of the row.
    engine::Transform* row = freeze->transform()->parent();
    const int index = freeze->transform()->GetSiblingIndex();
    TutorialManager* tutorials = TutorialManager::instance();
    ASSERT_NE(tutorials, nullptr);

    LevelController::IsGamePlayActive = true;  // a touch started the level before the cards were in
    tutorials->CheckTutorial();
    EXPECT_TRUE(tutorials->Tut());
    // The hole and the world wait with the clock.
    EXPECT_FALSE(LevelController::IsGamePlayActive);
    // Clearing the active flag is not enough to hold the level: with automatic simulation on,
    // physics bodies would go on moving behind the cover.
    EXPECT_FALSE(engine::Physics::autoSimulation);
    EXPECT_TRUE(tutorials->HandShown());
    EXPECT_TRUE(tutorials->CoverShown());
    EXPECT_EQ(tutorials->BubbleText(), "Unlocked at level 8");
    EXPECT_NE(freeze->transform()->parent(), row);  // lifted above the cover

    // The fixture paused the game, so it is switched to Play for the press, as in a running level.
    GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Play);
    freeze->PressBtn();
    EXPECT_FALSE(tutorials->Tut());
    EXPECT_TRUE(engine::Physics::autoSimulation);
    EXPECT_EQ(GameData::GetFreeze(), 3);  // the taught use is free
    EXPECT_TRUE(BoosterTypeExtensions::DidShowTutorial(BoosterType::Freeze));
    EXPECT_EQ(freeze->transform()->parent(), row);
    EXPECT_EQ(freeze->transform()->GetSiblingIndex(), index);
    // The press ends the tutorial at once, but the hand and the cover are only checked after half
    // a second, which leaves them time to disappear.
    AdvanceSeconds(0.5f);
    EXPECT_FALSE(tutorials->HandShown());
    EXPECT_FALSE(tutorials->CoverShown());

    GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Pause);
    tutorials->CheckTutorial();  // taught once: the level is not held again
    EXPECT_FALSE(tutorials->Tut());
    EXPECT_FALSE(tutorials->HandShown());
}

TEST_F(LevelViewTest, ThePreLevelTutorialStartsOverWhenLeftOpenAndEndsWithThePressedBoosterSelected) {
    GameData::ForceUpdateLevel(3);  // display level 4: extra time unlocks
    GameData::SetExtraTime(2);
    // With no earlier choice stored, the selection seen at the end has to come from the press.
    GameData::SetExtraTimeMinutePrevSelected(0);
    BoosterTypeExtensions::ClearShowTutorial(BoosterType::ExtraTime);
    PopupManager* popups = PopupManager::instance();
    TutorialManager* tutorials = TutorialManager::instance();
    ASSERT_TRUE(popups && tutorials);
    ASSERT_TRUE(popups->LoadPopup(PopupID::PreBooster));
    AdvanceSeconds(0.5f);
    auto* pre = popups->GetPopup<StatePrebooster>(PopupID::PreBooster);
    PreBoosterButton* time = nullptr;
    PreBoosterButton* lightning = nullptr;  // unlocks at level 6
    for (PreBoosterButton* button : BoosterManager::PreBoosterButtons())
        (button->Type() == BoosterType::ExtraTime ? time : lightning) = button;
    ASSERT_NE(time, nullptr);
    ASSERT_NE(lightning, nullptr);
    // Three are owned while the booster is still locked at display level 4, so a count that looked
    // only at the number owned would show.
    GameData::SetLightning(3);
    lightning->UpdateUI();
    EXPECT_FALSE(LayoutContext::FindIn<engine::GameObject>(lightning->gameObject(), "Count")->activeSelf())
        << "no count shows through the lock";
    auto* row = LayoutContext::FindIn<engine::RectTransform>(pre->gameObject(), "Panel/cell/preBoosterPlacement");
    EXPECT_NE(time->transform()->parent(), row);  // lifted above the cover
    EXPECT_TRUE(tutorials->PreTut());
    EXPECT_TRUE(tutorials->HandShown());
    EXPECT_EQ(tutorials->BubbleText(), "Unlocked at level 4");

    popups->ClosePopup(PopupID::PreBooster);  // left without pressing it
    AdvanceSeconds(0.5f);
    auto* button = dynamic_cast<engine::RectTransform*>(time->transform());
    // An anchored position means a different place under different anchors. A hand that copied the
    // button's anchored position would now end up away from it, so it has to be placed by where
    // the button really is.
    button->SetAnchors({0, 1}, {0, 1});  // as a laid-out row leaves them: not the hand's anchors
    ASSERT_TRUE(popups->LoadPopup(PopupID::PreBooster));
    AdvanceSeconds(0.5f);
    EXPECT_TRUE(tutorials->HandShown());
    auto* hand = LayoutContext::FindIn<engine::RectTransform>(pre->gameObject(), "Panel/Tutorial/prePanel/preTutHand");
    ASSERT_NE(hand, nullptr);
    for (float t : {0.0f, 0.4f, 0.4f}) {  // the hand bobs under the button, never beside it
        AdvanceSeconds(t);
        EXPECT_NEAR(hand->position().x, button->position().x, 1.0f);
        // The height is in local units while the positions are in world units, hence the scale.
        // With a centred pivot, a height of 200 at scale 0.5 puts the lower edge 50 below the
        // button's position, and the hand must stay under that.
        EXPECT_LT(hand->position().y, button->position().y - button->rect().height / 2 * button->lossyScale().y);
    }
    // The popup has been opened twice and closed once by now. Showing the tutorial does not use it
    // up, which is why it could start over.
    EXPECT_FALSE(BoosterTypeExtensions::DidShowTutorial(BoosterType::ExtraTime));

    time->PressBtn();
    EXPECT_FALSE(tutorials->PreTut());
    EXPECT_FALSE(tutorials->HandShown());
    EXPECT_FALSE(tutorials->CoverShown());
    EXPECT_EQ(time->transform()->parent(), row);
    EXPECT_TRUE(time->IsSelected());
    time->PressBtn();  // the taught booster stays selected
    EXPECT_TRUE(time->IsSelected());
    EXPECT_FALSE(BoosterTypeExtensions::DidShowTutorial(BoosterType::ExtraTime));  // marked when the level starts
}

// The pre-level popup outlives the level's scene and its tutorial manager: a press after the manager is gone must
// reach nothing of it.
TEST_F(LevelViewTest, AGoneTutorialManagerLeavesThePreLevelButtonsItWatched) {
    GameData::ForceUpdateLevel(3);  // display level 4: extra time unlocks
    GameData::SetExtraTime(2);
    BoosterTypeExtensions::ClearShowTutorial(BoosterType::ExtraTime);
    PopupManager* popups = PopupManager::instance();
    TutorialManager* tutorials = TutorialManager::instance();
    ASSERT_TRUE(popups && tutorials);
    PreBoosterButton* time = nullptr;
    ASSERT_TRUE(popups->LoadPopup(PopupID::PreBooster));
    AdvanceSeconds(0.5f);
    for (PreBoosterButton* button : BoosterManager::PreBoosterButtons())
        if (button->Type() == BoosterType::ExtraTime) time = button;
    ASSERT_NE(time, nullptr);
    ASSERT_TRUE(tutorials->PreTut());
    // Other listeners may be subscribed to the press too, so the test compares counts before and
    // after instead of expecting zero.
    const size_t watched = time->OnPress.Count();

    // Destroyed immediately and not at the end of the frame, so the manager must have unsubscribed
    // by the next line. The tutorials pointer must not be used from here on.
    engine::DestroyImmediate(tutorials);
    EXPECT_EQ(time->OnPress.Count(), watched - 1);
    time->PressBtn();  // nothing of the gone manager runs
    EXPECT_TRUE(time->IsSelected());
}

TEST_F(LevelViewTest, TheHarvestBasketTutorialShowsAtLevelTwentyUntilItsInfoIsOpened) {
    PopupManager* popups = PopupManager::instance();
    ASSERT_NE(popups, nullptr);
    // Returns a value, so it uses EXPECT_TRUE: GoogleTest's ASSERT macros return without a value
    // and compile only in functions returning void.
    auto open = [&] {
        EXPECT_TRUE(popups->LoadPopup(PopupID::PreBooster));
        AdvanceSeconds(0.5f);
        return popups->GetPopup<StatePrebooster>(PopupID::PreBooster);
    };
    auto close = [&] {
        popups->ClosePopup(PopupID::PreBooster);
        AdvanceSeconds(0.5f);
    };
    // An empty list would count as shown too. The check that this is false while the tutorial is
    // up rules that out, since it needs at least one hidden button.
    auto togglesShown = [] {
        for (PreBoosterButton* button : BoosterManager::PreBoosterButtons())
            if (!button->gameObject()->activeSelf()) return false;
        return true;
    };
    GameData::ForceUpdateLevel(19);  // display level 20
    // Reaching the level is not enough by itself. The flag starts off to show this, then is turned
    // on before the popup is opened again.
    FirebaseRemoteConfigMgr::CRUFOEnable = false;
    StatePrebooster* pre = open();
    ASSERT_NE(pre, nullptr);
    EXPECT_FALSE(pre->IsShowingBasketTutorial());  // locked before the remote flag
    close();

    FirebaseRemoteConfigMgr::CRUFOEnable = true;
    // The returned pointer is ignored here and below: pre from the first opening stays in use, so
    // the popup manager has to reuse the same object.
    open();
    EXPECT_TRUE(pre->IsShowingBasketTutorial());
    EXPECT_FALSE(togglesShown());
    close();  // closing does not mark it done
    open();
    EXPECT_TRUE(pre->IsShowingBasketTutorial());
    // Opening the info is what finishes the tutorial: it brings the booster buttons back at once
    // and stores the mark that is checked below.
    pre->OpenCrownRushInfo();
    EXPECT_FALSE(pre->IsShowingBasketTutorial());
    EXPECT_TRUE(togglesShown());
    EXPECT_TRUE(GameData::IsDoneFirstTutorMeritBonus());
    // Closes all popups and not only the pre-level one, because the info was opened from it.
    popups->CloseAllPopups();
    AdvanceSeconds(0.5f);
    // A fresh opening with the flag still on, so only the stored mark can keep the tutorial away.
    open();
    EXPECT_FALSE(pre->IsShowingBasketTutorial());
    // The flag is static and outlives this test, so it is turned off again for the tests that run
    // afterwards.
    FirebaseRemoteConfigMgr::CRUFOEnable = false;
}

}  // namespace
}  // namespace game
