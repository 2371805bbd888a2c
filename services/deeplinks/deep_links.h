#pragma once
// Deep links: the link the app was opened with, and links that arrive while it runs.
//
// Contract (local stand-in):
// - The launch link comes from the command line (`--deeplink URL`, see `FindDeepLinkArgument`), from
//   `SetLaunchUrl`, or from services.json "deepLinks": {"launchUrl": ...}; `absoluteURL()` is "" when the app was
//   not opened by a link.
// - `Deliver(url)` hands a link over as the platform would: `deepLinkActivated` is raised on the main thread in
//   the next drain of the main-thread queue, and `absoluteURL()` then reads that link. Empty links are ignored.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "services/core/lifetime.h"

namespace services {

class IDeepLinks {
  public:
    virtual ~IDeepLinks() = default;
    // The last link the app was opened with ("" for none).
    virtual const std::string& absoluteURL() const = 0;
    virtual void SetLaunchUrl(const std::string& url) = 0;
    virtual void Deliver(const std::string& url) = 0;
    engine::Event<std::string> deepLinkActivated;

    static std::shared_ptr<IDeepLinks> CreateLocal();
};

class LocalDeepLinks : public IDeepLinks {
  public:
    LocalDeepLinks();
    const std::string& absoluteURL() const override { return url_; }
    void SetLaunchUrl(const std::string& url) override { url_ = url; }
    void Deliver(const std::string& url) override;

  private:
    std::string url_;
    Lifetime lifetime_;
};

// The value after "--deeplink" (or of "--deeplink=URL") in the program's arguments, if any.
std::optional<std::string> FindDeepLinkArgument(const std::vector<std::string>& args);

}  // namespace services
