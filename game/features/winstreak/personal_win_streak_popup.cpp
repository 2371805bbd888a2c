/*
 * Draws the personal win streak popup: a map of check points with chests, a progress bar and an
 * avatar, replaying how the streak changed since the map was last shown. On showing, the popup
 * compares a shared snapshot of the last shown progress with the manager's live progress, picks
 * one replay case, poses the map at the old position and stores the movement as a callback, which
 * runs once the panel has opened. The avatar publishes its flight time in a static that the bar
 * reads, and the rising bar raises a static event that reveals chests. The controller at the end
 * binds the popup to the manager's notifications and tears both down when the event ends.
 */
#include "game/features/winstreak/personal_win_streak_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/winstreak/personal_win_streak_button.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/time_server_manager.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screen_shield.h"

namespace PersonalWinStreak {

namespace {

// Null until a manager has woken, so callers test the result before using it.
PersonalWinStreakDataManager* Data() { return PersonalWinStreakDataManager::I(); }

// Slots of the map's sections: the top holds the last check point, the bottom the first two.
constexpr int kTopSlots = 1, kBottomSlots = 2, kMiddleSlots = 3;
// Shared out evenly over all the wins of the ladder: 30 wins stand 50 units apart, 60 wins 25.
constexpr float kMapHeight = 1500;

// A template of the event's theme, or the "Default" theme's where the theme lacks it.
std::string ThemedTemplate(const GEPersonalWinStreakGameEvent* event, const std::string& name) {
    // Without an event the folder is "GameEvent" and the theme the default one.
    const std::string folder = event ? event->PrefabFolderPath : "GameEvent";
    const std::string theme = event ? event->CurrentTheme : GEPersonalWinStreakGameEvent::DefaultTheme;
    // With folder "GameEvent", theme "Winter" and name "PersonalWinStreakPopup" this gives
    // "GameEvent/Winter/PersonalWinStreakPopup_Variant".
    const std::string themed = folder + "/" + theme + "/" + name + "_Variant";
    if (engine::Prefabs::Has(themed)) return themed;
    engine::Log::Warning("PersonalWinStreak: theme '" + theme + "' has no " + name + "; the default one serves");
    // The default path is returned without a check that it exists, so callers must cope with a
    // template that builds nothing.
    return folder + "/" + GEPersonalWinStreakGameEvent::DefaultTheme + "/" + name + "_Variant";
}

// Tells whether the progress p is exactly where a reset of kind r would put a player last shown at
// s: the very start for an event reset, the foot of the same check point otherwise. With s at
// check point 2 and 3 wins, p at 2 and 0 wins counts as fallen under a check point reset; p at 2
// and 1 win does not, because a level was won after the reset.
bool FellBack(const UserProgressData& s, const UserProgressData& p, ResetType r) {
    if (r == ResetType::Event) return p.CheckPointIndex == 0 && p.ProgressInCheckPoint == 0;
    return p.CheckPointIndex == s.CheckPointIndex && p.ProgressInCheckPoint == 0;
}

// Compares the check point first and the wins inside it second, so check point 2 with 0 wins is
// ahead of check point 1 with 4. Equal progress is not ahead.
bool IsAhead(const UserProgressData& s, const UserProgressData& p) {
    return p.CheckPointIndex > s.CheckPointIndex ||
           (p.CheckPointIndex == s.CheckPointIndex && p.ProgressInCheckPoint > s.ProgressInCheckPoint);
}

}  // namespace

// ---- rules ----

Replay ChooseReplay(const UserProgressData& s, const UserProgressData& p, bool o, ResetType r) {
    // The tests run in order of priority. A climb wins over lost hearts: when progress rose and a
    // life went too, without running out, the climb is played and the hearts are not torn.
    if (IsAhead(s, p) && !o) return Replay::Climb;
    // From the very start there is nowhere to fall from, so being out of lives shows no fall here.
    if (s.CheckPointIndex == 0 && s.ProgressInCheckPoint == 0) return Replay::Nothing;
    // Lives dropped but the streak still stands, so the position stays and the hearts tear.
    if (p.Lives < s.Lives && !o) return Replay::LoseHearts;
    if (o) {
        // From here on the lives ran out. Under a check point reset, a player shown at (check
        // point 2, 3 wins) gives FallToCheckPoint if now at (2, 0) and ResetThenClimb if now at
        // (2, 1); one shown at (2, 0) and still there gives CryAndRefill, as there is no height to
        // lose.
        const bool fell = FellBack(s, p, r);
        // Before the first check point, a check point reset leads to the very start as well, so
        // both reset kinds share this fall.
        if (fell && (r == ResetType::Event || s.CheckPointIndex == 0)) return Replay::FallToBase;
        if (fell && r == ResetType::CheckPoint && s.CheckPointIndex >= 1 && s.ProgressInCheckPoint >= 1)
            return Replay::FallToCheckPoint;
        if (fell && r == ResetType::CheckPoint && s.CheckPointIndex >= 1) return Replay::CryAndRefill;
        if (!fell) return Replay::ResetThenClimb;
    }
    // Reached when position and lives are unchanged, or when lives rose without a climb.
    return Replay::Nothing;
}

// The two climbing replays move up and the two falls move down; the cases that keep the avatar in
// place share LoseLife.
AvatarAnimation AvatarAnimationFor(Replay replay) {
    switch (replay) {
        case Replay::Climb:
        case Replay::ResetThenClimb:
            return AvatarAnimation::MoveUp;
        case Replay::FallToBase:
        case Replay::FallToCheckPoint:
            return AvatarAnimation::MoveDown;
        default:
            return AvatarAnimation::LoseLife;
    }
}

// Seconds for a flight of the given length, whatever its direction. A fall to the base takes 80
// percent of the plain time, and no flight lasts longer than 12 seconds: 3000 units at 500 a
// second take 6 seconds, or 4.8 as a fall to the base.
float FlightDuration(float distance, float speed, bool fallToBase) {
    // A speed of 0 would never arrive: such a flight lands at once.
    if (!(speed > 0) || !std::isfinite(speed)) return 0;
    // The distance is signed and negative for falls, hence the absolute value.
    const float t = std::abs(distance) / speed;
    return std::min(fallToBase ? 0.8f * t : t, 12.0f);
}

// Splits a flight into legs whose distances add up to the whole way and whose durations add up to
// FlightDuration. The distances are signed and relative to the end of the leg before, so the
// caller has to sum them to get positions.
std::vector<FlightLeg> FlightSchedule(float from, float to, float speed, bool fallToBase) {
    const float d = to - from;
    const float T = FlightDuration(d, speed, fallToBase);
    // One leg of zero seconds rather than an empty list, so the caller still sets the avatar on
    // its target and its completion handler still runs.
    if (T <= 0 || d == 0) return {{d, 0, static_cast<int>(engine::Ease::Linear)}};
    const float dir = d < 0 ? -1.f : 1.f;
    // Long flights speed up over the first 100 units and cruise at an even pace. From 0 to 1500 at
    // 250 a second takes 6 seconds: 100 units in 0.5, 1300 in 5 and 100 in 0.5.
    if (T >= 5) {
        // A fall to the base has no slowing leg: the avatar hits the ground at cruising pace, and
        // the landing animation follows.
        if (fallToBase)
            return {{100 * dir, 0.5f, static_cast<int>(engine::Ease::InSine)},
                    {d - 100 * dir, T - 0.5f, static_cast<int>(engine::Ease::Linear)}};
        return {{100 * dir, 0.5f, static_cast<int>(engine::Ease::InSine)},
                {d - 200 * dir, T - 1, static_cast<int>(engine::Ease::Linear)},
                {100 * dir, 0.5f, static_cast<int>(engine::Ease::OutSine)}};
    }
    // Short flights are a single leg. Climbs ease at both ends and falls run evenly, the same
    // shapes the bar's fill uses.
    return {{d, T, static_cast<int>(d < 0 ? engine::Ease::Linear : engine::Ease::InOutSine)}};
}

// How many middle sections are needed for the check points that the top and bottom sections can't
// hold, rounded up. With 10 check points, 1 top slot, 2 bottom slots and 3 per middle section, 7
// remain and 3 sections are built, which gives 12 slots.
int MiddleSectionCount(int n, int top, int bottom, int middle) {
    // Also keeps a middle size of zero out of the division below.
    if (n <= top + bottom || middle <= 0) return 0;
    // The division is done in double: integer division would round down before ceil sees the value
    // and leave the last check points without slots.
    return static_cast<int>(std::ceil(static_cast<double>(n - top - bottom) / middle));
}

// ---- chest ----

void PersonalWinStreakChest::AssignSkin(const std::string& skinName) {
    // The name is kept even when there is no skeleton or picture to apply it to.
    skin = skinName;
    if (chestGraphic) chestGraphic->SetSkin(skinName);
    if (!image) return;
    // The plain picture is tinted to match the skin; a name other than "gold" or "silver" gets the
    // brown tint.
    if (skinName == "gold")
        image->color = {0.95f, 0.75f, 0.2f, 1};
    else if (skinName == "silver")
        image->color = {0.75f, 0.78f, 0.85f, 1};
    else
        image->color = {0.6f, 0.38f, 0.2f, 1};
}

// Shows a resting chest, open or closed. Track 0 is cleared first, so nothing queued by an earlier
// unlock plays on over the new state.
void PersonalWinStreakChest::SetState(bool isOpen) {
    if (!chestGraphic) return;
    chestGraphic->ClearTrack(0);
    const std::string anim = isOpen ? "openLoop" : "idle";
    if (chestGraphic->HasAnimation(anim)) chestGraphic->SetAnimation(0, anim, true);
}

// Plays the unlock once and queues the claimable loop behind it, so the chest ends up in the state
// PlayClaimableLoop would set directly.
void PersonalWinStreakChest::PlayUnlockAnimation() {
    if (!chestGraphic || !chestGraphic->HasAnimation("unlock")) return;
    chestGraphic->SetAnimation(0, "unlock", false);
    if (chestGraphic->HasAnimation("claimable")) chestGraphic->AddAnimation(0, "claimable", true);
}

void PersonalWinStreakChest::PlayClaimableLoop() {
    if (chestGraphic && chestGraphic->HasAnimation("claimable")) chestGraphic->SetAnimation(0, "claimable", true);
}

void PersonalWinStreakChest::PlayOpenAnimation() {
    if (chestGraphic && chestGraphic->HasAnimation("open")) chestGraphic->SetAnimation(0, "open", false);
}

// ---- marker ----

void PersonalWinStreakCheckpointMarker::InitMarker(int number, PersonalWinStreakCheckpoint* cp) {
    // The number is the total of wins needed from the start of the ladder, as InitProgressBar
    // passes it, not the position of the check point.
    if (numberText) numberText->SetText(std::to_string(number));
    checkpoint = cp;
}

// Note the sense of the flag: isNotPass true means still ahead, drawn grey, while isHaveSwitch
// holds the opposite, passed. The bar reads isHaveSwitch to tell which markers still have to light
// up.
void PersonalWinStreakCheckpointMarker::ToggleState(bool isNotPass, bool /*isClaimed*/) {
    isHaveSwitch = !isNotPass;
    if (image) image->color = isNotPass ? engine::Color{0.4f, 0.45f, 0.55f, 1} : engine::Color{1, 0.8f, 0.2f, 1};
}

void PersonalWinStreakCheckpointMarker::SwitchStateAnimation(bool on, bool isClaimed) {
    // The bar's tween asks on every frame after the fill has passed; without this test the marker
    // would pop again each time.
    if (on == isHaveSwitch) return;
    ToggleState(!on, isClaimed);
    engine::Sequence seq = engine::Sequence::Create();
    // A short pop: up to 1.1 in 0.2 seconds and back to 1 in 0.1.
    seq.Append(engine::DOScale(transform(), 1.1f, 0.2f)).Append(engine::DOScale(transform(), 1.0f, 0.1f));
    seq.SetEase(engine::Ease::OutQuad).SetTarget(transform());
}

// ---- check point ----

engine::Event<int>& PersonalWinStreakCheckpoint::PlayAnimationShowClaimButton() {
    static engine::Event<int> e;
    return e;
}

// Whether chest `index` waits to be opened for the progress p. HighestCheckPointReach counts the
// check points passed, so a value of 2 opens chests 0 and 1; at the final check point every
// unclaimed chest qualifies. Claims are read from the manager, not from p, so an old snapshot
// can't offer a claimed chest again.
bool PersonalWinStreakCheckpoint::IsClaimable(int index, const UserProgressData& p) {
    auto* data = Data();
    if (!data || data->IsHasClaimedCheckPoint(index)) return false;
    return index < p.HighestCheckPointReach || data->IsReachedFinalCheckPoint(p);
}

void PersonalWinStreakCheckpoint::Subscribe() {
    // Keeps one subscription at most, since InitChestReward can run again on the same object and
    // _reveal holds a single handle.
    if (_subscribed) return;
    engine::Ref<PersonalWinStreakCheckpoint> self(this);
    _reveal = PlayAnimationShowClaimButton().Subscribe([self](int i) {
        if (self) self->AnimationShowClaimButton(i);
    });
    _subscribed = true;
}

void PersonalWinStreakCheckpoint::Unsubscribe() {
    if (!_subscribed) return;
    PlayAnimationShowClaimButton().Unsubscribe(_reveal);
    _subscribed = false;
}

// The event is static and outlives the check point, so the handler has to be taken off here.
void PersonalWinStreakCheckpoint::OnDestroy() { Unsubscribe(); }

// Binds the check point to its place in the ladder and to the progress the map starts from. The
// popup passes the last shown progress, so a chest earned since then stays hidden until the replay
// reaches it.
void PersonalWinStreakCheckpoint::InitChestReward(int selfIndex, const UserProgressData& p) {
    // Must be set before UpdateChestStatus, which looks up skin, claim and state by this index.
    selfCheckpointIndex = selfIndex;
    UpdateChestStatus(p);
    checkpointReward.clear();
    if (auto* data = Data(); data && selfIndex < static_cast<int>(data->CheckPointList.size()))
        for (const auto& r : data->CheckPointList[selfIndex].RewardsList) checkpointReward.push_back(r.ToRewardData());
    engine::Ref<PersonalWinStreakCheckpoint> self(this);
    if (claimButton) {
        // Cleared first so that a second call does not make one press claim twice.
        claimButton->onClick.RemoveAllListeners();
        claimButton->onClick.AddListener([self] {
            if (self) self->OnPressClaim();
        });
    }
    if (infoButton) {
        infoButton->onClick.RemoveAllListeners();
        infoButton->onClick.AddListener([self] {
            if (self) self->ShowToolTip();
        });
    }
    // UpdateChestStatus has just set isShowClaimed for chests that are claimed or already show
    // their button; the others wait for the bar to reveal them.
    if (!isShowClaimed) Subscribe();
}

// Draws one of three states without a reveal: claimed (open chest and check mark), claimable
// (button and loop) or still locked (closed chest, no button). Called for drawing in place; while
// the map animates, AnimationShowClaimButton does the work for newly reached chests.
void PersonalWinStreakCheckpoint::UpdateChestStatus(const UserProgressData& p) {
    auto* data = Data();
    if (!data) return;
    if (Chest)
        Chest->AssignSkin(
            data->configFile.GetChestSkin(selfCheckpointIndex, static_cast<int>(data->CheckPointList.size())));
    const bool claimed = data->IsHasClaimedCheckPoint(selfCheckpointIndex);
    const bool claimable = IsClaimable(selfCheckpointIndex, p);
    // A claimed chest is not claimable, so this branch covers both claimed and locked chests, and
    // SetState tells them apart.
    if (!claimable) {
        if (claimButton) claimButton->gameObject()->SetActive(false);
        if (Chest) Chest->SetState(claimed);
        if (claimed) isShowClaimed = true;
    } else {
        if (claimButton) claimButton->gameObject()->SetActive(true);
        isShowClaimed = true;
        // The button already shows, so a later reveal for this index has nothing left to do.
        Unsubscribe();
        if (Chest) Chest->PlayClaimableLoop();
    }
    if (checkMark) checkMark->SetActive(claimed);
}

void PersonalWinStreakCheckpoint::SetMarker(PersonalWinStreakCheckpointMarker* marker) { _marker = marker; }

void PersonalWinStreakCheckpoint::AnimationShowClaimButton(int index) {
    // Every subscribed check point hears every reveal, so the index picks the right one. The flag
    // stops a chest from being revealed twice.
    if (index != selfCheckpointIndex || isShowClaimed) return;
    isShowClaimed = true;
    if (claimButton) {
        engine::Transform* t = claimButton->transform();
        // Set before the button is switched on, so it appears at 0.9 and bounces to 1, 0.95 and 1
        // within 0.2 seconds.
        t->SetLocalScale(0.9f);
        claimButton->gameObject()->SetActive(true);
        engine::Sequence seq = engine::Sequence::Create();
        seq.Append(engine::DOScale(t, 1.0f, 0.1f).SetEase(engine::Ease::InSine))
            .Append(engine::DOScale(t, 0.95f, 0.05f).SetEase(engine::Ease::Flash))
            .Append(engine::DOScale(t, 1.0f, 0.05f).SetEase(engine::Ease::OutSine))
            .SetTarget(t);
    }
    if (Chest) Chest->PlayUnlockAnimation();
    Unsubscribe();
}

void PersonalWinStreakCheckpoint::OnPressClaim() {
    auto* data = Data();
    if (!data || data->IsHasClaimedCheckPoint(selfCheckpointIndex)) return;
    // Hidden before the delay, so a second press can't start another claim while the first is
    // still waiting to be recorded.
    if (claimButton) claimButton->gameObject()->SetActive(false);
    if (Chest) Chest->PlayOpenAnimation();
    engine::Ref<PersonalWinStreakCheckpoint> self(this);
    engine::Tweens::DelayedCall(0.2f, [self] {
        auto* d = Data();
        // If the check point or the manager is gone by now, nothing is announced and nothing is
        // recorded, so the chest stays unclaimed.
        if (!self || !d) return;
        if (self->checkMark) self->checkMark->SetActive(true);
        d->PlaySound(d->configFile.openChestSound);
        const int index = self->selfCheckpointIndex;
        self->OnClaimReward.Raise(self->checkpointReward, self->transform());
        d->AddClaimReward(index);
        // Asked after AddClaimReward, so the chest just opened counts too; claiming the last one
        // concludes the season.
        if (d->IsUserClaimAllChest()) d->InvokeOnConcludeUIEvent();
        if (d->gameEvent) d->gameEvent->TrackingClaimChest(index);
    });
}

void PersonalWinStreakCheckpoint::ShowToolTip() {
    auto* data = Data();
    if (!data || !data->gameEvent || !infoButton) return;
    game::GameEventExtensions::ShowToolTip(data->gameEvent.get(), game::GameEventToolTipPosition::None,
                                           infoButton->transform()->position(), checkpointReward);
}

// ---- bar ----

void PersonalWinStreakProgressBar::InitProgressBar(const std::vector<PersonalWinStreakCheckpoint*>& checkpoints,
                                                   float stepHeight) {
    // Emptied first, so a repeated call rebuilds the stops rather than adding to them.
    containAllLineAndCheckPointWorld.clear();
    auto* data = Data();
    if (!data) return;
    int total = 0, line = 0;
    for (size_t i = 0; i < checkpoints.size() && i < data->CheckPointList.size(); ++i) {
        const int w = data->CheckPointList[i].WinStreakCount;
        for (int j = 1; j < w; ++j)
            containAllLineAndCheckPointWorld.push_back({(total + j) * stepHeight, VisualProgressType::Line, line++});
        total += w;
        containAllLineAndCheckPointWorld.push_back(
            {total * stepHeight, VisualProgressType::CheckPoint, static_cast<int>(i)});
        // The marker list has to be filled before this method runs; a missing marker leaves its
        // check point without one.
        if (i < checkPointMarkerList.size() && checkPointMarkerList[i]) {
            checkPointMarkerList[i]->InitMarker(total, checkpoints[i]);
            checkpoints[i]->SetMarker(checkPointMarkerList[i].get());
        }
    }
    // A stable sort keeps the build order for stops of equal height, as when stepHeight is 0.
    std::stable_sort(containAllLineAndCheckPointWorld.begin(), containAllLineAndCheckPointWorld.end(),
                     [](const CheckPointAndLine& a, const CheckPointAndLine& b) { return a.PositionY < b.PositionY; });
    if (progressionNumber) progressionNumber->SetText("1");
}

// Height of a stop above the foot of the bar. A negative stop means the base and gives 0; a stop
// past the end gives the height of the last one.
float PersonalWinStreakProgressBar::StopHeight(int stop) const {
    if (stop < 0 || containAllLineAndCheckPointWorld.empty()) return 0;
    stop = std::min(stop, static_cast<int>(containAllLineAndCheckPointWorld.size()) - 1);
    return containAllLineAndCheckPointWorld[stop].PositionY;
}

// Turns progress into a stop index, with -1 for the base. With counts of 2 and 3, check point 1
// with 2 wins is 2 + 2 - 1 = stop 3, and check point 1 with 0 wins is stop 1, the marker of check
// point 0 just passed.
int PersonalWinStreakProgressBar::StopOf(const UserProgressData& p) const {
    auto* data = Data();
    if (!data || (p.CheckPointIndex == 0 && p.ProgressInCheckPoint == 0)) return -1;
    int wins = 0;
    // Adds the wins of the check points already passed; the second bound guards against progress
    // stored for a longer ladder than the current one.
    for (int i = 0; i < p.CheckPointIndex && i < static_cast<int>(data->CheckPointList.size()); ++i)
        wins += data->CheckPointList[i].WinStreakCount;
    return wins + p.ProgressInCheckPoint - 1;
}

// Lights the markers below `current`, which is a count of check points passed and not an index: 2
// lights markers 0 and 1. isFull lights them all.
void PersonalWinStreakProgressBar::UpdateCheckPointMarker(int current, bool isFull) {
    auto* data = Data();
    for (size_t j = 0; j < checkPointMarkerList.size(); ++j)
        if (checkPointMarkerList[j])
            checkPointMarkerList[j]->ToggleState(!isFull && static_cast<int>(j) >= current,
                                                 data && data->IsHasClaimedCheckPoint(static_cast<int>(j)));
}

// Colours the separators passed at stop c white and those ahead black. With counts of 2 and 3 the
// separators stand at stops 0, 2 and 3, so c = 2 turns the first two white and leaves the third
// black.
void PersonalWinStreakProgressBar::UpdateSeperators(int c) {
    if (c < 0) return;
    int s = 0;
    // s counts separators in stop order, the order in which BuildMap fills lineImageList, so s
    // indexes both.
    for (const auto& e : containAllLineAndCheckPointWorld) {
        if (e.ProgressType != VisualProgressType::Line) continue;
        if (s < static_cast<int>(lineImageList.size()) && lineImageList[s]) {
            // Separator s has its stop at or below c once passed.
            int stopIndex = 0;
            for (size_t k = 0; k < containAllLineAndCheckPointWorld.size(); ++k)
                if (containAllLineAndCheckPointWorld[k].ProgressType == VisualProgressType::Line &&
                    containAllLineAndCheckPointWorld[k].IndexInOriginalList == s)
                    stopIndex = static_cast<int>(k);
            lineImageList[s]->color = stopIndex <= c ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
        }
        ++s;
    }
}

// Moves the fill, the arrow and the streak number to a stop, at once or as a tween. The tween
// starts from _fill, the height drawn last, so a move begun during another continues from where
// the bar stands.
void PersonalWinStreakProgressBar::FillTo(int stop, bool isAnim) {
    const float target = StopHeight(stop);
    _tween.Kill(false);
    // Records the height as well as drawing it, because the next tween starts from _fill.
    auto apply = [this](float h) {
        _fill = h;
        if (progressBarFill) progressBarFill->SetSizeDelta({progressBarFill->sizeDelta().x, h});
        // The arrow with the streak number rides on the fill's top.
        if (progressionNumber)
            if (auto* arrow = progressionNumber->transform()->parent())
                if (auto* rt = arrow->gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPositionY(h);
    };
    auto* data = Data();
    // The arrow shows between markers only.
    auto showArrow = [this](int at) {
        // The arrow is the parent of the number's text, so hiding it hides the number too. At a
        // marker the marker's own number stands instead.
        if (!progressionNumber || !progressionNumber->transform()->parent()) return;
        const bool line = at >= 0 && at < static_cast<int>(containAllLineAndCheckPointWorld.size()) &&
                          containAllLineAndCheckPointWorld[at].ProgressType == VisualProgressType::Line;
        progressionNumber->transform()->parent()->gameObject()->SetActive(line);
    };
    if (!isAnim || !data) {
        apply(stop < 0 ? 0 : target);
        showArrow(stop);
        _shown = stop;
        // The stop index plus 1 is the number of wins: stop 3 shows "4". The base, -1, shows "1"
        // like the first stop.
        if (progressionNumber) progressionNumber->SetText(std::to_string(std::max(stop + 1, 1)));
        UpdateSeperators(stop);
        return;
    }
    // The fill takes the avatar's flight time and shape, so both arrive together.
    const float from = _fill;
    const float to = stop < 0 ? 0 : target;
    // Read once, as the tween is made: the time is that of the avatar flight started last.
    const float T = std::max(timeMove, 0.0f);
    engine::Ref<PersonalWinStreakProgressBar> self(this);
    _tween = engine::Tweens::Float(
                 from, to, T,
                 [self, apply, from, to](float h) {
                     // `apply` holds a raw `this`, so this check has to come before it: the tween
                     // may still run after the bar is gone.
                     if (!self) return;
                     apply(h);
                     // Markers light up as the fill passes them and reveal their chests.
                     for (const auto& e : self->containAllLineAndCheckPointWorld) {
                         if (e.ProgressType != VisualProgressType::CheckPoint) continue;
                         // On the way down nothing counts as passed, so a fall neither lights
                         // markers nor reveals chests.
                         const bool passed = to > from ? e.PositionY <= h : false;
                         if (!passed || e.IndexInOriginalList >= static_cast<int>(self->checkPointMarkerList.size()))
                             continue;
                         auto& m = self->checkPointMarkerList[e.IndexInOriginalList];
                         // True for one frame per marker, since SwitchStateAnimation sets the
                         // flag; that keeps the reveal and the sound to one each.
                         if (m && !m->isHaveSwitch) {
                             auto* d = Data();
                             m->SwitchStateAnimation(true, d && d->IsHasClaimedCheckPoint(e.IndexInOriginalList));
                             PersonalWinStreakCheckpoint::PlayAnimationShowClaimButton().Raise(e.IndexInOriginalList);
                             if (d) d->PlaySound(d->configFile.playerAvatarReachCheckPointSound);
                         }
                     }
                 })
                 .SetEase(to > from ? engine::Ease::InOutSine : engine::Ease::Linear)
                 .OnComplete([self, stop, showArrow] {
                     if (!self) return;
                     // Set by the avatar when its flight starts and cleared here, when the fill
                     // arrives.
                     startMoving = false;
                     showArrow(stop);
                     self->_shown = stop;
                     if (self->progressionNumber)
                         self->progressionNumber->SetText(std::to_string(std::max(stop + 1, 1)));
                     self->UpdateSeperators(stop);
                 });
}

// Draws the progress p on the bar and returns the stop it leads to, -1 for the base, so the caller
// can send the avatar to the same place.
int PersonalWinStreakProgressBar::UpdateProgress(const UserProgressData& p, bool isAnim) {
    auto* data = Data();
    const int n = data ? static_cast<int>(data->CheckPointList.size()) : 0;
    if (p.CheckPointIndex == 0 && p.ProgressInCheckPoint == 0) {
        ResetToBase(isAnim);
        // ResetToBase has just lit the markers from the manager's live progress. This sets them
        // again from p, which may be an older snapshot.
        if (!isAnim) UpdateCheckPointMarker(p.HighestCheckPointReach, false);
        return -1;
    }
    const bool full = data && data->IsReachedFinalCheckPoint(p);
    // At the final check point the bar goes to the last stop of the map, whatever StopOf would
    // give.
    const int stop = full ? static_cast<int>(containAllLineAndCheckPointWorld.size()) - 1 : StopOf(p);
    FillTo(stop, isAnim);
    // Markers follow the highest check point reached, not the current one, so they stay lit after
    // the streak falls back. When animating, the tween lights them instead.
    if (!isAnim) UpdateCheckPointMarker(full ? n : p.HighestCheckPointReach, full);
    return stop;
}

void PersonalWinStreakProgressBar::ResetToBase(bool isAnim) {
    FillTo(-1, isAnim);
    if (!isAnim)
        if (auto* d = Data()) UpdateCheckPointMarker(d->UserProgress.HighestCheckPointReach, false);
}

// ---- avatar ----

void PersonalWinStreakPlayerAvatar::Start() {
    if (skeletonGraphic) AddAnimations(skeletonGraphic.get(), "avatar");
    engine::Ref<PersonalWinStreakPlayerAvatar> self(this);
    // The event is static and may outlive the avatar, so the handler tests its reference before
    // use.
    PersonalWinStreakPopup::OnStopAnimation().Subscribe([self] {
        if (self) self->StopAnimation();
    });
}

float PersonalWinStreakPlayerAvatar::Y() const { return avatarRect ? avatarRect->anchoredPosition().y : 0; }

void PersonalWinStreakPlayerAvatar::Play(const std::string& name, bool loop) {
    if (skeletonGraphic && skeletonGraphic->HasAnimation(name)) skeletonGraphic->SetAnimation(0, name, loop);
}

// Sets the number of hearts shown, in text and skin. Hearts exist where the configuration gives
// more than one life; otherwise the text is empty and the skin is the one without hearts.
void PersonalWinStreakPlayerAvatar::UpdateLives(int lives, bool isAnim) {
    auto* data = Data();
    const bool multiple = data && data->IsMultipleLives();
    // Must run before currentLivesDisplay changes, since the fill animation depends on the old
    // count. It plays when hearts are gained, not when they are lost.
    if (isAnim && multiple && currentLivesDisplay < lives) PlayFillHeartAnimation(currentLivesDisplay, lives);
    currentLivesDisplay = lives;
    // Clamped at 0 because a negative count cast to size_t would ask for a huge string.
    if (heartsText) heartsText->SetText(multiple ? std::string(static_cast<size_t>(std::max(0, lives)), '*') : "");
    if (skeletonGraphic && data)
        skeletonGraphic->SetSkin(multiple ? data->configFile.GetPlayerAvatarSkinName(lives)
                                          : data->configFile.playerAvatarNoHeartSkinName);
}

// Uses up the manager's refill flag: the first call after a refill shows the new lives, and later
// calls do nothing until the flag is set again.
void PersonalWinStreakPlayerAvatar::RefillLives(bool isAnim) {
    auto* data = Data();
    if (!data || !data->IsReFillLive) return;
    UpdateLives(data->UserProgress.Lives, isAnim);
    data->IsReFillLive = false;
}

// Names the animation that tears the hearts between `shown` and `remaining`. Hearts go in the
// order red, blue, yellow: 3 to 1 is "tear_RED_BLUE", 2 to 0 is "tear_BLUE_YELLOW". An empty name
// means that from 3 or 2 hearts no tear fits, for example when none was lost.
std::string PersonalWinStreakPlayerAvatar::TearAnimationName(int configured, int shown, int remaining) {
    // With a single configured life there is one animation, whatever the counts.
    if (configured < 2) return "tear_RED";
    if (shown == 3) {
        if (remaining == 2) return "tear_RED";
        if (remaining == 1) return "tear_RED_BLUE";
        if (remaining == 0) return "tear_RED_BLUE_YELLOW";
        return "";
    }
    if (shown == 2) {
        if (remaining == 1) return "tear_BLUE";
        if (remaining == 0) return "tear_BLUE_YELLOW";
        return "";
    }
    return "tear_YELLOW";
}

// Plays the tear and returns its length in seconds, which callers use to time what comes next. The
// result is 0 when no animation fits or the skeleton lacks it, and the next step then follows
// without a wait.
float PersonalWinStreakPlayerAvatar::PlayTearAnimation(int shown, int remaining) {
    auto* data = Data();
    const int configured = data && data->ConfigValueFromRemote ? data->ConfigValueFromRemote->lives : 1;
    const std::string name = TearAnimationName(configured, shown, remaining);
    if (name.empty()) return 0;
    Play(name, false);
    engine::GameTrace::Emit("win_streak_hearts", {{"from", shown}, {"to", remaining}, {"animation", name}});
    // One sound per lost heart, 0.1 seconds apart: from 3 to 0 they start at 0, 0.1 and 0.2
    // seconds.
    for (int i = 0; i < shown - remaining; ++i)
        engine::Tweens::DelayedCall(i * 0.1f, [] {
            if (auto* d = Data()) d->PlaySound(d->configFile.loseHeartSound);
        });
    return skeletonGraphic && skeletonGraphic->HasAnimation(name) ? skeletonGraphic->AnimationDuration(name) : 0;
}

float PersonalWinStreakPlayerAvatar::PlayFillHeartAnimation(int shown, int now) {
    // Animations exist for 2 to 3 and 1 to 3 hearts. Other gains play the sound alone and return
    // 0.
    std::string name = shown == 2 && now == 3 ? "appear_RED" : shown == 1 && now == 3 ? "appear_RED_BLUE" : "";
    if (auto* d = Data()) d->PlaySound(d->configFile.addHeartSound);
    if (name.empty()) return 0;
    Play(name, false);
    // Queued behind the fill, so the avatar returns to its idle loop by itself.
    if (skeletonGraphic && skeletonGraphic->HasAnimation(isAtBase ? "idleLand" : "idleFly"))
        skeletonGraphic->AddAnimation(0, isAtBase ? "idleLand" : "idleFly", true);
    return skeletonGraphic && skeletonGraphic->HasAnimation(name) ? skeletonGraphic->AnimationDuration(name) : 0;
}

// Ends a running flight where it is and returns to the idle loop that suits standing or floating.
void PersonalWinStreakPlayerAvatar::StopAnimation() {
    _flight.Kill(false);
    Play(isAtBase ? "idleLand" : "idleFly", true);
}

// Puts the avatar at height y, at once or in flight. A flight blocks touches, publishes its
// duration for the bar, loops a sound and finishes in the completion handler, which undoes these
// and then calls afterReach. The move at once does not call afterReach.
void PersonalWinStreakPlayerAvatar::UpdateAvatarPosition(float y, bool isAnim, std::function<void()> afterReach) {
    auto* data = Data();
    if (!avatarRect || !data) return;
    const float from = Y();
    if (!isAnim) {
        avatarRect->SetAnchoredPositionY(y);
        RefillLives(false);
        Play(isAtBase ? "idleLand" : "idleFly", true);
        return;
    }
    auto* popup =
        GEPersonalWinStreakGameEvent::Instance() && GEPersonalWinStreakGameEvent::Instance()->CurrentPopupController
            ? GEPersonalWinStreakGameEvent::Instance()->CurrentPopupController->Popup()
            : nullptr;
    if (popup) popup->SetShield(true);
    // ResetToBase sets isAtBase before calling here, so moving down with the flag already set
    // means the target is the ground and not a check point.
    const bool fallToBase = y < from && isAtBase;
    const auto legs = FlightSchedule(from, y, data->configFile.distanceMovePerSecond, fallToBase);
    float T = 0;
    for (const auto& l : legs) T += l.duration;
    // Published before the bar's tween is made, which reads it as its own duration.
    PersonalWinStreakProgressBar::timeMove = T;
    PersonalWinStreakProgressBar::startMoving = true;
    if (y < from) {
        Play("startMoveDown", false);
        data->PlaySound(data->configFile.playerAvatarFallingSound, true);
    } else {
        // isAtBase still tells where the avatar stands now, which picks the take-off. It is
        // overwritten just below with where the avatar will be, so the order matters.
        Play(isAtBase ? "startMoveUpFromStanding" : "startMoveUpFromFloating", false);
        data->PlaySound(data->configFile.playerAvatarFlyUpSound, true);
    }
    // After a climb or a fall to a check point the avatar floats; after a fall to the base it
    // stands.
    isAtBase = fallToBase;
    engine::GameTrace::Emit("win_streak_avatar_flight", {{"from", from}, {"to", y}, {"seconds", T}});
    _flight.Kill(false);
    _flight = engine::Sequence::Create();
    float at = from;
    for (const auto& l : legs) {
        // The tween takes an absolute height, while a leg holds a relative distance, so the legs
        // are summed up.
        at += l.distance;
        _flight.Append(
            engine::DOAnchorPosY(avatarRect.get(), at, l.duration).SetEase(static_cast<engine::Ease>(l.ease)));
    }
    engine::Ref<PersonalWinStreakPlayerAvatar> self(this);
    engine::Ref<PersonalWinStreakPopup> popupRef(popup);
    const bool climbed = y > from;
    _flight.SetTarget(avatarRect.get()).OnComplete([self, popupRef, fallToBase, climbed, afterReach] {
        auto* d = Data();
        if (!self || !d) return;
        if (popupRef) popupRef->SetShield(false);
        d->StopSound(d->configFile.playerAvatarFlyUpSound);
        d->StopSound(d->configFile.playerAvatarFallingSound);
        if (fallToBase) {
            // ResetToBase took the hearts away for the fall; landing brings back the live count.
            self->UpdateLives(d->UserProgress.Lives, false);
            self->Play("landing", false);
            d->PlaySound(d->configFile.addHeartSound);
            // The delay leaves the landing animation a second before the next step.
            if (afterReach) engine::Tweens::DelayedCall(1, afterReach);
        } else {
            if (climbed)
                self->Play("idleFly", true);
            else {
                self->UpdateLives(d->UserProgress.Lives, false);
                self->Play("landingOnAir", false);
            }
            if (afterReach) afterReach();
        }
        // Does nothing unless a refill is pending. After a climb the avatar still shows the old
        // hearts then, so the gain is animated here, on arrival.
        self->RefillLives(true);
    });
}

void PersonalWinStreakPlayerAvatar::ResetToBase(bool isAnim) {
    // Set before the move, because UpdateAvatarPosition uses it to tell a fall to the ground from
    // a fall to a check point.
    isAtBase = true;
    auto* data = Data();
    if (isAnim) {
        // The hearts stay gone during the fall, and the landing shows the live count again.
        UpdateLives(0, false);
        UpdateAvatarPosition(baseY, true, [] {});
        return;
    }
    UpdateAvatarPosition(baseY, false, nullptr);
    if (data) UpdateLives(data->UserProgress.Lives, false);
    Play("idleLand", true);
}

// Like ResetToBase with animation, but towards a check point at height y: isAtBase is left alone,
// so the flight ends floating.
void PersonalWinStreakPlayerAvatar::ResetToClosestCheckPoint(float y) {
    UpdateLives(0, false);
    engine::Ref<PersonalWinStreakPlayerAvatar> self(this);
    UpdateAvatarPosition(y, true, [self] {
        if (auto* d = Data(); self && d) self->UpdateLives(d->UserProgress.Lives, true);
    });
}

// The replay for running out of lives with no height to lose: the hearts tear and come back on the
// spot.
void PersonalWinStreakPlayerAvatar::ResetLivesToZeroThenFill() {
    const float d = PlayTearAnimation(currentLivesDisplay, 0);
    engine::Ref<PersonalWinStreakPlayerAvatar> self(this);
    // The new hearts appear 0.85 seconds before the tear ends: a tear of 1.5 seconds waits 0.65,
    // and one shorter than 0.85 does not wait.
    engine::Tweens::DelayedCall(std::max(0.0f, d - 0.85f), [self] {
        auto* data = Data();
        if (!self || !data) return;
        self->UpdateLives(data->UserProgress.Lives, false);
        self->Play(self->isAtBase ? "landing" : "landingOnAir", false);
        if (auto* e = GEPersonalWinStreakGameEvent::Instance();
            e && e->CurrentPopupController && e->CurrentPopupController->Popup())
            e->CurrentPopupController->Popup()->SetShield(false);
    });
}

// ---- panels ----

void PersonalWinStreakOverlay::OnOpen(std::function<void()> done) {
    if (_open) return;
    _open = true;
    IsShowingPersonalWinStreak = true;
    gameObject()->SetActive(true);
    if (background) background->SetActive(true);
    // Stops tweens still running on the panel and restores full size, since the punch works from
    // the current scale.
    engine::Tweens::Kill(transform());
    transform()->SetLocalScale(1.0f);
    engine::Tween t = engine::DOPunchScale(transform(), {0.03f, 0.03f, 0.03f}, durationIn, 10, 1);
    if (done) t.OnComplete(done);
}

// Shrinks the panel, then announces the closing, hides the panel and calls `done`, in that order.
// _open stays true until the shrink ends, so OnOpen is ignored while the panel is closing.
void PersonalWinStreakOverlay::OnCloseWithCallBack(std::function<void()> done) {
    IsShowingPersonalWinStreak = false;
    engine::Tweens::Kill(transform());
    engine::Ref<PersonalWinStreakOverlay> self(this);
    engine::DOScale(transform(), 0.9f, durationOut).OnComplete([self, done] {
        if (auto* d = Data()) d->InvokeOnCloseUI();
        if (self) {
            self->_open = false;
            if (self->background) self->background->SetActive(false);
            self->gameObject()->SetActive(false);
            // Back to full size for the next opening, after the object is hidden so the jump isn't
            // seen.
            self->transform()->SetLocalScale(1.0f);
        }
        // Called even if the panel is gone by then, so whoever waits for the closing still gets
        // on.
        if (done) done();
    });
}

// With several lives the count matters to the player and the reset kind is not mentioned; 3 lives
// give "You have 3 lives: every fail costs one!". With one life each loss resets the streak, so
// the text says how far.
std::string PersonalWinStreakTutorial::RuleText(int lives, ResetType resetType) {
    if (lives > 1) return "You have " + std::to_string(lives) + " lives: every fail costs one!";
    return resetType == ResetType::Event ? "Every fail resets event progress!"
                                         : "Every fail resets checkpoint progress!";
}

void PersonalWinStreakTutorial::Awake() {}

void PersonalWinStreakTutorial::OnEnter() {
    auto* data = Data();
    if (ruleText && data && data->ConfigValueFromRemote)
        ruleText->SetText(RuleText(data->ConfigValueFromRemote->lives, data->ResetType));
    gameObject()->SetActive(true);
    if (data) data->PlaySound(data->configFile.introTutorialSoundName);
    engine::GameTrace::Emit("win_streak_tutorial", {{"open", true}});
}

void PersonalWinStreakTutorial::OnExit() {
    if (auto* data = Data()) data->StopSound(data->configFile.fullTutorialSoundName);
    gameObject()->SetActive(false);
}

bool PersonalWinStreakTutorial::IsOpen() const { return gameObject()->activeSelf(); }

// ---- popup ----

engine::Event<>& PersonalWinStreakPopup::OnStopAnimation() {
    static engine::Event<> e;
    return e;
}

// Copies position, lives and highest check point into the shared snapshot and creates it if
// needed. Claimed chests are not copied: they are read from the manager wherever they are drawn.
void PersonalWinStreakPopup::SetBaseUserData(const UserProgressData& p) {
    auto& s = PopupStartSnapshot();
    if (!s) s = UserProgressData();
    s->CheckPointIndex = p.CheckPointIndex;
    s->ProgressInCheckPoint = p.ProgressInCheckPoint;
    s->Lives = p.Lives;
    s->HighestCheckPointReach = p.HighestCheckPointReach;
}

void PersonalWinStreakPopup::CheckSetBaseUserData(const UserProgressData& p) {
    // Fills the snapshot the first time and leaves an existing one alone, so changes not yet
    // replayed aren't lost.
    if (!PopupStartSnapshot()) SetBaseUserData(p);
}

void PersonalWinStreakPopup::Awake() {
    engine::Ref<PersonalWinStreakPopup> self(this);
    if (continueButton)
        continueButton->onClick.AddListener([self] {
            if (self) self->OnContinueButtonClick();
        });
    if (buttonClose)
        buttonClose->onClick.AddListener([self] {
            if (self) self->OnDismiss();
        });
    if (tutorialButton)
        tutorialButton->onClick.AddListener([self] {
            if (self && self->tutorial) self->tutorial->OnEnter();
        });
    if (tutorial) tutorial->gameObject()->SetActive(false);
    if (continuePopupOverlay) continuePopupOverlay->gameObject()->SetActive(false);
    // The game blocks touches while the map animates.
    OnSetShield.Subscribe([self](bool on) {
        engine::Log::Info(std::string("OnSetShield: ") + (on ? "True" : "False"));
        game::ScreenShield* shield = game::ScreenShield::I();
        if (!shield || !self) return;
        // Switched on and off under the same object, the popup's own, so the two calls match.
        if (on)
            shield->EnableShield(self->gameObject());
        else
            shield->DisableShield(self->gameObject());
    });
}

void PersonalWinStreakPopup::InvokeOnCloseCallback() {
    // Taken out of the member before the call, so the callback runs once even when several closing
    // paths reach this method or it closes the popup again.
    auto cb = std::move(onCloseCallback);
    onCloseCallback = nullptr;
    if (cb) cb();
}

// Height for the avatar at a stop: the bar's height plus the avatar's base height. A negative stop
// is the base itself.
float PersonalWinStreakPopup::StopY(int stop) const {
    if (stop < 0 || !progressBar) return playerAvatar ? playerAvatar->baseY : 0;
    return (playerAvatar ? playerAvatar->baseY : 0) + progressBar->StopHeight(stop);
}

// Builds the map from the configured ladder: check points first, then markers, then separators.
// The order matters, because InitProgressBar numbers the markers and works out the stops by which
// everything is placed afterwards.
void PersonalWinStreakPopup::BuildMap() {
    auto* data = Data();
    if (!data || !content) return;
    const int n = static_cast<int>(data->CheckPointList.size());
    const int k = MiddleSectionCount(n, kTopSlots, kBottomSlots, kMiddleSlots);
    // Whole sections are built, so there may be more slots than check points: 10 check points give
    // 3 + 3 * 3 = 12 slots, and the last 2 are switched off.
    const int slots = kTopSlots + kBottomSlots + k * kMiddleSlots;
    int totalWins = 0;
    for (const auto& c : data->CheckPointList) totalWins += c.WinStreakCount;
    // An empty ladder, or one without wins, gives 0 instead of dividing by zero.
    const float step = totalWins > 0 ? kMapHeight / static_cast<float>(totalWins) : 0;
    engine::GameTrace::Emit("win_streak_map", {{"checkpoints", n}, {"middleSections", k}, {"slots", slots}});
    std::vector<PersonalWinStreakCheckpoint*> built;
    for (int i = 0; i < slots; ++i) {
        engine::GameObject* go = engine::InstantiatePrefab(
            ThemedTemplate(data->gameEvent.get(), "PersonalWinStreakCheckPoint"), content->transform());
        if (!go) break;
        go->name = "CheckPoint" + std::to_string(i + 1);
        auto* cp = go->GetComponent<PersonalWinStreakCheckpoint>();
        // Slots past the configured check points have nothing to show.
        if (i >= n || !cp) {
            go->SetActive(false);
            continue;
        }
        built.push_back(cp);
        _visualCheckPoints.emplace_back(cp);
    }
    if (progressBar) {
        progressBar->checkPointMarkerList.clear();
        for (auto* cp : built) {
            engine::GameObject* m = engine::InstantiatePrefab(
                ThemedTemplate(data->gameEvent.get(), "PersonalWinStreakCheckPointMarker"), progressBar->transform());
            // A marker that could not be built still gets an empty entry, so the list index stays
            // equal to the check point's index.
            progressBar->checkPointMarkerList.emplace_back(m ? m->GetComponent<PersonalWinStreakCheckpointMarker>()
                                                             : nullptr);
            (void)cp;
        }
        progressBar->InitProgressBar(built, step);
        // Check points, markers and separators stand at their stops.
        int line = 0;
        for (const auto& e : progressBar->containAllLineAndCheckPointWorld) {
            if (e.ProgressType == VisualProgressType::CheckPoint) {
                // The same sum as StopY, so the avatar comes to rest exactly at the check point's
                // height.
                const float y = (playerAvatar ? playerAvatar->baseY : 0) + e.PositionY;
                if (e.IndexInOriginalList < static_cast<int>(built.size()))
                    if (auto* rt = built[e.IndexInOriginalList]->gameObject()->GetComponent<engine::RectTransform>())
                        rt->SetAnchoredPositionY(y);
                if (auto& m = progressBar->checkPointMarkerList[e.IndexInOriginalList])
                    if (auto* rt = m->gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPositionY(y);
            } else if (engine::GameObject* s = engine::InstantiatePrefab(
                           ThemedTemplate(data->gameEvent.get(), "PersonalWinStreakSeparator"),
                           progressBar->transform())) {
                s->name = "Separator" + std::to_string(++line);
                if (auto* rt = s->GetComponent<engine::RectTransform>())
                    rt->SetAnchoredPositionY((playerAvatar ? playerAvatar->baseY : 0) + e.PositionY);
                // Added in stop order, which UpdateSeperators relies on.
                progressBar->lineImageList.emplace_back(s->GetComponent<engine::Image>());
            }
        }
    }
}

void PersonalWinStreakPopup::OnShow() {
    if (_isFirstTimeCall) {
        // A new popup hears OnShow twice (the controller's and the framework's): the body runs once a show.
        _isFirstTimeCall = false;
        return;
    }
    GameEventPopup::OnShow();
    auto* data = Data();
    if (!data) return;
    engine::Ref<PersonalWinStreakPopup> self(this);
    if (_isConclude) {
        if (mainPopupOverlay) mainPopupOverlay->gameObject()->SetActive(false);
        SwitchToConcludeUI();
        return;
    }
    if (!_isHaveInit) {
        if (!data->IsHaveProgress()) data->SetAutoShowAtBase(true);
        BuildMap();
        // The map is first drawn as the player last saw it, so that the replay has something to
        // move from. Without a snapshot it starts at the live progress.
        const UserProgressData start = PopupStartSnapshot().value_or(data->UserProgress);
        for (size_t i = 0; i < _visualCheckPoints.size(); ++i)
            if (_visualCheckPoints[i]) _visualCheckPoints[i]->InitChestReward(static_cast<int>(i), start);
        UpdateProgressVisually(start, false);
        // The hearts the map last showed, before the replay changes them.
        if (playerAvatar) playerAvatar->UpdateLives(start.Lives, false);
        // Comes after the map has been built and drawn, since some replay cases redraw the bar and
        // move the avatar.
        InitUpdateAnimation();
        _isHaveInit = true;
    } else {
        InitUpdateAnimation();
    }
    data->SetCheckPointHasShowAutoShow(data->UserProgress.CheckPointIndex);
    // The replay waits until the panel has finished opening, so its start isn't missed.
    if (mainPopupOverlay)
        mainPopupOverlay->OnOpen([self] {
            auto* d = Data();
            if (!self || !d) return;
            // Moved out and cleared before it runs, so one show plays one replay.
            auto play = std::move(self->animationToPlay);
            self->animationToPlay = nullptr;
            if (play) play();
            // The snapshot catches up with the live progress once the replay has started, so the
            // next show doesn't repeat it. The replay holds its own copies of both states and
            // isn't affected.
            SetBaseUserData(d->UserProgress);
            self->_avatarAnimation = AvatarAnimation::LoseLife;
            // Used up here: if it stayed set, the next show would again be judged as a loss of all
            // lives.
            d->IsOutOfLiveForPopup = false;
        });
}

// Picks the replay and prepares it in two parts: hearts and position are posed now, while the
// panel opens, and the movement is stored in animationToPlay for OnShow to start.
void PersonalWinStreakPopup::InitUpdateAnimation() {
    auto* data = Data();
    if (!data || !playerAvatar) return;
    const UserProgressData s = PopupStartSnapshot().value_or(data->UserProgress);
    const UserProgressData p = data->UserProgress;
    const Replay replay = ChooseReplay(s, p, data->IsOutOfLiveForPopup, data->ResetType);
    engine::GameTrace::Emit("win_streak_replay", {{"case", static_cast<int>(replay)},
                                                  {"from", {s.CheckPointIndex, s.ProgressInCheckPoint, s.Lives}},
                                                  {"to", {p.CheckPointIndex, p.ProgressInCheckPoint, p.Lives}}});
    if (replay != Replay::Nothing) _avatarAnimation = AvatarAnimationFor(replay);
    engine::Ref<PersonalWinStreakPopup> self(this);
    auto* avatar = playerAvatar.get();
    switch (replay) {
        case Replay::Climb:
            // With a refill pending, the old hearts stay until the avatar arrives, where
            // RefillLives animates the gain. Otherwise the live count is shown from the start.
            avatar->UpdateLives(data->IsReFillLive ? s.Lives : p.Lives, false);
            animationToPlay = [self, p] {
                if (self) self->UpdateProgressVisually(p, true);
            };
            break;
        case Replay::LoseHearts:
            avatar->UpdateLives(s.Lives, false);
            animationToPlay = [self, s, p] {
                if (!self || !self->playerAvatar) return;
                const float d = self->playerAvatar->PlayTearAnimation(s.Lives, p.Lives);
                // The new heart count appears 0.7 seconds before the tear ends, or at once when
                // the tear is shorter.
                engine::Tweens::DelayedCall(std::max(0.0f, d - 0.7f), [self, p] {
                    if (!self || !self->playerAvatar) return;
                    self->playerAvatar->UpdateLives(p.Lives, false);
                    self->PlayAnimIdle();
                });
            };
            break;
        case Replay::FallToBase:
            avatar->UpdateLives(s.Lives, false);
            animationToPlay = [self, s] {
                if (!self || !self->playerAvatar) return;
                // Blocked from the tear on; the flight blocks again and its end releases it.
                self->SetShield(true);
                const float d = self->playerAvatar->PlayTearAnimation(s.Lives, 0);
                // The fall starts halfway through the tear: a tear of 2 seconds is followed by the
                // fall after 1.
                engine::Tweens::DelayedCall(d * 0.5f, [self] {
                    if (!self || !self->playerAvatar) return;
                    self->playerAvatar->ResetToBase(true);
                    if (self->progressBar) self->progressBar->ResetToBase(true);
                });
            };
            break;
        case Replay::FallToCheckPoint:
            animationToPlay = [self, s] {
                if (!self || !self->playerAvatar) return;
                const int k = s.CheckPointIndex - 1;
                // The place to fall to is the same check point with its wins gone: from check
                // point 2 with 3 wins to check point 2 with 0, which is the marker passed last.
                UserProgressData atK(s.CheckPointIndex, 0, 0, {}, s.HighestCheckPointReach);
                self->SetShield(true);
                const float d = self->playerAvatar->PlayTearAnimation(s.Lives, 0);
                engine::Tweens::DelayedCall(d * 0.5f, [self, atK, k] {
                    if (!self || !self->playerAvatar || !self->progressBar) return;
                    const int stop = self->progressBar->StopOf(atK);
                    self->progressBar->UpdateProgress(atK, true);
                    self->playerAvatar->ResetToClosestCheckPoint(self->StopY(stop));
                    (void)k;
                });
            };
            break;
        case Replay::CryAndRefill:
            animationToPlay = [self] {
                if (self && self->playerAvatar) self->playerAvatar->ResetLivesToZeroThenFill();
            };
            break;
        // The lives ran out, but levels have been won since. The fall itself isn't shown: the map
        // jumps to the reset position and climbs from there. Shown at (2, 3) and now at (2, 1), a
        // check point reset draws (2, 0) and climbs one stop.
        case Replay::ResetThenClimb: {
            avatar->UpdateLives(p.Lives, false);
            if (data->ResetType == ResetType::Event) {
                avatar->ResetToBase(false);
                if (progressBar) progressBar->ResetToBase(false);
            } else {
                UserProgressData at = p;
                at.ProgressInCheckPoint = 0;
                UpdateProgressVisually(at, false);
            }
            animationToPlay = [self, p] {
                if (self) self->UpdateProgressVisually(p, true);
            };
            break;
        }
        case Replay::Nothing:
            avatar->UpdateLives(p.Lives, false);
            // Ends a flight left over from an earlier show before the avatar is placed anew.
            OnStopAnimation().Raise();
            UpdateProgressVisually(s, false);
            break;
    }
}

void PersonalWinStreakPopup::PlayAnimIdle() {
    auto* data = Data();
    if (!data || !playerAvatar) return;
    playerAvatar->StopAnimation();
}

// Draws the progress p on chests, text, bar and avatar, at once or as a movement to it.
void PersonalWinStreakPopup::UpdateProgressVisually(const UserProgressData& p, bool isAnimate) {
    auto* data = Data();
    if (!data) return;
    // Chests change at once when nothing moves. In an animated climb they have to wait for the
    // bar, which reveals them as it passes their markers.
    if (!isAnimate)
        for (auto& cp : _visualCheckPoints)
            if (cp) cp->UpdateChestStatus(p);
    if (descriptionText)
        descriptionText->SetText(data->IsReachedFinalCheckPoint(p) ? data->configFile.reachTopDescriptionText
                                                                   : data->configFile.normalDescriptionText);
    if (!progressBar || !playerAvatar) return;
    if (isAnimate) {
        // The avatar sets the flight time first; the bar follows it.
        const int stop = progressBar->StopOf(p);
        const bool full = data->IsReachedFinalCheckPoint(p);
        const int target = full ? static_cast<int>(progressBar->containAllLineAndCheckPointWorld.size()) - 1 : stop;
        // No stop means the base, which needs ResetToBase: it marks the avatar as standing, and
        // the plain move would leave it floating.
        if (target < 0) {
            playerAvatar->ResetToBase(true);
            progressBar->UpdateProgress(p, true);
            return;
        }
        playerAvatar->UpdateAvatarPosition(StopY(target), true, nullptr);
        progressBar->UpdateProgress(p, true);
        return;
    }
    const int stop = progressBar->UpdateProgress(p, false);
    if (stop < 0)
        playerAvatar->ResetToBase(false);
    else
        playerAvatar->UpdateAvatarPosition(StopY(stop), false, nullptr);
}

// Adopts progress that came from outside as already seen: the snapshot is set first and the map
// drawn from it without animation, so no replay of the change follows.
void PersonalWinStreakPopup::UpdateBaseProgressFromDataSocial() {
    auto* data = Data();
    if (!data) return;
    SetBaseUserData(data->UserProgress);
    UpdateProgressVisually(*PopupStartSnapshot(), false);
}

// Swaps the map for the season-end panel. That the panel was shown is stored when its opening
// ends, not at the call.
void PersonalWinStreakPopup::SwitchToConcludeUI() {
    if (!continuePopupOverlay) return;
    if (mainPopupOverlay && mainPopupOverlay->IsOpen()) mainPopupOverlay->gameObject()->SetActive(false);
    continuePopupOverlay->OnOpen([] {
        if (auto* d = Data()) d->SetAutoShowInFinishScene(true);
    });
    engine::GameTrace::Emit("win_streak_concluded", {});
}

void PersonalWinStreakPopup::OnContinueButtonClick() {
    if (!continuePopupOverlay) return;
    // The manager hears of the press after the panel has closed; the controller then hands out
    // unclaimed chests or ends the event.
    continuePopupOverlay->OnCloseWithCallBack([] {
        if (auto* d = Data()) d->InvokeOnContinueClick();
    });
}

void PersonalWinStreakPopup::OnDismiss() {
    // Ignores a dismissal when the popup isn't on screen, so the hide and the close callback don't
    // run for it.
    if (!IsPresenting()) return;
    PersonalWinStreakOverlay* panel =
        mainPopupOverlay && mainPopupOverlay->IsOpen() ? mainPopupOverlay.get() : continuePopupOverlay.get();
    engine::Ref<PersonalWinStreakPopup> self(this);
    // Runs after the closing animation, or at once when no panel is open. The close callback comes
    // last, when the popup is already hidden.
    auto finish = [self] {
        if (!self) return;
        self->GameEventPopup::OnDismiss();
        game::GameEventExtensions::Hide(self.get());
        self->InvokeOnCloseCallback();
    };
    if (panel && panel->IsOpen())
        panel->OnCloseWithCallBack(finish);
    else
        finish();
}

// Adds the popup to the object and connects its parts from the layout. The quoted strings are the
// names used in the layout's fields, so they have to change together with the layout data.
void PersonalWinStreakPopup::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                        game::LayoutContext& ctx) {
    auto* p = go->AddComponent<PersonalWinStreakPopup>();
    ctx.Part<PersonalWinStreakOverlay>(fields, "mainPopupOverlay", p,
                                       [p](PersonalWinStreakOverlay* o) { p->mainPopupOverlay = o; });
    ctx.Part<PersonalWinStreakOverlay>(fields, "continuePopupOverlay", p,
                                       [p](PersonalWinStreakOverlay* o) { p->continuePopupOverlay = o; });
    ctx.Part<engine::Text>(fields, "descriptionText", p, [p](engine::Text* o) { p->descriptionText = o; });
    ctx.Part<engine::RectTransform>(fields, "content", p, [p](engine::RectTransform* o) { p->content = o; });
    ctx.Part<PersonalWinStreakProgressBar>(fields, "progressBar", p,
                                           [p](PersonalWinStreakProgressBar* o) { p->progressBar = o; });
    ctx.Part<PersonalWinStreakPlayerAvatar>(fields, "playerAvatar", p,
                                            [p](PersonalWinStreakPlayerAvatar* o) { p->playerAvatar = o; });
    ctx.Part<engine::Button>(fields, "continueButton", p, [p](engine::Button* o) { p->continueButton = o; });
    ctx.Part<engine::Button>(fields, "tutorialButton", p, [p](engine::Button* o) { p->tutorialButton = o; });
    ctx.Part<engine::Button>(fields, "buttonClose", p, [p](engine::Button* o) { p->buttonClose = o; });
    ctx.Part<PersonalWinStreakTutorial>(fields, "tutorial", p, [p](PersonalWinStreakTutorial* o) { p->tutorial = o; });
}

// ---- controller ----

void PersonalWinStreakPopupController::OnEnable() {
    // Remembers the progress at this moment as the starting point of the first popup, so wins made
    // before it is opened are replayed then.
    if (auto* d = Data()) startUserData = d->UserProgress;
}

void PersonalWinStreakPopupController::OnDestroy() { RemoveListeners(); }

void PersonalWinStreakPopupController::RemoveListeners() {
    // Makes repeated calls harmless, since both InitPopup and OnDestroy come here.
    if (!_listening) return;
    if (auto* d = Data()) {
        d->OnConcludeEvent.Unsubscribe(_conclude);
        d->OnDisableEvent.Unsubscribe(_disable);
        d->OnContinueClickEvent.Unsubscribe(_continue);
        d->OnCloseUI.Unsubscribe(_close);
    }
    _listening = false;
}

void PersonalWinStreakPopupController::SetGameEvent(GEPersonalWinStreakGameEvent* event) {
    GameEvent = event;
    InitPopup();
}

void PersonalWinStreakPopupController::InitPopup() {
    // Drops the old subscriptions first: binding a second time would otherwise make the controller
    // react twice to one notification.
    RemoveListeners();
    auto* d = Data();
    engine::Ref<PersonalWinStreakPopupController> self(this);
    if (d) {
        _conclude = d->OnConcludeEvent.Subscribe([self] {
            if (self) self->OnConclude();
        });
        _disable = d->OnDisableEvent.Subscribe([self] {
            if (self) self->OnDisableEvent();
        });
        _continue = d->OnContinueClickEvent.Subscribe([self] {
            if (self) self->OnContinueButtonClick();
        });
        _close = d->OnCloseUI.Subscribe([self] {
            if (self) self->OnCloseUI();
        });
        _listening = true;
    }
    // One press handler on the button, replaced on every binding.
    if (GameEvent && GameEvent->CurrentButton)
        GameEvent->CurrentButton->AddMethodToButtonPress([self] {
            if (self) self->ShowPopup();
        });
    if (!d) return;
    // The season is over for this player if the stored progress belongs to another season or all
    // chests are claimed. It comes after the subscriptions, so the controller hears its own
    // notification.
    if ((d->GetSeasonHaveProgress() != d->GetCurrentSeason() && d->IsHaveProgress()) || d->IsUserClaimAllChest())
        d->InvokeOnConcludeUIEvent();
    if (PersonalWinStreakTimeController::IsTickConclude) OnConclude();
}

// Opens the popup, building it the first time and reusing it later. Returns false, without calling
// either callback, when the event or manager is missing, the device is offline or the template
// builds nothing.
bool PersonalWinStreakPopupController::ShowPopup(std::function<void()> onCloseCallback,
                                                 std::function<void()> onShowSuccess) {
    auto* d = Data();
    if (!GameEvent || !d) return false;
    if (!TimeServer::TimeServerManager::CheckInternetConnection()) {
        game::GameEventExtensions::ShowLoadingPanel(GameEvent.get(), "NO INTERNET", 2);
        return false;
    }
    d->PlaySound(d->configFile.openSoundName);
    GameEvent->TrackingShowEvent();
    const std::string path = ThemedTemplate(GameEvent.get(), "PersonalWinStreakPopup");
    if (!_popup) {
        auto* popup = dynamic_cast<PersonalWinStreakPopup*>(game::GameEventExtensions::Show(GameEvent.get(), path));
        if (!popup) {
            engine::Log::Error("PersonalWinStreak: the popup template '" + path + "' builds nothing");
            return false;
        }
        _popup = popup;
        popup->SetState(PersonalWinStreakTimeController::IsTickConclude);
        // State, snapshot and close callback must be in place before the call of OnShow that does
        // the work, since it reads the first two to choose the panel and the replay.
        if (startUserData) PersonalWinStreakPopup::SetBaseUserData(*startUserData);
        popup->SetOnCloseCallback(std::move(onCloseCallback));
        popup->OnShow();
    } else {
        _popup->SetOnCloseCallback(std::move(onCloseCallback));
        // Read by OnShow, so it is set before the popup is shown again.
        _popup->SetState(PersonalWinStreakTimeController::IsTickConclude);
        game::GameEventExtensions::Show(GameEvent.get(), path);
    }
    IsShowing = true;
    engine::GameTrace::Emit("win_streak_popup", {{"concluded", PersonalWinStreakTimeController::IsTickConclude}});
    if (onShowSuccess) onShowSuccess();
    // Opening the popup answers the button's notification mark.
    if (GameEvent->CurrentButton && GameEvent->CurrentButton->notiEventOpen)
        GameEvent->CurrentButton->notiEventOpen->SetActive(false);
    return true;
}

bool PersonalWinStreakPopupController::ShowPopupAndTutorial(std::function<void()> onCloseCallback,
                                                            std::function<void()> onShowSuccess) {
    // Offline the popup did not open (and may not exist): no tutorial press, callback or tracking then.
    if (!ShowPopup(std::move(onCloseCallback), nullptr)) return false;
    if (_popup && _popup->tutorial) _popup->tutorial->OnEnter();
    if (onShowSuccess) onShowSuccess();
    if (GameEvent) GameEvent->TrackingTutorial();
    return true;
}

// Without a popup the new progress becomes the starting point for the first one, so its opening
// doesn't replay the change.
void PersonalWinStreakPopupController::UpdateUIFromDataSocial() {
    if (_popup)
        _popup->UpdateBaseProgressFromDataSocial();
    else if (auto* d = Data())
        startUserData = d->UserProgress;
}

void PersonalWinStreakPopupController::DestroyPopup() {
    if (_popup) engine::Destroy(_popup->gameObject());
    _popup.reset();
}

void PersonalWinStreakPopupController::OnConclude() {
    // A popup that isn't on screen is left alone; ShowPopup gives it the concluded state when it
    // opens next.
    if (_popup && _popup->IsPresenting()) _popup->SwitchToConcludeUI();
}

void PersonalWinStreakPopupController::OnContinueButtonClick() {
    auto* d = Data();
    if (!d) return;
    // Unclaimed chests are handed out first; the event ends directly when there are none.
    if (d->IsUserHasUnClaimedReward())
        d->ShowClaimAllReward();
    else
        d->EndOfEvent();
}

// Tears down the season: data first, then the popup, then the controller's own object.
void PersonalWinStreakPopupController::OnDisableEvent() {
    auto* d = Data();
    // Taken out of the member before the reset, so code running during the refresh finds no popup
    // in this controller, while the local reference still allows it to be closed below.
    engine::Ref<PersonalWinStreakPopup> popup = _popup;
    _popup.reset();
    if (d) {
        d->ResetDataToStartNew();
        d->RefreshLoadEvent();
    }
    if (popup) {
        // This clears the callback as it runs it, so the OnDismiss below doesn't call it a second
        // time.
        popup->InvokeOnCloseCallback();
        popup->SetState(false);
        // Set before the dismissal, since it decides what becomes of the popup once it is hidden.
        // A popup not on screen gets no hide and is destroyed directly.
        popup->SetDestroyWhenHide(true);
        if (popup->IsPresenting())
            popup->OnDismiss();
        else
            engine::Destroy(popup->gameObject());
    }
    engine::Destroy(gameObject());
}

}  // namespace PersonalWinStreak
