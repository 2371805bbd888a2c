#pragma once
// The core's store: a thread holding a writer connection (a lease of the core's pool) reads and writes on it; else
// reads go to the reader connection it holds, or to the main connection, and writes to the main connection. Every
// commit that went through, and every sweep, is told to the observers (the core's ranks follow them).
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "services/backend/document_store.h"

namespace services::backend {

class ReadRouting : public IDocumentStore {
  public:
    explicit ReadRouting(std::unique_ptr<IDocumentStore> writer) : writer_(std::move(writer)) {}
    static IDocumentStore*& ThreadReader() {
        static thread_local IDocumentStore* reader = nullptr;
        return reader;
    }
    static IDocumentStore*& ThreadWriter() {
        static thread_local IDocumentStore* writer = nullptr;
        return writer;
    }
    std::string EngineName() const override { return writer_->EngineName(); }
    // The documents one request has read, while it runs (`RequestReads`): a commit's rule check and its quota count
    // both read each written document, and its commit requires the version first read anyway.
    using ReadMemo = std::map<std::pair<std::string, std::string>, std::optional<StoredDocument>>;
    static ReadMemo*& ThreadMemo() {
        static thread_local ReadMemo* memo = nullptr;
        return memo;
    }
    std::optional<StoredDocument> Get(const std::string& c, const std::string& id) override {
        ReadMemo* memo = ThreadMemo();
        if (!memo) return Reads().Get(c, id);
        auto key = std::make_pair(c, id);
        if (auto it = memo->find(key); it != memo->end()) return it->second;
        auto doc = Reads().Get(c, id);
        memo->emplace(std::move(key), doc);
        return doc;
    }
    std::vector<std::optional<StoredDocument>> GetMany(const std::vector<DocumentKey>& keys) override {
        return Reads().GetMany(keys);
    }
    // Reads the documents a request is about to look at one by one in one go, into its memo (a thread without
    // `RequestReads` keeps nothing).
    void Prefetch(std::vector<DocumentKey> keys) {
        ReadMemo* memo = ThreadMemo();
        if (!memo) return;
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        keys.erase(std::remove_if(keys.begin(), keys.end(), [memo](const DocumentKey& k) { return memo->count(k); }),
                   keys.end());
        if (keys.size() < 2) return;
        auto docs = Reads().GetMany(keys);
        for (size_t i = 0; i < keys.size() && i < docs.size(); ++i) memo->emplace(keys[i], std::move(docs[i]));
    }
    std::vector<StoredDocument> Query(const StoreQuery& q) override { return Reads().Query(q); }
    int64_t Count(const StoreQuery& q) override { return Reads().Count(q); }
    CommitResult Commit(const std::vector<Precondition>& pre, const std::vector<DocumentWrite>& writes,
                        int64_t nowNanos) override {
        ForgetReads(writes);
        CommitResult r = Writes().Commit(pre, writes, nowNanos);
        if (r.ok() && onCommitted) onCommitted(writes);
        return r;
    }
    // The commits of several requests (each forgot its own reads on its thread), told to the observers in order.
    void CommitEach(const std::vector<PendingCommit*>& batch) override {
        Writes().CommitEach(batch);
        if (!onCommitted) return;
        for (const PendingCommit* c : batch)
            if (c->result.ok()) onCommitted(*c->writes);
    }
    // The request's reads of documents it is about to write are no longer what the store holds.
    static void ForgetReads(const std::vector<DocumentWrite>& writes) {
        if (ReadMemo* memo = ThreadMemo())
            for (const auto& w : writes) memo->erase({w.collection, w.id});
    }
    int SweepExpired(int64_t nowNanos) override {
        int swept = writer_->SweepExpired(nowNanos);
        if (onSwept) onSwept(nowNanos);
        return swept;
    }
    std::unique_ptr<IDocumentStore> OpenReader() override { return writer_->OpenReader(); }
    std::unique_ptr<IDocumentStore> OpenWriter() override { return writer_->OpenWriter(); }
    void WatchChanges(ChangeFn onChange, std::function<void()> onResync) override {
        writer_->WatchChanges(std::move(onChange), std::move(onResync));
    }
    void StopWatching() override { writer_->StopWatching(); }

    std::function<void(const std::vector<DocumentWrite>&)> onCommitted;
    std::function<void(int64_t nowNanos)> onSwept;

  private:
    IDocumentStore& Reads() { return ThreadWriter() ? *ThreadWriter() : ThreadReader() ? *ThreadReader() : *writer_; }
    IDocumentStore& Writes() { return ThreadWriter() ? *ThreadWriter() : *writer_; }
    std::unique_ptr<IDocumentStore> writer_;
};

// Keeps the thread's reads for the request in scope.
class RequestReads {
  public:
    RequestReads() : outer_(ReadRouting::ThreadMemo()) { ReadRouting::ThreadMemo() = &memo_; }
    ~RequestReads() { ReadRouting::ThreadMemo() = outer_; }
    RequestReads(const RequestReads&) = delete;
    RequestReads& operator=(const RequestReads&) = delete;

  private:
    ReadRouting::ReadMemo memo_;
    ReadRouting::ReadMemo* outer_;
};

}  // namespace services::backend
