/*
 * Turns a player's win progress into a stop number, the stop into a height, and moves the fill
 * there at once or with a tween. InitProgressBar has to run first, because the sorted stop list it
 * builds is what the heights, the arrow, the separators and the marker tests all read.
 * UpdateProgress then picks the stop and FillTo does the moving. An instant move repaints the
 * markers right away, while an animated one leaves them to the tween, which switches them as the
 * fill climbs. The static `timeMove` is read when the tween is created, so it must be set before
 * an animated update.
 */
#include "game/features/winstreak/popup/personal_win_streak_progress_bar.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/features/winstreak/popup/personal_win_streak_checkpoint.h"
#include "game/features/winstreak/popup/personal_win_streak_checkpoint_marker.h"

namespace PersonalWinStreak {

namespace {
// Each use in this file tests the result for null, and new uses should do the same.
PersonalWinStreakDataManager* Data() { return PersonalWinStreakDataManager::I(); }
}  // namespace

// Lays the stops out as w - 1 lines and then one check point for each check point of w wins. With
// counts 3 and 2 and a step of 100, the lines stand at 100, 200 and 400 and the check points at
// 300 and 500. Entry e is therefore at (e + 1) * 100. The shorter of the two lists sets how many
// check points are laid out.
void PersonalWinStreakProgressBar::InitProgressBar(const std::vector<PersonalWinStreakCheckpoint*>& checkpoints,
                                                   float stepHeight) {
    // Cleared before the manager is tested, so without a manager the bar has no stops and
    // StopHeight answers 0.
    containAllLineAndCheckPointWorld.clear();
    auto* data = Data();
    if (!data) return;
    int total = 0, line = 0;
    for (size_t i = 0; i < checkpoints.size() && i < data->CheckPointList.size(); ++i) {
        const int w = data->CheckPointList[i].WinStreakCount;
        // Starts at 1 and ends before w because the last win of the group is the check point
        // itself; a group of one win adds no line. `line` runs on across groups, so it numbers the
        // separators of the whole bar.
        for (int j = 1; j < w; ++j)
            containAllLineAndCheckPointWorld.push_back({(total + j) * stepHeight, VisualProgressType::Line, line++});
        total += w;
        containAllLineAndCheckPointWorld.push_back(
            {total * stepHeight, VisualProgressType::CheckPoint, static_cast<int>(i)});
        if (i < checkPointMarkerList.size() && checkPointMarkerList[i]) {
            // The marker gets the running total, not the group's own count: with counts 3 and 2
            // the second marker receives 5.
            checkPointMarkerList[i]->InitMarker(total, checkpoints[i]);
            checkpoints[i]->SetMarker(checkPointMarkerList[i].get());
        }
    }
    // The other methods use a position in this list as the stop number, so it must be in order of
    // height. The stable sort keeps entries of equal height in the order they were added.
    std::stable_sort(containAllLineAndCheckPointWorld.begin(), containAllLineAndCheckPointWorld.end(),
                     [](const CheckPointAndLine& a, const CheckPointAndLine& b) { return a.PositionY < b.PositionY; });
    if (progressionNumber) progressionNumber->SetText("1");
}

float PersonalWinStreakProgressBar::StopHeight(int stop) const {
    if (stop < 0 || containAllLineAndCheckPointWorld.empty()) return 0;
    // A stop past the end takes the last height, so progress beyond the laid-out stops still
    // leaves the fill at the top.
    stop = std::min(stop, static_cast<int>(containAllLineAndCheckPointWorld.size()) - 1);
    return containAllLineAndCheckPointWorld[stop].PositionY;
}

// Adds the wins of the finished check points to those in the current one, less one because stops
// count from 0. With counts 3 and 2, index 1 and progress 1 give 3 + 1 - 1 = stop 3, the fourth
// win. No wins at all, or no manager, gives -1 for the base.
int PersonalWinStreakProgressBar::StopOf(const UserProgressData& p) const {
    auto* data = Data();
    if (!data || (p.CheckPointIndex == 0 && p.ProgressInCheckPoint == 0)) return -1;
    int wins = 0;
    for (int i = 0; i < p.CheckPointIndex && i < static_cast<int>(data->CheckPointList.size()); ++i)
        wins += data->CheckPointList[i].WinStreakCount;
    return wins + p.ProgressInCheckPoint - 1;
}

// Markers from `current` on get true as their first state, the earlier ones false. When `isFull`
// is set, all of them get false whatever `current` is.
void PersonalWinStreakProgressBar::UpdateCheckPointMarker(int current, bool isFull) {
    auto* data = Data();
    for (size_t j = 0; j < checkPointMarkerList.size(); ++j)
        if (checkPointMarkerList[j])
            checkPointMarkerList[j]->ToggleState(!isFull && static_cast<int>(j) >= current,
                                                 data && data->IsHasClaimedCheckPoint(static_cast<int>(j)));
}

void PersonalWinStreakProgressBar::UpdateSeperators(int currentStop) {
    if (currentStop < 0) return;
    int s = 0;
    for (const auto& e : containAllLineAndCheckPointWorld) {
        if (e.ProgressType != VisualProgressType::Line) continue;
        if (s < static_cast<int>(lineImageList.size()) && lineImageList[s]) {
            // Separator s has its stop at or below c once passed.
            int stopIndex = 0;
            // A separator's number is not its stop number, since check points take up stops too,
            // so its place in the mixed list is looked up. With counts 3 and 2, separator 2 is at
            // stop 3 and turns white from stop 3 on.
            for (size_t k = 0; k < containAllLineAndCheckPointWorld.size(); ++k)
                if (containAllLineAndCheckPointWorld[k].ProgressType == VisualProgressType::Line &&
                    containAllLineAndCheckPointWorld[k].IndexInOriginalList == s)
                    stopIndex = static_cast<int>(k);
            lineImageList[s]->color = stopIndex <= currentStop ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
        }
        ++s;
    }
}

void PersonalWinStreakProgressBar::FillTo(int stop, bool isAnim) {
    const float target = StopHeight(stop);
    // The running tween has to go first, or it would keep writing its own heights over the new
    // ones.
    _tween.Kill(false);
    auto apply = [this](float h) {
        // `_fill` holds the height last drawn, so an animated move that interrupts another starts
        // from where the bar stands.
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
        if (!progressionNumber || !progressionNumber->transform()->parent()) return;
        // The base (-1) fails the range test, so the arrow is hidden there as well as on check
        // points.
        const bool line = at >= 0 && at < static_cast<int>(containAllLineAndCheckPointWorld.size()) &&
                          containAllLineAndCheckPointWorld[at].ProgressType == VisualProgressType::Line;
        progressionNumber->transform()->parent()->gameObject()->SetActive(line);
    };
    // Without the manager even an animated request is carried out at once.
    if (!isAnim || !data) {
        apply(stop < 0 ? 0 : target);
        showArrow(stop);
        _shown = stop;
        // The number is the win count, stop + 1, but never below 1: stop 3 shows 4, and the base
        // shows 1.
        if (progressionNumber) progressionNumber->SetText(std::to_string(std::max(stop + 1, 1)));
        UpdateSeperators(stop);
        return;
    }
    // The fill takes the avatar's flight time and shape, so both arrive together.
    const float from = _fill;
    const float to = stop < 0 ? 0 : target;
    const float T = std::max(timeMove, 0.0f);
    // `apply` and `showArrow` hold a bare `this`, so both callbacks must test `self` before they
    // call them.
    engine::Ref<PersonalWinStreakProgressBar> self(this);
    _tween = engine::Tweens::Float(
                 from, to, T,
                 [self, apply, from, to](float h) {
                     if (!self) return;
                     apply(h);
                     // Markers light up as the fill passes them and reveal their chests.
                     for (const auto& e : self->containAllLineAndCheckPointWorld) {
                         if (e.ProgressType != VisualProgressType::CheckPoint) continue;
                         // Only a rising fill switches markers. Those already below the starting
                         // height pass this test too, and `isHaveSwitch` is what keeps switched
                         // ones from being handled again on every step.
                         const bool passed = to > from ? e.PositionY <= h : false;
                         if (!passed || e.IndexInOriginalList >= static_cast<int>(self->checkPointMarkerList.size()))
                             continue;
                         auto& m = self->checkPointMarkerList[e.IndexInOriginalList];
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
                     // The shared flag, the arrow, the number and the separators change only when
                     // the tween completes, so a tween killed on the way leaves them as they were.
                     startMoving = false;
                     showArrow(stop);
                     self->_shown = stop;
                     if (self->progressionNumber)
                         self->progressionNumber->SetText(std::to_string(std::max(stop + 1, 1)));
                     self->UpdateSeperators(stop);
                 });
}

// Chooses between three cases: no wins goes to the base, a finished season to the last stop (4 of
// 5 stops, counted from 0), and anything else to StopOf.
int PersonalWinStreakProgressBar::UpdateProgress(const UserProgressData& p, bool isAnim) {
    auto* data = Data();
    const int n = data ? static_cast<int>(data->CheckPointList.size()) : 0;
    if (p.CheckPointIndex == 0 && p.ProgressInCheckPoint == 0) {
        ResetToBase(isAnim);
        // ResetToBase has just painted the markers from the manager's stored progress; this
        // repaints them from `p`, so the progress passed in has the last word.
        if (!isAnim) UpdateCheckPointMarker(p.HighestCheckPointReach, false);
        return -1;
    }
    const bool full = data && data->IsReachedFinalCheckPoint(p);
    const int stop = full ? static_cast<int>(containAllLineAndCheckPointWorld.size()) - 1 : StopOf(p);
    FillTo(stop, isAnim);
    // Skipped for an animated move, because painting the markers now would light them before the
    // fill gets there.
    if (!isAnim) UpdateCheckPointMarker(full ? n : p.HighestCheckPointReach, full);
    return stop;
}

void PersonalWinStreakProgressBar::ResetToBase(bool isAnim) {
    FillTo(-1, isAnim);
    if (!isAnim)
        if (auto* d = Data()) UpdateCheckPointMarker(d->UserProgress.HighestCheckPointReach, false);
}

}  // namespace PersonalWinStreak
