#pragma once
// Hands the attribution service's install id to the cost-attribution component that asks for it, reading it at
// 0, 2, 7, 12, 22, 32, 52, 72, 122 and 172 seconds until one read gives an id.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Tallybrook::Attribution {

// The cost-attribution component's partner base.
class TbMMP : public engine::Component {
  public:
    virtual void CheckAndGetAttributionID(std::function<void(const std::string&)> callback) = 0;
    std::function<void(const std::string&)> onGetAttributionID;
};

class TbAppsflyerAdapter : public TbMMP {
  public:
    void CheckAndGetAttributionID(std::function<void(const std::string&)> callback) override;
    void SetAttributionIDToThirdParty(const std::string& id);
    const std::string& attributionID() const { return attributionID_; }

  private:
    engine::Routine C_WaitForAttributionID();
    std::string attributionID_;
};

}  // namespace Tallybrook::Attribution
