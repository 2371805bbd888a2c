/*
 * Builds a complete WAV file in memory from header fields and zero samples.
 */
#pragma once
// Test clips: a short mono 16-bit WAV of silence.
#include <cstdint>
#include <string>

namespace game::testing {

inline std::string SilentWav(int frames, int rate = 8000) {
    // WAV numbers are little-endian, so the low byte goes first.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // Two bytes per frame: 8 frames give 16 data bytes and a RIFF size of 52.
    const uint32_t data = frames * 2;
    return "RIFF" + u32(36 + data) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) +
           u16(16) + "data" + u32(data) + std::string(data, '\0');
}

}  // namespace game::testing
