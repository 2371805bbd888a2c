// Composite formats and number patterns (texts from data files and translations): the input is a format text, NUL,
// then a value text.
#include "engine/text/format.h"
#include "engine/text/number.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto [format, valueText] = fuzz::Split(fuzz::Text(data, size));
    double d = 0;
    int64_t i = 0;
    if (!engine::TryParseDouble(valueText, d)) d = 1234.5678;
    if (!engine::TryParseInt64(valueText, i)) i = -42;
    std::string out;
    (void)engine::TryFormat(out, format, d, i, static_cast<float>(d), valueText, true);
    (void)engine::FormatNumber(d, format);
    (void)engine::FormatNumber(i, format);
    (void)engine::FormatNumber(static_cast<float>(d), format);
    return 0;
}
