#pragma once
// The social client in the main scene: the back end's start-up, the database and function clients, the sign-in
// manager with the four provider managers, the user document, the mailbox and leaderboard clients, and the
// start-up sign-in.
//
// `SocialStartup` signs the player in as a guest once the back end is ready, into the account of the last sign-in
// when there is one (else the device's own account), and tries again every `retrySeconds` of real time while that
// fails (a back end that is down, a refused secret): the game plays on signed out meanwhile. After each sign-in it
// starts the mailbox's live query (one mail), which stops by itself at sign-out.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}

namespace game {

class SocialStartup : public engine::Component {
  public:
    float retrySeconds = 10.0f;

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine C_SignIn();
    engine::EventToken ready_ = 0;
    engine::EventToken signedIn_ = 0;
    bool started_ = false;
};

// Adds the social managers to the main scene's managers object, and the social pop-ups.
void PlaceSocialManagers(engine::GameObject* managers);
// The social pop-up manager of the scene (its own canvas above the game's popups) with the account and notice
// pop-ups registered; nothing when one exists.
void PlaceSocialPopUps();

}  // namespace game
