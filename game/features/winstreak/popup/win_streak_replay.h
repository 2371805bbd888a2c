#pragma once
// The rules the popup's pieces share: which replay a show plays, and the flight schedule that the avatar and the
// progress bar both follow so that they start and land together.
#include <vector>

#include "game/features/winstreak/user_progress_data.h"

namespace PersonalWinStreak {

enum class AvatarAnimation { MoveUp = 0, LoseLife = 1, MoveDown = 2 };

// The seven replays of a show.
enum class Replay { Climb = 1, LoseHearts, FallToBase, FallToCheckPoint, CryAndRefill, ResetThenClimb, Nothing };

// The replay from what the map last showed (`lastShown`) to the player's `current` progress; `outOfLives`: a lost
// level took the last life since; `resetType`: what that loss set back.
Replay ChooseReplay(const UserProgressData& lastShown, const UserProgressData& current, bool outOfLives,
                    ResetType resetType);
// Which way the map follows the avatar during a replay.
AvatarAnimation AvatarAnimationFor(Replay replay);

// One leg of a flight: a signed distance (positive up) covered in `duration` seconds with its ease.
struct FlightLeg {
    float distance;
    float duration;
    int ease;  // engine::Ease as int
};
// The flight schedule shared by the avatar and the bar: t = distance / speed (0.8 x for a fall to the base),
// capped at 12 s; from 5 s on: 0.5 s in, T - 1 s linear, 0.5 s out (a fall to the base: 0.5 s in, the rest
// linear). A speed of 0 or less, or a distance of 0, flies at once.
std::vector<FlightLeg> FlightSchedule(float from, float to, float speed, bool fallToBase);
float FlightDuration(float distance, float speed, bool fallToBase);

// Number of middle sections of the map for `checkPoints` with the top, bottom and middle slot counts.
int MiddleSectionCount(int checkPoints, int topSlots, int bottomSlots, int middleSlots);

}  // namespace PersonalWinStreak
