#pragma once
// The core's store: reads go to the reader connection the current thread holds (a lease of the core's pool), or to
// the writer's connection when it holds none; writes always go to the writer's.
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
    std::string EngineName() const override { return writer_->EngineName(); }
    std::optional<StoredDocument> Get(const std::string& c, const std::string& id) override {
        return Reads().Get(c, id);
    }
    std::vector<StoredDocument> Query(const StoreQuery& q) override { return Reads().Query(q); }
    int64_t Count(const StoreQuery& q) override { return Reads().Count(q); }
    CommitResult Commit(const std::vector<Precondition>& pre, const std::vector<DocumentWrite>& writes,
                        int64_t nowNanos) override {
        return writer_->Commit(pre, writes, nowNanos);
    }
    int SweepExpired(int64_t nowNanos) override { return writer_->SweepExpired(nowNanos); }
    std::unique_ptr<IDocumentStore> OpenReader() override { return writer_->OpenReader(); }
    void WatchChanges(ChangeFn onChange, std::function<void()> onResync) override {
        writer_->WatchChanges(std::move(onChange), std::move(onResync));
    }
    void StopWatching() override { writer_->StopWatching(); }

  private:
    IDocumentStore& Reads() { return ThreadReader() ? *ThreadReader() : *writer_; }
    std::unique_ptr<IDocumentStore> writer_;
};

}  // namespace services::backend
