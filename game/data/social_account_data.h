#pragma once
// `SocialAccountData`: what the game's screens ask of the signed-in account. The social layer is not in the game
// yet, so there is never a loaded user document: the player has no team and nothing is pushed.
namespace game {

class SocialAccountData {
  public:
    // True when the signed-in user belongs to a team.
    static bool HasGuild() { return false; }
    // Writes the game's cloud-save data into the user document when one is loaded and a sign-in provider is
    // linked; nothing otherwise. Counted, so callers' pushes can be checked.
    static void PushPlayerDataToServer() { ++pushRequests; }
    static inline int pushRequests = 0;
};

}  // namespace game
