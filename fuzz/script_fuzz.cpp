// A script file given with --script: the parser answers commands or a line-numbered error, never more.
#include "apps/sandlow/script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sandlow::ParsedScript script = sandlow::ParseScript(fuzz::Text(data, size));
    if (!script.ok && script.error.rfind("line ", 0) != 0) fuzz::Broken("errors name their line", script.error);
    return 0;
}
