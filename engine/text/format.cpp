/*
 * Writes numbers and composite format texts, mostly by working on decimal digit strings.
 * FormatArgs hands the text to TryFormatArgs, which parses the brace items and lets each argument
 * write itself; a number then goes through FormatNumberValue, which chooses a standard letter or a
 * custom pattern. In a digit string the point sits `scale` places from the left and trailing zeros
 * are cut, so 1200 is "12" with scale 4 and 0.05 is "5" with scale -1. Zero is the empty string
 * with scale 0, and the helpers rely on that form.
 */
#include "engine/text/format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/number.h"

namespace engine {
namespace {

// The F and N formats use these limits too: a float 0.1 with ten decimals gives 0.1000000000,
// without the binary error that exact digits would show.
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;

// Digits with zero written as an empty digit string.
DecimalDigits Normalise(DecimalDigits d) {
    // ToDecimalDigits gives zero as "0" with scale 1. The negative flag is kept, so Fixed and
    // Custom look for digits before they write a minus.
    if (d.digits == "0" || d.digits.empty()) {
        d.digits.clear();
        d.scale = 0;
    }
    return d;
}

DecimalDigits IntegerDigits(int64_t v) {
    DecimalDigits d;
    d.negative = v < 0;
    // Subtracting in unsigned arithmetic gives the magnitude even for the smallest int64, where
    // negating the signed value would overflow.
    uint64_t u = d.negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    d.digits = std::to_string(u);
    // Taken before the trailing zeros are cut, since afterwards the scale is all that records
    // them.
    d.scale = static_cast<int>(d.digits.size());
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return Normalise(d);
}

// Rounds half away from zero to `decimals` digits after the point.
void RoundDecimals(DecimalDigits& d, int decimals) {
    // The number of digits that stay, from the left: 12.345 has scale 2, so two decimals keep 4
    // digits and the fifth, a 5, rounds them up to 12.35.
    int keep = d.scale + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The value is below a tenth of the last kept place, so it can only round to zero: 0.004 at
    // one decimal gives -1.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        // Either all kept digits were nines or none were kept. 9.99 at one decimal goes from "99"
        // to "100" with scale 2, and 0.05 becomes "1" with scale 0, which is 0.1.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.scale += 1;
        } else {
            d.digits[static_cast<size_t>(i)]++;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// Empty when the value is below one, so each caller decides whether a zero is written. Zeros cut
// from the end come back here: "12" with scale 4 gives 1200.
std::string IntegerPart(const DecimalDigits& d) {
    if (d.scale <= 0 || d.digits.empty()) return "";
    std::string s = d.digits.substr(0, std::min<size_t>(d.digits.size(), static_cast<size_t>(d.scale)));
    s.append(static_cast<size_t>(d.scale) - s.size(), '0');
    return s;
}

std::string FractionPart(const DecimalDigits& d) {
    if (d.digits.empty()) return "";
    // A negative scale counts the zeros between the point and the first digit: "5" with scale -1
    // gives 05.
    if (d.scale < 0) return std::string(static_cast<size_t>(-d.scale), '0') + d.digits;
    return static_cast<size_t>(d.scale) < d.digits.size() ? d.digits.substr(static_cast<size_t>(d.scale)) : "";
}

std::string Group(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in where the count of digits left is a multiple of three: 1234567 gets one
        // before the 2, with six left, and one before the 5, with three left.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[static_cast<size_t>(i)]);
    }
    return out;
}

std::string Fixed(DecimalDigits d, int decimals, bool grouped) {
    RoundDecimals(d, decimals);
    std::string ip = IntegerPart(d);
    if (ip.empty()) ip = "0";
    std::string fp = FractionPart(d);
    // After the rounding there are at most `decimals` digits here, so this only pads: 3.1 with two
    // decimals becomes 3.10.
    fp.resize(static_cast<size_t>(decimals), '0');
    // -0.004 with two decimals has no digits left after rounding and is written 0.00, without a
    // minus.
    std::string out = (d.negative && !d.digits.empty()) ? "-" : "";
    out += grouped ? Group(ip) : ip;
    if (decimals > 0) out += "." + fp;
    return out;
}

// A number value of any width, for the shared formatting paths.
struct Number {
    // Float and Double must stay last, because FormatNumberValue finds the kinds that can be
    // infinite or NaN with kind >= Float.
    enum Kind { Int, UInt, Float, Double } kind;
    int64_t i = 0;
    uint64_t u = 0;
    // Holds Float values too. They are narrowed back before their digits are taken, or the
    // shortest form would be that of the widened double.
    double d = 0;
};

// Integers keep all their digits. The two limits apply to the floating kinds alone, so a long
// int64 is not rounded to 15 digits.
DecimalDigits DigitsFor(const Number& n, int floatDigits, int doubleDigits) {
    switch (n.kind) {
        case Number::Int:
            return IntegerDigits(n.i);
        case Number::UInt: {
            DecimalDigits d;
            d.digits = std::to_string(n.u);
            d.scale = static_cast<int>(d.digits.size());
            while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
            return Normalise(d);
        }
        case Number::Float:
            return Normalise(ToDecimalDigits(static_cast<float>(n.d), floatDigits));
        default:
            return Normalise(ToDecimalDigits(n.d, doubleDigits));
    }
}

// Zero `digits` asks for the shortest form. With a precision an integer goes through double and
// can take the exponent form: 12345 with 3 digits gives 1.23E+04.
std::string General(const Number& n, int digits) {
    switch (n.kind) {
        case Number::Int:
            return digits > 0 ? FormatGeneral(static_cast<double>(n.i), digits) : std::to_string(n.i);
        case Number::UInt:
            return digits > 0 ? FormatGeneral(static_cast<double>(n.u), digits) : std::to_string(n.u);
        case Number::Float:
            return FormatGeneral(static_cast<float>(n.d), digits);
        default:
            return FormatGeneral(n.d, digits);
    }
}

// One section of a custom pattern, split into its parts.
struct Pattern {
    std::string prefix, suffix;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool grouped = false;
    bool percent = false;
    bool hasPoint = false;
    int scalingCommas = 0;  // each divides by 1000 (commas right before the decimal point)
    bool exponent = false;  // an "E0" / "e+00" section, which is not supported
};

// Reads the pattern in one pass. Literal text goes to the prefix until the first placeholder or
// point and to the suffix from then on. Commas wait in pendingCommas until the character after
// them shows whether they group or scale.
Pattern ParsePattern(std::string_view p) {
    Pattern out;
    bool seenPlaceholder = false, inDecimals = false;
    int intPlaceholders = 0, firstZeroInt = -1, pendingCommas = 0;
    std::string* literal = &out.prefix;
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '\'' || c == '"') {
            size_t end = p.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as its literal.
            if (end == std::string_view::npos) end = p.size();
            literal->append(p.substr(i + 1, end - i - 1));
            i = end;
            continue;
        }
        if (c == '\\' && i + 1 < p.size()) {
            literal->push_back(p[++i]);
            continue;
        }
        // An e is an exponent only after a placeholder and before a zero, with an optional sign
        // between. In "0 else" it is plain text.
        if ((c == 'e' || c == 'E') && seenPlaceholder) {
            size_t j = i + 1;
            if (j < p.size() && (p[j] == '+' || p[j] == '-')) ++j;
            if (j < p.size() && p[j] == '0') out.exponent = true;
        }
        if (c == '0' || c == '#') {
            // Commas followed by an integer digit group; any others scale.
            if (!inDecimals && pendingCommas > 0) out.grouped = true;
            pendingCommas = 0;
            seenPlaceholder = true;
            literal = &out.suffix;
            if (inDecimals) {
                out.maxDec++;
                // The last zero decides, so a # to its left becomes a required digit as well:
                // "0.#0" gives minDec 2.
                if (c == '0') out.minDec = out.maxDec;
            } else {
                if (c == '0' && firstZeroInt < 0) firstZeroInt = intPlaceholders;
                intPlaceholders++;
            }
            continue;
        }
        // Digit placeholders have been handled above, so what follows the waiting commas here is a
        // point or plain text, and each comma divides by 1000.
        if (pendingCommas > 0 && c != ',') {
            out.scalingCommas += pendingCommas;
            pendingCommas = 0;
        }
        if (c == '.' && !inDecimals) {
            inDecimals = true;
            out.hasPoint = true;
            seenPlaceholder = true;
            literal = &out.suffix;
            continue;
        }
        if (c == ',' && seenPlaceholder) {
            if (!inDecimals) ++pendingCommas;  // among the decimals a comma means nothing
            continue;
        }
        if (c == '%') out.percent = true;
        literal->push_back(c);
    }
    // Commas at the end stand before an implied point. In "#,##0,," the first comma sets grouping
    // and the last two are added here, so 2500000 becomes 2.5 and is written 3.
    out.scalingCommas += pendingCommas;
    // Every integer placeholder from the first zero on is required: "#0##" has one placeholder
    // before its zero and four in all, so minInt is 3.
    out.minInt = firstZeroInt < 0 ? 0 : intPlaceholders - firstZeroInt;
    return out;
}

// Splits at semicolons outside quotes and escapes. Both must be read as ParsePattern reads them,
// or a section would be cut inside a literal. The result has at least one entry, so sections[0]
// can be read without a check, and the views point into the caller's text.
std::vector<std::string_view> Sections(std::string_view format) {
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            out.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(format.substr(start));
    return out;
}

// False (logged) for a pattern this formatter cannot write faithfully.
bool Custom(const Number& n, std::string_view format, std::string& result) {
    DecimalDigits d = DigitsFor(n, kFloatCustomDigits, kDoubleCustomDigits);
    auto sections = Sections(format);
    std::string_view section = sections[0];
    bool signInLiteral = false;
    // A negative section brings its own sign: "0;(0)" writes -5 as (5). When that section is empty
    // the first one is used, with a minus in front.
    if (d.negative && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        signInLiteral = true;
    }
    // Sections this value does not use are checked too, so whether a pattern is accepted does not
    // depend on the sign or size of the number.
    for (std::string_view each : sections) {
        if (ParsePattern(each).exponent) {
            Log::Error("Format: exponent patterns are not supported: \"" + std::string(format) + "\"");
            return false;
        }
    }
    Pattern p = ParsePattern(section);
    // Moving the point scales the value without arithmetic: percent takes 0.25 from scale 0 to
    // scale 2, which is 25. Zero has to keep scale 0, so it is left out.
    if (!d.digits.empty()) d.scale += (p.percent ? 2 : 0) - 3 * p.scalingCommas;
    RoundDecimals(d, p.maxDec);
    // Tested after rounding, so a small value can reach the zero section: 0.004 with
    // "0.00;-0.00;none" is written as none.
    if (d.digits.empty() && sections.size() >= 3 && !sections[2].empty()) {
        p = ParsePattern(sections[2]);
        signInLiteral = true;
    }
    std::string ip = IntegerPart(d);
    // The whole part of 0.5 is empty, so "0.##" writes 0.5 and "#.##" writes .5.
    if (static_cast<int>(ip.size()) < p.minInt) ip.insert(0, static_cast<size_t>(p.minInt) - ip.size(), '0');
    std::string fp = FractionPart(d);
    if (static_cast<int>(fp.size()) < p.minDec) fp.append(static_cast<size_t>(p.minDec) - fp.size(), '0');
    std::string out;
    if (d.negative && !d.digits.empty() && !signInLiteral) out.push_back('-');
    out += p.prefix;
    out += p.grouped ? Group(ip) : ip;
    if (p.hasPoint && !fp.empty()) out += "." + fp;
    out += p.suffix;
    result = std::move(out);
    return true;
}

// Standard format letter and precision ("D2" -> 'D', 2); none for a custom pattern.
std::optional<std::pair<char, int>> Standard(std::string_view f) {
    if (f.empty() || !((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z'))) return std::nullopt;
    // Longer texts are custom patterns and no error. A lone letter counts as standard even when it
    // is unknown, and FormatNumberValue then refuses it.
    if (f.size() > 3) return std::nullopt;
    // -1 records that no precision was given, so F can fall back to two decimals while F0 writes
    // none.
    int precision = -1;
    if (f.size() > 1) {
        precision = 0;
        for (char c : f.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            precision = precision * 10 + (c - '0');
        }
    }
    return std::make_pair(f[0], precision);
}

bool FormatNumberValue(const Number& n, std::string_view format, std::string& out) {
    // NaN and the infinities have no decimal digits, so they are written by name before the format
    // is looked at.
    if (n.kind >= Number::Float && !std::isfinite(n.d)) {
        out = n.kind == Number::Float ? FormatFloat(static_cast<float>(n.d)) : FormatDouble(n.d);
        return true;
    }
    if (format.empty()) {
        out = General(n, 0);
        return true;
    }
    auto standard = Standard(format);
    if (!standard) {
        return Custom(n, format, out);
    }
    auto [letter, precision] = *standard;
    bool integral = n.kind == Number::Int || n.kind == Number::UInt;
    switch (letter) {
        case 'D':
        case 'd': {
            if (!integral) return false;
            DecimalDigits d = DigitsFor(n, 0, 0);
            std::string ip = IntegerPart(d);
            if (ip.empty()) ip = "0";
            // The width counts digits and leaves out the sign: D3 writes -5 as -005.
            if (static_cast<int>(ip.size()) < precision) ip.insert(0, static_cast<size_t>(precision) - ip.size(), '0');
            out = (d.negative ? "-" : "") + ip;
            return true;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            out = Fixed(DigitsFor(n, kFloatCustomDigits, kDoubleCustomDigits), precision < 0 ? 2 : precision,
                        letter == 'N' || letter == 'n');
            return true;
        case 'G':
        case 'g':
        case 'R':
        case 'r':
            // R ignores its precision. G without one, or with 0, gives the shortest form as well.
            out = General(n, letter == 'R' || letter == 'r' ? 0 : std::max(precision, 0));
            return true;
        case 'X':
        case 'x': {
            if (!integral) return false;
            static const char* lower = "0123456789abcdef";
            static const char* upper = "0123456789ABCDEF";
            const char* digits = letter == 'x' ? lower : upper;
            uint64_t v = n.kind == Number::Int ? static_cast<uint64_t>(n.i) : n.u;
            // FormatArg widens int to int64, so the caller's width is unknown here. A negative
            // value that fits 32 bits is cut to them, and -1 gives FFFFFFFF instead of sixteen Fs.
            if (n.kind == Number::Int && n.i < 0 && n.i >= INT32_MIN) v &= 0xFFFFFFFFu;
            std::string s;
            // Runs at least once, so zero still gives a digit.
            do {
                s.insert(s.begin(), digits[v & 15]);
                v >>= 4;
            } while (v);
            if (static_cast<int>(s.size()) < precision) s.insert(0, static_cast<size_t>(precision) - s.size(), '0');
            out = s;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
    std::string out;
    // The answer can be ignored because TryToString clears the text when it fails.
    TryToString(format, out);
    return out;
}

bool FormatArg::TryToString(std::string_view format, std::string& out) const {
    Number n{Number::Int};
    if (auto* i = std::get_if<int64_t>(&value_)) {
        n = {Number::Int, *i, 0, 0};
    } else if (auto* u = std::get_if<uint64_t>(&value_)) {
        n = {Number::UInt, 0, *u, 0};
    } else if (auto* f = std::get_if<float>(&value_)) {
        n = {Number::Float, 0, 0, *f};
    } else if (auto* d = std::get_if<double>(&value_)) {
        n = {Number::Double, 0, 0, *d};
    } else if (auto* b = std::get_if<bool>(&value_)) {
        out = *b ? "True" : "False";
        return true;
    } else {
        out = std::get<std::string>(value_);
        return true;
    }
    if (FormatNumberValue(n, format, out)) return true;
    out.clear();
    return false;
}

// Builds the text in a local string and moves it to `out` at the end, so a failure leaves `out` as
// it was. Each pass of the loop takes one plain character, one doubled brace or one whole item.
bool TryFormatArgs(std::string& out, std::string_view format, std::initializer_list<FormatArg> args,
                   std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    std::string result;
    const FormatArg* argv = args.begin();
    size_t argc = args.size();
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                result.push_back('}');
                ++i;
                continue;
            }
            return fail("unexpected '}'");
        }
        if (c != '{') {
            result.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            result.push_back('{');
            ++i;
            continue;
        }
        // Runs ahead through the item while i stays on the opening brace.
        size_t j = i + 1;
        auto skipSpaces = [&] {
            while (j < format.size() && format[j] == ' ') ++j;
        };
        if (j >= format.size() || format[j] < '0' || format[j] > '9') return fail("bad item index");
        size_t index = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
            index = index * 10 + static_cast<size_t>(format[j] - '0');
            // Stops a long run of digits before the sum can overflow. The comparison with the
            // argument count waits until the item has been read to its end.
            if (index > 1000000) return fail("bad item index");
            ++j;
        }
        skipSpaces();
        int alignment = 0;
        if (j < format.size() && format[j] == ',') {
            ++j;
            skipSpaces();
            bool left = j < format.size() && format[j] == '-';
            if (left) ++j;
            if (j >= format.size() || format[j] < '0' || format[j] > '9') return fail("bad alignment");
            while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
                alignment = alignment * 10 + (format[j] - '0');
                // Also bounds the padding that a single item can ask for.
                if (alignment > 100000) return fail("bad alignment");
                ++j;
            }
            if (left) alignment = -alignment;
            skipSpaces();
        }
        std::string_view itemFormat;
        if (j < format.size() && format[j] == ':') {
            size_t start = ++j;
            while (j < format.size() && format[j] != '}' && format[j] != '{') ++j;
            itemFormat = format.substr(start, j - start);
        }
        // An opening brace inside the number format ends the scan above and fails here too, so a
        // number format cannot contain braces.
        if (j >= format.size() || format[j] != '}') return fail("unclosed '{'");
        if (index >= argc) return fail("index out of range");
        std::string text;
        if (!argv[index].TryToString(itemFormat, text)) return fail("bad number format");
        // The sign picks the side: with 42, {0,5} puts three spaces before it and {0,-5} three
        // after. Text longer than the width is kept whole.
        size_t width = static_cast<size_t>(std::abs(alignment));
        if (text.size() < width) {
            if (alignment > 0)
                text.insert(0, width - text.size(), ' ');
            else
                text.append(width - text.size(), ' ');
        }
        result += text;
        // Leaves i on the closing brace, which the loop's own step then passes.
        i = j;
    }
    out = std::move(result);
    return true;
}

std::string FormatArgs(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out, error;
    if (TryFormatArgs(out, format, args, &error)) return out;
    Log::Error("Format: " + error + " in \"" + std::string(format) + "\"");
    return std::string(format);
}

// A format the value cannot take gives an empty text here, as D2 does on a double.
std::string FormatNumber(int64_t value, std::string_view format) { return FormatArg(value).ToString(format); }
std::string FormatNumber(double value, std::string_view format) { return FormatArg(value).ToString(format); }
std::string FormatNumber(float value, std::string_view format) { return FormatArg(value).ToString(format); }

}  // namespace engine
