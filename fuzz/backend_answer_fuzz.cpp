// The client's answer decoders on answers of any shape: a failed result, never an exception.
#include "fuzz_support.h"
#include "services/backend/backend_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace services::backend;
    std::string text = fuzz::Text(data, size);
    // Depth is measured on the raw text, before any tree is built. The 8 levels beyond kMaxDepth
    // let answers somewhat deeper than that still reach the decoders.
    if (engine::Json::NestsDeeperThan(text, kMaxDepth + 8)) return 0;
    // With exceptions off, malformed text gives a discarded value, which ends the input here.
    Json answer = Json::parse(text, nullptr, false);
    if (answer.is_discarded()) return 0;
    QueryResult q = DecodeQueryAnswer(answer);
    DocumentResult d = DecodeGetAnswer(answer);
    AuthResult u = DecodeUserAnswer(answer);
    if ((!q.ok && q.code.empty()) || (!d.ok && d.code.empty()) || (!u.ok && u.code.empty()))
        fuzz::Broken("a failed decode names its code", text);
    (void)DecodeSnapshot(answer);
    (void)DecodeUser(answer);
    (void)SnapshotFromWire(answer);
    (void)UserFromWire(answer);
    return 0;
}
