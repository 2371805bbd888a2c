#pragma once
// Starts the ad-quality service and gives it the analytics app-instance id as its user id.
//
// Contract: on creation it becomes `I`, stays across scene loads and initialises the service with the mediation's
// app key (a secret, never logged) and log level "info". After the init callback, success or not, it waits for the
// hosted back end, asks for the app-instance id and, when one comes, sets it as the service's user id; a cancelled
// or failed request is logged and leaves the service without a user id.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

class AdQualityManager : public engine::Component {
  public:
    static inline AdQualityManager* I = nullptr;

    void Awake() override;
    void OnDestroy() override;
    // Runs the user-id routine again.
    void SetExtraUserID();
    const std::string& UserPseudoID() const { return userPseudoID_; }

  private:
    engine::Routine C_SetUserId();
    std::string userPseudoID_;
};
