#pragma once
// Caches of what the back end holds (the chat history, past seasons' ranks, the mailbox) are pulled from it again
// after the data folder was found damaged or reset (the embedded database or the preference store salvaged, a cache
// file unusable): what they were kept against may no longer be what the back end holds.
//
// Contract:
// - The note is the data folder's "caches_repull.json" {"reason", "pending": [cache names]}, so a kill before a
//   cache is pulled again still pulls it at the next start. `Mark` names every cache; each cache clears its own
//   name with `Done` once it holds the back end's answer, and the file goes with the last name.
// - A note that cannot be read (damaged, too large, not a file) counts as every cache pending, with a log line: a
//   pull too many costs a request, one too few keeps a wrong cache.
#include <string>
#include <vector>

namespace engine {

class CacheRepull {
  public:
    static constexpr const char* kFile = "caches_repull.json";
    static constexpr const char* kChat = "chat";
    static constexpr const char* kSeasons = "seasons";
    static constexpr const char* kMail = "mail";

    static void Mark(const std::string& reason);
    // `Mark` when the damaged or reset file at the absolute `path` is the data folder's own (a test's file elsewhere
    // marks nothing).
    static void MarkFor(const std::string& path, const std::string& reason);
    static bool Pending(const std::string& cache);
    static void Done(const std::string& cache);
    static std::vector<std::string> All();
};

}  // namespace engine
