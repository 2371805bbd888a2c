// Text forms of DateTime: standard and custom patterns, exact and lenient parsing.
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/text/number.h"
#include "engine/time/date_time.h"
#include "engine/time/time_zone.h"

namespace engine {
namespace {

// Counts the equal characters from `i` on, at least 1; `i` must be inside the pattern. The count
// picks a field's form: "MM" is a number, "MMMM" a name.
size_t RunLength(std::string_view f, size_t i) {
    size_t n = 1;
    while (i + n < f.size() && f[i + n] == f[i]) ++n;
    return n;
}

// `width` is a minimum for the digits alone: -5 with width 2 gives "-05", and 2024 with width 3
// stays "2024".
void Pad(std::string& out, int64_t v, size_t width) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (v < 0) out.push_back('-');
    if (s.size() < width) out.append(width - s.size(), '0');
    out += s;
}

// `form` is the number of "z" letters: for minus five and a half hours, 1 gives "-5", 2 gives
// "-05" and 3 gives "-05:30". The sign comes from the original span, the digits from its Duration;
// zero is written with "+".
std::string OffsetText(TimeSpan offset, int form) {
    std::string out = offset.Ticks() < 0 ? "-" : "+";
    TimeSpan a = offset.Duration();
    int hours = static_cast<int>(a.Ticks() / TimeSpan::TicksPerHour);
    if (form == 1) {
        out += std::to_string(hours);
        return out;
    }
    Pad(out, hours, 2);
    if (form == 3) {
        out.push_back(':');
        Pad(out, a.Minutes(), 2);
    }
    return out;
}

// Local and unspecified values both count as local time. The daylight flag goes along because a
// wall-clock time repeats when daylight saving ends, and the ticks alone cannot tell the two
// apart.
TimeSpan OffsetOf(const DateTime& d) {
    if (d.Kind() == DateTimeKind::Utc) return TimeSpan(0);
    return TimeZone::Local().OffsetFromLocal(d.Ticks(), d.IsAmbiguousDaylight());
}

// The pattern of a one-letter standard format, or none for a custom one.
std::optional<std::string> StandardPattern(char c, const Culture& k) {
    switch (c) {
        case 'd':
            return k.shortDatePattern;
        case 'D':
            return k.longDatePattern;
        case 'f':
            return k.longDatePattern + " " + k.shortTimePattern;
        case 'F':
        case 'U':
            return k.longDatePattern + " " + k.longTimePattern;
        case 'g':
            return k.shortDatePattern + " " + k.shortTimePattern;
        case 'G':
            return k.GeneralPattern();
        case 'm':
        case 'M':
            return k.monthDayPattern;
        case 'o':
        case 'O':
            // The quotes make the separators literal, and seven fraction digits keep the full tick
            // precision, as in "2024-03-05T07:08:09.0000000Z".
            return std::string("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
        case 'r':
        case 'R':
            return std::string("ddd, dd MMM yyyy HH':'mm':'ss 'GMT'");
        case 's':
            return std::string("yyyy'-'MM'-'dd'T'HH':'mm':'ss");
        case 't':
            return k.shortTimePattern;
        case 'T':
            return k.longTimePattern;
        case 'u':
            return std::string("yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
        case 'y':
        case 'Y':
            return k.yearMonthPattern;
        default:
            // Both callers then read the letter as a custom pattern, so "H" alone means the hour.
            return std::nullopt;
    }
}

// Walks the pattern one run of equal letters at a time and appends each field to `out`. Most cases
// leave the advance by `n` to the end of the loop; quotes, "\" and "%" move `i` themselves and
// continue, as they are not read as runs.
std::string FormatCustom(const DateTime& d, std::string_view f, const Culture& k) {
    std::string out;
    int64_t fraction = d.Ticks() % TimeSpan::TicksPerSecond;
    for (size_t i = 0; i < f.size();) {
        char c = f[i];
        size_t n = RunLength(f, i);
        switch (c) {
            // One or two letters write the day of the month, three the short day name, four or
            // more the full one.
            case 'd':
                if (n == 1 || n == 2)
                    Pad(out, d.Day(), n);
                else
                    out += (n == 3 ? k.abbreviatedDayNames : k.dayNames)[static_cast<size_t>(d.DayOfWeek())];
                break;
            case 'M':
                if (n == 1 || n == 2)
                    Pad(out, d.Month(), n);
                else
                    out += (n == 3 ? k.abbreviatedMonthNames : k.monthNames)[static_cast<size_t>(d.Month() - 1)];
                break;
            case 'y':
                // Up to two letters keep the last two digits, so 2005 is "5" or "05"; longer runs
                // pad the whole year to the run's length.
                if (n <= 2)
                    Pad(out, d.Year() % 100, n);
                else
                    Pad(out, d.Year(), n);
                break;
            case 'H':
                Pad(out, d.Hour(), std::min<size_t>(n, 2));
                break;
            case 'h':
                // The 12-hour clock has no hour 0: 0 and 12 both give 12, and 15 gives 3.
                Pad(out, d.Hour() % 12 == 0 ? 12 : d.Hour() % 12, std::min<size_t>(n, 2));
                break;
            case 'm':
                Pad(out, d.Minute(), std::min<size_t>(n, 2));
                break;
            case 's':
                Pad(out, d.Second(), std::min<size_t>(n, 2));
                break;
            case 'f':
            case 'F': {
                size_t digits = std::min<size_t>(n, 7);
                int64_t v = fraction;
                // Extra digits are cut, not rounded: a fraction of 1234567 ticks under "fff" is
                // divided by 10 four times and gives 123.
                for (size_t k2 = digits; k2 < 7; ++k2) v /= 10;
                std::string s;
                Pad(s, v, digits);
                if (c == 'F') {
                    while (!s.empty() && s.back() == '0') s.pop_back();
                    // With no fraction digits left, the point already written goes too, so
                    // "ss.FFF" on a whole second gives "09" and not "09.".
                    if (s.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += s;
                break;
            }
            case 't': {
                const std::string& des = d.Hour() < 12 ? k.amDesignator : k.pmDesignator;
                out += n == 1 ? des.substr(0, 1) : des;
                break;
            }
            case 'K':
                // An unspecified value writes nothing here, so the text names no zone.
                if (d.Kind() == DateTimeKind::Utc)
                    out += "Z";
                else if (d.Kind() == DateTimeKind::Local)
                    out += OffsetText(OffsetOf(d), 3);
                break;
            case 'z':
                out += OffsetText(OffsetOf(d), static_cast<int>(std::min<size_t>(n, 3)));
                break;
            case 'g':
                out += "A.D.";
                break;
            case '\'':
            case '"': {
                size_t end = f.find(c, i + 1);
                // A missing closing quote makes the rest of the pattern literal; ParseWith refuses
                // such a pattern instead.
                if (end == std::string_view::npos) end = f.size();
                out.append(f.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
            case '\\':
                if (i + 1 < f.size()) out.push_back(f[i + 1]);
                i += 2;
                continue;
            case '%':
                // Skipping "%" gives a way to use a single letter as a custom field: "%d" is two
                // characters long, so it is not taken for the standard format "d".
                i += 1;
                continue;
            default:
                out.append(n, c);
                break;
        }
        i += n;
    }
    return out;
}

// ---- Parsing -------------------------------------------------------------------------------------------------

struct Fields {
    // These defaults stand for fields the pattern does not name, so a time-only pattern gives a
    // time on 1 January of year 1.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    // -1 means no designator was read; 0 is AM and 1 is PM, the order of the names in ParseWith.
    int ampm = -1;
    int dayOfWeek = -1;
    bool twelveHour = false;
    bool hasOffset = false;
    // Set when the offset was written as "Z"; Build needs it to tell "Z" from a numeric zero
    // offset.
    bool zulu = false;
    TimeSpan offset;
};

// Reads up to `maxLen` digits from `i` and succeeds if there were at least `minLen`. `i` moves
// even on failure, so a caller must give up rather than try again from there.
bool Digits(std::string_view s, size_t& i, size_t minLen, size_t maxLen, int64_t& value) {
    size_t start = i;
    value = 0;
    while (i < s.size() && i - start < maxLen && s[i] >= '0' && s[i] <= '9') {
        // A pattern's field can be longer than any number: more digits than int64 holds is no date.
        if (value > (std::numeric_limits<int64_t>::max() - 9) / 10) return false;
        value = value * 10 + (s[i++] - '0');
    }
    return i - start >= minLen;
}

// Finds the longest name at `i`, ignoring ASCII case, and steps over it. The longest match matters
// where one name begins another; among equal lengths the first wins. Empty names are skipped, and
// without a match `i` and `index` stay as they were.
bool MatchName(std::string_view s, size_t& i, const std::string* names, size_t count, int& index) {
    size_t best = 0;
    for (size_t k = 0; k < count; ++k) {
        const std::string& name = names[k];
        if (name.empty() || name.size() <= best || i + name.size() > s.size()) continue;
        bool same = true;
        for (size_t j = 0; j < name.size() && same; ++j) {
            char a = s[i + j], b = name[j];
            if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
            if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
            same = a == b;
        }
        if (same) {
            best = name.size();
            index = static_cast<int>(k);
        }
    }
    i += best;
    return best > 0;
}

// Serves both "K" and "z": `allowZ` is true for "K", which takes "Z" or no offset at all, while
// "z" must find a sign. Numeric offsets may read "+05:30", "+0530" or, unless `needMinutes`,
// "+05".
bool ParseOffset(std::string_view s, size_t& i, bool allowZ, bool needMinutes, Fields& r) {
    if (allowZ && i < s.size() && s[i] == 'Z') {
        ++i;
        r.hasOffset = r.zulu = true;
        r.offset = TimeSpan(0);
        return true;
    }
    if (i >= s.size() || (s[i] != '+' && s[i] != '-')) return allowZ;  // K may be empty
    bool negative = s[i++] == '-';
    int64_t h = 0, m = 0;
    if (!Digits(s, i, 1, 2, h) || h > 14) return false;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (!Digits(s, i, 2, 2, m) || m > 59) return false;
    } else if (i + 1 < s.size() && s[i] >= '0' && s[i] <= '9') {
        if (!Digits(s, i, 2, 2, m) || m > 59) return false;
    } else if (needMinutes) {
        return false;
    }
    r.hasOffset = true;
    // The sign covers hours and minutes together: "-05:30" is (5 * 60 + 30) * -1 = -330 minutes.
    r.offset = TimeSpan((h * 60 + m) * TimeSpan::TicksPerMinute * (negative ? -1 : 1));
    return true;
}

// Walks pattern and text side by side, storing each field in `r`. A failure can leave `r` partly
// filled, so every attempt needs fresh Fields. Values are stored without range checks on the date
// and time; those come in Build.
bool ParseWith(std::string_view s, std::string_view f, const Culture& k, Fields& r) {
    size_t i = 0;
    for (size_t p = 0; p < f.size();) {
        char c = f[p];
        size_t n = RunLength(f, p);
        int64_t v = 0;
        switch (c) {
            case 'd':
                if (n <= 2) {
                    // The run length is the least number of digits: "d" takes "5" or "05", while
                    // "dd" insists on "05".
                    if (!Digits(s, i, n, 2, v)) return false;
                    r.day = static_cast<int>(v);
                } else {
                    int idx = 0;
                    if (!MatchName(s, i, n == 3 ? k.abbreviatedDayNames.data() : k.dayNames.data(), 7, idx))
                        return false;
                    r.dayOfWeek = idx;
                }
                break;
            case 'M':
                if (n <= 2) {
                    if (!Digits(s, i, n, 2, v)) return false;
                    r.month = static_cast<int>(v);
                } else {
                    int idx = 0;
                    if (!MatchName(s, i, n == 3 ? k.abbreviatedMonthNames.data() : k.monthNames.data(), 12, idx))
                        return false;
                    r.month = idx + 1;
                }
                break;
            case 'y':
                if (n <= 2) {
                    if (!Digits(s, i, n, 2, v)) return false;
                    // Two-digit years split at 50: 49 becomes 2049 and 50 becomes 1950.
                    r.year = static_cast<int>(v <= 49 ? 2000 + v : 1900 + v);
                } else {
                    // Longer runs need exactly as many digits as letters, so "yyyy" refuses "24".
                    if (!Digits(s, i, n, n, v)) return false;
                    r.year = static_cast<int>(v);
                }
                break;
            case 'H':
            case 'h':
                if (!Digits(s, i, std::min<size_t>(n, 2), 2, v)) return false;
                r.hour = static_cast<int>(v);
                if (c == 'h') r.twelveHour = true;
                break;
            case 'm':
                if (!Digits(s, i, std::min<size_t>(n, 2), 2, v)) return false;
                r.minute = static_cast<int>(v);
                break;
            case 's':
                if (!Digits(s, i, std::min<size_t>(n, 2), 2, v)) return false;
                r.second = static_cast<int>(v);
                break;
            case 'f':
            case 'F': {
                size_t start = i;
                // "f" needs exactly `n` digits, "F" takes from none up to `n`. More than seven
                // would be finer than a tick.
                if (n > 7 || !Digits(s, i, c == 'f' ? n : 0, n, v)) return false;
                // Scales by the digits read, not by the pattern's length: "12" is two digits, so
                // 12 is multiplied by 10 five times and gives 1,200,000 ticks, or 0.12 s.
                for (size_t d = i - start; d < 7; ++d) v *= 10;
                r.fraction = v;
                break;
            }
            case 't': {
                std::string des[2] = {n == 1 ? k.amDesignator.substr(0, 1) : k.amDesignator,
                                      n == 1 ? k.pmDesignator.substr(0, 1) : k.pmDesignator};
                int idx = 0;
                if (!MatchName(s, i, des, 2, idx)) return false;
                r.ampm = idx;
                break;
            }
            case 'K':
                if (!ParseOffset(s, i, true, false, r)) return false;
                break;
            case 'z':
                if (!ParseOffset(s, i, false, n >= 3, r)) return false;
                break;
            case '\'':
            case '"': {
                size_t end = f.find(c, p + 1);
                if (end == std::string_view::npos) return false;
                std::string_view lit = f.substr(p + 1, end - p - 1);
                // `i` must not pass the end of the text, as substr would throw; every step that
                // moves it keeps to that.
                if (s.substr(i, lit.size()) != lit) return false;
                i += lit.size();
                p = end + 1;
                continue;
            }
            case '\\':
                if (p + 1 >= f.size() || i >= s.size() || s[i] != f[p + 1]) return false;
                ++i;
                p += 2;
                continue;
            case '%':
                p += 1;
                continue;
            case '.':
                // A point before optional fraction digits is optional too.
                if (n == 1 && p + 1 < f.size() && f[p + 1] == 'F' && (i >= s.size() || s[i] != '.')) {
                    // Steps over the point and the whole "F" run, leaving the fraction at 0, so
                    // "HH:mm:ss.FFFFFFFK" also reads "07:08:09Z".
                    p += 1 + RunLength(f, p + 1);
                    continue;
                }
                [[fallthrough]];
            default:
                // Other characters, blanks included, must match one for one and in case.
                for (size_t j = 0; j < n; ++j) {
                    if (i >= s.size() || s[i] != c) return false;
                    ++i;
                }
                break;
        }
        p += n;
    }
    // Left-over text is a failure. TryParse relies on this: "M/d/yyyy" must not accept a text that
    // goes on with a time.
    return i == s.size();
}

// Turns parsed fields into a DateTime and settles its kind from the offset and the styles. `out`
// is written only on success, so failed attempts leave the caller's value alone.
bool Build(const Fields& in, DateTimeStyles styles, DateTime& out) {
    Fields r = in;
    if (r.ampm >= 0) {
        if (r.hour < 1 || r.hour > 12) {
            // Hour 0 beside a designator passes only for an "h" pattern: "0:30 AM" is 0:30 and
            // "0:30 PM" is 12:30. Hours above 12 with a designator are refused.
            if (!(r.hour == 0 && r.twelveHour)) return false;
        }
        // 3 PM becomes 15 and 12 PM stays 12; the next line turns 12 AM into 0.
        if (r.ampm == 1 && r.hour < 12) r.hour += 12;
        if (r.ampm == 0 && r.hour == 12) r.hour = 0;
    }
    DateTime value;
    if (!DateTime::TryCreate(r.year, r.month, r.day, r.hour, r.minute, r.second, 0, DateTimeKind::Unspecified, value))
        return false;
    // The fraction is added as ticks after creation, which keeps all seven digits.
    value = value.AddTicks(r.fraction);
    // A day name must agree with the date: "Mon" with 5 March 2024, a Tuesday, fails.
    if (r.dayOfWeek >= 0 && r.dayOfWeek != value.DayOfWeek()) return false;

    bool adjustUtc = HasStyle(styles, DateTimeStyles::AdjustToUniversal);
    if (r.hasOffset) {
        // Taking the offset away gives UTC: 12:00 at "+02:00" is 10:00 UTC.
        DateTime utc(value.Ticks() - r.offset.Ticks(), DateTimeKind::Utc);
        // The result is local unless UTC is asked for; RoundtripKind keeps UTC for "Z" alone, so a
        // numeric "+00:00" still becomes local.
        if (adjustUtc || (r.zulu && HasStyle(styles, DateTimeStyles::RoundtripKind)))
            out = utc;
        else
            out = utc.ToLocalTime();
        return true;
    }
    // The assume styles count only when the text had no offset, and AssumeUniversal wins if both
    // are given.
    if (HasStyle(styles, DateTimeStyles::AssumeUniversal)) {
        DateTime utc = DateTime::SpecifyKind(value, DateTimeKind::Utc);
        out = adjustUtc ? utc : utc.ToLocalTime();
        return true;
    }
    if (HasStyle(styles, DateTimeStyles::AssumeLocal)) {
        DateTime local = DateTime::SpecifyKind(value, DateTimeKind::Local);
        out = adjustUtc ? local.ToUniversalTime() : local;
        return true;
    }
    // With no style to settle it, the value stays unspecified.
    out = adjustUtc ? value.ToUniversalTime() : value;
    return true;
}

}  // namespace

std::string DateTime::ToString() const { return ToString("G", Culture::Current()); }

std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
    if (format.empty()) format = "G";
    if (format.size() == 1) {
        if (auto pattern = StandardPattern(format[0], culture)) {
            // These forms are meant to read the same everywhere, so the day and month names of "r"
            // must not follow the caller's culture.
            const Culture& k = (format[0] == 'o' || format[0] == 'O' || format[0] == 'r' || format[0] == 'R' ||
                                format[0] == 's' || format[0] == 'u')
                                   ? Culture::Invariant()
                                   : culture;
            // "r" and "u" write the value as it is, whatever its kind: a caller converts a local value first.
            return FormatCustom(*this, *pattern, k);
        }
    }
    return FormatCustom(*this, format, culture);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& out, DateTimeStyles styles,
                             const Culture& culture) {
    std::string pattern(format);
    if (format.size() == 1) {
        if (auto p = StandardPattern(format[0], culture)) pattern = *p;
    }
    Fields r;
    if (!ParseWith(text, pattern, culture, r)) return false;
    // Without a designator, Build takes an "h" hour as read, so 14 stays 14; only hours above 23
    // are refused here.
    if (r.twelveHour && r.ampm < 0 && r.hour > 23) return false;
    return Build(r, styles, out);
}

// Tries a list of patterns in order and takes the first that both matches the whole text and
// builds a real date; a match that does not build moves on to the next. The culture's own patterns
// come first, so they decide the order of day and month where a text could be read two ways.
bool DateTime::TryParse(std::string_view text, DateTime& out, DateTimeStyles styles, const Culture& culture) {
    // ParseWith matches blanks exactly, so outer white space has to go first.
    std::string_view s = TrimWhite(text);
    const std::string culturePatterns[] = {culture.GeneralPattern(), culture.shortDatePattern,
                                           culture.shortDatePattern + " " + culture.shortTimePattern};
    // Overlapping patterns are kept apart by the whole-text rule: "3/5/2024 7:08:09 PM" fails the
    // first one because " PM" is left over, then matches the second.
    static const char* const common[] = {
        "M/d/yyyy H:mm:ss",
        "M/d/yyyy h:mm:ss tt",
        "M/d/yyyy H:mm:ss.FFFFFFF",
        "M/d/yyyy h:mm:ss.FFFFFFF tt",
        "M/d/yyyy h:mm tt",
        "M/d/yyyy H:mm",
        "M/d/yyyy",
        "yyyy-MM-dd'T'HH:mm:ss.FFFFFFFK",
        "yyyy-MM-dd'T'HH:mmK",
        "yyyy-MM-dd HH:mm:ss.FFFFFFFK",
        "yyyy-MM-dd HH:mmK",
        "yyyy-MM-dd",
        "yyyy/M/d H:mm:ss",
        "yyyy/M/d",
        "d MMM yyyy",
        "d MMMM yyyy",
        "MMMM d, yyyy",
        "d MMM yyyy H:mm:ss",
    };
    for (const std::string& p : culturePatterns) {
        Fields r;
        if (ParseWith(s, p, culture, r) && Build(r, styles, out)) return true;
    }
    for (const char* p : common) {
        Fields r;
        if (ParseWith(s, p, culture, r) && Build(r, styles, out)) return true;
    }
    // An HTTP date names its zone.
    Fields r;
    if (ParseWith(s, "ddd, dd MMM yyyy HH:mm:ss 'GMT'", Culture::Invariant(), r)) {
        // "GMT" was matched as a literal and set no offset. Marking one, with the span still zero,
        // makes Build treat the time as UTC; `zulu` stays false, so the result is local unless
        // AdjustToUniversal is given.
        r.hasOffset = true;
        return Build(r, styles, out);
    }
    return false;
}

}  // namespace engine
