/*
 * Moves the player's avatar along the map and shows its lives as hearts. UpdateAvatarPosition is
 * the core: it either jumps, or builds a flight whose completion lands the avatar, updates the
 * lives and runs the caller's callback. The two Reset methods prepare the shown lives and hand
 * over to it. isAtBase and currentLivesDisplay link the calls: the first picks standing or
 * floating clips, the second is the count the hearts showed last. The flight also passes its
 * duration to the progress bar through static fields.
 */
#include "game/features/winstreak/popup/personal_win_streak_player_avatar.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/winstreak/elements/personal_win_streak_avatar_shadow.h"
#include "game/features/winstreak/personal_win_streak_button.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/features/winstreak/popup/personal_win_streak_popup.h"
#include "game/features/winstreak/popup/personal_win_streak_popup_controller.h"
#include "game/features/winstreak/popup/personal_win_streak_progress_bar.h"
#include "game/features/winstreak/popup/personal_win_streak_scroll_view_animation.h"
#include "game/features/winstreak/popup/win_streak_replay.h"

namespace PersonalWinStreak {

namespace {
PersonalWinStreakDataManager* Data() { return PersonalWinStreakDataManager::I(); }
}  // namespace

void PersonalWinStreakPlayerAvatar::Start() {
    if (skeletonGraphic) AddAnimations(skeletonGraphic.get(), "avatar");
    // The shadow lies on the base beside the avatar and measures the avatar's height.
    if (!shadow && transform()->parent())
        if (engine::Transform* t = transform()->parent()->Find(shadowName))
            shadow = t->gameObject()->GetComponent<PersonalWinStreakAvatarShadow>();
    // A target already set on the shadow is kept. It has to be in place before UpdateShadowState
    // measures the height.
    if (shadow && !shadow->targetPosition) shadow->targetPosition = avatarRect;
    if (shadow) shadow->UpdateShadowState();
    if (auto* data = Data(); heartsAnimation && data && !data->IsMultipleLives()) heartsAnimation->TurnOffHearts();
    engine::Ref<PersonalWinStreakPlayerAvatar> self(this);
    _stop = PersonalWinStreakPopup::OnStopAnimation().Subscribe([self] {
        if (self) self->StopAnimation();
    });
    _listening = true;
}

void PersonalWinStreakPlayerAvatar::OnDestroy() {
    // Start may not have run before the destroy, in which case there is no token to give back.
    if (_listening) PersonalWinStreakPopup::OnStopAnimation().Unsubscribe(_stop);
    _listening = false;
}

// The skin depends on the lives only when the feature runs with several of them; otherwise one
// fixed skin without hearts is used. Without the data manager the skin stays as it is and the
// hearts are turned off.
void PersonalWinStreakPlayerAvatar::UpdateSkin(int lives) {
    auto* data = Data();
    const bool multiple = data && data->IsMultipleLives();
    if (skeletonGraphic && data)
        skeletonGraphic->SetSkin(multiple ? data->configFile.GetPlayerAvatarSkinName(lives)
                                          : data->configFile.playerAvatarNoHeartSkinName);
    if (!heartsAnimation) return;
    if (multiple)
        heartsAnimation->ShowHearts(lives);
    else
        heartsAnimation->TurnOffHearts();
}

float PersonalWinStreakPlayerAvatar::Y() const { return avatarRect ? avatarRect->anchoredPosition().y : 0; }

// A clip the skeleton lacks is skipped, leaving track 0 as it was.
void PersonalWinStreakPlayerAvatar::Play(const std::string& name, bool loop) {
    if (skeletonGraphic && skeletonGraphic->HasAnimation(name)) skeletonGraphic->SetAnimation(0, name, loop);
}

void PersonalWinStreakPlayerAvatar::UpdateLives(int lives, bool isAnim) {
    auto* data = Data();
    const bool multiple = data && data->IsMultipleLives();
    // Must run before currentLivesDisplay is overwritten, as the fill goes from the old count to
    // the new one. Equal or fewer lives play no fill.
    if (isAnim && multiple && currentLivesDisplay < lives) PlayFillHeartAnimation(currentLivesDisplay, lives);
    currentLivesDisplay = lives;
    UpdateSkin(lives);
}

void PersonalWinStreakPlayerAvatar::RefillLives(bool isAnim) {
    auto* data = Data();
    // IsReFillLive marks a refill still to be shown. It is cleared below, so each refill is shown
    // once.
    if (!data || !data->IsReFillLive) return;
    UpdateLives(data->UserProgress.Lives, isAnim);
    data->IsReFillLive = false;
}

// Picks the clip by hearts shown and hearts left: 3 shown with 1 left gives "tear_RED_BLUE", 2
// shown with 0 left gives "tear_BLUE_YELLOW". With 3 or 2 shown, a remaining count that is no loss
// gives an empty name, which PlayTearAnimation takes as nothing to play. Fewer than 2 configured
// lives always use the red clip.
std::string PersonalWinStreakPlayerAvatar::TearAnimationName(int configured, int shown, int remaining) {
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

float PersonalWinStreakPlayerAvatar::PlayTearAnimation(int shown, int remaining) {
    auto* data = Data();
    // Without the remote config a single life is assumed.
    const int configured = data && data->ConfigValueFromRemote ? data->ConfigValueFromRemote->lives : 1;
    const std::string name = TearAnimationName(configured, shown, remaining);
    if (name.empty()) return 0;
    Play(name, false);
    engine::GameTrace::Emit("win_streak_hearts", {{"from", shown}, {"to", remaining}, {"animation", name}});
    // One sound per lost heart, 0.1 s apart: going from 3 to 0 plays them at 0, 0.1 and 0.2 s.
    for (int i = 0; i < shown - remaining; ++i)
        engine::Tweens::DelayedCall(i * 0.1f, [] {
            if (auto* d = Data()) d->PlaySound(d->configFile.loseHeartSound);
        });
    // The caller times its next step by this length; 0 means no clip ran.
    return skeletonGraphic && skeletonGraphic->HasAnimation(name) ? skeletonGraphic->AnimationDuration(name) : 0;
}

float PersonalWinStreakPlayerAvatar::PlayFillHeartAnimation(int shown, int now) {
    // Only 2 to 3 and 1 to 3 have a clip. For other gains, such as 0 to 3, the sound still plays
    // and the method returns 0.
    std::string name = shown == 2 && now == 3 ? "appear_RED" : shown == 1 && now == 3 ? "appear_RED_BLUE" : "";
    if (auto* d = Data()) d->PlaySound(d->configFile.addHeartSound);
    if (name.empty()) return 0;
    Play(name, false);
    // The idle is queued behind the one-shot clip, so the avatar does not freeze on its last
    // frame.
    if (skeletonGraphic && skeletonGraphic->HasAnimation(isAtBase ? "idleLand" : "idleFly"))
        skeletonGraphic->AddAnimation(0, isAtBase ? "idleLand" : "idleFly", true);
    return skeletonGraphic && skeletonGraphic->HasAnimation(name) ? skeletonGraphic->AnimationDuration(name) : 0;
}

void PersonalWinStreakPlayerAvatar::StopAnimation() {
    PersonalWinStreakScrollViewAnimation::SignalToStopFollow();
    _flight.Kill(false);
    // isAtBase already holds the flight's destination, set when the flight began, so the idle fits
    // where the avatar was heading.
    Play(isAtBase ? "idleLand" : "idleFly", true);
}

void PersonalWinStreakPlayerAvatar::UpdateAvatarPosition(float y, bool isAnim, std::function<void()> afterReach) {
    auto* data = Data();
    if (!avatarRect || !data) return;
    const float from = Y();
    // A jump without animation: no shield, no flight sounds, and afterReach is not called. Callers
    // do their follow-up themselves, as ResetToBase does.
    if (!isAnim) {
        avatarRect->SetAnchoredPositionY(y);
        if (shadow) shadow->UpdateShadowState();
        RefillLives(false);
        Play(isAtBase ? "idleLand" : "idleFly", true);
        return;
    }
    // The popup is found through the running game event. Without an event or controller the flight
    // goes ahead with no shield.
    auto* popup =
        GEPersonalWinStreakGameEvent::Instance() && GEPersonalWinStreakGameEvent::Instance()->CurrentPopupController
            ? GEPersonalWinStreakGameEvent::Instance()->CurrentPopupController->Popup()
            : nullptr;
    if (popup) popup->SetShield(true);
    // A downward move counts as a fall to the base only if isAtBase was set beforehand, which
    // ResetToBase does. Other falls end in the air at a check point.
    const bool fallToBase = y < from && isAtBase;
    if (shadow) shadow->StartCheckingDistance(y < from);
    const auto legs = FlightSchedule(from, y, data->configFile.distanceMovePerSecond, fallToBase);
    float T = 0;
    for (const auto& l : legs) T += l.duration;
    // The bar gets the summed time of all legs, so its fill can take as long as the flight. The
    // time is written before the flag that starts the move.
    PersonalWinStreakProgressBar::timeMove = T;
    PersonalWinStreakProgressBar::startMoving = true;
    if (y < from) {
        Play("startMoveDown", false);
        data->PlaySound(data->configFile.playerAvatarFallingSound, true);
    } else {
        // Reads isAtBase as the place the avatar leaves from, so this has to come before the
        // assignment below turns it into the destination.
        Play(isAtBase ? "startMoveUpFromStanding" : "startMoveUpFromFloating", false);
        data->PlaySound(data->configFile.playerAvatarFlyUpSound, true);
    }
    isAtBase = fallToBase;
    engine::GameTrace::Emit("win_streak_avatar_flight", {{"from", from}, {"to", y}, {"seconds", T}});
    // A flight still running would pull the same y, so it is dropped before the new one is built.
    _flight.Kill(false);
    _flight = engine::Sequence::Create();
    float at = from;
    for (const auto& l : legs) {
        // Turns each leg's offset into the absolute y the tween needs: from 100, legs of 250 and
        // 50 give targets 350 and 400.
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
        PersonalWinStreakScrollViewAnimation::SignalToStopFollow();
        // Both flight sounds are stopped, whichever of them was started.
        d->StopSound(d->configFile.playerAvatarFlyUpSound);
        d->StopSound(d->configFile.playerAvatarFallingSound);
        if (fallToBase) {
            // The landing shows the real lives at once, replacing the 0 that the Reset methods
            // display during the fall.
            self->UpdateLives(d->UserProgress.Lives, false);
            self->Play("landing", false);
            if (self->skeletonGraphic && self->skeletonGraphic->HasAnimation("idleLand"))
                self->skeletonGraphic->AddAnimation(0, "idleLand", true);
            d->PlaySound(d->configFile.addHeartSound);
            // The callback waits one second here, giving the landing time to be seen; the other
            // branch runs it at once.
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
        // After a climb the branch above has not touched the lives, so a waiting refill can play
        // its fill, for example from 1 to 3. After a fall they are already current, and this
        // mainly clears the flag.
        self->RefillLives(true);
    });
}

void PersonalWinStreakPlayerAvatar::ResetToBase(bool isAnim) {
    // Set before the move because UpdateAvatarPosition reads it to choose the base landing and the
    // standing idle.
    isAtBase = true;
    auto* data = Data();
    if (isAnim) {
        // Shows no lives while falling; the landing puts the real count back.
        UpdateLives(0, false);
        UpdateAvatarPosition(baseY, true, [] {});
        return;
    }
    UpdateAvatarPosition(baseY, false, nullptr);
    if (data) UpdateLives(data->UserProgress.Lives, false);
    Play("idleLand", true);
}

// Falls to a check point with no lives shown. isAtBase is left alone, since the goal is not the
// base.
void PersonalWinStreakPlayerAvatar::ResetToClosestCheckPoint(float y) {
    UpdateLives(0, false);
    engine::Ref<PersonalWinStreakPlayerAvatar> self(this);
    UpdateAvatarPosition(y, true, [self] {
        if (auto* d = Data(); self && d) self->UpdateLives(d->UserProgress.Lives, true);
    });
}

void PersonalWinStreakPlayerAvatar::ResetLivesToZeroThenFill() {
    const float d = PlayTearAnimation(currentLivesDisplay, 0);
    engine::Ref<PersonalWinStreakPlayerAvatar> self(this);
    // Starts the landing 0.85 s before the tear clip ends: a clip of 1.2 s waits 0.35 s. Clips
    // shorter than 0.85 s, or none at all, give a delay of 0.
    engine::Tweens::DelayedCall(std::max(0.0f, d - 0.85f), [self] {
        auto* data = Data();
        if (!self || !data) return;
        self->UpdateLives(data->UserProgress.Lives, false);
        self->Play(self->isAtBase ? "landing" : "landingOnAir", false);
        // Only lowers the popup's shield; nothing in this method raises it.
        if (auto* e = GEPersonalWinStreakGameEvent::Instance();
            e && e->CurrentPopupController && e->CurrentPopupController->Popup())
            e->CurrentPopupController->Popup()->SetShield(false);
    });
}

}  // namespace PersonalWinStreak
