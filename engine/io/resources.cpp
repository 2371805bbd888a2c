/*
 * Turns a type and a relative path into a shared, cached asset read from the assets folder. A load
 * looks in the cache first, then picks a loader for the type; the built-in loaders map the path to
 * a file under the root, read it and build the object. The root is worked out on first use and
 * then kept, together with the cache, in one shared state that the test reset replaces. The loader
 * table lives apart from that state. Assets travel as untyped pointers, so the type in the cache
 * key is what makes the cast back in `Load` valid.
 */
#include "engine/io/resources.h"

#include <unistd.h>

#include <cstdlib>
#include <set>

#include "engine/core/static_reset.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"

#ifndef SANDLOW_ASSETS_DIR
#define SANDLOW_ASSETS_DIR ""
#endif

namespace engine {
namespace {

// Order matters: with both "a.txt" and "a.json" present, "a" loads as text from "a.txt" but as
// JSON from "a.json".
const std::vector<std::string> kTextExtensions = {".txt", ".json", ".csv", ".bytes", ".xml", ".html"};
const std::vector<std::string> kJsonExtensions = {".json", ".txt"};

struct State {
    std::string rootOverride;
    std::string root;
    bool searched = false;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};

State& St() {
    static State s;
    return s;
}

StaticReset resourcesReset{[] { St() = State{}; }};

bool IsDir(const std::string& p) { return !p.empty() && Files::Exists(p) && !Files::IsFile(p); }

std::string ExecutableFolder() {
    char buf[4096];
    // `readlink` adds no terminating zero, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    return Files::Parent(std::string(buf, static_cast<size_t>(n)));
}

std::string SearchRoot() {
    // A variable that does not name a folder is passed over and the search goes on.
    if (const char* env = std::getenv("SANDLOW_ASSETS"); env && IsDir(env)) return env;
    std::string dir = ExecutableFolder();
    for (int up = 0; up <= 5 && !dir.empty(); ++up) {
        if (IsDir(dir + "/assets")) return dir + "/assets";
        if (dir == "/") break;
        dir = Files::Parent(dir);
    }
    if (IsDir(SANDLOW_ASSETS_DIR)) return SANDLOW_ASSETS_DIR;
    return "";
}

// Resource path -> file path under the root, every part checked.
std::optional<std::string> UnderRoot(std::string_view path) {
    const std::string& root = Resources::Root();
    if (root.empty() || path.empty() || path.front() == '/') return std::nullopt;
    std::string out = root;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (!part.empty() || slash == std::string_view::npos) {
            if (!DataFolder::IsSafeName(part)) return std::nullopt;
            out += "/";
            out += part;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

// Cuts at the last dot only: "x/a.tar.gz" gives "a.tar". A name whose only dot comes first, such
// as ".cfg", is kept whole.
std::string StemOf(const std::string& file) {
    size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::shared_ptr<void> LoadTextAsset(const std::string& path) {
    auto file = Resources::ResolveFile(path, kTextExtensions);
    if (!file) return nullptr;
    auto text = Files::ReadText(*file);
    if (!text) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    asset->name = StemOf(*file);
    asset->text = std::move(*text);
    return asset;
}

std::shared_ptr<void> LoadJsonAsset(const std::string& path) {
    auto node = Resources::ReadJsonFile(path);
    if (!node) return nullptr;
    return std::make_shared<OrderedJson>(std::move(*node));
}

std::shared_ptr<void> LoadCsvAsset(const std::string& path) {
    auto file = Resources::ResolveFile(path, {".csv", ".txt"});
    if (!file) return nullptr;
    auto text = Files::ReadText(*file);
    if (!text) return nullptr;
    auto csv = std::make_shared<CsvRows>();
    size_t start = 0;
    // A final line break adds no row: "a,b\n" ends with `start` equal to the size. A blank line in
    // between still gives a row holding one empty cell.
    while (start < text->size()) {
        size_t nl = text->find('\n', start);
        std::string line = text->substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        size_t c = 0;
        for (;;) {
            size_t comma = line.find(',', c);
            cells.push_back(line.substr(c, comma == std::string::npos ? std::string::npos : comma - c));
            if (comma == std::string::npos) break;
            c = comma + 1;
        }
        csv->rows.push_back(std::move(cells));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return csv;
}

}  // namespace

// Built on first call, so a loader can be registered during another file's static initialisation.
std::map<std::type_index, Resources::Loader>& Resources::Loaders() {
    static std::map<std::type_index, Loader> loaders{
        {typeid(TextAsset), &LoadTextAsset},
        {typeid(OrderedJson), &LoadJsonAsset},
        {typeid(CsvRows), &LoadCsvAsset},
    };
    return loaders;
}

void Resources::SetRoot(const std::string& root) {
    // Cache keys hold the resource path without the root, so assets of the old folder would answer
    // for the new one if the cache were kept.
    St().rootOverride = root;
    St().searched = false;
    St().cache.clear();
}

const std::string& Resources::Root() {
    State& s = St();
    if (!s.searched) {
        s.root = s.rootOverride.empty() ? SearchRoot() : s.rootOverride;
        // Set even when nothing was found: an empty root is remembered too, and the search runs
        // again only after `SetRoot` or the test reset.
        s.searched = true;
    }
    return s.root;
}

std::optional<std::string> Resources::ResolveFile(std::string_view path, const std::vector<std::string>& extensions) {
    auto base = UnderRoot(path);
    if (!base) return std::nullopt;
    if (Files::IsFile(*base)) return base;
    for (const std::string& ext : extensions) {
        std::string candidate = *base + ext;
        if (Files::IsFile(candidate)) return candidate;
    }
    // Last resort, in which the extension list plays no part: a file of any extension with the
    // same stem is taken.
    std::string stem = StemOf(*base);
    std::string folder = Files::Parent(*base);
    if (auto entries = Files::List(folder)) {
        for (const FileEntry& e : *entries) {
            if (!e.isDirectory && StemOf(e.name) == stem) return folder + "/" + e.name;
        }
    }
    return std::nullopt;
}

std::optional<OrderedJson> Resources::ReadJsonFile(const std::string& path) {
    auto file = ResolveFile(path, kJsonExtensions);
    if (!file) return std::nullopt;
    auto text = Files::ReadText(*file);
    if (!text) return std::nullopt;
    std::string error;
    auto node = Json::Parse(*text, &error);
    // Only malformed JSON is logged; a missing or unreadable file answers null silently.
    if (!node) Log::Error("Resources: cannot parse " + path + ": " + error);
    return node;
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) {
    std::vector<std::string> out;
    std::string trimmed(folder);
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    // `UnderRoot` refuses an empty path, so the assets folder itself, asked for as "" or "/", is
    // handled here.
    auto dir = trimmed.empty() ? std::optional<std::string>(Root()) : UnderRoot(trimmed);
    if (!dir || dir->empty()) return out;
    auto entries = Files::List(*dir);
    if (!entries) return out;
    std::set<std::string> seen;
    for (const FileEntry& e : *entries) {
        if (e.isDirectory) continue;
        std::string logical = (trimmed.empty() ? "" : trimmed + "/") + StemOf(e.name);
        // "a.json" and "a.txt" share the logical path "a"; listing it once keeps `LoadAll` from
        // returning the same asset twice.
        if (seen.insert(logical).second) out.push_back(logical);
    }
    return out;
}

std::shared_ptr<void> Resources::LoadErased(const std::type_info& type, const std::string& path,
                                            const Loader& fallback) {
    State& s = St();
    auto key = std::make_pair(std::type_index(type), path);
    // The cache is asked before the loader table, so a loader registered later does not affect an
    // asset already held until that is dropped.
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto& loaders = Loaders();
    auto found = loaders.find(type);
    // For a type without a field table the fallback is an empty function, which tests false and
    // ends in the error below.
    const Loader* loader = found != loaders.end() ? &found->second : (fallback ? &fallback : nullptr);
    if (!loader) {
        Log::Error("Resources: no loader for " + ShortTypeName(type) + " (" + path + ")");
        return nullptr;
    }
    std::shared_ptr<void> asset = (*loader)(path);
    if (asset) s.cache[key] = asset;
    return asset;
}

void Resources::DropCached(std::type_index type, const std::string& path) { St().cache.erase({type, path}); }

void Resources::Unload(std::string_view path) {
    auto& cache = St().cache;
    // Type comes first in the key, so entries for one path are scattered and the whole map is
    // walked.
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->first.second == path)
            it = cache.erase(it);
        else
            ++it;
    }
}

size_t Resources::UnloadUnusedAssets() {
    auto& cache = St().cache;
    size_t dropped = 0;
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of one means only the cache holds it. An asset kept alive by another cached
        // asset visited later survives this pass and goes in the next call.
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto asset = Load<TextAsset>(path);
    if (!asset) return std::nullopt;
    // Returns a copy, so changing it leaves the cached asset untouched.
    return asset->text;
}

std::optional<OrderedJson> Resources::LoadJson(std::string_view path) {
    auto node = Load<OrderedJson>(path);
    if (!node) return std::nullopt;
    return *node;
}

}  // namespace engine
