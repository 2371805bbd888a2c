#pragma once
// `ZvSocialAccountData`: the cloud save of the game's progress, as far as start-up needs it: whether its
// synchronisation is finished. True while no synchronisation runs (a player who is not signed in has nothing to
// sync); the cloud save clears it when it starts one and sets it when that one ends.
namespace game {

class ZvSocialAccountData {
  public:
    static inline bool IsFinishSync = true;
};

}  // namespace game
