#pragma once
// The player's place on the win-streak ladder, its stored JSON form, and the plain cloud-save text that carries it
// with a fingerprint of the configuration it belongs to.
//
// Cloud text: seven sections joined by "|": "index;step;[claimed];lives;highest", startDate, "type;value;delay",
// levelToShow, lives, resetType, "count;w0;w1;..." (remote win counts). A text from the cloud is accepted only when
// it reads whole, every fingerprint section equals the running configuration's, and its position is not behind the
// device's: the check point, the step and the highest check point each not below the device's.
#include <optional>
#include <string>
#include <vector>

#include "game/features/winstreak/win_streak_config.h"

namespace PersonalWinStreak {

struct UserProgressData {
    int CheckPointIndex = 0;
    int ProgressInCheckPoint = 0;
    int Lives = 0;
    std::vector<int> CheckPointHasClaimed;
    int HighestCheckPointReach = 0;

    UserProgressData() = default;
    explicit UserProgressData(int startLives) : Lives(startLives) {}
    UserProgressData(int checkPoint, int step, int lives, std::vector<int> claimed, int highest)
        : CheckPointIndex(checkPoint),
          ProgressInCheckPoint(step),
          Lives(lives),
          CheckPointHasClaimed(std::move(claimed)),
          HighestCheckPointReach(highest) {}

    bool IsHaveProgress() const { return CheckPointIndex != 0 || ProgressInCheckPoint != 0; }
    bool operator==(const UserProgressData&) const = default;

    std::string ToJson() const;
    // None for an empty text, a malformed one, or negative numbers.
    static std::optional<UserProgressData> FromJson(const std::string& text);
};

class WinStreakDataSocial {
  public:
    WinStreakDataSocial(UserProgressData progress, PersonalWinStreakEventConfig config)
        : UserProgression(std::move(progress)), EventConfig(std::move(config)) {}

    UserProgressData UserProgression;
    PersonalWinStreakEventConfig EventConfig;

    // The cloud text (plain; never logged: it is the player's saved progress).
    std::string ConvertToEncryptString() const;
    // Section 1 of a cloud text; none when it does not read whole or holds a negative number.
    static std::optional<UserProgressData> ExtractUserProgress(const std::string& text);
    // Whether a cloud text belongs to the running configuration and is not behind the device's progress.
    bool CompareFromEncryptString(const std::string& text) const;
};

// A cloud copy being adopted keeps every chest this device claimed (device order first, then the copy's others):
// an older copy must not re-open a chest that was paid.
UserProgressData WithClaimsOf(UserProgressData adopted, const std::vector<int>& deviceClaims);

}  // namespace PersonalWinStreak
