/*
 * Keeps one channel's messages in memory and in a cache file, converting them between back-end
 * document, struct and file map. A history loads on construction, from bytes still queued in the
 * writer if there are any, otherwise from disk. Saving merges, sorts, trims and serializes on the
 * caller's thread, then hands finished bytes to one shared writer thread. The writer's queue, the
 * entry being written and the stop flag are guarded by a single mutex.
 */
#include "game/social/client/chat_history.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/cache_repull.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "game/core/config/social_logger.h"
#include "game/social/client/plexa_utils.h"

namespace Plexa {
namespace {

// Takes a time stamp first, then a plain integer, then the device clock. For a pending time, two
// calls can therefore give different results.
int64_t Seconds(const engine::Value& v) {
    engine::Timestamp ts;
    if (v.TryGet(ts)) return ts.seconds;
    int64_t secs = 0;
    if (v.TryGetInt64(secs)) return secs;
    return Utils::CurrentTime();
}

// Must name the same keys as Fields(): a key only in Fields() would be copied into extras as well,
// and a key only here would be dropped on reading.
const char* kStored[] = {"channel", "sender", "message", "createdAt", "updatedAt", "ttl"};

}  // namespace

const ValueFields<ChatMessage>& ChatMessage::Fields() {
    static const ValueFields<ChatMessage> f = [] {
        ValueFields<ChatMessage> t;
        t.Text("channel", &ChatMessage::channel)
            .Text("sender", &ChatMessage::sender)
            .Text("message", &ChatMessage::message)
            .Any("createdAt", &ChatMessage::createdAt)
            .Any("updatedAt", &ChatMessage::updatedAt)
            .Time("ttl", &ChatMessage::ttl);
        return t;
    }();
    return f;
}

ChatMessage ChatMessage::FromSnapshot(const services::backend::DocumentSnapshot& doc) {
    ChatMessage m;
    std::string bad;
    // A field of the wrong type costs a log line, not the message: the struct is still returned,
    // with its id taken from the document.
    if (!Fields().Read(doc.data, m, &bad)) Logger::LogError("ChatMessage: field \"" + bad + "\" of another type");
    m.id = doc.id;
    for (const auto& [k, v] : doc.data)
        if (std::find(std::begin(kStored), std::end(kStored), k) == std::end(kStored) && k != "id") m.extras[k] = v;
    return m;
}

engine::Value::Map ChatMessage::ToDocument() const {
    // Extras go in first so that a typed field wins when both hold the same key.
    engine::Value::Map m = extras;
    m.erase("id");
    for (auto& [k, v] : Fields().Write(*this)) m[k] = v;
    return m;
}

int64_t ChatMessage::CreatedSeconds() const { return Seconds(createdAt); }
int64_t ChatMessage::UpdatedSeconds() const { return Seconds(updatedAt); }

engine::Value::Map ChatMessage::ToDictionary() const {
    engine::Value::Map m;
    // Empty fields are left out of the file.
    for (const auto& [k, v] : extras)
        if (!v.IsNull()) m[k] = v;
    m["id"] = id;
    for (const auto& [k, v] :
         {std::pair<const char*, const std::string*>{"channel", &channel}, {"sender", &sender}, {"message", &message}})
        if (!v->empty()) m[k] = *v;
    // A time not yet filled in is kept as the time the merge ordered it by, so the entry survives a reload.
    m["createdAt"] = static_cast<long long>(CreatedSeconds());
    m["updatedAt"] = static_cast<long long>(UpdatedSeconds());
    // Zero stands for "no ttl"; FromDictionary sets ttl only from a value above zero.
    m["ttl"] = static_cast<long long>(ttl ? ttl->seconds : 0);
    return m;
}

std::optional<ChatMessage> ChatMessage::FromDictionary(const engine::Value::Map& map) {
    ChatMessage m;
    auto text = [&](const char* k, std::string& out) {
        auto it = map.find(k);
        return it != map.end() && it->second.TryGet(out);
    };
    auto secs = [&](const char* k, int64_t& out) {
        auto it = map.find(k);
        return it != map.end() && it->second.TryGetInt64(out);
    };
    int64_t created = 0, updated = 0, ttl = 0;
    // Only these three keys are required. The text fields below may be missing, as ToDictionary
    // leaves empty ones out, and then stay empty.
    if (!text("id", m.id) || m.id.empty() || !secs("createdAt", created) || !secs("updatedAt", updated))
        return std::nullopt;
    text("channel", m.channel);
    text("sender", m.sender);
    text("message", m.message);
    // Fractions of a second are lost in the file: lines created at 100.2 and 100.7 both come back
    // as 100. Their order survives because the file is written sorted and the merge sorts stably.
    m.createdAt = engine::Timestamp{created, 0};
    m.updatedAt = engine::Timestamp{updated, 0};
    if (secs("ttl", ttl) && ttl > 0) m.ttl = engine::Timestamp{ttl, 0};
    for (const auto& [k, v] : map)
        if (k != "id" && std::find(std::begin(kStored), std::end(kStored), k) == std::end(kStored)) m.extras[k] = v;
    return m;
}

bool ChatHistory::IsSafeChannel(const std::string& channel) {
    if (channel.empty() || channel.size() > 64) return false;
    // The parameter is unsigned because isalnum is undefined for negative char values. "team_42"
    // passes; "../x" fails on its dots and slash.
    return std::all_of(channel.begin(), channel.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

std::optional<std::string> ChatHistory::SavePath() const {
    if (!IsSafeChannel(channel_)) return std::nullopt;
    return std::string(PREFIX) + "_" + channel_ + ".bin";
}

ChatHistory::ChatHistory(std::string channel) : channel_(std::move(channel)) {
    auto path = SavePath();
    if (!path) {
        Logger::LogError("ChatHistory: refused a channel name that cannot name a file");
        return;
    }
    std::optional<engine::Value> tree;
    auto absolute = engine::DataFolder::Join(*path);
    // Two levels of optional: an empty outer one means nothing is queued, so the file is read; an
    // empty inner one means a removal is queued, so the file on disk is ignored and the history
    // starts with none.
    auto queued = absolute ? ChatHistoryWriter::Instance().Queued(*absolute) : std::nullopt;
    if (!queued) {
        tree = ObjectSerialize::DeserializeFromFile(*path);
    } else if (*queued) {
        tree = ObjectSerialize::Deserialize(**queued);
    }
    if (!tree) {
        // A file that is there but unusable: the other caches of the back end's data are pulled again too.
        if (!queued && engine::DataFolder::Exists(*path)) engine::CacheRepull::Mark(*path + " was unusable");
        return;
    }
    const engine::Value::List* list = tree->AsList();
    if (!list) {
        Logger::LogError("ChatHistory: " + *path + " does not hold a message list");
        engine::CacheRepull::Mark(*path + " was unusable");
        return;
    }
    std::vector<ChatMessage> kept;
    int skipped = 0;
    for (const auto& entry : *list) {
        const engine::Value::Map* map = entry.AsMap();
        auto message = map ? ChatMessage::FromDictionary(*map) : std::nullopt;
        if (message)
            kept.push_back(std::move(*message));
        else
            ++skipped;
    }
    if (skipped) Logger::LogError("ChatHistory: skipped " + std::to_string(skipped) + " damaged entries");
    messages_ = std::move(kept);
}

void ChatHistory::MergeMessages(std::vector<ChatMessage>& kept, const std::vector<ChatMessage>& newMessages,
                                int limit) {
    // Maps ids to indexes, not pointers, since push_back may move the elements. New ids are
    // entered too, so of two new messages with the same id the later one wins.
    std::unordered_map<std::string, size_t> at;
    at.reserve(kept.size() + newMessages.size());
    for (size_t i = 0; i < kept.size(); ++i) at.emplace(kept[i].id, i);
    for (const auto& m : newMessages) {
        auto same = at.find(m.id);
        if (same != at.end()) {
            kept[same->second] = m;
        } else {
            at.emplace(m.id, kept.size());
            kept.push_back(m);
        }
    }
    // A time not yet filled in counts as now, fixed once for the sort.
    int64_t now = Utils::CurrentTime();
    for (auto& m : kept) {
        engine::Timestamp ts;
        if (!m.createdAt.TryGet(ts)) m.createdAt = engine::Timestamp{now, 0};
        if (!m.updatedAt.TryGet(ts)) m.updatedAt = engine::Timestamp{now, 0};
    }
    // To the nanosecond: lines sent within one second keep the order they were sent in, whatever order the newest-
    // first query brought them in.
    auto created = [](const ChatMessage& m) {
        engine::Timestamp ts;
        m.createdAt.TryGet(ts);
        return std::pair(ts.seconds, ts.nanoseconds);
    };
    std::stable_sort(kept.begin(), kept.end(),
                     [&created](const ChatMessage& a, const ChatMessage& b) { return created(a) < created(b); });
    // The list is ascending, so the oldest go from the front: with 205 messages and a limit of 200
    // the first 5 are erased. A negative limit counts as 0 and empties the list.
    size_t keep = static_cast<size_t>(std::max(0, limit));
    if (kept.size() > keep) kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(keep));
}

void ChatHistory::Save(const std::string& channel, const std::vector<ChatMessage>& newMessages, int limit) {
    // No list exists after a failed load or after Forget, so the merge then starts from an empty
    // one.
    if (!messages_) messages_.emplace();
    MergeMessages(*messages_, newMessages, limit);
    if (channel != channel_) Logger::LogError("ChatHistory: saved for another channel than its own");
    auto path = SavePath();
    if (!path) return;
    // The folder is made here, so a write queued for a folder since removed (a test's) does not bring it back.
    auto absolute = engine::DataFolder::Join(*path);
    if (!absolute || !engine::Files::CreateDirectories(engine::Files::Parent(*absolute))) return;
    engine::Value::List list;
    for (const auto& m : *messages_) list.push_back(engine::Value(m.ToDictionary()));
    auto bytes = ObjectSerialize::Serialize(engine::Value(std::move(list)));
    if (!bytes) {
        Logger::LogError("ChatHistory: the messages cannot be written in the cache format");
        return;
    }
    // The writer gets its own bytes and never touches messages_, which therefore needs no lock.
    ChatHistoryWriter::Instance().Write(*absolute, std::move(*bytes));
}

// The pointer leads into messages_, so it must not be kept across a Save or Forget.
const ChatMessage* ChatHistory::GetLastUpdatedMessage() const {
    if (!messages_ || messages_->empty()) return nullptr;
    const ChatMessage* best = &messages_->front();
    for (const auto& m : *messages_)
        if (m.UpdatedSeconds() > best->UpdatedSeconds()) best = &m;
    return best;
}

// Queues the removal of the file only; the messages in memory stay until Forget.
void ChatHistory::ClearHistory() {
    auto path = SavePath();
    auto absolute = path ? engine::DataFolder::Join(*path) : std::nullopt;
    if (absolute) ChatHistoryWriter::Instance().Remove(*absolute);
}

ChatHistoryWriter& ChatHistoryWriter::Instance() {
    static ChatHistoryWriter writer;
    return writer;
}

ChatHistoryWriter::~ChatHistoryWriter() {
    {
        // The flag is set under the mutex so the thread cannot miss the wake-up between testing
        // its condition and going to sleep. The join then waits while Run empties the queue.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ChatHistoryWriter::Write(const std::string& path, std::vector<uint8_t> bytes) { Enqueue(path, std::move(bytes)); }

void ChatHistoryWriter::Remove(const std::string& path) { Enqueue(path, std::nullopt); }

void ChatHistoryWriter::Enqueue(const std::string& path, Content content) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Replaces content still waiting for the same path, so several quick saves can end as one
        // write. The thread is started under the same lock, so two callers cannot both start it.
        queue_[path] = std::move(content);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

std::optional<std::optional<std::vector<uint8_t>>> ChatHistoryWriter::Queued(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The queue is looked at before the entry being written, because anything queued for that path
    // meanwhile is newer.
    if (auto it = queue_.find(path); it != queue_.end()) return it->second;
    if (writing_ && writing_->first == path) return writing_->second;
    return std::nullopt;
}

void ChatHistoryWriter::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: the last entry leaves it before its write has begun.
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void ChatHistoryWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything is written
        // The entry moves from queue to writing_ under one lock, so Queued finds it in one or the
        // other at any moment until the write ends.
        writing_.emplace(queue_.begin()->first, std::move(queue_.begin()->second));
        queue_.erase(queue_.begin());
        const std::string& path = writing_->first;
        const Content& content = writing_->second;
        // Disk work runs unlocked, so callers can queue and read meanwhile. The two references
        // stay valid because only this thread changes writing_.
        lock.unlock();
        engine::FileError error;
        bool ok = content ? engine::Files::WriteAtomic(
                                path, std::string_view(reinterpret_cast<const char*>(content->data()), content->size()),
                                &error)
                          : engine::Files::Delete(path, &error);
        // A failed entry is logged and not queued again; the next Save of that channel writes its
        // whole list anew.
        if (!ok) engine::Log::Error("ChatHistory: cannot write " + path + " (" + error.message + ")");
        lock.lock();
        writing_.reset();
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace Plexa
