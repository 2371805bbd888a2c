#pragma once
// The social client's managers on one object: documents, functions, user and friends, sign-in with its four
// providers, share, mail, leaderboards, teams, chat (its client made), then the back end's start-up check.
namespace engine {
class GameObject;
}

namespace Plexa {

// Adds them to `managers`; nothing when it already carries them.
void PlaceClientManagers(engine::GameObject* managers);

}  // namespace Plexa
