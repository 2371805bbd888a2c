/*
 * Turns one analytics value into text: TrackingText dispatches on the held type, and both
 * floating-point kinds go through Shortest.
 */
#include "game/analytics/tracking_params.h"

#include <charconv>

namespace game {
namespace {
template <typename F>
std::string Shortest(F v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminator, so r.ptr marks the end.
    return std::string(buf, r.ptr);
}
}  // namespace

std::string TrackingText(const TrackingValue& value) {
    struct {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        // Kept as a float: 0.1f gives "0.1", while widened to double it would give
        // "0.10000000149011612".
        std::string operator()(float f) const { return Shortest(f); }
        std::string operator()(double d) const { return Shortest(d); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
    } visitor;
    return std::visit(visitor, value);
}

}  // namespace game
