/*
 * Converts between numbers and text on top of to_chars and from_chars, which do not depend on the
 * locale. For writing, DigitsOf gets scientific text, FromScientific turns it into digits and a
 * scale, and LayoutGeneral chooses the plain or the exponent form. For reading, the text is
 * trimmed and must be used up to its last character, and the output is set on success alone. Float
 * and double share templates but are never mixed, so each keeps its own shortest digits.
 */
#include "engine/text/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// These do not round. They set how large a number may grow before the shortest form takes an
// exponent: the float 1000000 stays plain and 10000000 becomes 1E+07.
constexpr int kFloatPrecision = 7;
constexpr int kDoublePrecision = 15;

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Parses the output of to_chars(scientific): "d[.ddd]e[+-]XX".
DecimalDigits FromScientific(std::string_view s) {
    DecimalDigits d;
    size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        d.negative = true;
        ++i;
    }
    int exponent = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            d.digits.push_back(c);
        } else if (c == 'e' || c == 'E') {
            // from_chars accepts a minus but no plus, so a plus is stepped over.
            std::from_chars(s.data() + i + 1 + (s[i + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
            break;
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits == "0") {
        d.scale = 1;
    } else {
        // Scientific form has one digit before the point, so 1.25e+02 gets scale 3, which is 125.
        d.scale = exponent + 1;
    }
    return d;
}

// With significantDigits at 0 or below, to_chars picks the fewest digits that read back as the
// same value. Otherwise it rounds to that count, less one in the call because its precision counts
// only the digits after the point.
template <typename T>
DecimalDigits DigitsOf(T value, int significantDigits) {
    char buf[64];
    std::to_chars_result r =
        significantDigits <= 0
            ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific)
            : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significantDigits - 1);
    return FromScientific(std::string_view(buf, r.ptr - buf));
}

// The platform's general layout of a digit string.
std::string LayoutGeneral(const DecimalDigits& d, int maxDigits) {
    std::string out;
    if (d.negative) out.push_back('-');
    const std::string& g = d.digits;
    int scale = d.scale;
    // Small numbers change form below 0.0001: that value has scale -3 and stays plain, while
    // 0.00001 has scale -4 and becomes 1E-05.
    if (scale > maxDigits || scale < -3) {
        out.push_back(g[0]);
        if (g.size() > 1) {
            out.push_back('.');
            out.append(g, 1);
        }
        int exponent = scale - 1;
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        int a = exponent < 0 ? -exponent : exponent;
        if (a < 10) out.push_back('0');
        out += std::to_string(a);
        return out;
    }
    if (scale <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-scale), '0');
        out += g;
        return out;
    }
    if (static_cast<int>(g.size()) <= scale) {
        out += g;
        out.append(static_cast<size_t>(scale) - g.size(), '0');
    } else {
        out.append(g, 0, static_cast<size_t>(scale));
        out.push_back('.');
        out.append(g, static_cast<size_t>(scale));
    }
    return out;
}

template <typename T>
std::optional<std::string> NonFinite(T value) {
    if (std::isnan(value)) return std::string("NaN");
    if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
    return std::nullopt;
}

template <typename T>
std::string FormatWith(T value, int significantDigits, int precision) {
    if (auto s = NonFinite(value)) return *s;
    DecimalDigits d = DigitsOf(value, significantDigits);
    // The plain range grows to hold all the shortest digits: the float 12345678 needs eight, so it
    // is written in full although the limit for floats is 7.
    int maxDigits = significantDigits > 0 ? significantDigits : std::max(static_cast<int>(d.digits.size()), precision);
    return LayoutGeneral(d, maxDigits);
}

template <typename T>
bool ParseInteger(std::string_view text, T& out) {
    text = TrimWhite(text);
    // from_chars refuses a leading plus, so it is dropped here. The test after it keeps "+-5" from
    // being read as -5.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return false;
    }
    if (text.empty()) return false;
    T value{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over and a value out of range both fail: "12a", or 3000000000 for an int32.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

template <typename T>
bool ParseFloating(std::string_view text, T& out) {
    text = TrimWhite(text);
    if (text == "NaN") {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    // The sign is taken off first, so from_chars sees only the magnitude and the range handling
    // below needs no negative case. It is put back at the end.
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") {
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    // Only digits, one point and an exponent: from_chars alone would also take "inf", "nan" and hex forms.
    bool digits = false;
    for (size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c != '.' && c != 'e' && c != 'E' &&
                   !((c == '+' || c == '-') && i > 0 && (body[i - 1] == 'e' || body[i - 1] == 'E'))) {
            return false;
        }
    }
    if (!digits) return false;
    T value{};
    auto r = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // Texts such as "1.2.3" and "1e" pass the character scan, but from_chars stops early on them
    // and they are refused here.
    if (r.ptr != body.data() + body.size()) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity and underflow as zero, like the platform's parser.
        bool huge = false;
        // from_chars reports overflow and underflow with the same error, so the exponent's sign
        // tells them apart: 1e999 becomes infinity and 1e-999 zero.
        size_t e = body.find_first_of("eE");
        if (e != std::string_view::npos)
            huge = body[e + 1] != '-';
        else
            huge = true;
        value = huge ? std::numeric_limits<T>::infinity() : T(0);
    } else if (r.ec != std::errc()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

}  // namespace

// The result is a view into the same characters and must not outlive them.
std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

DecimalDigits ToDecimalDigits(double value, int significantDigits) { return DigitsOf(value, significantDigits); }
DecimalDigits ToDecimalDigits(float value, int significantDigits) { return DigitsOf(value, significantDigits); }

std::string FormatFloat(float value) { return FormatWith(value, 0, kFloatPrecision); }
std::string FormatDouble(double value) { return FormatWith(value, 0, kDoublePrecision); }
std::string FormatGeneral(double value, int significantDigits) {
    return FormatWith(value, significantDigits, kDoublePrecision);
}
std::string FormatGeneral(float value, int significantDigits) {
    return FormatWith(value, significantDigits, kFloatPrecision);
}

bool TryParseInt(std::string_view text, int32_t& out) { return ParseInteger(text, out); }
bool TryParseInt64(std::string_view text, int64_t& out) { return ParseInteger(text, out); }
bool TryParseUInt64(std::string_view text, uint64_t& out) { return ParseInteger(text, out); }
bool TryParseFloat(std::string_view text, float& out) { return ParseFloating(text, out); }
bool TryParseDouble(std::string_view text, double& out) { return ParseFloating(text, out); }

// A 0 may be a written zero or text that is no valid int32; TryParseInt tells the two apart.
int32_t ParseIntOrZero(std::string_view text) {
    int32_t v = 0;
    return TryParseInt(text, v) ? v : 0;
}

}  // namespace engine
