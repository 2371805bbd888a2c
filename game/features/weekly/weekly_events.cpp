/*
 * Feeds the weekly challenge from three sources: live-event configurations, a stored queue of
 * dated events and activated deep links. Start waits for the remote configuration, then Fetch
 * hands the event list to FetchFrom, which records the outcome in the shared _result. The dated
 * queue is kept sorted and saved after additions and removals, and Check raises at most one due
 * event per call. A deep link is cut down to its destination and passed to WeeklyChallengeManager.
 */
#include "game/features/weekly/weekly_events.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/liveevents/game_event_extensions.h"
#include "services/core/service_port.h"
#include "services/deeplinks/deep_links.h"

namespace WeeklyChallenge {

// ---- configuration fetch ----

void WeeklyChallengeConfigDataHandler::Start() {
    engine::Log::Info("Weekly Challenge Config Data Handler Start");
    _result = FetchConfigResult::Pending;
    StartRoutine(FetchRoutine());
}

// Yields a frame at a time until the remote configuration is in, so this path does not read the
// live events too early. Configs gives null while the result is Pending.
engine::Routine WeeklyChallengeConfigDataHandler::FetchRoutine() {
    while (!game::FirebaseRemoteConfigMgr::fetchComplete) co_await engine::Wait::NextFrame();
    engine::Log::Info("Weekly Challenge Config Data Handler Start 1");
    Fetch();
}

void WeeklyChallengeConfigDataHandler::Fetch() {
    FetchFrom(game::GameEventExtensions::FetchEvents<WeeklyChallengeEventConfig>(nullptr, kEventType));
}

void WeeklyChallengeConfigDataHandler::FetchFrom(std::vector<WeeklyChallengeEventConfig> configs) {
    // Dropping the old list first keeps a fetch that comes back empty from leaving an earlier
    // configuration in place.
    _configs.reset();
    if (!configs.empty()) _configs = std::move(configs);
    if (!_configs) {
        _result = FetchConfigResult::Fail;
        engine::Log::Info("Weekly Challenge Config Data Handler Fetch Fail");
        return;
    }
    bool anyValid = false;
    for (WeeklyChallengeEventConfig& c : *_configs) {
        engine::Log::Info("Weekly Challenge config " + c.ToJson().dump());
        c.enable = true;  // the feature runs whatever the text says
        // IsValid stands left of the || so that it runs for each entry, even after a valid one has
        // been found.
        anyValid = c.IsValid() || anyValid;
    }
    // Validity only gates the carry-over below: a list that is not empty ends in Success either
    // way.
    if (anyValid) {
        const int level = game::GameData::GetCurrentLevel();
        if (level >= 13 && game::GameData::IsOldWeeklyChallenge() == 1) {
            WeeklyDataSaveLoader copy;
            copy.SetData(_configs->front(), 0);
            const std::string text = engine::Prefs::GetString(WeeklyChallengePlayerPrefs::GetLegacyDayPref(), "");
            if (!text.empty()) {
                // The last argument turns parse exceptions off, so broken text gives a discarded
                // value that the checks below reject.
                const nlohmann::json day = nlohmann::json::parse(text, nullptr, false);
                engine::DateTime start;
                if (!day.is_discarded() && day.is_object() && day.contains("challengeStartDate") &&
                    day["challengeStartDate"].is_string() &&
                    engine::DateTime::TryParse(day["challengeStartDate"].get<std::string>(), start)) {
                    // The season lasts at least one day: a stored 0 or a missing duration gives
                    // start plus 1 day, a stored 7 gives start plus 7.
                    const int days = std::max(1, day.value("challengeDuration", 1));
                    EndDate = start.AddDays(days);
                } else {
                    engine::Log::Error("Weekly Challenge: " + WeeklyChallengePlayerPrefs::GetLegacyDayPref() +
                                       " does not read as a day record; not migrated");
                }
            }
        } else if (level == 0) {
            // Only level 0 is marked as new. Levels 1 to 12, and higher levels without the
            // old-version flag, pass through unchanged.
            game::GameData::SetNewWeeklyChallenge();
        }
    }
    _result = FetchConfigResult::Success;
    engine::Log::Info("Weekly Challenge Config Data Handler Fetch Success");
}

// ---- dated events ----

void WeeklyDateTimeEventManager::AddEvent(EventID id, std::optional<engine::DateTime> date) {
    if (!date) return;
    _events.push_back({id, *date});
    // Being stable, the sort keeps events with equal dates in the order they were added, and Check
    // raises them in that order.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const DateTimeEvent& a, const DateTimeEvent& b) { return a.dateTime < b.dateTime; });
    SaveEvent();
}

// Empties only the stored text. The queue in memory stays until ClearEvent, and a later SaveEvent
// would write it back.
void WeeklyDateTimeEventManager::ClearSavedEvent() {
    engine::Prefs::SetString(WeeklyChallengePlayerPrefs::kDateEventsKey, "");
}

bool WeeklyDateTimeEventManager::LoadEvent() {
    const std::string text = engine::Prefs::GetString(WeeklyChallengePlayerPrefs::kDateEventsKey, "");
    // Nothing stored counts as a successful load and leaves the queue in memory as it is.
    if (text.empty()) return true;
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    // Entries are gathered apart from _events, so one unreadable entry rejects the whole text
    // without leaving a half-loaded queue.
    std::deque<DateTimeEvent> read;
    bool ok = list.is_array();
    if (ok)
        for (const auto& e : list) {
            engine::DateTime when;
            if (!e.is_object() || !e.contains("EventID") || !e["EventID"].is_number_integer() ||
                !e.contains("DateTime") || !e["DateTime"].is_string() ||
                !engine::DateTime::TryParse(e["DateTime"].get<std::string>(), when)) {
                ok = false;
                break;
            }
            // Only 1 means the end of the pause; other integers are read as the end of a season.
            read.push_back({e["EventID"].get<int>() == 1 ? EventID::OnEndDelay : EventID::OnEndSeason, when});
        }
    if (!ok) {
        engine::Log::Error(std::string("WeeklyDateTimeEventManager: ") + WeeklyChallengePlayerPrefs::kDateEventsKey +
                           " does not read as an event queue; ignored");
        return false;
    }
    _events = std::move(read);
    return true;
}

// An empty queue is stored as "[]", not as empty text, so loading it replaces the queue with an
// empty one.
void WeeklyDateTimeEventManager::SaveEvent() const {
    nlohmann::json list = nlohmann::json::array();
    for (const DateTimeEvent& e : _events)
        list.push_back({{"EventID", static_cast<int>(e.eventID)}, {"DateTime", e.dateTime.ToString("o")}});
    engine::Prefs::SetString(WeeklyChallengePlayerPrefs::kDateEventsKey, list.dump());
}

void WeeklyDateTimeEventManager::FindAndExecuteEvent(EventID id) {
    if (id == EventID::OnEndDelay)
        onEndInterval.Raise();
    else
        onEndChallenge.Raise();
}

void WeeklyDateTimeEventManager::Update() {
    // No time is counted until Start_ is set, so events that are already due wait for it.
    if (!Start_) return;
    _time += engine::Time::deltaTime;
    if (_time < Interval) return;
    // Starting again from zero means that a 3-second frame leads to one check, not three.
    _time = 0;
    Check();
}

void WeeklyDateTimeEventManager::Check() {
    if (_events.empty()) return;
    // A copy is needed because pop_front destroys the element before its ID is used.
    const DateTimeEvent first = _events.front();
    if (first.dateTime > WeeklyNow()) return;
    // Removed before raising, so a handler that adds an event works on a queue without this one.
    // The save afterwards stores both changes.
    _events.pop_front();
    FindAndExecuteEvent(first.eventID);
    SaveEvent();
}

// ---- deep link ----

void WeeklyChallengeDeepLinkManager::Awake() {
    auto& links = services::ServicePort<services::IDeepLinks>::Get();
    // The service keeps the lambda, so it holds a Ref and tests it instead of using a bare pointer
    // to this component.
    engine::Ref<WeeklyChallengeDeepLinkManager> self(this);
    token_ = links.deepLinkActivated.Subscribe([self](std::string url) {
        if (self) self->onDeepLinkActivated(url);
    });
    // A URL the service already holds is handled at once instead of waiting for the next
    // activation.
    if (!links.absoluteURL().empty())
        onDeepLinkActivated(links.absoluteURL());
    else
        deeplinkURL = "[none]";
}

void WeeklyChallengeDeepLinkManager::OnDestroy() {
    // Teardown calls Get only if the service still exists.
    if (services::ServicePort<services::IDeepLinks>::IsCreated())
        services::ServicePort<services::IDeepLinks>::Get().deepLinkActivated.Unsubscribe(token_);
}

void WeeklyChallengeDeepLinkManager::onDeepLinkActivated(const std::string& url) {
    deeplinkURL = url;
    const size_t q = url.find('?');
    std::string destination;
    // The destination lies between the first and second question mark: "x?abc?def" gives "abc",
    // "x?abc" gives "abc" too, and "x" gives an empty string, which is still passed on.
    if (q != std::string::npos) {
        const size_t next = url.find('?', q + 1);
        destination = url.substr(q + 1, next == std::string::npos ? std::string::npos : next - q - 1);
    }
    // The link itself may carry a player's data: only its destination is logged.
    engine::Log::Info("onDeepLinkActivated: " + (destination.empty() ? std::string("(none)") : destination));
    WeeklyChallengeManager::OnDeepLinked(destination);
}

}  // namespace WeeklyChallenge
