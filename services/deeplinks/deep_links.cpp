/*
 * Holds the current link, read first from the settings and replaced by SetLaunchUrl at once or by
 * Deliver through the main-thread queue.
 */
#include "services/deeplinks/deep_links.h"

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "services/core/service_settings.h"

namespace services {

std::shared_ptr<IDeepLinks> IDeepLinks::CreateLocal() { return std::make_shared<LocalDeepLinks>(); }

LocalDeepLinks::LocalDeepLinks() {
    auto section = ServiceSettings::Section("deepLinks");
    if (!section) return;
    auto it = section->is_object() ? section->find("launchUrl") : section->end();
    if (!section->is_object() || (it != section->end() && !it->is_string()))
        engine::Log::Warning("ServiceSettings: bad section deepLinks in services.json, using defaults");
    else if (it != section->end())
        url_ = it->get<std::string>();
}

void LocalDeepLinks::Deliver(const std::string& url) {
    if (url.empty()) return;
    engine::MainThreadQueue::I().Enqueue(Guard(lifetime_, [this, url] {
        // Set before the event is raised, so a listener that reads absoluteURL gets the new link.
        url_ = url;
        deepLinkActivated.Raise(url);
    }));
}

std::optional<std::string> FindDeepLinkArgument(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--deeplink" && i + 1 < args.size()) return args[i + 1];
        if (args[i].rfind("--deeplink=", 0) == 0) return args[i].substr(11);
    }
    return std::nullopt;
}

}  // namespace services
