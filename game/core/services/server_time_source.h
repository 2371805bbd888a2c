#pragma once
// The back end's clock as a time source for the game's network clocks: the back end answers its own time ("time"),
// the embedded one in the game (its clock moved by services.json "backend": {"timeOffsetSeconds": S}), a server its
// own. Every network clock asks it first, then its outside sources.
//
// Contract: `FetchUtcAsync` completes on the main thread, never inside the call, with the back end's UTC time, or
// with none when the back end cannot answer (a failure is not logged: the caller tries its next source).
#include <optional>

#include "engine/core/task.h"
#include "engine/time/date_time.h"

namespace game {

class ServerTimeSource {
  public:
    static engine::Task<std::optional<engine::DateTime>> FetchUtcAsync();
    // The answer of "time" (nanoseconds since the Unix epoch) as a UTC time; none for a missing answer.
    static std::optional<engine::DateTime> FromNanos(int64_t nanos);
};

}  // namespace game
