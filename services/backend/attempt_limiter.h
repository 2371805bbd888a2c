#pragma once
// Failed sign-in attempts per key (an account or an address): after `freeAttempts` failures in a row, each further
// attempt waits a delay that doubles with every failure (1 s, 2 s, 4 s ... at most 15 minutes). A success clears
// the key. Kept in memory; entries idle for a day are dropped. Not thread-safe (the caller locks).
#include <cstdint>
#include <string>
#include <unordered_map>

namespace services::backend {

class AttemptLimiter {
  public:
    explicit AttemptLimiter(int freeAttempts) : free_(freeAttempts) {}
    // Milliseconds before `key` may try again; 0 when it may now.
    int64_t WaitMillis(const std::string& key, int64_t nowMillis) const;
    void Failed(const std::string& key, int64_t nowMillis);
    void Succeeded(const std::string& key) { entries_.erase(key); }

  private:
    struct Entry {
        int failures = 0;
        int64_t last = 0;
    };
    int free_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace services::backend
