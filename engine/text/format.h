#pragma once
// Composite formatting with the invariant culture: `engine::Format("{0}d {1}h", days, hours)`.
//
// Contract:
// - Items are "{index[,alignment][:format]}"; "{{" and "}}" stand for braces. Arguments are ints, floats, doubles,
//   bools ("True" / "False"), chars and texts. A float or double without a format is written like `FormatFloat` /
//   `FormatDouble` ("3", "0.1", "1E-05").
// - Number formats: standard "D[n]" (integers, zero-padded), "N[n]" (grouped, n decimals, 2 by default), "F[n]",
//   "G[n]", "R", "X[n]"; and custom patterns of "0" (digit), "#" (optional digit), "." (decimal point), "," (grouping
//   when between digit placeholders; each comma right before the decimal point, written or implied, divides by
//   1000: "#,##0,," is millions), "%" (times 100) and quoted or escaped literals: "0.#############", "0.", "00",
//   "0.#####". Decided: exponent sections ("0.0e0", "#0.00E+00") are refused: the format fails with the log line
//   "Format: exponent patterns are not supported: " + the quoted pattern. Custom patterns round half away from zero on
//   the value's 15 (double) or 7 (float) significant digits; a bare decimal point with no digit after it is dropped;
//   "-" is written only when the rounded value is not zero. A format on a text or bool is ignored.
// - A malformed format (an unclosed or stray brace, a bad index, an index without an argument) fails: `TryFormat`
//   answers false with the reason; `Format` logs the error "Format: " + reason + " in \"" + format + "\"" and returns
//   the format text unchanged.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One argument of a composite format.
class FormatArg {
  public:
    FormatArg(int v) : value_(static_cast<int64_t>(v)) {}
    FormatArg(long v) : value_(static_cast<int64_t>(v)) {}
    FormatArg(long long v) : value_(static_cast<int64_t>(v)) {}
    FormatArg(unsigned v) : value_(static_cast<uint64_t>(v)) {}
    FormatArg(unsigned long v) : value_(static_cast<uint64_t>(v)) {}
    FormatArg(unsigned long long v) : value_(static_cast<uint64_t>(v)) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(char v) : value_(std::string(1, v)) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const std::string& v) : value_(v) {}

    // The argument written with `format` ("" for the default form); empty for a format the value cannot take.
    std::string ToString(std::string_view format) const;
    // The same, false when the format is not valid for the value ("D2" on a float, an unknown letter).
    bool TryToString(std::string_view format, std::string& out) const;

  private:
    std::variant<int64_t, uint64_t, float, double, bool, std::string> value_;
};

// Formats into `out`; false (with `error` set) on a malformed format.
bool TryFormatArgs(std::string& out, std::string_view format, std::initializer_list<FormatArg> args,
                   std::string* error = nullptr);
// Formats, or logs the failure and returns `format` unchanged.
std::string FormatArgs(std::string_view format, std::initializer_list<FormatArg> args);

// `engine::Format("{0:0.#}", x)`: the composite format of the arguments.
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatArgs(format, {FormatArg(args)...});
}

// The same, reporting a malformed format to the caller instead of the log.
template <typename... Args>
bool TryFormat(std::string& out, std::string_view format, const Args&... args) {
    return TryFormatArgs(out, format, {FormatArg(args)...}, nullptr);
}

// One number with a number format ("D2", "0.#####", "N0"...).
std::string FormatNumber(int64_t value, std::string_view format);
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);

}  // namespace engine
