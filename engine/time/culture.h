#pragma once
// Date texts of a culture: month and day names and the patterns of the standard date formats.
//
// Contract (decided):
// - `Invariant()` is the fixed culture of stored texts: English names, "MM/dd/yyyy" short date, "HH:mm:ss" long
//   time, so its general text is "MM/dd/yyyy HH:mm:ss".
// - "The device culture" on Linux is not read from the system locale: `Current()` is the en-US culture as the game
//   sets it at start-up: "." decimal point, short date "MM/dd/yyyy", long date "MM/dd/yyyy HH:mm:ss" (so "D" is
//   that), and en-US's own time patterns, long "h:mm:ss tt" and short "h:mm tt", so the general text "G" is
//   "MM/dd/yyyy h:mm:ss tt". The lenient parse reads both the 12-hour and the 24-hour forms, so texts stored
//   either way read back on every machine. Tests and a settings screen may replace it with `SetCurrent`; the test
//   reset restores it.
#include <array>
#include <string>

namespace engine {

struct Culture {
    std::string name;
    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> abbreviatedMonthNames;
    std::array<std::string, 7> dayNames;  // Sunday first
    std::array<std::string, 7> abbreviatedDayNames;
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
    std::string shortDatePattern;
    std::string longDatePattern;
    std::string shortTimePattern;
    std::string longTimePattern;
    std::string monthDayPattern;
    std::string yearMonthPattern;

    // The general date-and-time pattern ("G"): short date, a space, long time.
    std::string GeneralPattern() const { return shortDatePattern + " " + longTimePattern; }

    // The invariant culture.
    static const Culture& Invariant();
    // The en-US culture the game sets.
    static const Culture& EnUs();
    // The culture of "the device" (see above).
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);
};

}  // namespace engine
