/*
 * Keeps one task per key in a map, so callers with the same key share one transfer; the URL and
 * time-out of later callers are ignored while the entry stands. A continuation removes the entry
 * again when the download fails.
 */
#include "engine/net/shared_download.h"

#include <map>

#include "engine/core/static_reset.h"

namespace engine {

namespace {

std::map<std::string, Task<HttpResponse>>& Entries() {
    static std::map<std::string, Task<HttpResponse>> entries;
    return entries;
}

StaticReset resetShared{[] { Entries().clear(); }};

}  // namespace

Task<HttpResponse> SharedDownloads::Get(const std::string& key, const std::string& url, int timeoutSeconds) {
    auto& entries = Entries();
    if (auto it = entries.find(key); it != entries.end()) return it->second;
    Task<HttpResponse> task = Http::Get(url, {}, timeoutSeconds);
    entries[key] = task;
    // The key is captured by value, because the caller's string may be gone when the transfer
    // ends.
    task.ContinueWith([key](const Task<HttpResponse>& done) {
        auto& e = Entries();
        auto it = e.find(key);
        // Keep only successes, and only if this download is still the one listed under the key.
        if (it != e.end() && it->second.IsCompleted() && !done.Result().ok()) e.erase(it);
    });
    return task;
}

void SharedDownloads::Forget(const std::string& key) { Entries().erase(key); }

int SharedDownloads::Count() { return static_cast<int>(Entries().size()); }

}  // namespace engine
