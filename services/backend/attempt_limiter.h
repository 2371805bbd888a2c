#pragma once
// Failed sign-in attempts per key (an account or an address): after `freeAttempts` failures in a row, each further
// attempt waits a delay that doubles with every failure (1 s, 2 s, 4 s ... at most 15 minutes). A success clears
// the key. Not thread-safe (the caller locks).
//
// With a store (`UseStore`) the counts live in the database, one document per key in a server-only collection, so
// every server of one deployment sees the same failures; the document id is a hash of the key (an e-mail address is
// never stored in the clear) and each document expires a day after its last failure. A concurrent failure on another
// server is counted through the document's version (retried). When the store cannot be read or written the count of
// this process serves, logged. Without a store the counts are kept in memory; entries idle for a day are dropped.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace services::backend {

class IDocumentStore;

// A stable document id for a key on every server (FNV-1a, 64 bits, hex): the key itself is never stored.
std::string HashedKeyId(const std::string& key);

class AttemptLimiter {
  public:
    explicit AttemptLimiter(int freeAttempts) : free_(freeAttempts) {}
    // Keeps the counts in `collection` of `store` (which outlives the limiter; the caller holds the store's lock).
    void UseStore(IDocumentStore* store, std::string collection) {
        store_ = store;
        collection_ = std::move(collection);
    }
    // Milliseconds before `key` may try again; 0 when it may now.
    int64_t WaitMillis(const std::string& key, int64_t nowMillis) const;
    void Failed(const std::string& key, int64_t nowMillis);
    void Succeeded(const std::string& key);

  private:
    struct Entry {
        int failures = 0;
        int64_t last = 0;
    };
    int64_t WaitFor(const Entry& e, int64_t nowMillis) const;
    void FailedInMemory(const std::string& key, int64_t nowMillis);
    int free_;
    std::unordered_map<std::string, Entry> entries_;
    IDocumentStore* store_ = nullptr;
    std::string collection_;
};

}  // namespace services::backend
