// The command line: the input split at NUL bytes into arguments.
#include "apps/sandlow/options.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string text = fuzz::Text(data, size);
    size_t start = 0;
    // The index runs one past the last byte so that the final argument is pushed without a closing
    // NUL: "a", NUL, "b" gives two arguments, and empty input gives one empty argument.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\0') {
            args.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    sandlow::ParseResult r = sandlow::ParseOptions(args);
    if (r.ok && r.options.frames && r.options.seconds) fuzz::Broken("--frames and --seconds exclude each other", text);
    // Written as a negated comparison so that NaN breaks the rule too.
    if (r.ok && r.options.seconds && !(*r.options.seconds > 0)) fuzz::Broken("--seconds is positive", text);
    return 0;
}
