#pragma once
// Stand-in for the cost-attribution module of the analytics stack (a platform): it ties ad spend to installs. Its
// initialisation hook runs once the back end's app is ready; it then asks its partner adapter for the attribution
// service's install id and keeps it.
//
// Contract:
// - `Instance` is null until `Create`; callers check it before calling the hook.
// - `Initialize` runs once per module (later calls do nothing); the partner, when given, is asked once, and the first
//   non-empty id it hands back is kept (logged "CostAttribution: attribution id received").
// - Main thread only.
#include <functional>
#include <string>

namespace services {

class CostAttribution {
  public:
    // Asks for the attribution id; the partner calls the callback with it (possibly several times, later).
    using Partner = std::function<void(std::function<void(const std::string&)>)>;

    // The module, or null when none was created.
    static CostAttribution* Instance();
    // Creates the module (replacing any earlier one) with its partner adapter.
    static CostAttribution& Create(Partner partner = {});
    static void Destroy();

    // The initialisation hook.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    const std::string& AttributionId() const { return attributionId_; }

  private:
    Partner partner_;
    bool initialized_ = false;
    std::string attributionId_;
};

}  // namespace services
