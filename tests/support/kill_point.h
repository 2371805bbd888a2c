#pragma once
// A SIGKILL at a chosen instant, in-process: everything the process held and had not committed is dropped (every
// static reset runs, so the preference store loses its unsaved changes), then the store reopens from the data
// folder's file as the next start would. Files the test snapshotted before the instant can be put back first, to
// stand for a later write (a per-event store's delayed save) that the kill prevented.
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/static_reset.h"
#include "engine/io/data_folder.h"
#include "engine/io/prefs.h"

namespace testing_support {

class KillPoint {
  public:
    // Remembers the current content of `path` (or that it is absent), to be restored by `Kill`.
    void Snapshot(const std::string& path) {
        std::error_code ec;
        saved_[path] = std::filesystem::exists(path, ec) ? Read(path) : std::string();
        present_[path] = std::filesystem::exists(path, ec);
    }

    // Drops all unsaved state, restores the snapshots and reopens the preference store from its file.
    void Kill() {
        const std::string prefs =
            engine::Prefs::FilePath().empty() ? engine::Prefs::DefaultPath() : engine::Prefs::FilePath();
        // The store is dropped unsaved before any destroy hook could save it, then the scene goes.
        engine::StaticReset::ResetAll();
        engine::Engine::Reset();
        for (const auto& [path, text] : saved_) {
            std::error_code ec;
            if (!present_[path]) {
                std::filesystem::remove(path, ec);
                continue;
            }
            FILE* f = std::fopen(path.c_str(), "wb");
            if (!f) continue;
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
        engine::Prefs::Open(prefs);
    }

  private:
    static std::string Read(const std::string& path) {
        std::string out;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
            std::fclose(f);
        }
        return out;
    }
    std::map<std::string, std::string> saved_;
    std::map<std::string, bool> present_;
};

}  // namespace testing_support
