// Outside JSON of any shape: the parser, its depth cap, and what callers do with a tree (copy, write, the template
// save's plain tree, remote-configuration value texts).
#include <nlohmann/json.hpp>

#include "engine/io/json_record.h"
#include "fuzz_support.h"
#include "services/remote_config/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz::Text(data, size);
    auto node = engine::Json::Parse(text);
    if (!node) return 0;
    engine::OrderedJson copy = *node;
    std::string written = engine::Json::Dump(copy);
    nlohmann::json plain(copy);
    (void)plain.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (node->is_object())
        for (auto it = node->begin(); it != node->end(); ++it) (void)services::ConfigText(it.value());
    // What was written reads back (a tree that parsed once is within the cap).
    if (!engine::Json::Parse(written)) fuzz::Broken("written JSON reads back", written);
    return 0;
}
