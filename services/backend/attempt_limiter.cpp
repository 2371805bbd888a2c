#include "services/backend/attempt_limiter.h"

#include <algorithm>

namespace services::backend {
namespace {

constexpr int64_t kMaxDelayMillis = 15 * 60 * 1000;
constexpr int64_t kForgetMillis = 86400 * 1000LL;
constexpr size_t kPruneAbove = 100000;

}  // namespace

int64_t AttemptLimiter::WaitMillis(const std::string& key, int64_t nowMillis) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.failures < free_) return 0;
    int over = std::min(it->second.failures - free_, 20);
    int64_t delay = std::min<int64_t>(int64_t{1000} << over, kMaxDelayMillis);
    return std::max<int64_t>(0, it->second.last + delay - nowMillis);
}

void AttemptLimiter::Failed(const std::string& key, int64_t nowMillis) {
    if (entries_.size() > kPruneAbove) {
        for (auto it = entries_.begin(); it != entries_.end();)
            it = nowMillis - it->second.last > kForgetMillis ? entries_.erase(it) : std::next(it);
    }
    Entry& e = entries_[key];
    ++e.failures;
    e.last = nowMillis;
}

}  // namespace services::backend
