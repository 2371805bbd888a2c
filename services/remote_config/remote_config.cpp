#include "services/remote_config/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace services {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::optional<bool> ConfigValue::TryBoolean() const {
    std::string t = Lower(text);
    for (const char* s : {"1", "true", "t", "yes", "y", "on"})
        if (t == s) return true;
    for (const char* s : {"0", "false", "f", "no", "n", "off", ""})
        if (t == s) return false;
    return std::nullopt;
}

namespace {
// The whole text (an optional leading '+') as a number of type T; none otherwise.
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    T v{};
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return v;
}
}  // namespace

std::optional<int64_t> ConfigValue::TryLong() const { return ParseWhole<int64_t>(text); }

std::optional<double> ConfigValue::TryDouble() const { return ParseWhole<double>(text); }

std::string ConfigText(const engine::OrderedJson& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump();
}

}  // namespace services
