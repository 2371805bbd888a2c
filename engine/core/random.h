#pragma once
// The one shared random source of the process: seedable, and replaceable in tests.
//
// Contract: `Range(int a, int b)` is in [a, b) (a when b <= a); `Range(float a, float b)` is in [a, b] inclusive;
// `value()` is in [0, 1] inclusive. The same seed gives the same sequence on every machine (mt19937 with our own
// mapping, not the standard distributions, whose output differs between libraries).
#include <cstdint>
#include <random>

#include "engine/math/vector.h"

namespace engine {

class Random {
  public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    // Raw 32-bit draw, for code that shuffles.
    static uint32_t Next();
    static std::mt19937& Engine();
};

}  // namespace engine
