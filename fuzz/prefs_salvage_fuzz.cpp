// A damaged prefs.sqlite and its write-ahead log, read page by page: any bytes at all, never a read out of bounds.
#include "engine/io/prefs_salvage.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes = fuzz::Text(data, size);
    // The same bytes as the store file and as its log; then split in two at the middle.
    auto all = engine::detail::SalvagePages(bytes, bytes);
    auto half = engine::detail::SalvagePages(bytes.substr(0, size / 2), bytes.substr(size / 2));
    for (const auto& [key, value] : all)
        if (key.empty()) fuzz::Broken("salvaged keys are not empty", key);
    (void)half;
    return 0;
}
