#pragma once
// `SocialLeaderboardManager`: the social layer's leaderboards that the player's scores go to. Each leaderboard the
// social screens open registers a layer (its id and how a score is pushed to the back end); with none registered a
// score goes nowhere.
//
// Contract:
// - A normal layer's score is the game's answer through the score port (the game answers its display level for every
//   id); a seasonal layer keeps its own score, raised by `IncreaseSeasonalScore`.
// - `PushAllLeaderboard(false)` pushes a layer only when its score differs from the value last pushed to it;
//   `PushAllLeaderboard(true)` pushes every layer.
// - Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace Plexa {

class SocialLeaderboardManager {
  public:
    // One registered leaderboard.
    struct Layer {
        std::string id;
        std::function<void(int score)> push;  // sends the score to the back end
        bool seasonal = false;
        int lastPushed = 0;  // the value last pushed (a seasonal layer's running score)
    };

    // The game's score on a leaderboard (the social layer's game port).
    using ScorePort = std::function<int(const std::string& leaderboardID)>;
    static void SetGameScorePort(ScorePort port);
    // The game's score on `leaderboardID`; 0 without a port.
    static int LeaderboardScore(const std::string& leaderboardID);

    // Registers (or replaces) the layer of `id`.
    static void RegisterLeaderboard(const std::string& id, std::function<void(int)> push, bool seasonal = false,
                                    int lastPushed = 0);
    static void UnregisterAll();
    // The registered layer of `id`, null when none.
    static const Layer* Find(const std::string& id);

    // Adds `score` to the last pushed value of that leaderboard and pushes the sum; nothing when no layer has the id.
    static void IncreaseSeasonalScore(const std::string& leaderboardID, int score);
    // Pushes the player's score on every registered layer.
    static void PushAllLeaderboard(bool forcePush);
};

// The leaderboard screen's static state that the level flow reads.
class StateLeaderboard {
  public:
    // The id of the active seasonal leaderboard (empty until the leaderboard screen loads one).
    static inline std::string LeaderboardSeasonalID;
};

}  // namespace Plexa
