#pragma once
// `FirebaseManager`: the scene component that runs the back end's dependency check at start-up, retries it every
// `RetryInitDelayTime` seconds of real time until it answers "available", and then holds the static ready flag that
// every social operation tests first. It also renames the signed-in user at the authentication service.
//
// Contract:
// - `IsInitialized` is set only by `OnFirebaseInitialized`; once true it stays true for the run, and
//   `SocialListener::OnFirebaseInitialized` has been raised exactly once.
// - The retry counts real (unscaled) seconds, so a paused game (time scale 0) still reaches its back end.
// - `Backend()` is the one back-end client of the social layer, embedded or a server as services.json says; nothing
//   above it knows which.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "services/backend/backend_client.h"

namespace Plexa {

class FirebaseManager : public engine::Component {
  public:
    // Whether the component starts the check by itself when it starts.
    bool autoInit = true;
    // Wait between a failed check and the next, in seconds of real time.
    float RetryInitDelayTime = 60.0f;

    static FirebaseManager* instance();
    static bool IsInitialized();
    static bool IsLoggedIn();
    // The social layer's back-end client.
    static services::backend::BackendClient& Backend();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The check, attempt after attempt, until the back end is ready.
    engine::Routine InitFirebaseApp();
    void OnFirebaseInitialized(bool success);
    // Renames the signed-in user at the authentication service; false on failure. Without a signed-in user it only
    // logs "User not logged in." (no answer).
    void ChangeDisplayName(const std::string& newName, std::function<void(bool)> callback);

    // Development set-up: each adds its client to this object, or logs "<Name> has already added." when it has one.
    void OnAddLeaderboardManager();
    void OnAddGuildManager();
    void OnAddShareManager();
    void OnAddMailManager();
    void OnAddFriendManager();
};

}  // namespace Plexa
