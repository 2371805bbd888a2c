// Number texts from tables, settings and the command line; a finite double written and read back is the same value.
#include <cmath>
#include <cstring>

#include "engine/text/number.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz::Text(data, size);
    int32_t i32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    (void)engine::TryParseInt(text, i32);
    (void)engine::TryParseInt64(text, i64);
    (void)engine::TryParseUInt64(text, u64);
    (void)engine::ParseIntOrZero(text);
    if (engine::TryParseFloat(text, f) && std::isfinite(f)) {
        float back = 0;
        if (!engine::TryParseFloat(engine::FormatFloat(f), back) || back != f)
            fuzz::Broken("a float reads back from its text", engine::FormatFloat(f));
    }
    if (engine::TryParseDouble(text, d) && std::isfinite(d)) {
        double back = 0;
        if (!engine::TryParseDouble(engine::FormatDouble(d), back) || back != d)
            fuzz::Broken("a double reads back from its text", engine::FormatDouble(d));
        (void)engine::FormatGeneral(d, 7);
        (void)engine::ToDecimalDigits(d, 15);
    }
    // Raw bytes as a double too: every bit pattern has a text.
    if (size >= sizeof(double)) {
        std::memcpy(&d, data, sizeof d);
        (void)engine::FormatDouble(d);
        (void)engine::FormatGeneral(d, 17);
    }
    return 0;
}
