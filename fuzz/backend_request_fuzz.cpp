// The back end's request decoder: any operation name and body, signed out or as a signed-in player, against a core
// on SQLite in memory. Every answer is a map with "ok" (and a code when it is false); nothing throws or crashes.
#include "fuzz_support.h"
#include "services/backend/backend_core.h"

namespace {

using namespace services::backend;

struct Fixture {
    std::unique_ptr<BackendCore> core;
    std::string token;
    Fixture() {
        AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        auth.hashMemory = 8192 * 1024;
        auth.hashOps = 1;
        core = std::make_unique<BackendCore>(OpenSqliteStore(":memory:"), auth);
        token = core->Handle("auth.anonymous", Json::object(), "").value("idToken", "");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture f;
    auto [op, body] = fuzz::Split(fuzz::Text(data, size));
    if (engine::Json::NestsDeeperThan(body, kMaxDepth + 8)) return 0;
    Json request = Json::parse(body, nullptr, false);
    if (request.is_discarded()) return 0;
    for (const std::string& token : {std::string(), f.token}) {
        // Password operations hash on purpose (slow): the fuzzer reaches their checks, not the hash.
        if ((op == "auth.emailCreate" || op == "auth.link") && size > 64) continue;
        Json answer = f.core->Handle(op, request, token, "127.0.0.1");
        if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean())
            fuzz::Broken("an answer is a map with \"ok\"", answer.dump());
        if (!answer["ok"].get<bool>() && !(answer.contains("code") && answer["code"].is_string()))
            fuzz::Broken("a refusal names its code", answer.dump());
    }
    std::string error;
    if (int id = f.core->Listen(
            request, f.token, [](const Json&) {}, error))
        f.core->StopListening(id);
    return 0;
}
