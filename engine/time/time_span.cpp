#include "engine/time/time_span.h"

#include <cmath>

#include "engine/text/number.h"

namespace engine {
namespace {

TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    if (std::isnan(ticks)) return TimeSpan::Zero();
    if (ticks >= 9.2233720368547758e18) return TimeSpan::MaxValue();
    if (ticks <= -9.2233720368547758e18) return TimeSpan::MinValue();
    return TimeSpan(static_cast<int64_t>(ticks));
}

void Two(std::string& out, int64_t v) {
    out.push_back(static_cast<char>('0' + v / 10));
    out.push_back(static_cast<char>('0' + v % 10));
}

// Reads a run of digits; false when there is none or it overflows `max`.
bool Digits(std::string_view s, size_t& i, int64_t& value, size_t maxLen = 18) {
    size_t start = i;
    value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < maxLen) {
        value = value * 10 + (s[i] - '0');
        ++i;
    }
    return i > start && !(i < s.size() && s[i] >= '0' && s[i] <= '9');
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
             milliseconds * TicksPerMillisecond) {}

TimeSpan TimeSpan::FromDays(double v) { return FromUnits(v, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double v) { return FromUnits(v, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double v) { return FromUnits(v, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double v) { return FromUnits(v, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double v) { return FromUnits(v, TicksPerMillisecond); }

std::string TimeSpan::ToString() const {
    std::string out;
    // Work on the magnitude as unsigned so MinValue has one too.
    uint64_t t = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    if (ticks_ < 0) out.push_back('-');
    uint64_t days = t / TicksPerDay;
    uint64_t rest = t % TicksPerDay;
    if (days) out += std::to_string(days) + ".";
    Two(out, static_cast<int64_t>(rest / TicksPerHour));
    out.push_back(':');
    Two(out, static_cast<int64_t>(rest / TicksPerMinute % 60));
    out.push_back(':');
    Two(out, static_cast<int64_t>(rest / TicksPerSecond % 60));
    uint64_t fraction = rest % TicksPerSecond;
    if (fraction) {
        std::string f = std::to_string(fraction);
        out += "." + std::string(7 - f.size(), '0') + f;
    }
    return out;
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& out) {
    std::string_view s = TrimWhite(text);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    // Up to five numbers split by '.' or ':' in the shapes listed in the header.
    constexpr int kMaxNumbers = 5;
    int64_t n[kMaxNumbers] = {0, 0, 0, 0, 0};
    std::string shape;  // the separators between the numbers
    int count = 0;
    for (;;) {
        if (!Digits(s, i, n[count], count == 0 ? 8 : 7)) return false;
        ++count;
        if (i == s.size()) break;
        // A separator after the last number the forms allow cannot start a valid text.
        if (count == kMaxNumbers || (s[i] != '.' && s[i] != ':')) return false;
        shape.push_back(s[i++]);
    }
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    size_t fractionDigits = 0;
    auto fractionFrom = [&](int index) {
        // Recount the digits of the last number: a fraction is scaled by its length.
        size_t end = s.size(), start = end;
        while (start > 0 && s[start - 1] >= '0' && s[start - 1] <= '9') --start;
        fractionDigits = end - start;
        fraction = n[index];
        return fractionDigits <= 7;
    };
    if (shape.empty()) {
        days = n[0];
    } else if (shape == ":") {
        hours = n[0], minutes = n[1];
    } else if (shape == "::") {
        hours = n[0], minutes = n[1], seconds = n[2];
    } else if (shape == "::.") {
        hours = n[0], minutes = n[1], seconds = n[2];
        if (!fractionFrom(3)) return false;
    } else if (shape == ".:") {
        days = n[0], hours = n[1], minutes = n[2];
    } else if (shape == ".::" || shape == ":::") {
        days = n[0], hours = n[1], minutes = n[2], seconds = n[3];
    } else if (shape == ".::." || shape == ":::.") {
        days = n[0], hours = n[1], minutes = n[2], seconds = n[3];
        if (!fractionFrom(4)) return false;
    } else {
        return false;
    }
    if (hours > 23 || minutes > 59 || seconds > 59 || days > 10675199) return false;
    uint64_t f = static_cast<uint64_t>(fraction);
    for (size_t k = fractionDigits; k < 7; ++k) f *= 10;
    // Summed unsigned: the largest day count with 23 hours already passes the signed range.
    uint64_t ticks = static_cast<uint64_t>(days) * TicksPerDay + static_cast<uint64_t>(hours) * TicksPerHour +
                     static_cast<uint64_t>(minutes) * TicksPerMinute + static_cast<uint64_t>(seconds) * TicksPerSecond +
                     f;
    // The magnitude may reach 2^63 for a negative span (MinValue).
    if (ticks > static_cast<uint64_t>(INT64_MAX) + (negative ? 1 : 0)) return false;
    out = TimeSpan(negative ? static_cast<int64_t>(0 - ticks) : static_cast<int64_t>(ticks));
    return true;
}

}  // namespace engine
