/*
 * Draws the win streak's home entry: a countdown, a progress bar, hearts, a badge of unclaimed
 * rewards and an idling icon. The countdown component ticks about once a second and writes a
 * static text, which the button's Update copies to its label unless a fixed text holds it.
 * UpdateButton brings the view in line with the saved progress and sets the baseline checkpoint;
 * PlayIncreaseEffect later animates from that baseline to the present one, so the baseline has to
 * be set first. Both components listen to the data manager's events and drop those subscriptions
 * when destroyed.
 */
#include "game/features/winstreak/personal_win_streak_button.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/ui/screens/layout_builder.h"

namespace PersonalWinStreak {

namespace {

// Can be null, so callers test the result on each use, delayed callbacks included, because the
// manager may have gone by the time they run.
PersonalWinStreakDataManager* Data() { return PersonalWinStreakDataManager::I(); }

// Read and parsed once, on first use, then kept for the life of the process. A missing or
// malformed file becomes an empty object, since parsing is told not to throw, and later lookups
// then simply find nothing.
const nlohmann::json& AnimationData() {
    static const nlohmann::json data = [] {
        auto file = engine::Resources::ResolveFile("Configs/PersonalWinStreak/Animations", {".json"});
        auto text = file ? engine::Files::ReadText(*file, nullptr, 1 << 16) : std::nullopt;
        nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!j.is_object()) {
            engine::Log::Warning("PersonalWinStreak: no animation data; built-in lengths serve");
            j = nlohmann::json::object();
        }
        return j;
    }();
    return data;
}

}  // namespace

// A rig that is absent from the data leaves the skeleton as it was. Entries without a string name
// are skipped, while a missing duration keeps the default of AnimationInfo. An event must be a
// pair of time and name, such as [0.2, "x"]; other shapes are passed over one by one without
// losing the animation.
void AddAnimations(engine::SkeletonAnimation* skeleton, const std::string& rig) {
    if (!skeleton) return;
    const auto& all = AnimationData();
    auto it = all.find(rig);
    if (it == all.end() || !it->is_array()) return;
    for (const auto& a : *it) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) continue;
        engine::AnimationInfo info;
        info.name = a["name"].get<std::string>();
        if (a.contains("duration") && a["duration"].is_number()) info.duration = a["duration"].get<float>();
        if (auto e = a.find("events"); e != a.end() && e->is_array())
            for (const auto& ev : *e)
                if (ev.is_array() && ev.size() == 2 && ev[0].is_number() && ev[1].is_string())
                    info.events.emplace_back(ev[0].get<float>(), ev[1].get<std::string>());
        skeleton->AddAnimationData(std::move(info));
    }
}

// ---- hearts ----

void PersonalWinStreakHeartsAnimation::InitHeartAnimation(std::function<void(int)> skin) {
    // Ties the skin to the hearts' own animations. Hearts fill from the last index down, so when
    // heart i appears n - i are showing, and when it starts to go n - i - 1 remain. With three
    // hearts, index 0 appearing reports 3 and index 0 leaving reports 2. Each call adds new
    // listeners, so call it once per set of hearts.
    const int n = static_cast<int>(heartGraphics.size());
    for (int i = 0; i < n; ++i) {
        engine::SkeletonAnimation* heart = heartGraphics[i].get();
        if (!heart) continue;
        AddAnimations(heart, "heart");
        heart->onEvent.AddListener([skin, n, i, this](const std::string&, const std::string& event) {
            if (event == appearHeartEventName && skin) skin(n - i);
        });
        heart->onStart.AddListener([skin, n, i, this](const std::string& animation) {
            if (animation == removeHeartAnimation && skin) skin(n - i - 1);
        });
        heart->PoseAt(addHeartAnimation, 0);
    }
}

void PersonalWinStreakHeartsAnimation::TurnOffHearts() {
    for (auto& h : heartGraphics)
        if (h) h->gameObject()->SetActive(false);
}

// With three hearts and two lives, indices 1 and 2 show. Zero lives hides the whole row, and more
// lives than hearts shows the whole row.
void PersonalWinStreakHeartsAnimation::ShowHearts(int lives) {
    const int n = static_cast<int>(heartGraphics.size());
    // Hearts are lost from index 0 upward: the last `lives` hearts show.
    for (int i = 0; i < n; ++i)
        if (heartGraphics[i]) heartGraphics[i]->gameObject()->SetActive(i >= n - lives);
}

// Counts each heart's own active flag, so hearts still count while a parent object is hidden.
int PersonalWinStreakHeartsAnimation::VisibleHearts() const {
    int count = 0;
    for (const auto& h : heartGraphics)
        if (h && h->gameObject()->activeSelf()) ++count;
    return count;
}

// Plays one heart after another, from `current` to `lives`, both clamped to the number of hearts.
// If the two are equal after clamping nothing is scheduled, and `allLost` is not called even at
// zero.
void PersonalWinStreakHeartsAnimation::UpdateHeartAnim(int current, int lives, std::function<void()> allLost) {
    const int n = static_cast<int>(heartGraphics.size());
    current = std::clamp(current, 0, n);
    lives = std::clamp(lives, 0, n);
    if (current == lives) return;
    const bool adding = current < lives;
    const int count = std::abs(lives - current);
    const std::string& anim = adding ? addHeartAnimation : removeHeartAnimation;
    // The first heart's animation length spaces the steps for the whole row; 0.3 s serves when
    // that heart or its animation is absent.
    float duration = 0.3f;
    if (!heartGraphics.empty() && heartGraphics[0] && heartGraphics[0]->HasAnimation(anim))
        duration = heartGraphics[0]->AnimationDuration(anim);
    engine::Ref<PersonalWinStreakHeartsAnimation> self(this);
    for (int k = 0; k < count; ++k) {
        // Keeps the shown hearts at the end of the row. With three hearts, going from 1 to 3 adds
        // index 1 and then 0; going from 3 to 1 removes index 0 and then 1.
        const int index = adding ? n - 1 - current - k : n - current + k;
        engine::Tweens::DelayedCall(
            k * duration,
            [self, index, adding, anim] {
                // The step runs later, so the component, the row's size and the heart are checked
                // again at that moment.
                if (!self || index < 0 || index >= static_cast<int>(self->heartGraphics.size())) return;
                auto& heart = self->heartGraphics[index];
                if (!heart) return;
                heart->gameObject()->SetActive(adding);
                if (heart->HasAnimation(anim)) heart->SetAnimation(0, anim, false);
            },
            true);
    }
    // Waits for the last heart's animation to end, not just to start: losing three hearts at 0.3 s
    // each calls back after 0.9 s.
    if (lives == 0 && allLost) engine::Tweens::DelayedCall(count * duration, allLost, true);
}

// ---- countdown ----

std::string PersonalWinStreakTimeController::ConvertTimer(long long s, bool useShort) {
    // Splits the seconds into units and shows the two largest: 183900 s is 2 days, 3 hours and 5
    // minutes, giving "2d 3h". The short form keeps one unit and a trailing space, "2d ".
    const long long d = s / 86400, h = (s % 86400) / 3600, m = (s % 3600) / 60, sec = s % 60;
    auto n = [](long long v) { return std::to_string(v); };
    // When less than an hour but at least a minute is left beyond the whole days, minutes replace
    // the zero hours: 88200 s gives "1d 30m".
    if (s >= 86400) {
        // Whole days are never dropped: "2d 0h" for two days and a few seconds.
        if (s % 86400 >= 60 && s % 86400 < 3600) return useShort ? n(d) + "d " : n(d) + "d " + n(m) + "m";
        return useShort ? n(d) + "d " : n(d) + "d " + n(h) + "h";
    }
    if (s >= 3600) return useShort ? n(h) + "h " : n(h) + "h " + n(m) + "m";
    return useShort ? n(m) + "m " : n(m) + "m " + n(sec) + "s";
}

// Can be called again to restart the countdown after a season change has stopped it. The finished
// flags are cleared first, because the completed branch below sets one of them again.
void PersonalWinStreakTimeController::StartUpdateTimeOpen() {
    IsFinishCountDownOpenTime = false;
    IsTickConclude = false;
    auto* data = Data();
    // The flag keeps repeated starts from adding a second listener. TimeDisplay and IsTickConclude
    // are static, so what the listener writes is seen by whoever shows the countdown.
    if (data && !_subscribed) {
        engine::Ref<PersonalWinStreakTimeController> self(this);
        _conclude = data->OnConcludeEvent.Subscribe([self] {
            if (!self) return;
            self->IsFinishCountDownOpenTime = true;
            auto* d = Data();
            TimeDisplay = d ? d->configFile.concludeText : "Finished";
            IsTickConclude = true;
            if (auto* e = GEPersonalWinStreakGameEvent::Instance()) e->UpdateTextToFinish();
        });
        _subscribed = true;
    }
    // With the last checkpoint reached the completed text stays: the finished flag stops Tick from
    // writing the remaining time over it.
    if (data && data->IsReachedFinalCheckPoint()) {
        ChangeTextToCompletedState();
        _running = true;  // still watches for the season's change
        return;
    }
    _running = true;
    // Makes the next Update tick at once instead of waiting out what was left of the previous
    // second.
    _untilTick = 0;
}

// Pauses ticking only; the conclude subscription and the last text stay.
void PersonalWinStreakTimeController::StopUpdateTimeOpen() { _running = false; }

void PersonalWinStreakTimeController::ChangeTextToCompletedState() {
    IsFinishCountDownOpenTime = true;
    if (auto* d = Data()) TimeDisplay = d->configFile.completeText;
}

// Counts down in unscaled time, so a changed or zero time scale does not slow the countdown. Once
// Tick returns false the updates stop until StartUpdateTimeOpen is called again.
void PersonalWinStreakTimeController::Update() {
    if (!_running) return;
    _untilTick -= engine::Time::unscaledDeltaTime;
    if (_untilTick > 0) return;
    _untilTick = 1;
    if (!Tick()) _running = false;
}

// Returns whether to go on ticking. Without a manager or a remote configuration it returns true,
// so the countdown begins by itself once they are there.
bool PersonalWinStreakTimeController::Tick() {
    auto* data = Data();
    CurrentTime = PersonalWinStreakDataManager::CurrentDateTime();
    if (!data || !data->ConfigValueFromRemote) return true;
    const auto& config = *data->ConfigValueFromRemote;
    const int season = config.GetSeason(CurrentTime);
    // The selected season is no longer the one the clock gives. A player with progress is shown
    // the conclude text, while one without takes the disable path; either way ticking ends.
    if (data->GetSelectCurrentSeasonIndex() != season) {
        IsFinishCountDownOpenTime = true;
        if (data->IsHaveProgress()) {
            data->InvokeOnConcludeUIEvent();
            TimeDisplay = data->configFile.concludeText;
        } else {
            data->InvokeOnDisable();
        }
        return false;
    }
    // Once finished, the text is left alone and just the season check above goes on. A season
    // without an end date gives an empty text, which the button's Update ignores, so its label
    // keeps what it had.
    if (!IsFinishCountDownOpenTime) {
        auto end = config.GetSeasonEndDate(season);
        TimeDisplay = DisplayTime(end ? std::optional<engine::TimeSpan>(*end - CurrentTime) : std::nullopt);
    }
    return true;
}

// Returns the text and, when time has run out, also sets the finished flag and notifies the
// manager. That flag keeps Tick from calling here again, so the notice is not repeated each
// second.
std::string PersonalWinStreakTimeController::DisplayTime(std::optional<engine::TimeSpan> span) {
    if (!span) return "";
    auto* data = Data();
    const auto* config = data && data->ConfigValueFromRemote ? &*data->ConfigValueFromRemote : nullptr;
    // The cast drops the fraction towards zero: half a second past the end still counts as 0, and
    // the season is treated as over from a full second past it.
    const long long seconds = static_cast<long long>(span->TotalSeconds());
    // A schedule that does not loop has no season length to fit: its end date bounds it.
    if (config && config->IsLoop()) {
        const auto& loop = *config->loop;
        const long long days = seconds / 86400;
        // Checks that the remaining time can belong to one loop. For a "day" loop of 7, eight
        // whole days left do not fit, but 7 days and 23 hours do. A month counts as 30 days, so
        // with a value of 1, 59 days fit and 60 do not. An unlisted type passes.
        bool fits = true;
        if (loop.type == "hour")
            fits = (seconds % 86400) / 3600 <= loop.value;
        else if (loop.type == "day")
            fits = days <= loop.value;
        else if (loop.type == "month")
            fits = days / 30 <= loop.value;
        if (!fits) {
            IsFinishCountDownOpenTime = true;
            if (data) data->InvokeOnDisable();
            return "";
        }
    }
    if (seconds < 0) {
        IsFinishCountDownOpenTime = true;
        if (data && data->IsHaveProgress()) {
            data->InvokeOnConcludeUIEvent();
            IsTickConclude = true;
            if (auto* e = GEPersonalWinStreakGameEvent::Instance()) e->UpdateTextToFinish();
            return data->configFile.concludeText;
        }
        if (data) data->InvokeOnDisable();
        return ConvertTimer(seconds, false);
    }
    return ConvertTimer(seconds, false);
}

// The manager may already be gone at this point, in which case there is nothing to unsubscribe
// from.
void PersonalWinStreakTimeController::OnDestroy() {
    if (_subscribed)
        if (auto* d = Data()) d->OnConcludeEvent.Unsubscribe(_conclude);
}

// ---- button ----

void PersonalWinStreakButton::Awake() {
    // ReadLayout binds no countdown component, so one is added here when none was set. ReadLayout
    // also adds the button before it binds the parts, so the icon can still be null here; its own
    // binding callback registers the icon's animations too.
    if (!timeTextController) timeTextController = gameObject()->AddComponent<PersonalWinStreakTimeController>();
    if (iconGraphic) AddAnimations(iconGraphic.get(), "icon");
}

// Without a configuration this returns before subscribing, and `_subscribed` stays false so that
// OnDestroy skips tokens that were never given out.
void PersonalWinStreakButton::Start() {
    auto* data = Data();
    if (!data || !data->ConfigValueFromRemote) return;
    if (lockText)
        lockText->SetText(data->configFile.prefixLockText + std::to_string(data->ConfigValueFromRemote->levelToShow));
    engine::Ref<PersonalWinStreakButton> self(this);
    _disableToken = data->OnDisableEvent.Subscribe([self] {
        if (self) self->SwitchOff();
    });
    _closeToken = data->OnCloseUI.Subscribe([self] {
        if (self) self->SwitchToTimeText();
    });
    _subscribed = true;
    if (heartsAnimation) {
        // With fewer than two lives there is nothing to count, so the row is hidden and its
        // listeners are not attached. Otherwise the listeners go on first, then the row is set to
        // the saved lives.
        if (data->ConfigValueFromRemote->lives < 2) {
            heartsAnimation->TurnOffHearts();
        } else {
            heartsAnimation->InitHeartAnimation([self](int lives) {
                if (self) self->UpdateSkin(lives);
            });
            heartsAnimation->ShowHearts(data->UserProgress.Lives);
        }
    }
    PlayIdleAnimation();
}

void PersonalWinStreakButton::OnDestroy() {
    isFirstTimeInit = true;
    if (_subscribed)
        if (auto* d = Data()) {
            d->OnDisableEvent.Unsubscribe(_disableToken);
            d->OnCloseUI.Unsubscribe(_closeToken);
        }
}

// Tells the event first, while this object still exists, and then destroys the whole game object,
// not just the component.
void PersonalWinStreakButton::SwitchOff() {
    isFirstTimeInit = true;
    if (auto* e = GEPersonalWinStreakGameEvent::Instance()) e->TurnOffInHomeButton();
    engine::Destroy(gameObject());
}

void PersonalWinStreakButton::Update() {
    // The countdown text follows the controller unless it shows a fixed text.
    if (timeText && !_timeTextStopped && !PersonalWinStreakTimeController::TimeDisplay.empty() &&
        timeText->text() != PersonalWinStreakTimeController::TimeDisplay)
        timeText->SetText(PersonalWinStreakTimeController::TimeDisplay);
    if (!iconGraphic) return;
    // Looping idle gives way to "idle2" after five seconds: idle begun at 10.0 s yields just after
    // 15.0 s. While "idle2" plays the timer is ignored, and its completion brings back idle. A rig
    // without "idle2" stays as it is.
    const bool idleTooLong = engine::Time::realtimeSinceStartup - _idleStart > 5 && !_playingIdle2;
    if (idleTooLong || (iconGraphic->hasAnimationState() && iconGraphic->isComplete())) {
        if (_playingIdle2) {
            PlayIdleAnimation();
        } else if (iconGraphic->HasAnimation("idle2")) {
            iconGraphic->SetAnimation(0, "idle2", false);
            _playingIdle2 = true;
        }
    }
}

// Maps a 0 to 1 share onto the visible part of the bar: with minFill 0.1 and maxFill 0.9, a share
// of 0.25 gives 0.3. The share is not clamped, so a value above 1 would pass maxFill.
float PersonalWinStreakButton::ConvertToPercentageDisplay(float actualPercent) const {
    return minFill + std::abs(maxFill - minFill) * actualPercent;
}

// Chooses between locked, first display and refresh. Without a configuration the button is left
// untouched.
void PersonalWinStreakButton::UpdateButton(int currentLevel, bool forceUpdate) {
    auto* data = Data();
    if (!data || !data->ConfigValueFromRemote) return;
    if (currentLevel < data->ConfigValueFromRemote->levelToShow) {
        if (data->configFile.isShowBeforeUnlocked) {
            if (activePanel) activePanel->SetActive(false);
            if (lockPanel) lockPanel->SetActive(true);
            gameObject()->SetActive(true);
            if (buttonActive) buttonActive->SetInteractable(false);
            if (buttonLock) buttonLock->SetInteractable(false);
        } else {
            gameObject()->SetActive(false);
        }
        IsLockedState = true;
        // Freezes the label at the text it has now, so the shared countdown does not write to a
        // locked button.
        StopTimeText(timeText ? timeText->text() : "");
        return;
    }
    if (activePanel) activePanel->SetActive(true);
    if (lockPanel) lockPanel->SetActive(false);
    gameObject()->SetActive(true);
    if (buttonActive) buttonActive->SetInteractable(true);
    if (buttonLock) buttonLock->SetInteractable(false);
    IsLockedState = false;
    // The first or forced pass snaps the view to the saved progress. Later passes animate the
    // lives alone and leave the bar where it is, so that PlayIncreaseEffect can still show the
    // climb.
    if (forceUpdate || isFirstTimeInit) {
        if (timeTextController) timeTextController->StartUpdateTimeOpen();
        if (progressBar)
            progressBar->SetFillAmount(ConvertToPercentageDisplay(data->PercentCompleteCurrentCheckPoint()));
        checkPointBeforeIncrease = data->UserProgress.CheckPointIndex;
        // Must come before UpdateTextToOpen, because this call switches the badge on or off and
        // the badge's active state then decides between the reached text and the countdown.
        UpdateUnclaimedRewardText(data->AmountOfUnclaimedReward());
        StartTimeText();
        UpdateTextToOpen(checkPointUnclaimed && checkPointUnclaimed->activeSelf());
        UpdateLives(data->UserProgress.Lives, false);
        if (heartsAnimation && data->IsMultipleLives()) heartsAnimation->ShowHearts(data->UserProgress.Lives);
        isFirstTimeInit = false;
    } else {
        UpdateLives(data->UserProgress.Lives, true);
    }
    // The stored key carries the season number, so the mark returns with each new season until the
    // value for that season is 1.
    if (notiEventOpen)
        notiEventOpen->SetActive(
            engine::Prefs::GetInt("WinstreakEventEverOpen_" + std::to_string(data->GetCurrentSeason()), 0) != 1);
}

// Plays the climb since the baseline. Going from checkpoint 2 to 4 fills the bar twice before it
// settles; with no checkpoint gained the bar moves straight to the present share. Does nothing
// while locked.
void PersonalWinStreakButton::PlayIncreaseEffect() {
    auto* data = Data();
    if (IsLockedState || !data) return;
    PlayFlyUpAnimation();
    const int now = data->UserProgress.CheckPointIndex;
    engine::GameTrace::Emit("win_streak_button_climb", {{"from", checkPointBeforeIncrease}, {"to", now}});
    if (now > checkPointBeforeIncrease)
        LoopProgressBarAnimation(now - checkPointBeforeIncrease);
    else
        ProgressBarAnimation(ConvertToPercentageDisplay(data->PercentCompleteCurrentCheckPoint()), nullptr);
    // Moves the baseline so the same climb is not played twice. The running loop holds its own
    // count and is unaffected.
    checkPointBeforeIncrease = now;
}

// Each round fills the bar, marks a checkpoint, empties the bar and schedules the next step. For
// 2, the first round leaves 1 and repeats; the second leaves 0 and fills to the real share.
void PersonalWinStreakButton::LoopProgressBarAnimation(int amountNeedToBeLoop) {
    engine::Ref<PersonalWinStreakButton> self(this);
    ProgressBarAnimation(maxFill, [self, amountNeedToBeLoop] {
        auto* data = Data();
        if (!self || !data) return;
        const int left = amountNeedToBeLoop - 1;
        const float target = self->ConvertToPercentageDisplay(data->PercentCompleteCurrentCheckPoint());
        // ReachCheckPointAnimation calls this back before it returns, so badge, hearts and label
        // change while the bar is still full, ahead of the reset below.
        self->ReachCheckPointAnimation([self, left] {
            auto* d = Data();
            if (!self || !d) return;
            const int shown =
                self->checkPointUnclaimedAmount ? std::atoi(self->checkPointUnclaimedAmount->text().c_str()) : 0;
            // Raises the badge by one per round and stops at the real amount: showing 1 with 3
            // unclaimed, two rounds show 2 and then 3. An empty label reads as 0.
            if (shown < d->AmountOfUnclaimedReward()) self->UpdateUnclaimedRewardText(shown + 1);
            self->RefillLives();
            // Just the last round switches the label to the reached text; earlier rounds keep the
            // countdown.
            self->UpdateTextToOpen(left == 0);
        });
        if (self->progressBar) self->progressBar->SetFillAmount(self->minFill);
        const float half = self->increaseProgressBarDuration * 0.5f;
        // The half-length pause lets the emptied bar be seen before it moves again. A target of 0
        // needs no further tween.
        if (left != 0)
            engine::Tweens::DelayedCall(half, [self, left] {
                if (self) self->LoopProgressBarAnimation(left);
            });
        else if (target != 0)
            engine::Tweens::DelayedCall(half, [self, target] {
                if (self) self->ProgressBarAnimation(target, nullptr);
            });
    });
}

void PersonalWinStreakButton::ProgressBarAnimation(float target, std::function<void()> done) {
    // Without a bar the callback still runs at once, so a chain of rounds goes on to its end.
    if (!progressBar) {
        if (done) done();
        return;
    }
    const float current = progressBar->fillAmount();
    // Relative tolerance for comparing floats: near 0.5 a gap of up to 0.0000005 counts as equal.
    // The callback then runs at once, without waiting for a tween that would change nothing.
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(current), std::abs(target)), std::numeric_limits<float>::min() * 8);
    if (std::abs(current - target) <= tolerance) {
        if (done) done();
        return;
    }
    // Stops the previous fill so that two tweens do not drive the bar together.
    _fill.Kill(false);
    _fill = engine::DOFillAmount(progressBar.get(), target, increaseProgressBarDuration).SetEase(engine::Ease::OutSine);
    if (done) _fill.OnComplete(done);
}

void PersonalWinStreakButton::ReachCheckPointAnimation(std::function<void()> done) {
    _reach.Kill(false);
    // The closing step returns the scale to exactly 1, which also repairs what is left when a
    // punch is cut short by the next checkpoint.
    _reach = engine::Sequence::Create();
    _reach.Append(engine::DOPunchScale(transform(), {0.15f, 0.15f, 0.15f}, 0.5f, 1, 0.5f))
        .Append(engine::DOScale(transform(), {1, 1, 1}, 0.1f))
        .SetTarget(transform());
    if (auto* d = Data()) d->PlaySound(d->configFile.buttonReachCheckPointSound);
    // Runs right away, not when the sequence ends; LoopProgressBarAnimation relies on this order.
    if (done) done();
}

void PersonalWinStreakButton::PlayFlyUpAnimation() {
    if (!iconGraphic || !iconGraphic->HasAnimation("flyUp")) return;
    iconGraphic->SetAnimation(0, "flyUp", false);
    _playingIdle2 = false;
    // Sets the idle start in the future so the five-second timer cannot cut in: a 1.5 s flight
    // begun at 20 s counts idling from 21.5 s.
    _idleStart = engine::Time::realtimeSinceStartup + iconGraphic->AnimationDuration("flyUp");
    engine::Ref<PersonalWinStreakButton> self(this);
    engine::Tweens::DelayedCall(
        iconGraphic->AnimationDuration("flyUp"),
        [self] {
            if (self) self->PlayIdleAnimation();
        },
        true);
}

void PersonalWinStreakButton::PlayIdleAnimation() {
    if (iconGraphic && iconGraphic->HasAnimation("idle")) iconGraphic->SetAnimation(0, "idle", true);
    _playingIdle2 = false;
    _idleStart = engine::Time::realtimeSinceStartup;
}

void PersonalWinStreakButton::UpdateUnclaimedRewardText(int unclaimedAmount) {
    engine::Log::Info("UnclaimAmount:" + std::to_string(unclaimedAmount));
    // Ends the endless shake before the badge changes; otherwise it would go on turning a hidden
    // badge or run beside the new one.
    _badge.Kill(false);
    if (checkPointUnclaimedAmount) checkPointUnclaimedAmount->SetText(std::to_string(unclaimedAmount));
    if (!checkPointUnclaimed) return;
    if (unclaimedAmount < 1) {
        checkPointUnclaimed->SetActive(false);
        return;
    }
    checkPointUnclaimed->SetActive(true);
    engine::Transform* t = checkPointUnclaimed->transform();
    // The stopped shake may have left the badge tilted, so it starts again from an upright pose.
    t->SetLocalScale({1, 1, 1});
    t->SetLocalEulerAngles({0, 0, 0});
    _badge = engine::Sequence::Create();
    _badge.AppendInterval(1.2f);
    // The first swing starts from upright and covers half the way, so it gets half the time. The
    // swings take about 0.79 s, and with the pauses of 1.2 s and 1.0 s one cycle lasts about 3 s.
    for (auto [angle, d] : {std::pair{-28.f, 0.0875f}, {28.f, 0.175f}, {-24.f, 0.175f}, {15.f, 0.175f}, {0.f, 0.175f}})
        _badge.Append(engine::DOLocalRotate(t, {0, 0, angle}, d).SetEase(engine::Ease::InOutSine));
    _badge.AppendInterval(1.0f).SetLoops(-1).SetTarget(t);
}

// The flag keeps Update from overwriting the label, and the remembered text lets SwitchToTimeText
// tell which fixed text is showing.
void PersonalWinStreakButton::StopTimeText(const std::string& text) {
    _timeTextStopped = true;
    _fixedText = text;
    if (timeText) timeText->SetText(text);
}

// Shows "Loading" until the countdown has written its first text; Update replaces it from then on.
void PersonalWinStreakButton::StartTimeText() {
    _timeTextStopped = false;
    if (timeText)
        timeText->SetText(PersonalWinStreakTimeController::TimeDisplay.empty()
                              ? "Loading"
                              : PersonalWinStreakTimeController::TimeDisplay);
}

void PersonalWinStreakButton::UpdateTextToOpen(bool isReach) {
    auto* data = Data();
    if (!data) return;
    if (bannerTimeImage)
        bannerTimeImage->color = isReach ? engine::Color{0.2f, 0.75f, 0.3f, 1} : engine::Color{0.15f, 0.2f, 0.45f, 1};
    if (isReach)
        StopTimeText(data->configFile.textOnButtonReachCheckpoint);
    else
        StartTimeText();
}

void PersonalWinStreakButton::SwitchToTimeText() {
    auto* data = Data();
    // Gives way to the countdown only if the reached text is showing, so a concluded or locked
    // label is not overwritten when the popup closes.
    if (!data || !_timeTextStopped || _fixedText != data->configFile.textOnButtonReachCheckpoint) return;
    UpdateTextToOpen(false);
}

// Fixes this button's own label, whereas ChangeTextToFinishState writes the shared countdown text,
// which the label follows only while it is not fixed.
void PersonalWinStreakButton::UpdateTextToFinish() {
    if (auto* d = Data()) StopTimeText(d->configFile.concludeText);
}

void PersonalWinStreakButton::ChangeTextToFinishState() {
    if (timeTextController) timeTextController->ChangeTextToCompletedState();
}

// Shows the configured number of lives, not the saved one, so reaching a checkpoint fills the row.
void PersonalWinStreakButton::RefillLives() {
    if (auto* d = Data(); d && d->ConfigValueFromRemote) UpdateLives(d->ConfigValueFromRemote->lives, true);
}

void PersonalWinStreakButton::UpdateLives(int lives, bool isAnim) {
    auto* data = Data();
    if (!data || !data->ConfigValueFromRemote) return;
    const int configured = data->ConfigValueFromRemote->lives;
    if (configured > 1) {
        // Without animation just the skin changes; UpdateButton sets the hearts itself with
        // ShowHearts.
        if (!isAnim) {
            UpdateSkin(lives);
            return;
        }
        if (!heartsAnimation) {
            UpdateSkin(lives);
            return;
        }
        // All lives were lost since the last refresh. The hearts go first, and when the last has
        // gone the bar empties, the row refills to the configured number and the baseline moves to
        // the saved checkpoint.
        if (data->IsOutOfLiveForButton) {
            engine::Ref<PersonalWinStreakButton> self(this);
            heartsAnimation->UpdateHeartAnim(currentLivesDisplay, 0, [self, configured] {
                auto* d = Data();
                if (!self || !d) return;
                self->ProgressBarAnimation(self->minFill, nullptr);
                if (self->heartsAnimation) self->heartsAnimation->UpdateHeartAnim(0, configured, nullptr);
                self->checkPointBeforeIncrease = d->UserProgress.CheckPointIndex;
                self->UpdateSkin(configured);
            });
            // Cleared at once, not in the callback, so another refresh during the animation does
            // not start the loss again.
            data->IsOutOfLiveForButton = false;
            UpdateSkin(0);
        } else {
            heartsAnimation->UpdateHeartAnim(currentLivesDisplay, lives, nullptr);
            UpdateSkin(lives);
        }
        return;
    }
    UpdateSkin(lives);
    // With a single life there are no hearts to wait for, so the bar empties directly.
    if (data->IsOutOfLiveForButton) ProgressBarAnimation(minFill, nullptr);
    checkPointBeforeIncrease = data->UserProgress.CheckPointIndex;
    data->IsOutOfLiveForButton = false;
}

// Holds one handler at a time; a new one replaces the last.
void PersonalWinStreakButton::AddMethodToButtonPress(std::function<void()> handler) {
    RemoveMethodToButtonPress();
    _press = std::move(handler);
}

void PersonalWinStreakButton::RemoveMethodToButtonPress() { _press = nullptr; }

void PersonalWinStreakButton::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                         game::LayoutContext& ctx) {
    auto* b = go->AddComponent<PersonalWinStreakButton>();
    ctx.Part<engine::GameObject>(fields, "activePanel", b, [b](engine::GameObject* o) { b->activePanel = o; });
    ctx.Part<engine::GameObject>(fields, "lockPanel", b, [b](engine::GameObject* o) { b->lockPanel = o; });
    ctx.Part<engine::GameObject>(fields, "checkPointUnclaimed", b,
                                 [b](engine::GameObject* o) { b->checkPointUnclaimed = o; });
    ctx.Part<engine::GameObject>(fields, "notiEventOpen", b, [b](engine::GameObject* o) { b->notiEventOpen = o; });
    ctx.Part<engine::Button>(fields, "buttonActive", b, [b](engine::Button* o) {
        b->buttonActive = o;
        engine::Ref<PersonalWinStreakButton> self(b);
        // Added once and looks up the handler at the moment of the press, so
        // AddMethodToButtonPress works before or after the layout is bound, and a press without a
        // handler does nothing.
        o->onClick.AddListener([self] {
            if (self && self->_press) self->_press();
        });
    });
    ctx.Part<engine::Button>(fields, "buttonLock", b, [b](engine::Button* o) { b->buttonLock = o; });
    ctx.Part<engine::Image>(fields, "progressBar", b, [b](engine::Image* o) { b->progressBar = o; });
    ctx.Part<engine::Image>(fields, "bannerTimeImage", b, [b](engine::Image* o) { b->bannerTimeImage = o; });
    ctx.Part<engine::Text>(fields, "timeText", b, [b](engine::Text* o) { b->timeText = o; });
    ctx.Part<engine::Text>(fields, "checkPointUnclaimedAmount", b,
                           [b](engine::Text* o) { b->checkPointUnclaimedAmount = o; });
    ctx.Part<engine::Text>(fields, "lockText", b, [b](engine::Text* o) { b->lockText = o; });
    ctx.Part<engine::SkeletonAnimation>(fields, "iconGraphic", b, [b](engine::SkeletonAnimation* o) {
        b->iconGraphic = o;
        AddAnimations(o, "icon");
    });
    ctx.Part<PersonalWinStreakHeartsAnimation>(fields, "heartsAnimation", b,
                                               [b](PersonalWinStreakHeartsAnimation* o) { b->heartsAnimation = o; });
}

}  // namespace PersonalWinStreak
