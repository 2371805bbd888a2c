// Paths built from outside names (bundle names, event ids, relative paths): whatever the text, a joined path never
// leaves the data folder.
#include <filesystem>

#include "engine/io/data_folder.h"
#include "fuzz_support.h"

namespace {

const std::string kRoot = "/sandlow-fuzz-root/data";

// True when `path` is `root` or lies inside it, judged on the text alone (no file system involved).
bool Inside(const std::string& path, const std::string& root) {
    std::filesystem::path p = std::filesystem::path(path).lexically_normal();
    std::filesystem::path r = std::filesystem::path(root).lexically_normal();
    auto rel = p.lexically_relative(r);
    if (rel.empty()) return false;
    for (const auto& part : rel)
        if (part == "..") return false;
    return path.find('\0') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::DataFolder::SetRoot(kRoot);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto [first, second] = fuzz::Split(fuzz::Text(data, size));
    std::string text = fuzz::Text(data, size);
    if (auto joined = engine::DataFolder::Join(text); joined && !Inside(*joined, kRoot))
        fuzz::Broken("Join stays inside the data folder", *joined);
    if (auto joined = engine::DataFolder::SafeJoin(kRoot + "/Bundles", text);
        joined && !Inside(*joined, kRoot + "/Bundles"))
        fuzz::Broken("SafeJoin stays inside its base", *joined);
    if (auto joined = engine::DataFolder::SafeJoin(kRoot, first)) {
        if (!Inside(*joined, kRoot)) fuzz::Broken("SafeJoin stays inside its base", *joined);
        if (auto deeper = engine::DataFolder::SafeJoin(*joined, second); deeper && !Inside(*deeper, *joined))
            fuzz::Broken("SafeJoin twice stays inside", *deeper);
    }
    if (engine::DataFolder::IsSafeName(text) && (text.find('/') != std::string::npos || text == ".." || text == "."))
        fuzz::Broken("a safe name is one plain part", text);
    return 0;
}
