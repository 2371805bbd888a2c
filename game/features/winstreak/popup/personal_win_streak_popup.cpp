/*
 * Builds the win-streak map on the first full show and turns the difference between the last shown
 * progress and the present one into a single replay. InitUpdateAnimation picks the case, puts the
 * avatar in its starting state and stores the moving part in animationToPlay, which runs from the
 * main panel's open callback. That callback then copies the present progress into
 * PopupStartSnapshot, so the snapshot must not move before the replay is chosen. A concluded popup
 * skips all this and opens the other panel. On dismissal the open panel closes first, then the
 * popup hides and the stored close callback runs.
 */
#include "game/features/winstreak/popup/personal_win_streak_popup.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/features/winstreak/popup/personal_win_streak_checkpoint.h"
#include "game/features/winstreak/popup/personal_win_streak_checkpoint_marker.h"
#include "game/features/winstreak/popup/personal_win_streak_overlay.h"
#include "game/features/winstreak/popup/personal_win_streak_player_avatar.h"
#include "game/features/winstreak/popup/personal_win_streak_progress_bar.h"
#include "game/features/winstreak/popup/personal_win_streak_scroll_view_animation.h"
#include "game/features/winstreak/popup/personal_win_streak_tutorial.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/ui/screens/layout_builder.h"

namespace PersonalWinStreak {

namespace {
PersonalWinStreakDataManager* Data() { return PersonalWinStreakDataManager::I(); }
}  // namespace

// One event shared by all popups, created on the first call, so a listener can subscribe before
// any popup exists.
engine::Event<>& PersonalWinStreakPopup::OnStopAnimation() {
    static engine::Event<> e;
    return e;
}

// Copies these four fields into the shared snapshot, creating it if it is empty. Other fields of
// an existing snapshot keep their values, so the snapshot is not a full copy of p.
void PersonalWinStreakPopup::SetBaseUserData(const UserProgressData& p) {
    auto& s = PopupStartSnapshot();
    if (!s) s = UserProgressData();
    s->CheckPointIndex = p.CheckPointIndex;
    s->ProgressInCheckPoint = p.ProgressInCheckPoint;
    s->Lives = p.Lives;
    s->HighestCheckPointReach = p.HighestCheckPointReach;
}

// Fills the snapshot if there is none yet. An existing one stays, because it holds the state the
// next replay starts from.
void PersonalWinStreakPopup::CheckSetBaseUserData(const UserProgressData& p) {
    if (!PopupStartSnapshot()) SetBaseUserData(p);
}

void PersonalWinStreakPopup::Awake() {
    // The handlers hold a Ref and test it instead of capturing a bare this, so a click that
    // arrives after the popup is gone does nothing.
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
}

void PersonalWinStreakPopup::InvokeOnCloseCallback() {
    // The callback is moved out and the field cleared before the call, so it runs at most once for
    // each time it is set. A callback that stores a new one while running does not get it wiped.
    // The explicit nullptr is needed because a moved-from std::function is left in an unspecified
    // state.
    auto cb = std::move(onCloseCallback);
    onCloseCallback = nullptr;
    if (cb) cb();
}

// Turns a stop index into a height on the map. A negative stop means the base; otherwise the bar's
// height for the stop is added to the avatar's baseY. With baseY 100 and a stop height of 390 the
// result is 490.
float PersonalWinStreakPopup::StopY(int stop) const {
    if (stop < 0 || !progressBar) return playerAvatar ? playerAvatar->baseY : 0;
    return (playerAvatar ? playerAvatar->baseY : 0) + progressBar->StopHeight(stop);
}

// Creates the check points, markers and separators from prefabs and places them by win count.
// OnShow calls it once per popup, guarded by _isHaveInit; a second call would append another set
// to _visualCheckPoints.
void PersonalWinStreakPopup::BuildMap() {
    auto* data = Data();
    if (!data || !content) return;
    const int n = static_cast<int>(data->CheckPointList.size());
    const int k = MiddleSectionCount(n, kTopSlots, kBottomSlots, kMiddleSlots);
    // The slot count comes in whole sections, so it can exceed the number of check points. With k
    // = 2 it is 1 + 2 + 2 * 3 = 9, and with 8 check points configured the ninth slot is switched
    // off below.
    const int slots = kTopSlots + kBottomSlots + k * kMiddleSlots;
    int totalWins = 0;
    // A negative win count adds nothing to the height. Check points of 3, 5 and 7 wins give 15
    // wins, so with a base of 0 the map needs 15 * 130 + 260 = 2210, unless the content is already
    // taller.
    for (const auto& c : data->CheckPointList) totalWins += std::max(0, c.WinStreakCount);
    const float base = playerAvatar ? playerAvatar->baseY : 0;
    // The map is as tall as the season: the view scrolls over it.
    const float height = std::max(content->sizeDelta().y, base + totalWins * kWinHeight + kTopMargin);
    content->SetSizeDelta({content->sizeDelta().x, height});
    // The bar stands on the map's bottom, as tall as the map: its stops share the check points' heights.
    if (progressBar)
        if (auto* bar = progressBar->gameObject()->GetComponent<engine::RectTransform>()) {
            bar->SetAnchoredPositionY(0);
            bar->SetSizeDelta({bar->sizeDelta().x, height});
        }
    engine::GameTrace::Emit("win_streak_map", {{"checkpoints", n}, {"middleSections", k}, {"slots", slots}});
    std::vector<PersonalWinStreakCheckpoint*> built;
    for (int i = 0; i < slots; ++i) {
        engine::GameObject* go = data->GetVariantPrefab("PersonalWinStreakCheckPoint", content->transform());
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
    if (!progressBar) return;
    progressBar->checkPointMarkerList.clear();
    for (size_t i = 0; i < built.size(); ++i) {
        engine::GameObject* m = data->GetVariantPrefab("PersonalWinStreakCheckPointMarker", progressBar->transform());
        if (m) m->name = "Marker" + std::to_string(i + 1);
        // A marker that could not be built still takes its place in the list as nullptr, so the
        // index of a marker keeps matching the index of its check point.
        progressBar->checkPointMarkerList.emplace_back(m ? m->GetComponent<PersonalWinStreakCheckpointMarker>()
                                                         : nullptr);
    }
    progressBar->InitProgressBar(built, kWinHeight);
    // Check points, markers and separators stand at their stops.
    int line = 0;
    for (const auto& e : progressBar->containAllLineAndCheckPointWorld) {
        if (e.ProgressType == VisualProgressType::CheckPoint) {
            // PositionY is measured from the base, so baseY is added for check points, markers and
            // separators alike. StopY adds the same offset for the avatar, which keeps it level
            // with them.
            const float y = base + e.PositionY;
            if (e.IndexInOriginalList < static_cast<int>(built.size()))
                if (auto* rt = built[e.IndexInOriginalList]->gameObject()->GetComponent<engine::RectTransform>())
                    rt->SetAnchoredPositionY(y);
            if (auto& m = progressBar->checkPointMarkerList[e.IndexInOriginalList])
                if (auto* rt = m->gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPositionY(y);
        } else if (engine::GameObject* s =
                       data->GetVariantPrefab("PersonalWinStreakSeparator", progressBar->transform())) {
            s->name = "Separator" + std::to_string(++line);
            if (auto* rt = s->GetComponent<engine::RectTransform>()) rt->SetAnchoredPositionY(base + e.PositionY);
            progressBar->lineImageList.emplace_back(s->GetComponent<engine::Image>());
        }
    }
}

// Points the scroll view at the avatar according to _avatarAnimation. The two flights also keep
// following it, with opposite flags for up and down, while LoseLife just moves the view there
// since the avatar stays in place. It has to run after InitUpdateAnimation, which may change the
// direction.
void PersonalWinStreakPopup::FollowAvatar() {
    if (!scrollViewAnimation || !playerAvatar || !playerAvatar->avatarRect) return;
    engine::RectTransform* avatar = playerAvatar->avatarRect.get();
    switch (_avatarAnimation) {
        case AvatarAnimation::MoveUp:
            scrollViewAnimation->MoveToTarget(avatar, true);
            scrollViewAnimation->FollowPlayer(avatar, false);
            break;
        case AvatarAnimation::MoveDown:
            scrollViewAnimation->MoveToTarget(avatar, false);
            scrollViewAnimation->FollowPlayer(avatar, true);
            break;
        case AvatarAnimation::LoseLife:
            scrollViewAnimation->MoveToTarget(avatar, true);
            break;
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
    // A concluded season needs no map or replay, so this returns before either is touched and
    // leaves the snapshot as it was.
    if (_isConclude) {
        if (mainPopupOverlay) mainPopupOverlay->gameObject()->SetActive(false);
        SwitchToConcludeUI();
        return;
    }
    if (!_isHaveInit) {
        if (!data->IsHaveProgress()) data->SetAutoShowAtBase(true);
        BuildMap();
        // Chests, bar and avatar are first drawn in the last shown state, so that the replay has
        // something to move away from. Without a snapshot the present progress is used, and then
        // there is no difference in progress to show.
        const UserProgressData start = PopupStartSnapshot().value_or(data->UserProgress);
        for (size_t i = 0; i < _visualCheckPoints.size(); ++i)
            if (_visualCheckPoints[i]) _visualCheckPoints[i]->InitChestReward(static_cast<int>(i), start);
        UpdateProgressVisually(start, false);
        // The hearts the map last showed, before the replay changes them.
        if (playerAvatar) playerAvatar->UpdateLives(start.Lives, false);
        InitUpdateAnimation();
        _isHaveInit = true;
    } else {
        InitUpdateAnimation();
    }
    FollowAvatar();
    data->SetCheckPointHasShowAutoShow(data->UserProgress.CheckPointIndex);
    if (mainPopupOverlay)
        mainPopupOverlay->OnOpen([self] {
            auto* d = Data();
            if (!self || !d) return;
            // The replay is taken out of the field before it runs, so a later open cannot play it
            // again. Its lambdas hold their own copies of the old and new progress, which is why
            // the snapshot may advance right after the start, even while delayed steps are
            // pending.
            auto play = std::move(self->animationToPlay);
            self->animationToPlay = nullptr;
            if (play) play();
            SetBaseUserData(d->UserProgress);
            // Back to the default for the next show: Replay::Nothing does not set a direction, so
            // a leftover MoveUp would make the view follow a flight that does not happen.
            self->_avatarAnimation = AvatarAnimation::LoseLife;
            d->IsOutOfLiveForPopup = false;
        });
}

// Compares the snapshot with the present progress and prepares one replay. Apart from Nothing,
// each case leaves its motion in animationToPlay for the panel's open callback, since playing it
// here would start it before the panel has opened. The out-of-lives flag is read here and cleared
// in that callback, so the order matters.
void PersonalWinStreakPopup::InitUpdateAnimation() {
    auto* data = Data();
    if (!data || !playerAvatar) return;
    const UserProgressData lastShown = PopupStartSnapshot().value_or(data->UserProgress);
    const UserProgressData current = data->UserProgress;
    const Replay replay = ChooseReplay(lastShown, current, data->IsOutOfLiveForPopup, data->ResetType);
    engine::GameTrace::Emit("win_streak_replay",
                            {{"case", static_cast<int>(replay)},
                             {"from", {lastShown.CheckPointIndex, lastShown.ProgressInCheckPoint, lastShown.Lives}},
                             {"to", {current.CheckPointIndex, current.ProgressInCheckPoint, current.Lives}}});
    if (replay != Replay::Nothing) _avatarAnimation = AvatarAnimationFor(replay);
    engine::Ref<PersonalWinStreakPopup> self(this);
    auto* avatar = playerAvatar.get();
    switch (replay) {
        case Replay::Climb:
            // With a refill due, the avatar sets off with the hearts it last showed; otherwise it
            // wears the present number from the start.
            avatar->UpdateLives(data->IsReFillLive ? lastShown.Lives : current.Lives, false);
            animationToPlay = [self, current] {
                if (self) self->UpdateProgressVisually(current, true);
            };
            break;
        case Replay::LoseHearts:
            avatar->UpdateLives(lastShown.Lives, false);
            animationToPlay = [self, lastShown, current] {
                if (!self || !self->playerAvatar) return;
                const float d = self->playerAvatar->PlayTearAnimation(lastShown.Lives, current.Lives);
                // The new hearts appear 0.7 before the time returned for the tear is up: 2.0 gives
                // a delay of 1.3, while 0.5 would give a negative one and is raised to 0. The
                // popup and avatar are tested again inside, as either may be gone by then.
                engine::Tweens::DelayedCall(std::max(0.0f, d - 0.7f), [self, current] {
                    if (!self || !self->playerAvatar) return;
                    self->playerAvatar->UpdateLives(current.Lives, false);
                    self->PlayAnimIdle();
                });
            };
            break;
        case Replay::FallToBase:
            avatar->UpdateLives(lastShown.Lives, false);
            animationToPlay = [self, lastShown] {
                if (!self || !self->playerAvatar) return;
                self->SetShield(true);
                const float d = self->playerAvatar->PlayTearAnimation(lastShown.Lives, 0);
                // The fall starts halfway through the tear: a returned time of 2.0 gives a delay
                // of 1.0.
                engine::Tweens::DelayedCall(d * 0.5f, [self] {
                    if (!self || !self->playerAvatar) return;
                    self->playerAvatar->ResetToBase(true);
                    if (self->progressBar) self->progressBar->ResetToBase(true);
                });
            };
            break;
        case Replay::FallToCheckPoint:
            animationToPlay = [self, lastShown] {
                if (!self || !self->playerAvatar) return;
                const int k = lastShown.CheckPointIndex - 1;
                // The landing place is the last shown check point with its wins set to zero. From
                // index 2 with 3 wins the avatar falls to index 2 with 0 wins, and the highest
                // check point reached is carried over.
                UserProgressData atK(lastShown.CheckPointIndex, 0, 0, {}, lastShown.HighestCheckPointReach);
                self->SetShield(true);
                const float d = self->playerAvatar->PlayTearAnimation(lastShown.Lives, 0);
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
        // Places the avatar and bar at the start of the new run without animation, then climbs to
        // the present progress. An Event reset starts at the base. Any other reset starts at the
        // present check point with no wins: for index 2 with 3 wins, the climb goes from 2/0 to
        // 2/3.
        case Replay::ResetThenClimb: {
            avatar->UpdateLives(current.Lives, false);
            if (data->ResetType == ResetType::Event) {
                avatar->ResetToBase(false);
                if (progressBar) progressBar->ResetToBase(false);
            } else {
                UserProgressData at = current;
                at.ProgressInCheckPoint = 0;
                UpdateProgressVisually(at, false);
            }
            animationToPlay = [self, current] {
                if (self) self->UpdateProgressVisually(current, true);
            };
            break;
        }
        // Nothing is stored for later here: running animations are told to stop and the map is
        // drawn at once.
        case Replay::Nothing:
            avatar->UpdateLives(current.Lives, false);
            OnStopAnimation().Raise();
            UpdateProgressVisually(lastShown, false);
            break;
    }
}

void PersonalWinStreakPopup::PlayAnimIdle() {
    auto* data = Data();
    if (!data || !playerAvatar) return;
    playerAvatar->StopAnimation();
}

// Shows progress p, either at once or as a flight. The chests are updated just in the direct mode;
// an animated call leaves their status alone here.
void PersonalWinStreakPopup::UpdateProgressVisually(const UserProgressData& p, bool isAnimate) {
    auto* data = Data();
    if (!data) return;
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
        // At the final check point the target is the last entry of the bar's list, whatever StopOf
        // returned: index 9 for 10 entries. An empty list gives -1, which the next test sends to
        // the base.
        const int target = full ? static_cast<int>(progressBar->containAllLineAndCheckPointWorld.size()) - 1 : stop;
        if (target < 0) {
            playerAvatar->ResetToBase(true);
            progressBar->UpdateProgress(p, true);
            return;
        }
        playerAvatar->UpdateAvatarPosition(StopY(target), true, nullptr);
        progressBar->UpdateProgress(p, true);
        return;
    }
    // In direct mode no flight time is needed, so the bar goes first and returns the stop at which
    // the avatar is placed.
    const int stop = progressBar->UpdateProgress(p, false);
    if (stop < 0)
        playerAvatar->ResetToBase(false);
    else
        playerAvatar->UpdateAvatarPosition(StopY(stop), false, nullptr);
}

void PersonalWinStreakPopup::UpdateBaseProgressFromDataSocial() {
    auto* data = Data();
    if (!data) return;
    // The snapshot is set first, which also makes the dereference below valid. As it now equals
    // the present progress, the next show does not replay this change as a climb or a fall.
    SetBaseUserData(data->UserProgress);
    UpdateProgressVisually(*PopupStartSnapshot(), false);
}

void PersonalWinStreakPopup::SwitchToConcludeUI() {
    if (!continuePopupOverlay) return;
    if (mainPopupOverlay && mainPopupOverlay->IsOpen()) mainPopupOverlay->gameObject()->SetActive(false);
    continuePopupOverlay->OnOpen([] {
        if (auto* d = Data()) d->SetAutoShowInFinishScene(true);
    });
    engine::GameTrace::Emit("win_streak_concluded", {});
}

// Closes the concluded panel first and reports the click from its close callback. The popup
// controller listens for that report and decides between the owed chests and the end of the event.
void PersonalWinStreakPopup::OnContinueButtonClick() {
    if (!continuePopupOverlay) return;
    continuePopupOverlay->OnCloseWithCallBack([] {
        if (auto* d = Data()) d->InvokeOnContinueClick();
    });
}

// Does nothing unless the popup is presenting. The main panel is closed if it is open, else the
// concluded one; when neither is open, finish runs directly.
void PersonalWinStreakPopup::OnDismiss() {
    if (!IsPresenting()) return;
    PersonalWinStreakOverlay* panel =
        mainPopupOverlay && mainPopupOverlay->IsOpen() ? mainPopupOverlay.get() : continuePopupOverlay.get();
    engine::Ref<PersonalWinStreakPopup> self(this);
    auto finish = [self] {
        if (!self) return;
        // The qualified name calls the base class version. A plain OnDismiss() would come back
        // into this override.
        self->GameEventPopup::OnDismiss();
        game::GameEventExtensions::Hide(self.get());
        self->InvokeOnCloseCallback();
    };
    if (panel && panel->IsOpen())
        panel->OnCloseWithCallBack(finish);
    else
        finish();
}

// Adds the popup component and hands each named layout field to the member of the same name. The
// strings are keys into the layout data, so renaming one here means renaming it there too.
void PersonalWinStreakPopup::ReadLayout(engine::GameObject* go, const nlohmann::json& fields,
                                        game::LayoutContext& ctx) {
    auto* p = go->AddComponent<PersonalWinStreakPopup>();
    ctx.Part<PersonalWinStreakOverlay>(fields, "mainPopupOverlay", p,
                                       [p](PersonalWinStreakOverlay* o) { p->mainPopupOverlay = o; });
    ctx.Part<PersonalWinStreakOverlay>(fields, "continuePopupOverlay", p,
                                       [p](PersonalWinStreakOverlay* o) { p->continuePopupOverlay = o; });
    ctx.Part<engine::Text>(fields, "descriptionText", p, [p](engine::Text* o) { p->descriptionText = o; });
    ctx.Part<engine::RectTransform>(fields, "content", p, [p](engine::RectTransform* o) { p->content = o; });
    ctx.Part<PersonalWinStreakScrollViewAnimation>(
        fields, "scrollViewAnimation", p, [p](PersonalWinStreakScrollViewAnimation* o) { p->scrollViewAnimation = o; });
    ctx.Part<PersonalWinStreakProgressBar>(fields, "progressBar", p,
                                           [p](PersonalWinStreakProgressBar* o) { p->progressBar = o; });
    ctx.Part<PersonalWinStreakPlayerAvatar>(fields, "playerAvatar", p,
                                            [p](PersonalWinStreakPlayerAvatar* o) { p->playerAvatar = o; });
    ctx.Part<engine::Button>(fields, "continueButton", p, [p](engine::Button* o) { p->continueButton = o; });
    ctx.Part<engine::Button>(fields, "tutorialButton", p, [p](engine::Button* o) { p->tutorialButton = o; });
    ctx.Part<engine::Button>(fields, "buttonClose", p, [p](engine::Button* o) { p->buttonClose = o; });
    ctx.Part<PersonalWinStreakTutorial>(fields, "tutorial", p, [p](PersonalWinStreakTutorial* o) { p->tutorial = o; });
}

}  // namespace PersonalWinStreak
