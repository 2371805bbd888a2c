#pragma once
// Invariant number texts: the one number format the game reads and writes ("." decimal point, no grouping).
//
// Contract:
// - `FormatFloat` / `FormatDouble` give the shortest text that reads back to the same value, laid out like the
//   platform's general format: no trailing zeros, 3.0 as "3", plain digits while the decimal exponent is below the
//   type's precision (7 for float, 15 for double) and not below -5, otherwise "1E-05" / "1E+15" forms (at least two
//   exponent digits, sign always written). NaN is "NaN", infinities "Infinity" / "-Infinity", -0.0 is "-0".
// - Decided: stored float and double texts are the shortest round-trip ones (not a fixed 7/9 or 15/17 digits): they
//   read back exactly, and files written earlier with 7, 9, 15 or 17 digits still parse to the nearest value.
// - `FormatGeneral(value, n)` is the "Gn" form: rounded to n significant digits, trailing zeros dropped.
// - Parses accept surrounding white space and a leading sign, nothing else (decided: no digit grouping, no currency,
//   no hexadecimal). Float parses accept a decimal point and an exponent, plus "Infinity", "-Infinity" and "NaN".
//   Integer parses fail on overflow. The device's locale is never consulted: a decimal-comma device would otherwise
//   misread stored values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Shortest round-trip text of a float (7-digit layout threshold).
std::string FormatFloat(float value);
// Shortest round-trip text of a double (15-digit layout threshold).
std::string FormatDouble(double value);
// General text with `significantDigits` digits (the "G9" / "G17" forms); 0 means shortest round-trip.
std::string FormatGeneral(double value, int significantDigits);
std::string FormatGeneral(float value, int significantDigits);

// Integer parse: white space, optional sign, decimal digits; false on anything else or overflow.
bool TryParseInt(std::string_view text, int32_t& out);
bool TryParseInt64(std::string_view text, int64_t& out);
bool TryParseUInt64(std::string_view text, uint64_t& out);
// Float parse under the invariant format; false when the text is not a number.
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);

// Whole-number parse where failure or a value outside int32 gives 0.
int32_t ParseIntOrZero(std::string_view text);

// Trims ASCII white space (space, tab, CR, LF, VT, FF) from both ends.
std::string_view TrimWhite(std::string_view text);

// Decimal digits of a finite value: the digit string (no leading zeros except for zero itself) and the decimal scale
// (value = 0.DIGITS x 10^scale). Shared by the number formatters.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int scale = 0;
};
// `significantDigits` 0 gives the shortest round-trip digits; otherwise the value rounded to that many digits, with
// trailing zeros removed.
DecimalDigits ToDecimalDigits(double value, int significantDigits);
DecimalDigits ToDecimalDigits(float value, int significantDigits);

}  // namespace engine
