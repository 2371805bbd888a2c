// Date texts (stored times, configuration dates, HTTP dates): the lenient parse, exact patterns from the input, and
// formatting with an input pattern. The input is a pattern, NUL, then a date text.
#include "engine/time/date_time.h"
#include "engine/time/time_zone.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (auto zone = engine::TimeZone::Named("America/Los_Angeles")) engine::TimeZone::SetLocal(zone);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto [pattern, text] = fuzz::Split(fuzz::Text(data, size));
    if (text.empty()) text = pattern;
    engine::DateTime out;
    // The round-trip text reads back to the same instant. Decided: only from 1900 on, where zone offsets are whole
    // minutes; before that the zone's local mean time has seconds ("-07:52:58") that "zzz" cannot write.
    if (engine::DateTime::TryParse(text, out) && out.Year() >= 1900) {
        std::string o = out.ToString("o");
        engine::DateTime back;
        if (!engine::DateTime::TryParseExact(o, "o", back, engine::DateTimeStyles::RoundtripKind) ||
            back.Ticks() != out.Ticks())
            fuzz::Broken("a parsed date reads back from its \"o\" text", o);
    }
    (void)engine::DateTime::TryParse(text, out, engine::DateTimeStyles::AdjustToUniversal);
    (void)engine::DateTime::TryParseExact(text, pattern, out);
    (void)engine::DateTime::TryParseExact(text, pattern, out, engine::DateTimeStyles::RoundtripKind);
    for (const engine::DateTime& d : {engine::DateTime(2024, 3, 10, 2, 30, 0, 0, engine::DateTimeKind::Local),
                                      engine::DateTime::MaxValue(), engine::DateTime::MinValue(), out}) {
        (void)d.ToString(pattern);
        (void)d.ToString(pattern, engine::Culture::Invariant());
    }
    return 0;
}
