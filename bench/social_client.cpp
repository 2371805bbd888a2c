// The social client's two speed goals: a document read through the game's database wrapper against the same read
// through BackendClient on the embedded back end (one frame each: embedded answers land at the end of the frame;
// goal <= 1.1), and the word filter on a 200-character chat text with the shipped list (goal <= 20 us).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/firestore_manager.h"
#include "game/social/client/profanity_filter.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_core.h"
#include "services/core/service_port.h"

namespace {

using namespace services::backend;

struct World {
    std::shared_ptr<BackendClient> client;
    Plexa::FirestoreManager* db = nullptr;
    std::string path;
    World() {
        engine::Engine::Reset();
        AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        auto core = std::make_shared<BackendCore>(OpenSqliteStore(":memory:"), auth);
        client = std::make_shared<BackendClient>(MakeEmbeddedTransport(core));
        services::ServicePort<BackendClient>::Bind(client);
        engine::GameObject* go = engine::GameObject::Create("Managers");
        auto* firebase = go->AddComponent<Plexa::FirebaseManager>();
        firebase->autoInit = false;
        firebase->OnFirebaseInitialized(true);
        db = go->AddComponent<Plexa::FirestoreManager>();
        auto signIn = client->SignInAnonymouslyAsync();
        while (!signIn.IsCompleted()) engine::Engine::Tick(0.016f);
        path = "User/" + client->CurrentUser()->uid;
        auto write = client->SetAsync(path, {{"displayName", "Ann"}, {"country", "US"}, {"level", 42}}, true);
        while (!write.IsCompleted()) engine::Engine::Tick(0.016f);
    }
};

World& W() {
    static World w;
    return w;
}

void BM_ClientRead(benchmark::State& state) {
    World& w = W();
    for (auto _ : state) {
        auto read = w.client->GetAsync(w.path);
        while (!read.IsCompleted()) engine::Engine::Tick(0.016f);
        benchmark::DoNotOptimize(read.Result().doc.data.size());
    }
}
BENCHMARK(BM_ClientRead);

void BM_WrapperRead(benchmark::State& state) {
    World& w = W();
    std::string id = w.path.substr(5);
    for (auto _ : state) {
        bool done = false;
        size_t fields = 0;
        w.db->GetData("User", id, [&](const Plexa::FirestoreQueryResult& r) {
            done = true;
            fields = r.DocSnapshot ? r.DocSnapshot->data.size() : 0;
        });
        while (!done) engine::Engine::Tick(0.016f);
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_WrapperRead);

void BM_WordFilter200(benchmark::State& state) {
    Plexa::ProfanityFilter* filter = Plexa::ProfanityFilter::I();
    std::string text;
    const std::string words[] = {"hello ", "team, ",  "let's ", "help ", "each ", "other ",
                                 "with ",  "lives! ", "what ",  "a ",    "crap ", "level "};
    for (size_t i = 0; text.size() < 200; ++i) text += words[i % 12];
    text.resize(200);
    filter->ReplaceAll(text);  // the table is built once, before timing
    for (auto _ : state) benchmark::DoNotOptimize(filter->ReplaceAll(text));
}
BENCHMARK(BM_WordFilter200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReport(argc, argv, [](bench::TimesReporter& r) {
        if (r.Has("BM_ClientRead") && r.Has("BM_WrapperRead") && r.cpu["BM_ClientRead"] > 0)
            std::printf("ratio wrapper read / client read %.2f (goal <= 1.1)\n",
                        r.cpu["BM_WrapperRead"] / r.cpu["BM_ClientRead"]);
        if (r.Has("BM_WordFilter200"))
            std::printf("word filter, 200 characters: %.2f us (goal <= 20 us)\n", r.cpu["BM_WordFilter200"]);
    });
}
