/*
 * Keeps the player's lives, their regeneration and the unlimited period in one in-memory state
 * that is mirrored in the preferences. Values are read from the store when first needed, and
 * changes are written back at once. Regeneration has no timer: GetHeart works out from the last
 * regeneration date how many periods have passed and credits them through IncreaseHeart. Grants
 * tied to an animation wait in pending amounts until an event, or the widget's next Start, applies
 * them. Both stored dates are checked against the current clock when read, since the device clock
 * may have moved back.
 */
#include "game/data/heart.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/text/number.h"
#include "engine/time/clock.h"
#include "game/core/util/util_helper.h"
#include "game/data/data_ports.h"
#include "game/data/game_data.h"
#include "game/data/heart_events.h"
#include "game/data/plexa_data.h"

namespace game {

using engine::DateTime;
using engine::Prefs;
using engine::TimeSpan;

namespace {

// The two reload flags mark the dates in memory as stale, so the next getter reads the
// preferences. Setters clear the flag, otherwise that read would replace the value just set.
struct HeartState {
    int count = -1;
    int pending = 0;
    DateTime lastGet;
    bool reloadLastGet = true;
    DateTime expiry;
    TimeSpan pendingUnlimited;
    bool reloadExpiry = true;
};

HeartState& S() {
    static HeartState s;
    return s;
}

// Returns the memory to its unloaded state and leaves the preferences alone, so the next access
// loads the stored values again.
engine::StaticReset reset{[] {
    S() = HeartState{};
    Heart::AllowStart = false;
}};

DateTime Now() { return engine::Clock::Now(); }

// Writes out only on success; callers choose their own fallback when the text is not a number.
bool ParsePacked(const std::string& text, DateTime& out) {
    int64_t bin = 0;
    if (!engine::TryParseInt64(text, bin)) return false;
    out = DateTime::FromBinary(bin);
    return true;
}

void StorePacked(const char* key, const DateTime& d) { Prefs::SetString(key, std::to_string(d.ToBinary())); }

// The full length of the running unlimited-lives period, as ticks text: an expiry further from now than this counts
// from a future the device clock has left (it was set back) and is brought back to it.
constexpr const char* kUnlimitedLength = "UnlimitHeartLength";

// An expiry already past is stored as length 0, never as a negative one.
void StoreLength(const DateTime& expiry) {
    const int64_t left = expiry.Ticks() - Now().Ticks();
    Prefs::SetString(kUnlimitedLength, std::to_string(std::max<int64_t>(0, left)));
}

}  // namespace

TimeSpan Heart::NextHeartTimeSpan() { return TimeSpan::FromMinutes(30); }
int Heart::HeartCount() { return S().count; }

// The pass comes first, then the configured maximum, then 5 when no port is set.
// IsMissionPassActive is tested before the call because calling an empty std::function throws.
int Heart::GetMaxHeartBaseOnMissionPassActivated() {
    if (IsMissionPassActive && IsMissionPassActive()) return kMaxHeartWithMissionPass;
    IPlexaConstant* port = IPlexaData::Delegate;
    return port ? port->MaxDonate() : 5;
}

// With no usable date stored, the period starts at this call and is saved. That is how the wait
// begins after a life is lost from a full count, since IncreaseHeart removes the key at the
// maximum.
DateTime Heart::LastGetHeartDate() {
    HeartState& s = S();
    if (s.reloadLastGet) {
        std::string text = Prefs::GetString("getHeartDate", "");
        if (text.empty() || !ParsePacked(text, s.lastGet)) {
            if (!text.empty()) engine::Log::Warning("Heart: getHeartDate is not a packed date: " + text);
            s.lastGet = Now();
            StorePacked("getHeartDate", s.lastGet);
        }
        s.reloadLastGet = false;
    }
    DateTime now = Now();
    // A regeneration time in the future (the device clock was set back): restart the period from now.
    if (now.ToBinary() < s.lastGet.ToBinary()) {
        s.lastGet = now;
        StorePacked("getHeartDate", s.lastGet);
    }
    return s.lastGet;
}

void Heart::SetLastGetHeartDate(const DateTime& d) {
    S().lastGet = d;
    S().reloadLastGet = false;
    StorePacked("getHeartDate", d);
}

DateTime Heart::UnlimitHeartExpiryDate() {
    HeartState& s = S();
    if (s.reloadExpiry) {
        std::string text = Prefs::GetString("UnlimitHeartExpiryDate", "0");
        if (!ParsePacked(text, s.expiry)) {
            engine::Log::Warning("Heart: UnlimitHeartExpiryDate is not a packed date: " + text);
            s.expiry = DateTime::MinValue();
        }
        s.reloadExpiry = false;
    }
    int64_t length = 0;
    const DateTime now = Now();
    // The parse must come before the comparison because it fills length. Example: 60 minutes
    // granted at 10:00 expire at 11:00; with the clock set back to 08:00, 180 minutes remain, more
    // than 60, so the expiry becomes 09:00. If the length does not parse, the expiry stays as it
    // is.
    if (s.expiry.Ticks() > now.Ticks() && engine::TryParseInt64(Prefs::GetString(kUnlimitedLength, ""), length) &&
        s.expiry.Ticks() - now.Ticks() > length) {
        engine::Log::Warning("Heart: the unlimited lives ran from a later clock; capped at their full length");
        s.expiry = now + TimeSpan(length);
        StorePacked("UnlimitHeartExpiryDate", s.expiry);
    }
    return s.expiry;
}

// The length is measured afresh at each set, so it must be stored together with the expiry it
// belongs to.
void Heart::SetUnlimitHeartExpiryDate(const DateTime& d) {
    S().expiry = d;
    S().reloadExpiry = false;
    StorePacked("UnlimitHeartExpiryDate", d);
    StoreLength(d);
}

// Credits finished periods before returning the count. With 2 of 5 lives, a last date of 10:00 and
// the time 11:10, the date moves to 10:30 and then 11:00, giving 4 lives with 10 minutes already
// counted towards the next.
int Heart::GetHeart() {
    HeartState& s = S();
    int max = GetMaxHeartBaseOnMissionPassActivated();
    if (s.count > 0 || s.count == -1) s.count = std::min(Prefs::GetInt("heart", max), max);
    int refilled = 0;
    while (s.count < max) {
        DateTime last = LastGetHeartDate();
        if ((Now() - last) > NextHeartTimeSpan()) {
            // Moving on by one period, not to the present, keeps the started remainder. This must
            // precede IncreaseHeart, which deletes the date on reaching the maximum; the other
            // order would write it back.
            SetLastGetHeartDate(last + NextHeartTimeSpan());
            IncreaseHeart(1);
            ++refilled;
        } else {
            break;
        }
    }
    if (refilled > 0) HeartTrackingPort::Get().TrackRefill(refilled, GameData::GetCurrentDisplayLevel());
    // SetLive stores its value unchecked, so a negative count is possible here.
    s.count = std::max(0, s.count);
    return s.count;
}

// A negative amount means lives were lost: it also marks the first loss and raises the lose
// streak, once per call whatever the amount.
void Heart::IncreaseHeart(int amount) {
    HeartState& s = S();
    if (s.count < 0) s.count = Prefs::GetInt("heart", 5);
    if (amount < 0 && !GameData::LostFirstHeart()) GameData::SetLostFirstHeart();
    s.count += amount;
    if (amount < 0) GameData::IncreaseLoseStreak();
    int max = GetMaxHeartBaseOnMissionPassActivated();
    s.count = std::clamp(s.count, 0, max);
    if (s.count == 0) HeartTrackingPort::Get().TrackOutOfLives();
    Prefs::SetInt("heart", s.count);
    // At full lives no period is running. Dropping the date prevents time spent at the maximum
    // from being credited after the next loss.
    if (s.count >= max) {
        Prefs::DeleteKey("getHeartDate");
        s.reloadLastGet = true;
    }
}

// The comparison is >= because the maximum can fall below the count: 7 lives held when the pass
// ends still count as full against 5.
bool Heart::IsHeartFull() {
    int count = S().count;
    return count >= GetMaxHeartBaseOnMissionPassActivated() || isUnlimitHeartTime();
}

bool Heart::isUnlimitHeartTime() { return UnlimitHeartExpiryDate().Ticks() > Now().Ticks(); }

// Adds to the later of the expiry and now, so an expired period does not eat into the new span.
void Heart::IncreaseUnlimitHeartTime(TimeSpan span) {
    DateTime expiry = UnlimitHeartExpiryDate();
    DateTime now = Now();
    SetUnlimitHeartExpiryDate((expiry.Ticks() > now.Ticks() ? expiry : now) + span);
}

// The amount is only parked, and HeartCount does not change until ApplyHeartChanges. It is stored
// as well so that Start can pick it up after a restart.
void Heart::IncreaseHeartTemp(int amount) {
    if (amount <= 0) return;
    S().pending += amount;
    Prefs::SetInt("HeartTemp", S().pending);
}

void Heart::IncreaseUnlimitedHeartTimeTemp(TimeSpan span) {
    S().pendingUnlimited += span;
    Prefs::SetString("UnlimitedHeartTemp", S().pendingUnlimited.ToString());
}

// Clearing the pending amount matters because two events lead here; a second one then adds no
// lives.
void Heart::ApplyHeartChanges() {
    IncreaseHeart(S().pending);
    S().pending = 0;
    Prefs::SetInt("HeartTemp", 0);
}

void Heart::ApplyUnlimitedHeartTimeChanges() {
    IncreaseUnlimitHeartTime(S().pendingUnlimited);
    S().pendingUnlimited = TimeSpan::Zero();
    Prefs::SetString("UnlimitedHeartTemp", TimeSpan::Zero().ToString());
}

// Pending time is dropped too, otherwise the next apply would start unlimited lives again.
void Heart::ClearUnlimitHeartTime() {
    SetUnlimitHeartExpiryDate(Now());
    S().pendingUnlimited = TimeSpan::Zero();
    Prefs::SetString("UnlimitedHeartTemp", TimeSpan::Zero().ToString());
}

// Only reports the wait; crediting finished periods is left to GetHeart. A last date of 10:00 read
// at 10:12 leaves 18 minutes, passed on as 1080 seconds.
std::string Heart::TimeToNextHeart() {
    HeartState& s = S();
    if (s.count < 0) s.count = Prefs::GetInt("heart", 5);
    if (s.count == GetMaxHeartBaseOnMissionPassActivated()) return "FULL";
    TimeSpan left = (LastGetHeartDate() + NextHeartTimeSpan()) - Now();
    return UtilHelper::ConvertTimer(static_cast<int64_t>(left.TotalSeconds()), false);
}

std::string Heart::getUnilimitHeartTime() {
    DateTime expiry = UnlimitHeartExpiryDate();
    DateTime now = Now();
    if (expiry.Ticks() <= now.Ticks()) return "00:00";
    return UtilHelper::ConvertTimer(static_cast<int64_t>((expiry - now).TotalSeconds()), false);
}

// Fractions are kept, so 90 seconds left gives 1.5.
double Heart::GetUnLimitHeartTimeRemaining() {
    TimeSpan left = UnlimitHeartExpiryDate() - Now();
    return left.Ticks() > 0 ? left.TotalMinutes() : 0.0;
}

void Heart::ResetToDefaultHeart() {
    S().count = GetMaxHeartBaseOnMissionPassActivated();
    Prefs::SetInt("heart", S().count);
    SetUnlimitHeartExpiryDate(Now());
}

// Stores the number as given, without clamping; GetHeart caps it at its next read. The model is
// updated even when no widget exists to refresh.
void Heart::SetLive(int live) {
    S().count = live;
    Prefs::SetInt("heart", live);
    if (Heart* w = instance()) w->UpdateHeartUI();
}

int64_t Heart::GetUnlimitedHeartBinaryFormat() {
    int64_t v = 0;
    if (!engine::TryParseInt64(Prefs::GetString("UnlimitHeartExpiryDate", "0"), v)) return 0;
    return v;
}

// Takes the packed form that GetUnlimitedHeartBinaryFormat returns. The length is stored as well,
// so the cap on a clock set back fits the new expiry.
void Heart::SetUnlimitedBinaryFormat(int64_t value) {
    S().expiry = DateTime::FromBinary(value);
    S().reloadExpiry = false;
    Prefs::SetString("UnlimitHeartExpiryDate", std::to_string(value));
    StoreLength(S().expiry);
}

// Both events apply both kinds of pending grant. The tokens are kept because OnDestroy needs them
// to remove these handlers.
void Heart::Awake() {
    heartHitTokens_[0] = HeartEvents::OnHeartHitAnimTarget().Subscribe(&ApplyHeartChanges);
    heartHitTokens_[1] = HeartEvents::OnHeartHitAnimTarget().Subscribe(&ApplyUnlimitedHeartTimeChanges);
    shopTokens_[0] = HeartEvents::OnCompleteClickInGameView().Subscribe(&ApplyHeartChanges);
    shopTokens_[1] = HeartEvents::OnCompleteClickInGameView().Subscribe(&ApplyUnlimitedHeartTimeChanges);
}

void Heart::Start() {
    // Pending grants survive a restart: they land at the next start at the latest.
    TimeSpan pendingTime;
    // The stored span is put into the state first, because the apply method takes its amount from
    // there.
    if (TimeSpan::TryParse(Prefs::GetString("UnlimitedHeartTemp", "0"), pendingTime)) {
        S().pendingUnlimited = pendingTime;
        if (pendingTime.Ticks() > 0) ApplyUnlimitedHeartTimeChanges();
    } else {
        engine::Log::Warning("Heart: UnlimitedHeartTemp is not a time span");
    }
    S().pending = Prefs::GetInt("HeartTemp", 0);
    if (S().pending > 0) ApplyHeartChanges();
}

void Heart::OnDestroy() {
    // Static handlers: one removal each, as they were added.
    HeartEvents::OnHeartHitAnimTarget().Unsubscribe(heartHitTokens_[0]);
    HeartEvents::OnHeartHitAnimTarget().Unsubscribe(heartHitTokens_[1]);
    HeartEvents::OnCompleteClickInGameView().Unsubscribe(shopTokens_[0]);
    HeartEvents::OnCompleteClickInGameView().Unsubscribe(shopTokens_[1]);
}

}  // namespace game
