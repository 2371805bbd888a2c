#pragma once
// The social client in the main scene: the back end's start-up, the database and function clients, the sign-in
// manager with the four provider managers, the user document, the mailbox and leaderboard clients, and the
// start-up sign-in.
//
// The automatic sign-in is the social layer's `SocialLoginButtonManager`. `SocialStartup` builds the settings popup
// at the scene's start (it answers the social layer's questions) and, after each sign-in, starts the mailbox's live
// query (one mail), which stops by itself at sign-out.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}

namespace game {

class SocialStartup : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    engine::EventToken signedIn_ = 0;
    engine::EventToken chatDot_ = 0;
    engine::EventToken teamOffer_ = 0;
};

// Adds the social managers to the main scene's managers object, and the social pop-ups.
void PlaceSocialManagers(engine::GameObject* managers);
// The social pop-up manager of the scene (its own canvas above the game's popups) with the account and notice
// pop-ups registered; nothing when one exists.
void PlaceSocialPopUps();

}  // namespace game
