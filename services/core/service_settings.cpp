#include "services/core/service_settings.h"

#include <map>

#include "engine/core/static_reset.h"
#include "engine/io/data_folder.h"
#include "engine/net/reachability.h"

namespace services {

namespace {

std::map<std::string, engine::OrderedJson>& Overrides() {
    static std::map<std::string, engine::OrderedJson> o;
    return o;
}

engine::StaticReset resetOverrides{[] { Overrides().clear(); }};

}  // namespace

std::optional<engine::OrderedJson> ServiceSettings::Section(const std::string& name) {
    if (auto it = Overrides().find(name); it != Overrides().end()) return it->second;
    engine::FileError error;
    auto text = engine::DataFolder::ReadText("services.json", &error);
    if (!text) {
        // No file means defaults; a file that is there but cannot be read (a folder, a pipe, no permission) is told.
        if (error.kind != engine::FileErrorKind::NotFound) {
            engine::Log::Warning("ServiceSettings: " + error.message);
            engine::Log::Warning("ServiceSettings: cannot read services.json, using defaults");
        }
        return std::nullopt;
    }
    std::string reason;
    auto root = engine::Json::Parse(*text, &reason);
    if (!root || !root->is_object()) {
        if (!reason.empty()) engine::Log::Warning("ServiceSettings: services.json: " + reason);
        engine::Log::Warning("ServiceSettings: cannot read services.json, using defaults");
        return std::nullopt;
    }
    auto it = root->find(name);
    if (it == root->end()) return std::nullopt;
    return std::move(*it);
}

void ServiceSettings::Override(const std::string& name, engine::OrderedJson section) {
    Overrides()[name] = std::move(section);
}

void ServiceSettings::ApplyNetwork() {
    auto net = Section("network");
    if (!net) return;
    auto it = net->is_object() ? net->find("reachable") : net->end();
    if (!net->is_object() || (it != net->end() && !it->is_boolean())) {
        engine::Log::Warning("ServiceSettings: bad section network, using defaults");
        return;
    }
    if (it == net->end()) return;
    engine::Reachability::SetOverride(it->get<bool>() ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : engine::NetworkReachability::NotReachable);
}

}  // namespace services
