/*
 * Drives the win streak interface pieces through simulated time and checks what a player would
 * see: an opening and closing panel, a ticking needle, a tutorial, a scrolling map, claim buttons
 * and a shadow. A shared fixture builds a root rectangle and loads a season into a data manager.
 * The tests then assemble small object trees by hand and wire the components' public fields before
 * starting them. Time moves through Step and AdvanceSeconds, so expected values depend on the sum
 * of earlier waits as well as on the last call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/features/winstreak/elements/inverse_transform_helper.h"
#include "game/features/winstreak/elements/personal_win_streak_avatar_shadow.h"
#include "game/features/winstreak/elements/personal_win_streak_cloud_animation.h"
#include "game/features/winstreak/elements/personal_win_streak_needle_animation.h"
#include "game/features/winstreak/elements/personal_win_streak_time_text.h"
#include "game/features/winstreak/personal_win_streak_button.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/features/winstreak/popup/personal_win_streak_checkpoint.h"
#include "game/features/winstreak/popup/personal_win_streak_checkpoint_marker.h"
#include "game/features/winstreak/popup/personal_win_streak_overlay.h"
#include "game/features/winstreak/popup/personal_win_streak_scroll_view_animation.h"
#include "game/features/winstreak/popup/personal_win_streak_tutorial.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace PersonalWinStreak {
namespace {

// Creates a new object under the parent and returns its rectangle, so tests can go on to position
// it or reach its game object for further components.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 size = {100, 100}) {
    auto* rt = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

// A canvas and a data manager running a three-check-point season (3, 5, 7 wins) with `lives` lives.
class WinStreakPartsTest : public engine::TestEngine {
  protected:
    // As a member, it is constructed before SetUp runs and destroyed after TearDown, so it spans
    // everything the test does.
    testing_support::TempDataFolder folder;
    // Both pointers are filled by SetUp and never deleted here; the objects they point to are
    // created through the engine.
    engine::RectTransform* root = nullptr;
    PersonalWinStreakDataManager* data = nullptr;
    void SetUp() override {
        TestEngine::SetUp();
        // Runs before the data manager exists, so saved values under this key cannot leak into the
        // season set up below.
        game::GameEventPlayerPrefsManager::DeleteAll("personalwinstreak");
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        root = canvas->AddComponent<engine::RectTransform>();
        root->SetSizeDelta({1080, 1920});
        canvas->AddComponent<engine::Canvas>();
        data = engine::GameObject::Create("data")->AddComponent<PersonalWinStreakDataManager>();
        Season(3, "checkpoint");
    }
    // Replaces the running season; SetUp calls it first, and the tutorial test calls it again for
    // each variant. A failed ASSERT_TRUE leaves this function but not its caller, so the test body
    // would carry on with the season it had before.
    void Season(int lives, const std::string& reset) {
        PersonalWinStreakEventConfig c;
        // The reward lists without entries are spelled json::array() because a bare {} would
        // become null in nlohmann::json rather than an empty list.
        ASSERT_TRUE(
            c.FromJson(nlohmann::json{{"enable", true},
                                      {"startDate", "2024-01-01"},
                                      {"loop", {{"type", "day"}, {"value", 7}, {"delay", 0}}},
                                      {"levelToShow", 1},
                                      {"lives", lives},
                                      {"resetType", reset},
                                      {"checkpoints",
                                       {{{"winStreakCount", 3}, {"rewards", {{{"amount", 100}, {"type", "Coin"}}}}},
                                        {{"winStreakCount", 5}, {"rewards", nlohmann::json::array()}},
                                        {{"winStreakCount", 7}, {"rewards", nlohmann::json::array()}}}}}));
        // The configuration goes in before the local data is initialised, so that progress is set
        // up against the new season.
        data->SetRemoteConfigData(c);
        data->InitLocalData();
    }
};

TEST_F(WinStreakPartsTest, APanelStartsItsElementsWhenItOpensAndStopsThemWhenItCloses) {
    engine::RectTransform* panel = Rect("Panel", root->transform());
    auto* overlay = panel->gameObject()->AddComponent<PersonalWinStreakOverlay>();
    overlay->durationIn = overlay->durationOut = 0.2f;
    auto* cloud = Rect("Cloud", panel->transform())->gameObject()->AddComponent<PersonalWinStreakCloudAnimation>();
    // Must be set before the first step, since the cloud uses it to add itself to the overlay's
    // list when it starts.
    cloud->overlay = overlay;
    engine::RectTransform* clock = Rect("Clock", panel->transform());
    auto* needle = clock->gameObject()->AddComponent<PersonalWinStreakNeedleAnimation>();
    needle->clock = clock->gameObject();
    needle->transformNeedle = Rect("Needle", clock->transform());
    engine::RectTransform* label = Rect("Time", panel->transform());
    auto* timeText = label->gameObject()->AddComponent<PersonalWinStreakTimeText>();
    // The text component sits on the same object as the element that writes to it, but still has
    // to be wired explicitly.
    timeText->text = label->gameObject()->AddComponent<engine::Text>();
    overlay->elementAnimationList = {engine::Ref<PersonalWinStreakAnimationElement>(needle),
                                     engine::Ref<PersonalWinStreakAnimationElement>(timeText)};
    Step(2);  // the cloud registers itself when it starts
    // Adds the cloud a second time on purpose: needle, time text and cloud must still make 3
    // entries, not 4.
    overlay->AddAnimationElementToList(cloud);
    EXPECT_EQ(overlay->elementAnimationList.size(), 3u) << "listed once";
    // Counts the close signals, so the later comparison with 1 catches a missing signal as well as
    // a repeated one.
    int closed = 0;
    data->OnCloseUI.Subscribe([&closed] { ++closed; });

    // This value is static and survives from one test to the next, so it is set before opening
    // instead of relying on what was left there.
    PersonalWinStreakTimeController::TimeDisplay = "";
    overlay->OnOpen(nullptr);
    EXPECT_EQ(timeText->Text(), "Loading");
    PersonalWinStreakTimeController::TimeDisplay = "2d 3h";
    AdvanceSeconds(20);
    EXPECT_EQ(timeText->Text(), "2d 3h") << "the text follows the countdown";
    EXPECT_NEAR(cloud->transform()->localPosition().x, 150, 2) << "half of 300 in half of 40 s";
    EXPECT_TRUE(needle->IsTicking());
    // Brings the total to 40.5 s, half a second into the next drift. Without the jump back the
    // cloud would be near 300, far above the bound of 30.
    AdvanceSeconds(20.5f);
    EXPECT_LT(cloud->transform()->localPosition().x, 30) << "jumped back after its 40 s drift";

    overlay->OnCloseWithCallBack(nullptr);
    // Waits longer than the 0.2 s closing duration, so the close has finished before its effects
    // are checked.
    AdvanceSeconds(0.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(timeText->Text(), "End");
    EXPECT_FALSE(needle->IsTicking());
    // Differs from every text shown so far, so a label that still followed the countdown would be
    // caught.
    PersonalWinStreakTimeController::TimeDisplay = "1d 1h";
    Step(2);
    EXPECT_EQ(timeText->Text(), "End") << "stopped, it no longer follows";
    // The position is read straight after the call with no step between, so the reset has to take
    // effect at once.
    cloud->ResetState();
    EXPECT_EQ(cloud->transform()->localPosition().x, 0);
}

TEST_F(WinStreakPartsTest, ANeedleTicksAQuarterTurnASecondOnlyWhileItsClockShows) {
    engine::RectTransform* clock = Rect("Clock", root->transform());
    auto* needle = clock->gameObject()->AddComponent<PersonalWinStreakNeedleAnimation>();
    needle->clock = clock->gameObject();
    needle->transformNeedle = Rect("Needle", clock->transform());
    // Starting while the clock is hidden must be refused. Showing the clock later does not start
    // the needle by itself here; the test calls StartAnimation again.
    clock->gameObject()->SetActive(false);
    needle->StartAnimation();
    EXPECT_FALSE(needle->IsTicking());
    clock->gameObject()->SetActive(true);
    // An angle off the quarter-turn grid makes the snap visible; from 0 the check below would pass
    // even if nothing happened.
    needle->transformNeedle->SetLocalEulerAngles({0, 0, 45});
    needle->StartAnimation();
    Step(1);
    EXPECT_NEAR(needle->transformNeedle->localEulerAngles().z, 0, 0.01) << "snapped to 0";
    // Long enough for one tick and too short for two. One tick takes 0 to -90, read back as 270; a
    // second would read 180.
    AdvanceSeconds(1.4f);
    EXPECT_NEAR(needle->transformNeedle->localEulerAngles().z, 270, 0.5) << "a quarter turn back";
}

TEST_F(WinStreakPartsTest, TheTutorialShowsTheVariantOfTheSeasonAndPopsItsPicturesInTurn) {
    struct Case {
        int lives;
        const char* reset;
        const char* text;
        bool multiple;
    };
    // The three cases cover several lives, one life with an event reset and one life with a
    // checkpoint reset. The text also serves as the failure label that tells which case broke.
    for (const Case& c : {Case{3, "checkpoint", "You have 3 lives: every fail costs one!", true},
                          Case{1, "event", "Every fail resets event progress!", false},
                          Case{1, "checkpoint", "Every fail resets checkpoint progress!", false}}) {
        // Has to come before the tutorial is activated, because the variant is picked from the
        // season at that moment.
        Season(c.lives, c.reset);
        engine::GameObject* go = engine::GameObject::Create("Tutorial", root->transform());
        // Kept inactive while its fields are wired; otherwise the component could wake with its
        // texts and pictures still unset.
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>();
        auto* tutorial = go->AddComponent<PersonalWinStreakTutorial>();
        tutorial->imageOverlay = Rect("Dim", go->transform())->gameObject()->AddComponent<engine::Image>();
        for (int i = 0; i < 3; ++i)
            tutorial->graphicsTurnOn.emplace_back(
                Rect("Pic" + std::to_string(i), go->transform())->gameObject()->AddComponent<engine::Image>());
        auto* multipleText = Rect("Multiple", go->transform())->gameObject()->AddComponent<engine::Text>();
        // The {0} is a slot for the number of lives: with 3 lives the finished text must read "You
        // have 3 lives".
        multipleText->SetText("You have {0} lives: every fail costs one!");
        tutorial->multipleLivesText = multipleText;
        tutorial->singleLifeText = Rect("Single", go->transform())->gameObject()->AddComponent<engine::Text>();
        tutorial->multipleLivesBear = Rect("BearMany", go->transform())->gameObject();
        tutorial->singleLifeBear = Rect("BearOne", go->transform())->gameObject();
        // The bears' own images double as the reset-type pictures: the checkpoint lists use the
        // many-lives bear, the event lists the one-life bear. Each list holds one image, so any
        // variant adds exactly one to the three above.
        tutorial->checkPointResetTypeTutorial.GraphicsTurnOn = {
            engine::Ref<engine::Graphic>(tutorial->multipleLivesBear->AddComponent<engine::Image>())};
        tutorial->checkPointResetTypeTutorial.GraphicsTurnOff = tutorial->checkPointResetTypeTutorial.GraphicsTurnOn;
        tutorial->eventResetTypeTutorial.GraphicsTurnOn = {
            engine::Ref<engine::Graphic>(tutorial->singleLifeBear->AddComponent<engine::Image>())};
        tutorial->eventResetTypeTutorial.GraphicsTurnOff = tutorial->eventResetTypeTutorial.GraphicsTurnOn;
        go->SetActive(true);  // wakes: the variant is chosen now
        EXPECT_EQ(tutorial->multipleLivesBear->activeSelf(), c.multiple) << c.text;
        // Compares just the text that belongs to the variant. The single-life text is given no
        // content here, so its sentence must come from the tutorial.
        EXPECT_EQ((c.multiple ? multipleText : tutorial->singleLifeText.get())->text(), c.text);
        // An ASSERT, because the timing checks below take the last entry and rely on it being the
        // fourth.
        ASSERT_EQ(tutorial->graphicsTurnOn.size(), 4u) << "the variant's picture joined the pop-in";

        tutorial->OnEnter();
        engine::Transform* last = tutorial->graphicsTurnOn.back()->transform();
        // Stops 0.02 s short of the fourth picture's start. The next wait reaches 0.64 s, so its
        // growth has to be complete 0.28 s after it began.
        AdvanceSeconds(0.34f);
        EXPECT_FLOAT_EQ(last->localScale().x, 0) << "the fourth grows from 0.36 s";
        AdvanceSeconds(0.3f);
        EXPECT_FLOAT_EQ(last->localScale().x, 1);
        tutorial->OnExit();
        EXPECT_FALSE(tutorial->IsOpen());
        // Removes this variant and lets a step pass before the next round builds another tutorial
        // under the same root.
        engine::Destroy(go);
        Step(1);
    }
}

TEST_F(WinStreakPartsTest, TheViewPlacesTheAvatarAndFollowsItOnlyPastItsTrigger) {
    engine::RectTransform* view = Rect("Map", root->transform(), {880, 1500});
    engine::RectTransform* content = Rect("Content", view->transform(), {880, 4000});
    // Anchor and pivot both sit at the bottom centre, so a content y of 0 lines its bottom up with
    // the view's bottom. Scrolling up the map therefore means a negative y.
    content->SetAnchors({0.5f, 0}, {0.5f, 0});
    content->SetPivot({0.5f, 0});
    engine::RectTransform* avatar = Rect("Avatar", content->transform(), {100, 100});
    avatar->SetAnchors({0.5f, 0}, {0.5f, 0});
    avatar->SetAnchoredPositionY(2000);
    auto* follow = view->gameObject()->AddComponent<PersonalWinStreakScrollViewAnimation>();
    follow->viewPort = view;
    follow->contentPanel = content;
    // With the limit on, the content's y may not rise above maxY. At 0 this keeps the view from
    // showing space below the map's bottom.
    follow->enableYLimit = true;
    follow->maxY = 0;
    follow->topTrigger = Rect("Top", view->transform(), {10, 4});
    follow->topTrigger->SetAnchoredPositionY(250);
    // Gives the avatar's height in the view's own space, recomputed on each call because it
    // changes with both the avatar and the scrolled content. The view is 1500 high, so its bottom
    // edge lies at -750.
    auto avatarInView = [&] { return InverseTransformHelper::InverseTransform(view, avatar).y; };

    follow->MoveToTarget(avatar, true);
    EXPECT_NEAR(avatarInView(), -750 + follow->offsetYForIncrease, 0.5) << "at the offset above the bottom";
    // So low on the map that placing it at the offset would need a content y above 0, which the
    // limit cuts off.
    avatar->SetAnchoredPositionY(100);
    follow->MoveToTarget(avatar, true);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << "never above the base: the content stops at maxY";

    // Scrolls back up from the clamped position, so the follow checks start from a known,
    // unclamped baseline.
    avatar->SetAnchoredPositionY(2000);
    follow->MoveToTarget(avatar, true);
    const float placed = content->anchoredPosition().y;
    follow->FollowPlayer(avatar, false);
    // Shifts the avatar by the gap between its present height and 240, less 1. It ends at 239 in
    // the view, 11 under the trigger's centre at 250.
    avatar->SetAnchoredPositionY(2000 + (240 - avatarInView()) - 1);  // just below the trigger
    Step(10);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, placed) << "not yet past the trigger";
    avatar->SetAnchoredPositionY(2800);
    Step(60);
    // The content moves down as the avatar climbs, so following shows as a falling y.
    EXPECT_LT(content->anchoredPosition().y, placed - 300) << "following the avatar up";
    EXPECT_TRUE(follow->IsFollowing());
    // A static call that names no instance, yet the running follower must react to it. The stop
    // may lag, hence the wait before checking.
    PersonalWinStreakScrollViewAnimation::SignalToStopFollow();
    AdvanceSeconds(0.5f);
    EXPECT_FALSE(follow->IsFollowing()) << "at most 0.33 s after the flight's end";
}

TEST_F(WinStreakPartsTest, TheMarkersClaimButtonShowsForAPassedClosedChestAndClaimsItOnce) {
    // Three wins meet the first threshold exactly; the check point is index 0 in the calls and in
    // the claimed list.
    data->IncreaseProgress(3);  // check point 0 passed
    engine::RectTransform* cpRect = Rect("CheckPoint1", root->transform());
    auto* checkpoint = cpRect->gameObject()->AddComponent<PersonalWinStreakCheckpoint>();
    // Wired before InitChestReward, which decides whether this button is shown.
    checkpoint->claimButton = Rect("claim", cpRect->transform())->gameObject()->AddComponent<engine::Button>();
    checkpoint->InitChestReward(0, data->UserProgress);
    ASSERT_TRUE(checkpoint->claimButton->gameObject()->activeSelf()) << "claimable";
    engine::RectTransform* mRect = Rect("Marker1", root->transform());
    auto* marker = mRect->gameObject()->AddComponent<PersonalWinStreakCheckpointMarker>();
    marker->_btnClaim = Rect("_btnClaim", mRect->transform())->gameObject()->AddComponent<engine::Button>();
    // Linking the marker must carry the chest's claimable state over to it at once, with no step
    // in between.
    checkpoint->SetMarker(marker);
    EXPECT_TRUE(marker->IsClaimButtonShown());
    // The first flag means not yet passed, the second already claimed. Either one hides the
    // button, so both must be false for it to show.
    marker->ToggleState(true, false);
    EXPECT_FALSE(marker->IsClaimButtonShown()) << "not passed";
    marker->ToggleState(false, true);
    EXPECT_FALSE(marker->IsClaimButtonShown()) << "claimed";
    marker->ToggleState(false, false);
    ASSERT_TRUE(marker->IsClaimButtonShown());

    // Presses both buttons with no time passing between them, so the second press arrives before
    // the first claim has had time to play out. The claimed list must then hold index 0 a single
    // time.
    marker->_btnClaim->onClick.Invoke();
    checkpoint->OnPressClaim();  // the map's own button in the same instant
    AdvanceSeconds(0.3f);
    EXPECT_EQ(data->UserProgress.CheckPointHasClaimed, std::vector<int>{0});
    EXPECT_FALSE(marker->IsClaimButtonShown());
    EXPECT_FALSE(checkpoint->claimButton->gameObject()->activeSelf());
}

TEST_F(WinStreakPartsTest, TheShadowFadesInNearTheBaseAndStaysWhenTheAvatarStopsShort) {
    engine::RectTransform* shadowRect = Rect("Shadow", root->transform(), {170, 50});
    auto* shadow = shadowRect->gameObject()->AddComponent<PersonalWinStreakAvatarShadow>();
    shadow->shadowImage = shadowRect->gameObject()->AddComponent<engine::Image>();
    shadow->targetPosition = Rect("Avatar", root->transform());
    // The avatar's height of 500 is well outside this range, while the 60 used later is inside it.
    shadow->distanceToAppear = 120;
    shadow->targetPosition->SetAnchoredPositionY(500);
    shadow->UpdateShadowState();
    EXPECT_FALSE(shadow->IsShown());
    shadow->StartCheckingDistance(true);
    Step(5);  // the avatar hangs at 500: stopped short
    shadow->targetPosition->SetAnchoredPositionY(60);
    Step(5);
    // The same wait is enough for a full fade at the end of this test, so a hidden shadow here
    // means no fade began, not that one is still running.
    AdvanceSeconds(1.2f);
    EXPECT_FALSE(shadow->IsShown()) << "the check ended when the avatar stopped";
    // The avatar has not moved since the last check, so a fresh check must also accept one that is
    // already resting within range.
    shadow->StartCheckingDistance(true);
    AdvanceSeconds(1.2f);
    EXPECT_TRUE(shadow->IsShown()) << "close to the base: faded in";
}

}  // namespace
}  // namespace PersonalWinStreak
