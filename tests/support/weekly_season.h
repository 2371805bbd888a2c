/*
 * Builds a season configuration as JSON, then prepares what the weekly manager relies on before
 * running its set-up. Components that already exist are reused, so a second start replaces the
 * configuration, clock values and themes but keeps the objects. Stopping withdraws the network
 * time and runs the same set-up again, leaving the objects in place for a later start.
 */
#pragma once
// A running weekly season for tests: the reward table, a fetched "collectobject" configuration whose current season
// ends `left` from now, a known network time, and the manager set up on it with one theme.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/time/clock.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/game_data.h"
#include "game/features/weekly/weekly_challenge_action_implement.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/features/weekly/weekly_check_points.h"
#include "game/features/weekly/weekly_events.h"
#include "game/features/weekly/weekly_reward.h"

namespace testsupport {

inline WeeklyChallenge::WeeklyChallengeEventConfig WeeklyConfig(engine::TimeSpan left, const std::string& rows,
                                                                const std::string& objects = "[1,2]") {
    // The loop lasts 7 days, so the start is placed 7 days before the wanted end: with 3 days
    // left, it began 4 days ago.
    const engine::DateTime start = engine::Clock::Now().Add(left).AddDays(-7);
    WeeklyChallenge::WeeklyChallengeEventConfig c;
    // `rows` and `objects` are spliced in as raw JSON, so each must be a valid JSON value;
    // otherwise the parse throws.
    c.FromJson(nlohmann::json::parse(R"({"enable":true,"startDate":")" + start.ToString("yyyy-MM-dd HH:mm:ss") +
                                     R"(","loop":{"type":"day","value":7,"delay":0},"Objects":)" + objects +
                                     R"(,"Checkpoints":)" + rows + "}"));
    c.SetKey("WeeklyTest");
    return c;
}

inline WeeklyChallenge::WeeklyChallengeManager* StartWeeklySeason(
    engine::TimeSpan left = engine::TimeSpan::FromDays(3), const std::string& objectModel = "Props/Coin",
    const std::string& rows = R"([{"mission":3,"reward":50,"type":"c"},{"mission":5,"reward":15,"type":"lm"}])",
    const std::string& objects = "[1,2]") {
    using namespace WeeklyChallenge;
    // An existing handler keeps its own table. The "lm" entry here matches the type of the second
    // default checkpoint row.
    if (!BoosterDataHandler::instance()) {
        auto* table = engine::GameObject::Create("BoosterDataHandler")->AddComponent<BoosterDataHandler>();
        BoosterDataTable t;
        t.boosters.push_back({"lightningMinute", "lm", "Minute", "lightningMinute", {"Booster_Lightning"}});
        table->Build(t);
    }
    // Filled only when empty, so a level source a test installed earlier stays in force.
    if (!WeeklyChallengeActionImplement::GetCurrentLevel())
        WeeklyChallengeActionImplement::GetCurrentLevel() = [] { return game::GameData::GetCurrentLevel(); };
    // Both values are taken together, so time elapsed since this baseline starts near zero.
    RealTimeManager::_startSessionTime = engine::Clock::Now();
    RealTimeManager::_previousElapsedTimeValue = engine::Time::realtimeSinceStartup;
    RealTimeManager::_available = true;
    auto* handler = WeeklyChallengeConfigDataHandler::instance();
    if (!handler) handler = engine::GameObject::Create("WeeklyFetch")->AddComponent<WeeklyChallengeConfigDataHandler>();
    handler->FetchFrom({WeeklyConfig(left, rows, objects)});
    WeeklyChallengeManager* m = WeeklyChallengeManager::instance();
    if (!m) {
        engine::GameObject* go = engine::GameObject::Create("Weekly");
        m = go->AddComponent<WeeklyChallengeManager>();
        // Wired only on creation; a manager that already exists keeps the checkpoint manager it
        // has.
        m->checkPointManager = go->AddComponent<CheckPointManager>();
    }
    ThemeData theme;
    theme.ObjectIcon = "Icon_Star";
    theme.WeeklyChallengeObject = objectModel;
    // Both entries are the same theme, so picking either gives the same object and icon.
    m->weeklyDataHolder = {theme, theme};
    m->isConnected = [] { return true; };
    // Runs last because the configuration, time, themes and connection check must be in place
    // first.
    m->HandleNewChallenge();
    return m;
}

// No network time: the manager's next set-up finds no season.
inline void StopWeeklySeason(WeeklyChallenge::WeeklyChallengeManager* m) {
    WeeklyChallenge::RealTimeManager::_available = false;
    m->HandleNewChallenge();
}

}  // namespace testsupport
