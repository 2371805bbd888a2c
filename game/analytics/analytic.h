#pragma once
// One analytics back end behind the tracking manager.
#include <string>
#include <vector>

#include "game/analytics/tracking_params.h"

namespace game {

class IAnalytic {
  public:
    virtual ~IAnalytic() = default;
    virtual bool InitSuccess() const = 0;
    virtual void InitSuccess(bool value) = 0;
    virtual void Init(const std::vector<std::string>& args) = 0;
    virtual void TrackEvent(const std::string& eventName) = 0;
    // `parameters` is the caller's dictionary: a back end may add to it, and the next back end sees the addition.
    virtual void TrackEvent(const std::string& eventName, TrackingParams& parameters) = 0;
    virtual void ApplicationOnPause(bool paused) = 0;
};

}  // namespace game
