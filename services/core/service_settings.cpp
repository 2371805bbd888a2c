#include "services/core/service_settings.h"

#include <sys/stat.h>

#include <map>
#include <vector>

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

namespace {

// A settings file is a few kilobytes; one past this is set aside rather than read at every start.
constexpr uint64_t kMaxFileBytes = 1024 * 1024;

// The file as last read, with what identifies that version of it, so a run reads it once (and again only when it
// was replaced or changed).
struct CachedFile {
    bool valid = false;
    struct stat identity {};
    std::optional<engine::OrderedJson> root;  // none when unusable
    std::vector<std::string> warnings;        // told again at each use of an unusable file
};

CachedFile& Cache() {
    static CachedFile c;
    return c;
}

engine::StaticReset resetCache{[] { Cache() = CachedFile{}; }};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mode == b.st_mode &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

const CachedFile& Load() {
    CachedFile& cache = Cache();
    auto path = engine::DataFolder::Join("services.json");
    struct stat now {};
    bool exists = path && ::stat(path->c_str(), &now) == 0;
    if (!exists) {
        cache = CachedFile{};
        return cache;
    }
    if (cache.valid && SameFile(cache.identity, now)) return cache;
    cache = CachedFile{};
    cache.valid = true;
    cache.identity = now;
    engine::FileError error;
    auto text = engine::DataFolder::ReadText("services.json", &error, kMaxFileBytes);
    if (!text) {
        if (error.kind == engine::FileErrorKind::NotFound) return cache;
        if (error.kind == engine::FileErrorKind::TooLarge) {
            // Moved aside so the next start is not slowed down again.
            engine::DataFolder::SetAside("services.json", "ServiceSettings", error.message, "using defaults");
            cache.valid = false;
        } else {
            // A file that is there but cannot be read (a folder, a pipe, no permission) is told.
            cache.warnings.push_back("ServiceSettings: " + error.message);
        }
        cache.warnings.push_back("ServiceSettings: cannot read services.json, using defaults");
        return cache;
    }
    std::string reason;
    auto root = engine::Json::Parse(*text, &reason);
    if (!root || !root->is_object()) {
        if (!reason.empty()) cache.warnings.push_back("ServiceSettings: services.json: " + reason);
        cache.warnings.push_back("ServiceSettings: cannot read services.json, using defaults");
        return cache;
    }
    cache.root = std::move(root);
    return cache;
}

}  // namespace

std::optional<engine::OrderedJson> ServiceSettings::Section(const std::string& name) {
    if (auto it = Overrides().find(name); it != Overrides().end()) return it->second;
    const CachedFile& file = Load();
    for (const std::string& line : file.warnings) engine::Log::Warning(line);
    if (!file.root) return std::nullopt;
    auto it = file.root->find(name);
    if (it == file.root->end()) return std::nullopt;
    return *it;
}

void ServiceSettings::Override(const std::string& name, engine::OrderedJson section) {
    Overrides()[name] = std::move(section);
}

void ServiceSettings::ApplyNetwork() {
    auto net = Section("network");
    if (!net) return;
    auto it = net->is_object() ? net->find("reachable") : net->end();
    if (!net->is_object() || (it != net->end() && !it->is_boolean())) {
        engine::Log::Warning("ServiceSettings: bad section network in services.json, using defaults");
        return;
    }
    if (it == net->end()) return;
    engine::Reachability::SetOverride(it->get<bool>() ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : engine::NetworkReachability::NotReachable);
}

}  // namespace services
