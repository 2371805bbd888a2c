#pragma once
// `ChatMessage` (the "UserChat" document, the unit of the local history and what the chat listener receives) and
// `ChatHistory`, one channel's kept messages in the file "Plexa_ChatHistory_<channel>.bin" of the data folder.
//
// Contract:
// - Only channel names of 1 to 64 characters of [A-Za-z0-9_-] have a file; the path is built with
//   `DataFolder::SafeJoin`, so nothing outside the folder is ever read, written or deleted.
// - The file is the cache format of object_serialize.h (versioned, bounded); it is written to a temporary file and
//   renamed. A damaged or foreign file is one log line and no history; a bad entry is skipped, not the file.
// - Writes go through `ChatHistoryWriter`, off the caller's thread: a read sees what is queued for the file. A kill
//   before a queued write leaves the file older, never damaged; the listener asks the server for what came after
//   the file's last line, so no line is lost.
// - Times are kept as unix seconds; a time the server has not filled in yet is kept as the device's time of the
//   merge, as the merge orders by.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/value.h"
#include "game/social/client/object_serialize.h"
#include "services/backend/backend_client.h"

namespace Plexa {

struct ChatMessage {
    std::string id;  // the document id, never stored as a field
    std::string channel;
    std::string sender;
    std::string message;
    engine::Value createdAt;  // a time stamp, the server-time marker while sending, or none
    engine::Value updatedAt;
    std::optional<engine::Timestamp> ttl;
    // The fields of the game's own message type (chat kind, reacting members, sender data), kept as they are.
    engine::Value::Map extras;

    static const ValueFields<ChatMessage>& Fields();
    static ChatMessage FromSnapshot(const services::backend::DocumentSnapshot& doc);
    // The stored fields and extras (no "id").
    engine::Value::Map ToDocument() const;
    // The history file's form: "id" included, times as unix seconds.
    engine::Value::Map ToDictionary() const;
    // From the history file's form; none for an entry without "id", "createdAt" or "updatedAt".
    static std::optional<ChatMessage> FromDictionary(const engine::Value::Map& map);
    // createdAt / updatedAt in unix seconds (the device's now for a time not filled in).
    int64_t CreatedSeconds() const;
    int64_t UpdatedSeconds() const;
};

// Writes the history files on a thread of its own (a write with its flush to disk stalled a frame for a second on a
// busy disk). Per file only the newest content is kept in the queue; paths are absolute, fixed when queued.
class ChatHistoryWriter {
  public:
    static ChatHistoryWriter& Instance();
    ~ChatHistoryWriter();  // writes what is queued

    void Write(const std::string& path, std::vector<uint8_t> bytes);
    void Remove(const std::string& path);
    // What the file will hold once the queue is written: none when nothing is queued for it; an empty inner value
    // when it is to be removed.
    std::optional<std::optional<std::vector<uint8_t>>> Queued(const std::string& path) const;
    // Waits until everything queued is on disk.
    void Flush();

  private:
    using Content = std::optional<std::vector<uint8_t>>;  // none: remove the file
    void Run();
    void Enqueue(const std::string& path, Content content);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<std::string, Content> queue_;
    std::optional<std::pair<std::string, Content>> writing_;
    bool stop_ = false;
    std::thread thread_;
};

class ChatHistory {
  public:
    static constexpr const char* PREFIX = "Plexa_ChatHistory";

    explicit ChatHistory(std::string channel);
    // Whether `channel` may name a file.
    static bool IsSafeChannel(const std::string& channel);
    // The file's path, none for a channel that may not name one.
    std::optional<std::string> SavePath() const;

    // Merges the new messages (same id: replaced in place), orders by createdAt, keeps the newest `limit` and
    // rewrites the file.
    void Save(const std::string& channel, const std::vector<ChatMessage>& newMessages, int limit);
    static void MergeMessages(std::vector<ChatMessage>& kept, const std::vector<ChatMessage>& newMessages, int limit);
    // The kept message with the latest updatedAt (the first of equals), or none.
    const ChatMessage* GetLastUpdatedMessage() const;
    void ClearHistory();
    // Drops the kept messages; the next `Save` keeps only what it is given (the back end's answer replaces them).
    void Forget() { messages_.reset(); }

    const std::optional<std::vector<ChatMessage>>& SaveData() const { return messages_; }
    const std::string& Channel() const { return channel_; }

  private:
    std::string channel_;
    std::optional<std::vector<ChatMessage>> messages_;
};

}  // namespace Plexa
