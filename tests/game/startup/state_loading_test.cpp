// The loading popup's recovery of a killed level, its bar, its start-up sync rule and its waits; the consent wait.
#include "game/startup/state_loading.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/io/prefs.h"
#include "engine/ui/selectable.h"
#include "game/analytics/att_controller.h"
#include "game/audio/audio_load_helper.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/social/profile/zv_social_account_data.h"
#include "game/startup/loading_info_controller.h"
#include "game/startup/ump_manager.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/screens/state_setting.h"
#include "services/consent/local_consent.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Prefs;

// Gives each test a data folder of its own and known values for the static flags that the loading
// popup reads and writes. Those flags belong to no object, so they would carry over from one test
// to the next. MakeLoading builds the popup with its bar; the tests then let time pass and watch
// DoneLoading.
class StateLoadingTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        data_ = std::make_unique<testing_support::TempDataFolder>();
        StateLoading::canStartMainSetup = false;
        StateLoading::doneLoading = false;
        // With the priority sounds marked as loaded the popup finishes when its bar does; tests
        // about the sounds clear the flag themselves.
        AudioLoadHelper::isLoadedPriority = true;
        FirebaseRemoteConfigMgr::fetchComplete = false;
        ZvSocialAccountData::IsFinishSync = true;
    }
    void TearDown() override {
        AudioLoadHelper::isLoadedPriority = false;
        FirebaseRemoteConfigMgr::fetchComplete = false;
        TestEngine::TearDown();
        // The folder goes last, after the engine has been torn down.
        data_.reset();
    }
    // A loading popup over a bar that the splash left at `splash`.
    StateLoading* MakeLoading(float splash) {
        // Has to be set before Awake, which takes the bar's starting point from it.
        StartupVariables::LoadingPercent()->Value = splash;
        GameObject* go = GameObject::Create("PopupLoading");
        bar = go->AddComponent<LoadingInfoController>();
        auto* popup = go->AddComponent<StateLoading>();
        popup->loadingInfoController = bar;
        popup->Awake();  // the layout binds the bar before the popup wakes
        return popup;
    }
    LoadingInfoController* bar = nullptr;
    std::unique_ptr<testing_support::TempDataFolder> data_;
};

TEST_F(StateLoadingTest, AKilledLevelCostsOneLifeAndTheQuitUpdatesTheStreaksEachOnItsOwn) {
    // Each case starts with 5 lives and a win streak of 3. Only the quit flag clears the win
    // streak and the first try; only the life flag costs a life. Each flag raises the lose streak
    // by one.
    struct Case {
        const char* name;
        bool loseHeart, quit;
        int hearts, loseStreak, winStreak, firstTry;
    } cases[] = {
        // The life taken counts in the lose streak too, so both flags raise it twice.
        {"both", true, true, 4, 2, 0, 0},
        {"quit only", false, true, 5, 1, 0, 0},
        {"life only", true, false, 4, 1, 3, 1},
        {"neither", false, false, 5, 0, 3, 1},
    };
    for (const Case& c : cases) {
        // The flags, streaks and lives are all stored, so the case before would otherwise leak
        // into this one.
        Prefs::DeleteAll();
        Heart::ResetToDefaultHeart();
        Prefs::SetInt("winStreak", 3);
        if (c.loseHeart) GameData::SetPossibleLoseHeart();
        if (c.quit) GameData::SetQuitFromTaskManager();
        // Read beforehand because only the growth matters: one more after a quit, unchanged
        // without.
        const int temp = GameData::GetCloudQuestSubtractLiveTemp();
        StateLoading::RecoverInterruptedLevel();
        EXPECT_EQ(Heart::GetHeart(), c.hearts) << c.name;
        EXPECT_EQ(GameData::GetCurrentLoseStreak(), c.loseStreak) << c.name;
        EXPECT_EQ(GameData::GetCurrentWinStreak(), c.winStreak) << c.name;
        EXPECT_EQ(GameData::GetFirstTryCurrentLevel(), c.firstTry) << c.name;
        EXPECT_EQ(GameData::GetCloudQuestSubtractLiveTemp(), temp + (c.quit ? 1 : 0)) << c.name;
        // Both flags are used up by the recovery, so a second start does not charge for the same
        // level again.
        EXPECT_FALSE(GameData::IsPossibleLoseHeart()) << c.name;
        EXPECT_FALSE(GameData::IsQuitFromTaskManager()) << c.name;
    }
}

TEST_F(StateLoadingTest, BarContinuesFromTheSplashAndFillsInFourSeconds) {
    MakeLoading(0.6f);
    EXPECT_FLOAT_EQ(bar->GetLoadingPercent(), 0.6f);
    EXPECT_TRUE(StartupVariables::StopLoad()->Value);  // the splash's fake bar ends
    AdvanceSeconds(2);
    // The bar spreads what is left over the four seconds: from 0.6 the missing 0.4 comes at 0.1 a
    // second, so two seconds give 0.8.
    EXPECT_NEAR(bar->GetLoadingPercent(), 0.8f, 0.01f);
    // 4.1 s in all, just past the end of the bar.
    AdvanceSeconds(2.1f);
    EXPECT_FLOAT_EQ(bar->GetLoadingPercent(), 0);  // done: the start decision resets the bar
    EXPECT_TRUE(StateLoading::DoneLoading());
}

TEST_F(StateLoadingTest, ALateFetchMarksTheStartUpSyncFailedForTheFirstHomeEntry) {
    auto* settings = GameObject::Create("Settings")->AddComponent<StateSetting>();
    // The popup reaches the settings through the state manager, so the object is registered there
    // before the first case.
    StateManager::I()->StateSetting = settings;
    struct Case {
        bool fetchedAtOne;
        bool syncSucceeded;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        // Starts as true, so that a false at the end must have been written by the popup.
        settings->SyncLoadingSuccess = true;
        StateLoading::canStartMainSetup = false;
        FirebaseRemoteConfigMgr::fetchComplete = false;
        StateLoading* popup = MakeLoading(0);
        AudioLoadHelper::isLoadedPriority = false;  // the bar keeps counting past 4 s
        AdvanceSeconds(1);
        FirebaseRemoteConfigMgr::fetchComplete = c.fetchedAtOne;
        AdvanceSeconds(2.9f);
        // 3.9 s have passed: with the fetch done the main setup may start already, without it the
        // popup is still waiting.
        EXPECT_EQ(StateLoading::canStartMainSetup, c.fetchedAtOne);
        AdvanceSeconds(0.5f);
        // At 4.4 s the wait is over in both cases. Start-up goes on without the fetch too, and the
        // sync flag alone remembers that it was late.
        EXPECT_TRUE(StateLoading::canStartMainSetup);
        EXPECT_EQ(settings->SyncLoadingSuccess, c.syncSucceeded);
        AudioLoadHelper::isLoadedPriority = true;
        // Removes this popup at once, or it would keep running beside the next case's and write
        // the same static flags.
        engine::DestroyImmediate(popup->gameObject());
    }
}

TEST_F(StateLoadingTest, WithoutThePrioritySoundsStartUpGoesOnAfterTheGraceAndSaysSo) {
    AudioLoadHelper::isLoadedPriority = false;
    MakeLoading(0);
    // The bar takes 4 s and the grace follows. The two checks lie 0.2 s before and 0.2 s after the
    // end of both.
    AdvanceSeconds(4 + StateLoading::kPrioritySoundsGrace - 0.2f);
    EXPECT_FALSE(StateLoading::DoneLoading());
    AdvanceSeconds(0.4f);
    EXPECT_TRUE(StateLoading::DoneLoading());
    // Going on without the sounds is reported a single time, not on each frame of the wait.
    EXPECT_EQ(log->Count("the priority sounds are not loaded"), 1);
}

// ---- the tracking pre-prompt ----

TEST_F(StateLoadingTest, TheTrackingPrePromptShowsOnlyWhereTheSystemStillAsksAndHoldsStartUpUntilAnswered) {
    // The first case is the one that shows the panel; each of the others changes a single
    // condition of it, so each condition is shown to be enough to keep the panel away.
    struct Case {
        const char* name;
        const char* platform;
        const char* version;
        bool confirmedBefore;
        const char* systemStatus;
        bool shows;
    } cases[] = {
        {"iOS 17.2, never asked", "iOS", "17.2", false, "notDetermined", true},
        {"iOS 14.4 asks nothing", "iOS", "14.4", false, "notDetermined", false},
        {"a desktop or Android device", "Linux", "17.2", false, "notDetermined", false},
        {"confirmed in an earlier run", "iOS", "17.2", true, "notDetermined", false},
        {"the system already answered", "iOS", "17.2", false, "denied", false},
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        // The player's confirmation lives in the prefs and the tracking state in a file, so both
        // are cleared for each case.
        Prefs::DeleteAll();
        engine::DataFolder::Delete("tracking.json");
        StateLoading::doneLoading = false;
        AudioLoadHelper::isLoadedPriority = true;
        // The overrides are in place before the popup exists, so whatever it reads of the device
        // and the tracking state is this case's.
        services::ServiceSettings::Override("device", {{"platform", c.platform}, {"operatingSystem", c.version}});
        services::ServiceSettings::Override("tracking",
                                            {{"status", c.systemStatus}, {"answer", "denied"}, {"delaySeconds", 0.5}});
        if (c.confirmedBefore) Prefs::SetInt("ShowATT", 1);
        StateLoading* popup = MakeLoading(0);
        GameObject* panelObject = GameObject::Create("ATTPanel", popup->transform());
        // Hidden from the start, so that an active panel later means the popup opened it.
        panelObject->SetActive(false);
        auto* panel = panelObject->AddComponent<ATTController>();
        panel->nextButton = GameObject::Create("buttonNext", panelObject->transform())->AddComponent<engine::Button>();
        popup->attController = panel;
        // Half a second past the four seconds of the bar: by now the popup has either finished or
        // stopped at the panel.
        AdvanceSeconds(4.5f);
        EXPECT_EQ(panelObject->activeSelf(), c.shows) << c.name;
        // Without a panel start-up is over; with one it is held, so the two values are always
        // opposite.
        EXPECT_EQ(StateLoading::DoneLoading(), !c.shows) << c.name;
        if (!c.shows) {
            // Skipping the panel must not count as a confirmation, or the player would never be
            // asked on a device where the question applies later.
            EXPECT_EQ(Prefs::GetInt("ShowATT", 0), c.confirmedBefore ? 1 : 0) << c.name;
            engine::DestroyImmediate(popup->gameObject());
            continue;
        }
        AdvanceSeconds(30);  // the player reads as long as he likes
        EXPECT_FALSE(StateLoading::DoneLoading()) << c.name;
        panel->OnAllowClicked();
        // Saved with the tap itself, before the system's own question is answered.
        EXPECT_EQ(Prefs::GetInt("ShowATT", 0), 1) << c.name;
        // The system's answer is set to take 0.5 s: at 0.2 s it is still open, at 0.7 s it has
        // arrived.
        AdvanceSeconds(0.2f);
        EXPECT_FALSE(StateLoading::DoneLoading()) << c.name << ": the system's question is still open";
        AdvanceSeconds(0.5f);
        EXPECT_TRUE(StateLoading::DoneLoading()) << c.name;
        EXPECT_FALSE(panelObject->activeSelf()) << c.name;
        EXPECT_EQ(services::ServicePort<services::ITrackingPrompt>::Get().Status(), services::TrackingStatus::Denied)
            << c.name << ": a refusal starts the game all the same";
        engine::DestroyImmediate(popup->gameObject());
    }
}

// ---- consent ----

class ConsentTest : public StateLoadingTest {
  protected:
    static services::ConsentSettings Settings(bool required, double updateDelay, const char* updateError,
                                              const char* formError, double answerSeconds) {
        services::ConsentSettings s;
        s.required = required;
        s.updateDelaySeconds = updateDelay;
        s.updateError = updateError;
        s.formError = formError;
        s.answerSeconds = answerSeconds;
        return s;
    }
    services::LocalConsent* Bind(services::ConsentSettings settings) {
        auto consent = std::make_shared<services::LocalConsent>(settings);
        services::ServicePort<services::IConsent>::Bind(consent);
        // The port keeps the shared pointer, so the raw one stays usable while this service is
        // bound.
        return consent.get();
    }
    UmpManager* MakeUmp() { return GameObject::Create("UmpManager")->AddComponent<UmpManager>(); }
    // Asks once per frame, as the loading popup does, until the wait ends; answers the seconds it took.
    float WaitSeconds(float limit = 10) {
        float t = 0;
        // Asking is more than a query: the first call also starts the time-out. The limit ends the
        // loop if the wait never does, and a wait that is over at once answers 0.
        while (UmpManager::WaitForConsentIfNeeded() && t < limit) {
            Step();
            t += frameDelta;
        }
        return t;
    }
};

TEST_F(ConsentTest, WithoutAManagerTheWaitEndsAtOnceWithAnError) {
    // No manager means nobody could ever end the wait, so start-up is let through instead of being
    // held.
    EXPECT_FALSE(UmpManager::WaitForConsentIfNeeded());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "UMP - WaitForConsent null"));
}

TEST_F(ConsentTest, TheWaitEndsWhenTheFormIsDoneOrAnUpdateFailsOrTheTimeOutPasses) {
    // The time-out is 4 s. An answered form ends the wait after its 1 s and a failed update after
    // 0.2 s. A form error does not end it, so that case runs into the time-out just like a form
    // without an answer, for which answerSeconds is 0.
    struct Case {
        const char* name;
        services::ConsentSettings settings;
        float atLeast, atMost;
        bool timedOut;
    } cases[] = {
        {"form answered after 1 s", Settings(true, 0, "", "", 1), 0.9f, 1.2f, false},
        {"update error", Settings(false, 0.2, "offline", "", 1), 0.1f, 0.4f, false},
        {"form error", Settings(true, 0, "", "broken", 1), 3.9f, 4.2f, true},
        {"never answered", Settings(true, 0, "", "", 0), 3.9f, 4.2f, true},
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        engine::DataFolder::Delete("consent.json");  // an accepted form is remembered across runs
        // Bound before the manager is made, since the manager begins its request without being
        // asked.
        Bind(c.settings);
        UmpManager* ump = MakeUmp();
        float seconds = WaitSeconds();
        EXPECT_GE(seconds, c.atLeast) << c.name;
        EXPECT_LE(seconds, c.atMost) << c.name;
        EXPECT_EQ(ump->_isTimeOut, c.timedOut) << c.name;
        // Goes beyond the time-out, so a tracker still running would have had its chance to open
        // the wait again.
        AdvanceSeconds(5);
        EXPECT_FALSE(UmpManager::WaitForConsentIfNeeded()) << c.name << ": over for the rest of the run";
    }
}

TEST_F(ConsentTest, AConsentDoneBeforeTheFirstQuestionStillRunsTheTrackerWithoutATimeOut) {
    Bind(Settings(false, 0, "", "", 1));
    UmpManager* ump = MakeUmp();
    // Nothing is required and nothing is delayed, so the consent is finished here before anyone
    // has called the wait.
    AdvanceSeconds(0.5f);
    EXPECT_TRUE(ump->_consentDone);
    EXPECT_FALSE(UmpManager::WaitForConsentIfNeeded());
    AdvanceSeconds(5);
    // The question starts the tracker even though the consent is done. After five seconds, past
    // the 4 s limit, it must have noticed that and left the time-out flag alone.
    EXPECT_TRUE(ump->_isTimeOutTrackerRunning);
    EXPECT_FALSE(ump->_isTimeOut);
    EXPECT_EQ(log->Count("TIME OUT"), 0);
}

TEST_F(ConsentTest, AReleaseBuildSendsNoDebugSettings) {
    services::ConsentRequestParameters p = UmpManager::RequestParameters();
    // Holds in each build; the debug region and the test devices are checked only where the
    // developer define is not set.
    EXPECT_FALSE(p.tagForUnderAgeOfConsent);
#ifndef SANDLOW_DEVELOPER_BUILD
    EXPECT_EQ(p.debugGeography, services::DebugGeography::Disabled);
    EXPECT_TRUE(p.testDeviceHashedIds.empty());
#endif
}

}  // namespace
}  // namespace game::test
