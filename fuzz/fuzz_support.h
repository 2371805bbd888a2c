#pragma once
// Shared bits of the fuzz targets: quiet logging, the input as text, and a property check that aborts (so libFuzzer
// keeps the input as a crash) with the broken rule named.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Log lines are the expected answer to bad input; printing them would only slow the run. Every target includes this
// header, so the log is quiet from the start.
inline const bool kQuiet = (engine::Log::SetStderr(false), true);

// Splits the input at the first NUL byte: two independent texts (a pattern and a value, a base and a name).
inline std::pair<std::string, std::string> Split(std::string_view s) {
    size_t cut = s.find('\0');
    if (cut == std::string_view::npos) return {std::string(s), std::string()};
    return {std::string(s.substr(0, cut)), std::string(s.substr(cut + 1))};
}

[[noreturn]] inline void Broken(const char* rule, const std::string& detail) {
    std::fprintf(stderr, "fuzz property broken: %s: %s\n", rule, detail.c_str());
    std::abort();
}

}  // namespace fuzz
