/*
 * Keeps a small JSON note in the data folder that lists the caches still to be pulled again. No
 * state is held in memory: queries and updates read the file afresh. `Mark` writes the full list,
 * `Done` takes one name off it, and both `Pending` and `Done` see the list through `ReadPending`.
 */
#include "engine/io/cache_repull.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"

namespace engine {
namespace {

constexpr uint64_t kMaxBytes = 64 * 1024;

// The caches still to pull; none when there is no note.
std::vector<std::string> ReadPending() {
    // An absent note means nothing is pending. It has to be told apart from an unreadable one,
    // which falls through to the end and answers every cache.
    if (!DataFolder::Exists(CacheRepull::kFile)) return {};
    FileError error{};
    auto text = DataFolder::ReadText(CacheRepull::kFile, &error, kMaxBytes);
    // The `false` turns parse exceptions off: broken JSON gives a discarded value, which is not an
    // object and so reaches the warning below.
    auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    std::vector<std::string> pending;
    if (json.is_object() && json.contains("pending") && json["pending"].is_array()) {
        for (const auto& name : json["pending"])
            if (name.is_string()) pending.push_back(name.get<std::string>());
        // An empty array returns here too, as a valid note with nothing pending.
        return pending;
    }
    Log::Warning(std::string("CacheRepull: ") + CacheRepull::kFile +
                 " cannot be read, every cache is pulled again from the back end");
    return CacheRepull::All();
}

void WritePending(const std::vector<std::string>& pending, const std::string& reason) {
    // The file is removed rather than written with an empty list, so the next `Exists` check
    // settles the question without a read.
    if (pending.empty()) {
        DataFolder::Delete(CacheRepull::kFile);
        return;
    }
    nlohmann::json note = {{"reason", reason}, {"pending", pending}};
    if (!DataFolder::WriteText(CacheRepull::kFile, note.dump()))
        Log::Error(std::string("CacheRepull: cannot write ") + CacheRepull::kFile);
}

// An unreadable note or a missing reason gives an empty string, so `Done` can still write the
// shortened list.
std::string ReadReason() {
    auto text = DataFolder::ReadText(CacheRepull::kFile, nullptr, kMaxBytes);
    auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    return json.is_object() && json.contains("reason") && json["reason"].is_string() ? json["reason"].get<std::string>()
                                                                                     : std::string();
}

}  // namespace

std::vector<std::string> CacheRepull::All() { return {kChat, kSeasons, kMail}; }

void CacheRepull::Mark(const std::string& reason) {
    Log::Warning("CacheRepull: " + reason + "; the chat history, past seasons' ranks and mail are pulled again");
    WritePending(All(), reason);
}

void CacheRepull::MarkFor(const std::string& path, const std::string& reason) {
    std::string root = DataFolder::Root();
    while (!root.empty() && root.back() == '/') root.pop_back();
    // The slash added to the root keeps sibling folders out: with root "/data/app",
    // "/data/app/x.db" matches and "/data/app2/x.db" does not.
    if (!root.empty() && path.rfind(root + "/", 0) == 0) Mark(reason);
}

bool CacheRepull::Pending(const std::string& cache) {
    auto pending = ReadPending();
    return std::find(pending.begin(), pending.end(), cache) != pending.end();
}

void CacheRepull::Done(const std::string& cache) {
    auto pending = ReadPending();
    auto it = std::find(pending.begin(), pending.end(), cache);
    if (it == pending.end()) return;
    pending.erase(it);
    Log::Info("CacheRepull: " + cache + " holds the back end's again");
    // `ReadReason` runs before the file is replaced, so the first reason carries over. After a
    // note of broken JSON, finishing "chat" writes "seasons" and "mail" with an empty reason.
    WritePending(pending, ReadReason());
}

}  // namespace engine
