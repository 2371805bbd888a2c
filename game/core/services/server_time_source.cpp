/*
 * Asks the back end for its time and converts the nanoseconds to a UTC date, taking zero or a
 * negative number as no answer.
 */
#include "game/core/services/server_time_source.h"

#include "services/backend/backend_client.h"
#include "services/core/service_port.h"

namespace game {

std::optional<engine::DateTime> ServerTimeSource::FromNanos(int64_t nanos) {
    if (nanos <= 0) return std::nullopt;
    // A tick is 100 ns: 1,500,000,000 ns gives 15,000,000 ticks, 1.5 s after the epoch.
    return engine::DateTime::UnixEpoch().AddTicks(nanos / 100);
}

engine::Task<std::optional<engine::DateTime>> ServerTimeSource::FetchUtcAsync() {
    auto& backend = services::ServicePort<services::backend::BackendClient>::Get();
    const int64_t nanos = co_await backend.ServerTimeNanosAsync();
    co_return FromNanos(nanos);
}

}  // namespace game
