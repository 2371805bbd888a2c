// Accounts made from one address: after 20 (anonymous or by e-mail) each further one waits 1 s, doubling up to
// 15 minutes, and the count lapses a day after the last. The counts live beside the sign-in attempts, so every server
// of a deployment holds the same limit. The machine's own processes (loopback) and the embedded back end (no
// address) are not limited.
#include "engine/core/log.h"
#include "services/backend/backend_core.h"

namespace services::backend {

void BackendCore::LimitAccountCreation(const std::string& address) {
    if (address.empty() || address == "unknown" || address == "127.0.0.1" || address == "::1") return;
    std::lock_guard lock(mutex_);  // the limiter reads and writes the store
    const std::string key = "create:" + address;
    int64_t nowMillis = now_() / 1'000'000;
    if (int64_t waitMs = accountCreations_.WaitMillis(key, nowMillis); waitMs > 0) {
        int64_t wait = (waitMs + 999) / 1000;
        engine::Log::Warning("Backend: refused account creation: too many from address " + address + " (wait " +
                             std::to_string(wait) + " s)");
        throw BackendError("Too many new accounts; try again in " + std::to_string(wait) + " seconds.",
                           "too-many-requests");
    }
    accountCreations_.Failed(key, nowMillis);
}

}  // namespace services::backend
