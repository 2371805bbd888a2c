/*
 * Builds the invariant and en-US cultures from one set of English names and keeps an optional
 * replacement for the current one. Each built-in culture is made once, on first use, and lives
 * until the program ends. Current falls back to en-US while no replacement is set.
 */
#include "engine/time/culture.h"

#include <optional>

#include "engine/core/static_reset.h"

namespace engine {
namespace {

// Leaves `longDatePattern` empty; each caller must fill it in.
Culture English(std::string name) {
    Culture c;
    c.name = std::move(name);
    c.monthNames = {"January", "February", "March",     "April",   "May",      "June",
                    "July",    "August",   "September", "October", "November", "December"};
    c.abbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    c.dayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    c.abbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    c.shortDatePattern = "MM/dd/yyyy";
    c.longTimePattern = "HH:mm:ss";
    c.shortTimePattern = "HH:mm";
    c.monthDayPattern = "MMMM dd";
    c.yearMonthPattern = "yyyy MMMM";
    return c;
}

std::optional<Culture>& CurrentSetting() {
    static std::optional<Culture> c;
    return c;
}

StaticReset cultureReset{[] { CurrentSetting().reset(); }};

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture c = [] {
        Culture i = English("");
        i.longDatePattern = "dddd, dd MMMM yyyy";
        return i;
    }();
    return c;
}

const Culture& Culture::EnUs() {
    static const Culture c = [] {
        Culture e = English("en-US");
        // The game replaces the date patterns only; the time patterns stay en-US's 12-hour ones.
        e.longDatePattern = "MM/dd/yyyy HH:mm:ss";
        e.longTimePattern = "h:mm:ss tt";
        e.shortTimePattern = "h:mm tt";
        e.monthDayPattern = "MMMM d";
        e.yearMonthPattern = "MMMM yyyy";
        return e;
    }();
    return c;
}

const Culture& Culture::Current() {
    const auto& c = CurrentSetting();
    // The reference may point into the replaceable setting, so it must not be held across
    // SetCurrent or the test reset.
    return c ? *c : EnUs();
}

// Stores a copy, so the caller's object need not outlive the call.
void Culture::SetCurrent(const Culture& culture) { CurrentSetting() = culture; }

}  // namespace engine
