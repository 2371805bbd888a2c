/*
 * Checks the pass demo's home screen with a real event manager and events that record their calls,
 * and then the demo's music and effect switches. The screen's calls reach the events through the
 * manager, while the level number goes through the host delegate into the stored preferences. The
 * host is installed before the manager is created and removed before it is destroyed. The audio
 * calls act on shared static state, so within a test each expectation builds on the calls before
 * it.
 */
#include "game/tools/samples/pass_demo.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "game/liveevents/game_event_info.h"
#include "game/liveevents/game_event_manager.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game::samples {
namespace {

// A pass event that answers the auto-show as told and counts what it hears.
class PassDouble : public GameEvent {
  public:
    bool accepts = false;
    std::vector<int> autoShowCounts;
    int shown = 0, completed = 0;
    const GameEventInfo& GameEventType() const override { return GameEventConstant::MISSION_PASS; }
    void FetchConfig() override {}
    void SetData(const std::string&) override {}
    std::optional<std::string> GetData() override { return std::nullopt; }
    bool IsEnableInHomeUI() override { return true; }
    // Records the count before answering, so a refused question is visible too.
    bool CheckAutoShow(int count) override {
        autoShowCounts.push_back(count);
        return accepts;
    }
    void Show() override { ++shown; }
    void CompleteLevel(const GameEventParameters&) override { ++completed; }
};

class PassDemoTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder data;
    DemoPassHost host;
    std::vector<PassDouble*> events;
    GameEventManager* manager = nullptr;
    DemoMissionPassHomeScreen* home = nullptr;

    void SetUp() override {
        TestEngine::SetUp();
        GameEventManager::SetDelegate(&host);
        auto* go = engine::GameObject::Create("GameEventManager");
        // The object stays inactive until the events are registered; activating it and applying
        // the configuration come last, with all three events in place.
        go->SetActive(false);
        manager = go->AddComponent<GameEventManager>();
        // Only the first event refuses. The other two would accept, so a test can tell whether
        // they were asked at all.
        for (bool accepts : {false, true, true}) {
            auto* e = engine::GameObject::Create("Pass", go->transform())->AddComponent<PassDouble>();
            e->accepts = accepts;
            manager->AddEvent(e);
            events.push_back(e);
        }
        go->SetActive(true);
        manager->ApplyConfig(GameEventConfig{});
        home = engine::GameObject::Create("Home")->AddComponent<DemoMissionPassHomeScreen>();
    }
    // The manager holds a pointer to the fixture's host, so the delegate is cleared before the
    // engine is torn down and the host goes away.
    void TearDown() override {
        GameEventManager::SetDelegate(nullptr);
        TestEngine::TearDown();
    }
};

TEST_F(PassDemoTest, ArrivalsCountFromZeroAndOneAcceptingEventShows) {
    // The first pass event refuses: nothing shows.
    home->OnEnterHome();
    // The count starts at 0 for the first arrival and is passed on even when the event then
    // refuses.
    EXPECT_EQ(events[0]->autoShowCounts, std::vector<int>{0});
    EXPECT_EQ(events[0]->shown, 0);
    events[0]->accepts = true;
    home->OnEnterHome();
    // The refused arrival was counted as well, so the second question carries 1.
    EXPECT_EQ(events[0]->autoShowCounts, (std::vector<int>{0, 1}));
    EXPECT_EQ(events[0]->shown, 1);
    // Later events of the pass are not asked once one showed.
    EXPECT_TRUE(events[1]->autoShowCounts.empty());
    EXPECT_EQ(events[1]->shown + events[2]->shown, 0);
}

TEST_F(PassDemoTest, TheLevelButtonsWriteTheHostsLevelAndCheatProgressCompletesThirtyLevels) {
    EXPECT_EQ(host.GetCurrentLevel(), 0);
    home->IncreaseLevel();
    home->IncreaseLevel();
    // Two presses from level 0 give 2, read from the preferences under the host's own key to show
    // that the level is stored and not just held in memory.
    EXPECT_EQ(engine::Prefs::GetInt(DemoPassHost::kLevelKey), 2);
    home->CheatProgress();
    EXPECT_EQ(host.GetCurrentLevel(), 100);
    // Each of the three events hears all 30 completions, whether or not it accepts the auto-show.
    for (PassDouble* e : events) EXPECT_EQ(e->completed, 30);
}

class DemoAudioTest : public engine::TestEngine {};

TEST_F(DemoAudioTest, AnotherTrackStopsTheCurrentOneAndStartsOnlyAtTheNextPlayOrResume) {
    DemoMusicManager::Init();
    DemoMusicManager::playMusicAtHome();
    EXPECT_EQ(DemoAudioSystem::CurrentMusic(), "MusicBG1");
    EXPECT_EQ(DemoMusicManager::LastPlayedMusicIndex(), 0);
    DemoMusicManager::playMusicAtGame();
    // The old track stops at once, but the new one is only remembered. Between the two calls
    // nothing is current, and ResumeMusic then moves the pending name to the current one.
    EXPECT_EQ(DemoAudioSystem::CurrentMusic(), "");
    EXPECT_EQ(DemoAudioSystem::PendingMusic(), "MusicBG2");
    DemoAudioSystem::ResumeMusic();
    EXPECT_EQ(DemoAudioSystem::CurrentMusic(), "MusicBG2");
    EXPECT_EQ(DemoAudioSystem::PendingMusic(), "");
    // With music off a request waits; the same track again keeps playing.
    DemoAudioSystem::SetMusicEnable(false);
    DemoAudioSystem::playMusic("MusicBG1", 0.5f);
    EXPECT_EQ(DemoAudioSystem::PendingMusic(), "MusicBG1");
    // A request made while music is off does not replace the current track, so MusicBG2 is still
    // current.
    EXPECT_EQ(DemoAudioSystem::CurrentMusic(), "MusicBG2");
    DemoAudioSystem::SetMusicEnable(true);
    // Asks for the track that is already current, so it has to carry on and not go through the
    // stop and wait seen above.
    DemoAudioSystem::playMusic("MusicBG2", 0.5f);
    EXPECT_EQ(DemoAudioSystem::CurrentMusic(), "MusicBG2");
    DemoAudioSystem::StopMusic(0);
    EXPECT_EQ(DemoAudioSystem::CurrentMusic(), "");
}

TEST_F(DemoAudioTest, AnEffectWithoutItsClipLeavesAndSoundOffPlaysNothing) {
    EXPECT_EQ(DemoAudioSystem::playEffect("Coin", 1), nullptr);  // not initialised
    DemoAudioSystem::Init();
    // A missing clip still yields an object, unlike the null given before Init. It is held through
    // a reference because it removes itself within the next frames.
    engine::Ref<engine::GameObject> missing(DemoAudioSystem::playEffect("no such clip", 1));
    ASSERT_TRUE(missing);
    Step(2);
    EXPECT_FALSE(missing);
    DemoAudioSystem::RemoveEffect(nullptr);
    // Neither the vanished effect nor the null handed to RemoveEffect may upset the count of
    // playing effects.
    EXPECT_EQ(DemoAudioSystem::PlayingEffects(), 0);
    DemoAudioSystem::SetSoundEnable(false);
    EXPECT_EQ(DemoAudioSystem::playEffect("Coin", 1), nullptr);
    EXPECT_EQ(DemoAudioSystem::playEffectLoop("Coin", 1), nullptr);
}

}  // namespace
}  // namespace game::samples
