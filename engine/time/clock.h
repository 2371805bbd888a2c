#pragma once
// The device clock: the one place that reads the system time. Tests set it and move it.
//
// Contract:
// - `UtcNow` is the system's UTC time (kind Utc) unless `Set` fixed it; a fixed clock stays still until `Advance`
//   moves it or `UseSystem` releases it. `Now` is `UtcNow` in the local zone (kind Local) and `UtcOffset` the local
//   zone's offset at that instant, daylight saving included.
// - `Set` of a local or unspecified value takes it as local time; `Advance` on the system clock first fixes it at
//   the current time. The test reset returns to the system clock.
// - `Shift` moves the clock without stopping it: the system clock then runs `SystemShift` ahead (or behind), a fixed
//   one moves as by `Advance`. Each shift raises `Moved` with its span, so clocks that keep their own base (the
//   network clocks, the embedded back end) move with the device's. `UseSystem` and the test reset drop the shift.
#include "engine/core/event.h"
#include "engine/time/date_time.h"

namespace engine {

class Clock {
  public:
    // The current local time.
    static DateTime Now();
    // The current UTC time.
    static DateTime UtcNow();
    // The local zone's current UTC offset.
    static TimeSpan UtcOffset();
    // Today at midnight, local time.
    static DateTime Today();

    // Fixes the clock at `now`.
    static void Set(DateTime now);
    // Moves the fixed clock by `seconds` (may be negative).
    static void Advance(double seconds);
    static void Advance(TimeSpan span);
    // Moves the clock by `span`, keeping a running clock running, and raises `Moved`.
    static void Shift(TimeSpan span);
    // How far the running clock is shifted from the system's (zero when never shifted).
    static TimeSpan SystemShift();
    // Raised after each `Shift` with its span.
    static Event<TimeSpan>& Moved();
    // Back to the system clock, unshifted.
    static void UseSystem();
    // True while the clock is fixed.
    static bool IsFixed();
};

}  // namespace engine
