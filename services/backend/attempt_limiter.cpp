/*
 * Turns the failures counted for a key into a waiting time, with the count held in a store
 * document or in a map of this process. WaitMillis only reads and is meant to be asked before an
 * attempt, while Failed and Succeeded report the outcome afterwards. Failed commits against the
 * document's version, so that servers working in parallel do not overwrite each other's counts,
 * and falls back to the map when storing does not work.
 */
#include "services/backend/attempt_limiter.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "services/backend/document_store.h"

namespace services::backend {
namespace {

constexpr int64_t kMaxDelayMillis = 15 * 60 * 1000;
constexpr int64_t kForgetMillis = 86400 * 1000LL;
constexpr size_t kPruneAbove = 100000;
constexpr int kCommitAttempts = 5;

std::string DocumentIdOf(const std::string& key) { return HashedKeyId(key); }

int64_t IntField(const Json& data, const char* name) {
    auto it = data.find(name);
    return it != data.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

}  // namespace

std::string HashedKeyId(const std::string& key) {
    // The multiplication wraps modulo 2^64, which is defined for unsigned values. Document ids
    // depend on both constants, so changing either would leave the stored counts unreachable.
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

int64_t AttemptLimiter::WaitFor(const Entry& e, int64_t nowMillis) const {
    if (e.failures < free_) return 0;
    // With 5 free attempts, failures 5, 6 and 7 give shifts of 0, 1 and 2, so delays of 1, 2 and 4
    // seconds. A shift of 10 gives 1,024,000 ms and is cut to 900,000. The limit of 20 keeps the
    // shift from overflowing at high counts.
    int over = std::min(e.failures - free_, 20);
    int64_t delay = std::min<int64_t>(int64_t{1000} << over, kMaxDelayMillis);
    return std::max<int64_t>(0, e.last + delay - nowMillis);
}

int64_t AttemptLimiter::WaitMillis(const std::string& key, int64_t nowMillis) const {
    Entry e;
    if (auto it = entries_.find(key); it != entries_.end()) e = it->second;
    if (store_) {
        try {
            if (auto doc = store_->Get(collection_, DocumentIdOf(key))) {
                // The larger of both: a failure this process counted while the store was away still counts.
                const Entry stored{static_cast<int>(IntField(doc->data, "failures")), IntField(doc->data, "last")};
                if (stored.failures >= e.failures) e = stored;
            }
        } catch (const StoreUnavailable& ex) {
            engine::Log::Warning(std::string("Backend: sign-in attempts unreadable, this server's count serves: ") +
                                 ex.what());
        }
    }
    return WaitFor(e, nowMillis);
}

void AttemptLimiter::FailedInMemory(const std::string& key, int64_t nowMillis) {
    // The scan over the whole map runs only above this size, so a usual call costs one lookup.
    if (entries_.size() > kPruneAbove) {
        for (auto it = entries_.begin(); it != entries_.end();)
            it = nowMillis - it->second.last > kForgetMillis ? entries_.erase(it) : std::next(it);
    }
    Entry& e = entries_[key];
    ++e.failures;
    e.last = nowMillis;
}

void AttemptLimiter::Failed(const std::string& key, int64_t nowMillis) {
    if (!store_) return FailedInMemory(key, nowMillis);
    const std::string id = DocumentIdOf(key);
    try {
        for (int attempt = 0; attempt < kCommitAttempts; ++attempt) {
            auto doc = store_->Get(collection_, id);
            const int64_t failures = (doc ? IntField(doc->data, "failures") : 0) + 1;
            DocumentWrite w{WriteKind::Set,
                            collection_,
                            id,
                            {{"failures", failures},
                             {"last", nowMillis},
                             {"ttl", TimestampWire((nowMillis + kForgetMillis) * 1'000'000)}}};
            // Version 0 asks that the document does not exist yet. If another server stored a
            // failure since the Get, the commit conflicts, and the next round adds one to the new
            // count.
            CommitResult r = store_->Commit({{collection_, id, doc ? doc->version : 0}}, {w}, nowMillis * 1'000'000);
            if (r.ok()) {
                entries_.erase(key);
                return;
            }
            if (r.status != CommitStatus::Conflict) {
                engine::Log::Warning("Backend: sign-in attempt not stored (" + r.error + "), counted by this server");
                break;
            }
        }
    } catch (const StoreUnavailable& ex) {
        engine::Log::Warning(std::string("Backend: sign-in attempt not stored (") + ex.what() +
                             "), counted by this server");
    }
    // Reached when the conflicts outlast the retries, when a commit fails otherwise, or when the
    // store is unavailable.
    FailedInMemory(key, nowMillis);
}

void AttemptLimiter::Succeeded(const std::string& key) {
    entries_.erase(key);
    if (!store_) return;
    const CommitResult r = store_->Commit({}, {{WriteKind::Delete, collection_, DocumentIdOf(key), Json::object()}}, 0);
    if (!r.ok()) engine::Log::Warning("Backend: sign-in attempts not cleared (" + r.error + ")");
}

}  // namespace services::backend
