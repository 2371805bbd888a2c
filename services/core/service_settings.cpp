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
    auto text = engine::DataFolder::ReadText("services.json");
    if (!text) return std::nullopt;
    engine::OrderedJson root = engine::OrderedJson::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Warning("ServiceSettings: cannot read services.json, using defaults");
        return std::nullopt;
    }
    auto it = root.find(name);
    if (it == root.end()) return std::nullopt;
    return *it;
}

void ServiceSettings::Override(const std::string& name, engine::OrderedJson section) {
    Overrides()[name] = std::move(section);
}

void ServiceSettings::ApplyNetwork() {
    auto net = Section("network");
    if (!net || !net->is_object()) return;
    auto it = net->find("reachable");
    if (it == net->end() || !it->is_boolean()) return;
    engine::Reachability::SetOverride(it->get<bool>() ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : engine::NetworkReachability::NotReachable);
}

}  // namespace services
