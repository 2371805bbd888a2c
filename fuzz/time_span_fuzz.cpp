// Duration texts (stored spans, table cells): a span that parses writes a text that reads back to it.
#include "engine/time/time_span.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz::Text(data, size);
    engine::TimeSpan span(7);
    if (!engine::TimeSpan::TryParse(text, span)) {
        if (span != engine::TimeSpan(7)) fuzz::Broken("a failed parse leaves the span", text);
        return 0;
    }
    std::string written = span.ToString();
    engine::TimeSpan back;
    if (!engine::TimeSpan::TryParse(written, back) || back != span) fuzz::Broken("a span reads back", written);
    (void)span.Duration();
    (void)span.TotalHoursWhole();
    return 0;
}
