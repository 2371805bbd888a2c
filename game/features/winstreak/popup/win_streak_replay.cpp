/*
 * Turns the change between the last shown and the current progress into one replay, and a distance
 * into timed flight legs. ChooseReplay tests its cases in order and the first match wins;
 * AvatarAnimationFor maps its result to a movement. FlightSchedule splits the time from
 * FlightDuration so that the legs add up to the whole distance and time. Nothing here keeps state.
 */
#include "game/features/winstreak/popup/win_streak_replay.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/ease.h"

namespace PersonalWinStreak {

namespace {

// The progress fell back: to the base (reset "event"), or to the start of the same check point.
bool FellBack(const UserProgressData& lastShown, const UserProgressData& current, ResetType resetType) {
    if (resetType == ResetType::Event) return current.CheckPointIndex == 0 && current.ProgressInCheckPoint == 0;
    // A last shown step of 0 counts too; CryAndRefill depends on that.
    return current.CheckPointIndex == lastShown.CheckPointIndex && current.ProgressInCheckPoint == 0;
}

bool IsAhead(const UserProgressData& lastShown, const UserProgressData& current) {
    return current.CheckPointIndex > lastShown.CheckPointIndex ||
           (current.CheckPointIndex == lastShown.CheckPointIndex &&
            current.ProgressInCheckPoint > lastShown.ProgressInCheckPoint);
}

}  // namespace

Replay ChooseReplay(const UserProgressData& lastShown, const UserProgressData& current, bool outOfLives,
                    ResetType resetType) {
    if (IsAhead(lastShown, current) && !outOfLives) return Replay::Climb;
    // From the base there is nothing to lose, so even running out of lives plays nothing.
    if (lastShown.CheckPointIndex == 0 && lastShown.ProgressInCheckPoint == 0) return Replay::Nothing;
    if (current.Lives < lastShown.Lives && !outOfLives) return Replay::LoseHearts;
    if (outOfLives) {
        const bool fell = FellBack(lastShown, current, resetType);
        // At check point 0 both reset types land on the base: 0/3 to 0/0 falls there either way.
        if (fell && (resetType == ResetType::Event || lastShown.CheckPointIndex == 0)) return Replay::FallToBase;
        // 2/3 to 2/0 has a distance to fall; 2/0 to 2/0 has none and goes on to CryAndRefill.
        if (fell && resetType == ResetType::CheckPoint && lastShown.CheckPointIndex >= 1 &&
            lastShown.ProgressInCheckPoint >= 1)
            return Replay::FallToCheckPoint;
        if (fell && resetType == ResetType::CheckPoint && lastShown.CheckPointIndex >= 1) return Replay::CryAndRefill;
        // Not at the reset point means wins came after the loss, such as 2/1 to 0/2 under an event
        // reset.
        if (!fell) return Replay::ResetThenClimb;
    }
    return Replay::Nothing;
}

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

float FlightDuration(float distance, float speed, bool fallToBase) {
    // A speed of 0 would never arrive: such a flight lands at once.
    if (!(speed > 0) || !std::isfinite(speed)) return 0;
    const float t = std::abs(distance) / speed;
    return std::min(fallToBase ? 0.8f * t : t, 12.0f);
}

std::vector<FlightLeg> FlightSchedule(float from, float to, float speed, bool fallToBase) {
    const float d = to - from;
    const float T = FlightDuration(d, speed, fallToBase);
    if (T <= 0 || d == 0) return {{d, 0, static_cast<int>(engine::Ease::Linear)}};
    const float dir = d < 0 ? -1.f : 1.f;
    // 0 to 2000 at speed 250 takes 8 s: 100 in 0.5 s, 1800 in 7 s, 100 in 0.5 s.
    if (T >= 5) {
        if (fallToBase)
            return {{100 * dir, 0.5f, static_cast<int>(engine::Ease::InSine)},
                    {d - 100 * dir, T - 0.5f, static_cast<int>(engine::Ease::Linear)}};
        return {{100 * dir, 0.5f, static_cast<int>(engine::Ease::InSine)},
                {d - 200 * dir, T - 1, static_cast<int>(engine::Ease::Linear)},
                {100 * dir, 0.5f, static_cast<int>(engine::Ease::OutSine)}};
    }
    return {{d, T, static_cast<int>(d < 0 ? engine::Ease::Linear : engine::Ease::InOutSine)}};
}

int MiddleSectionCount(int checkPoints, int topSlots, int bottomSlots, int middleSlots) {
    if (checkPoints <= topSlots + bottomSlots || middleSlots <= 0) return 0;
    // Dividing as double lets ceil round up: 5 left over with 3 slots needs 2 sections.
    return static_cast<int>(std::ceil(static_cast<double>(checkPoints - topSlots - bottomSlots) / middleSlots));
}

}  // namespace PersonalWinStreak
