/*
 * Counts down to the end of a leaderboard season in a text component. Enabling it starts C_Init,
 * which waits for sign-in and requests the life cycle; the answer arrives in OnGetLeaderboardInfo,
 * which works out the end time and starts the once-a-second redraw. Disabling stops both routines,
 * and enabling again resumes from the stored end without a new request. The custom variant
 * overrides the answer and the text to detect a new season and to use another time format.
 */
#include "game/social/profile/seasonal_count_down.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/ui/text.h"
#include "game/core/util/util_helper.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/profile/seasonal_utils.h"
#include "game/social/profile/social_leaderboard_manager.h"
#include "game/social/profile/state_leaderboard.h"
#include "game/ui/screens/layout_builder.h"

namespace Plexa {

namespace {
constexpr const char* kLastSeasonMonth = "lastSeasonMonth";
engine::Event<>& NewSeasonEvent() {
    static engine::Event<> e;
    return e;
}
}  // namespace

void SeasonalCountDown::Show(const std::string& text) {
    // Looked up on first use, because OnEnable may show text before Start has run.
    if (!_tmpTimeCountDown) _tmpTimeCountDown = gameObject()->GetComponent<engine::Text>();
    if (_tmpTimeCountDown) _tmpTimeCountDown->SetText(text);
}

void SeasonalCountDown::Start() {
    // Start and OnEnable share this flag, so the default text is set by whichever comes first and
    // cannot overwrite a count-down already on screen.
    if (!_started) Show(DefaultText);
    _started = true;
}

void SeasonalCountDown::OnEnable() {
    if (!_started) {
        _started = true;
        Show(DefaultText);
    }
    // Three cases: nothing requested yet starts the request, a known end that has not passed
    // resumes ticking, and anything else leaves the text as it is.
    if (!_isInit && !_isWaiting) {
        _initRoutine = StartRoutine(C_Init());
    } else if (_isInit && _currentEndTime > 0 && !isFinishSeason) {
        _countDownTimeRoutine = StartRoutine(C_StartTimeCountDown(_currentEndTime));
    }
}

void SeasonalCountDown::OnDisable() {
    // A stopped C_Init never reaches its own reset of this flag; if it stayed true, the next
    // OnEnable would not start the request again.
    _isWaiting = false;
    StopRoutine(_initRoutine);
    StopRoutine(_countDownTimeRoutine);
}

engine::Routine SeasonalCountDown::C_Init() {
    _isWaiting = true;
    co_await engine::Wait::Until(
        [] { return FirebaseManager::IsInitialized() && !LoginManager::IsLoggingIn() && LoginManager::IsLoggedIn(); });
    // Read after the sign-in wait, and just when the layout gave no id of its own.
    if (leaderboardID.empty()) leaderboardID = StateLeaderboard::LeaderboardSeasonalID;
    // The answer may come after this component is destroyed; the Ref lets the callback notice.
    engine::Ref<SeasonalCountDown> self(this);
    SocialLeaderboardManager::GetEndTimeCurrentSeason(leaderboardID, [self](bool ok, std::string lifeCycle) {
        if (self) self->OnGetLeaderboardInfo(ok, lifeCycle);
    });
    // Marks the request as sent, not as answered.
    _isInit = true;
    _isWaiting = false;
}

void SeasonalCountDown::OnGetLeaderboardInfo(bool success, const std::string& lifeCycle) {
    if (!success) return Show(DefaultText);
    const int64_t now = SeasonalUtils::NowLocal();
    if (lifeCycle == "weekly")
        _currentEndTime = SeasonalUtils::FirstDayOfNextWeek(now);
    else if (lifeCycle == "monthly")
        _currentEndTime = SeasonalUtils::FirstDayOfNextMonth(now);
    else if (lifeCycle == "quarterly")
        _currentEndTime = SeasonalUtils::FirstDayOfNextQuarter(now);
    // An unknown life cycle leaves the end unchanged, so with no earlier end there is nothing to
    // count.
    if (_currentEndTime <= 0) return;
    isFinishSeason = false;
    // A repeated answer replaces the running loop, so two of them never write the same text.
    StopRoutine(_countDownTimeRoutine);
    // While the object is inactive just the end is stored, and OnEnable starts the loop later.
    if (gameObject()->activeInHierarchy()) _countDownTimeRoutine = StartRoutine(C_StartTimeCountDown(_currentEndTime));
}

engine::Routine SeasonalCountDown::C_StartTimeCountDown(int64_t end) {
    while (!isFinishSeason) {
        // This call also sets isFinishSeason, so the closing text is shown once and then the loop
        // ends.
        displayTime = CalculateTimeToDisplay(end);
        Show(displayTime);
        co_await engine::Wait::RealSeconds(1);
    }
}

std::string SeasonalCountDown::BaseText(int64_t left) {
    // Two and a half days give 2 + 1, "3 DAYS"; exactly two days give the same.
    if (left >= SeasonalUtils::kDay) return std::to_string(left / SeasonalUtils::kDay + 1) + " DAYS";
    char buf[32];
    // 83109 seconds give 23 hours, 5 minutes and 9 seconds: "23:05:09".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    return buf;
}

std::string SeasonalCountDown::CalculateTimeToDisplay(int64_t end) {
    const int64_t now = SeasonalUtils::NowLocal();
    if (now < end) return BaseText(end - now);
    isFinishSeason = true;
    return FinishedCountDownText;
}

// ---- the game's count-down ----

engine::Event<>& SeasonalCountDownCustom::OnNewSeason() { return NewSeasonEvent(); }
int SeasonalCountDownCustom::lastSeasonMonth() { return engine::Prefs::GetInt(kLastSeasonMonth, 0); }
void SeasonalCountDownCustom::SetLastSeasonMonth(int month) { engine::Prefs::SetInt(kLastSeasonMonth, month); }

std::string SeasonalCountDownCustom::CalculateTimeToDisplay(int64_t end) {
    // Called for its side effect, with its text dropped: it sets isFinishSeason, without which the
    // redraw loop would not stop.
    SeasonalCountDown::CalculateTimeToDisplay(end);
    return game::UtilHelper::ConvertTimer(end - SeasonalUtils::NowLocal(), false);
}

void SeasonalCountDownCustom::OnGetLeaderboardInfo(bool success, const std::string& lifeCycle) {
    const int64_t before = _currentEndTime;
    // Zeroed so that a positive value after the base call can only come from this answer.
    _currentEndTime = 0;
    SeasonalCountDown::OnGetLeaderboardInfo(success, lifeCycle);
    if (!success || _currentEndTime <= 0) {
        // An answer without an end must not wipe out the one already known.
        if (_currentEndTime <= 0) _currentEndTime = before;
        return;
    }
    // The month is that of the end, not of today: a monthly season running in May ends on 1 June
    // and gives 6. With 5 stored, the event is raised and 6 is stored.
    const int month = SeasonalUtils::ToCivil(_currentEndTime).month;
    const int last = lastSeasonMonth();
    // Raised before the new month is stored, so a handler that reads lastSeasonMonth still sees
    // the old one.
    if (last != 0 && last != month) OnNewSeason().Raise();
    if (last != month) SetLastSeasonMonth(month);
}

void RegisterSeasonalCountDown() {
    static bool done = false;
    // Repeated calls do nothing, so other registration functions can call this freely.
    if (done) return;
    done = true;
    auto read = [](SeasonalCountDown* c, const nlohmann::json& f, game::LayoutContext& ctx) {
        ctx.Read(f, "leaderboardID", c->leaderboardID);
        ctx.Read(f, "defaultText", c->DefaultText);
        ctx.Read(f, "finishedText", c->FinishedCountDownText);
    };
    game::LayoutBuilder::RegisterComponent(
        "SeasonalCountDown", [read](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            read(go->AddComponent<SeasonalCountDown>(), f, ctx);
        });
    game::LayoutBuilder::RegisterComponent(
        "SeasonalCountDownCustom", [read](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            read(go->AddComponent<SeasonalCountDownCustom>(), f, ctx);
        });
}

}  // namespace Plexa
