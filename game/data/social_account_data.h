#pragma once
// `SocialAccountData`: what the game's lower screens (shop, offers) ask of the signed-in account. The social layer
// fills the two answers at start-up; unfilled, the player has no team and nothing is pushed (logged once).
#include <functional>

#include "engine/core/log.h"

namespace game {

class SocialAccountData {
  public:
    static inline std::function<bool()> hasGuild;
    static inline std::function<void()> push;

    // True when the signed-in user belongs to a team.
    static bool HasGuild() { return hasGuild ? hasGuild() : false; }
    // Writes the game's cloud-save record into the user document when a provider is linked. Counted, so callers'
    // pushes can be checked.
    static void PushPlayerDataToServer() {
        ++pushRequests;
        if (push) return push();
        static bool logged = false;
        if (!logged) engine::Log::Info("SocialAccountData: no cloud save in this run; nothing is pushed");
        logged = true;
    }
    static inline int pushRequests = 0;
};

}  // namespace game
