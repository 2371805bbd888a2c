#include "services/backend/attempt_limiter.h"

#include <algorithm>

namespace services::backend {
namespace {

constexpr int64_t kMaxDelaySeconds = 15 * 60;
constexpr int64_t kForgetSeconds = 86400;
constexpr size_t kPruneAbove = 100000;

}  // namespace

int64_t AttemptLimiter::WaitSeconds(const std::string& key, int64_t nowSeconds) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.failures < free_) return 0;
    int over = std::min(it->second.failures - free_, 20);
    int64_t delay = std::min<int64_t>(int64_t{1} << over, kMaxDelaySeconds);
    return std::max<int64_t>(0, it->second.last + delay - nowSeconds);
}

void AttemptLimiter::Failed(const std::string& key, int64_t nowSeconds) {
    if (entries_.size() > kPruneAbove) {
        for (auto it = entries_.begin(); it != entries_.end();)
            it = nowSeconds - it->second.last > kForgetSeconds ? entries_.erase(it) : std::next(it);
    }
    Entry& e = entries_[key];
    ++e.failures;
    e.last = nowSeconds;
}

}  // namespace services::backend
