// The social client's two speed goals: a document read through the game's database wrapper against the same read
// through BackendClient on the embedded back end (one frame each: embedded answers land at the end of the frame;
// goal <= 1.1, the two read in turns), the word filter on a 200-character chat text with the shipped list (goal <= 20
// us), a chat history of 1,000 messages merging 50 new ones, saving and loading its file (goal <= 5 ms), and the first
// answer of a live query on a team channel of 1,000 messages (goal <= 10 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/io/resources.h"
#include "game/social/client/chat_history.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/firestore_manager.h"
#include "game/social/client/profanity_filter.h"
#include "scratch.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_core.h"
#include "services/core/service_port.h"

namespace {

using namespace services::backend;

// Times reads, the word filter, chat history and a live query against an embedded back end, so no
// network is involved. World builds the engine, an in-memory store, a signed-in client and the
// database wrapper once, and the three read benchmarks share it through W(). Answers arrive while
// the engine ticks, so waiting code has to drive Engine::Tick itself or it would loop forever. The
// listener benchmark uses a core and client of its own, which keeps its messages out of World's
// store. main prints the figures next to their goals.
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
        // Automatic start-up is switched off and the ready signal is given by hand, so the wrapper
        // works with the client bound above.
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

// Built at the first call and kept until the program ends. The benchmarks call this before their
// loop, so sign-in and the first write stay out of the measured time.
World& W() {
    static World w;
    return w;
}

// The future completes during a tick, so one read costs the request plus the frames until its
// answer lands. DoNotOptimize keeps the compiler from dropping the unused result.
void ClientRead(World& w) {
    auto read = w.client->GetAsync(w.path);
    while (!read.IsCompleted()) engine::Engine::Tick(0.016f);
    benchmark::DoNotOptimize(read.Result().doc.data.size());
}

// The callback writes to this function's locals by reference, so the function must not return
// before it has run; the loop on done ensures that. A result without a snapshot counts as 0 fields
// and still ends the wait.
void WrapperRead(World& w, const std::string& id) {
    bool done = false;
    size_t fields = 0;
    w.db->GetData("User", id, [&](const Plexa::FirestoreQueryResult& r) {
        done = true;
        fields = r.DocSnapshot ? r.DocSnapshot->data.size() : 0;
    });
    while (!done) engine::Engine::Tick(0.016f);
    benchmark::DoNotOptimize(fields);
}

void BM_ClientRead(benchmark::State& state) {
    World& w = W();
    for (auto _ : state) ClientRead(w);
}
BENCHMARK(BM_ClientRead);

void BM_WrapperRead(benchmark::State& state) {
    World& w = W();
    // Drops the five characters of "User/": GetData takes the collection and the document id
    // apart, while the client takes the whole path.
    const std::string id = w.path.substr(5);
    for (auto _ : state) WrapperRead(w, id);
}
BENCHMARK(BM_WrapperRead);

// The goal's ratio: the two reads taken in turns, each timed on its own, so that the speed of a shared machine,
// which can move by a fifth between two runs seconds apart, weighs on both alike.
double readsInTurns[2] = {0, 0};
// Adds up seconds, the client's in slot 0 and the wrapper's in slot 1. The library may call this
// function several times while it looks for an iteration count; the sums are not cleared in
// between, so the ratio covers all the calls. With 2.0 s against 2.1 s it is 1.05.
void BM_ReadsInTurns(benchmark::State& state) {
    World& w = W();
    const std::string id = w.path.substr(5);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        ClientRead(w);
        const Clock::time_point between = Clock::now();
        WrapperRead(w, id);
        readsInTurns[0] += std::chrono::duration<double>(between - start).count();
        readsInTurns[1] += std::chrono::duration<double>(Clock::now() - between).count();
    }
}
BENCHMARK(BM_ReadsInTurns);

void BM_WordFilter200(benchmark::State& state) {
    Plexa::ProfanityFilter* filter = Plexa::ProfanityFilter::I();
    std::string text;
    const std::string words[] = {"hello ", "team, ",  "let's ", "help ", "each ", "other ",
                                 "with ",  "lives! ", "what ",  "a ",    "crap ", "level "};
    // One round of the twelve words is 64 characters, so three rounds give 192, "hello " makes 198
    // and "team, " 204; the resize below then cuts the text to exactly 200, ending in "te".
    for (size_t i = 0; text.size() < 200; ++i) text += words[i % 12];
    text.resize(200);
    filter->ReplaceAll(text);  // the table is built once, before timing
    for (auto _ : state) benchmark::DoNotOptimize(filter->ReplaceAll(text));
}
BENCHMARK(BM_WordFilter200)->Unit(benchmark::kMicrosecond);

void BM_ChatHistory1000(benchmark::State& state) {
    // The static makes the root be set once, however often the library calls this function. It
    // must come before the first ChatHistory, which reads and writes below that root.
    static const bool rooted = [] {
        engine::DataFolder::SetRoot(bench::ScratchFolder());
        return true;
    }();
    (void)rooted;
    std::vector<Plexa::ChatMessage> kept;
    for (int i = 0; i < 1000; ++i) {
        Plexa::ChatMessage m;
        m.id = "m" + std::to_string(i);
        m.channel = "team1";
        m.sender = "player" + std::to_string(i % 30);
        m.message = "a chat line of ordinary length, number " + std::to_string(i);
        m.createdAt = engine::Timestamp{1'800'000'000 + i, 0};
        m.updatedAt = m.createdAt;
        m.extras["typeChat"] = "normal";
        kept.push_back(m);
    }
    {
        // Writes the starting file. The inner scope destroys this history before the loop, so the
        // timed rounds start from the file and not from an object still in memory.
        Plexa::ChatHistory seed("team1");
        seed.Save("team1", kept, 1000);
    }
    int round = 0;
    for (auto _ : state) {
        std::vector<Plexa::ChatMessage> fresh;
        for (int i = 0; i < 50; ++i) {
            Plexa::ChatMessage m = kept[static_cast<size_t>(i)];
            // The round number keeps ids distinct from round to round, so each merge brings 50 new
            // messages instead of updating old ones. The times run on as well: round 0 covers
            // offsets 0 to 49, round 1 starts at 50.
            m.id = "n" + std::to_string(round) + "_" + std::to_string(i);
            m.createdAt = engine::Timestamp{1'900'000'000 + round * 50 + i, 0};
            fresh.push_back(m);
        }
        ++round;
        Plexa::ChatHistory history("team1");  // loads the file
        history.Save("team1", fresh, 1000);   // merges and writes it
        benchmark::DoNotOptimize(history.SaveData()->size());
    }
}
BENCHMARK(BM_ChatHistory1000)->Unit(benchmark::kMillisecond);

void BM_ChatListenFirstAnswer1000(benchmark::State& state) {
    AuthSettings auth;
    auth.secretKey = std::string(32, 'k');
    auto core = std::make_shared<BackendCore>(OpenSqliteStore(":memory:"), auth);
    BackendClient client(MakeEmbeddedTransport(core));
    auto signIn = client.SignInAnonymouslyAsync();
    while (!signIn.IsCompleted()) engine::Engine::Tick(0.016f);
    std::string uid = client.CurrentUser()->uid;
    // The caller is a member of the team, so the back end lets it follow the team's channel.
    std::vector<DocumentWrite> writes = {
        {WriteKind::Set, "User", uid, {{"guild", "team1"}}},
        {WriteKind::Set, "UserGuild", "team1", {{"members", Json::array({{{"uid", uid}}})}}}};
    // Written straight to the store, without going through the client. The membership goes in
    // before any message and before the query is made.
    core->store().Commit({}, writes, SystemNowNanos());
    writes.clear();
    for (int i = 0; i < 1000; ++i) {
        writes.push_back({WriteKind::Set,
                          "UserChat",
                          "c" + std::to_string(i),
                          {{"channel", "team1"},
                           {"sender", uid},
                           {"message", "line " + std::to_string(i)},
                           {"updatedAt", TimestampWire(1'800'000'000'000'000'000LL + i)}}});
        // A commit is kept to kMaxBatchWrites writes, so a full batch is flushed here and the
        // remainder after the loop. If the limit divides 1,000 evenly, that last commit carries an
        // empty list.
        if (writes.size() == kMaxBatchWrites) {
            core->store().Commit({}, writes, SystemNowNanos());
            writes.clear();
        }
    }
    core->store().Commit({}, writes, SystemNowNanos());
    BackendQuery q;
    q.collection = "UserChat";
    q.Where("channel", "whereEqualTo", "team1").OrderBy("updatedAt").Limit(1000);
    for (auto _ : state) {
        size_t docs = 0;
        // The callback holds a reference to docs, which lives for one iteration, so both ways out
        // of the iteration stop the listener first.
        int id = client.Listen(q, [&](const QueryResult& r) { docs = r.docs.size(); });
        // Waits at most 600 frames, so a refused query ends in an error and not in an endless
        // loop. An empty answer looks the same as none, since both leave docs at 0.
        for (int frame = 0; docs == 0 && frame < 600; ++frame) engine::Engine::Tick(0.016f);
        if (docs == 0) {
            client.StopListening(id);
            state.SkipWithError("the listener got no answer (refused?)");
            break;
        }
        client.StopListening(id);
        benchmark::DoNotOptimize(docs);
    }
}
BENCHMARK(BM_ChatListenFirstAnswer1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Has skips benchmarks that a filter left out, and the check on the client's sum avoids a
    // division by zero. Each printed unit is the one its benchmark is registered with, so change
    // the two together.
    return bench::RunAndReport(argc, argv, [](bench::TimesReporter& r) {
        if (r.Has("BM_ReadsInTurns") && readsInTurns[0] > 0)
            std::printf("ratio wrapper read / client read %.2f, the two in turns (goal <= 1.1)\n",
                        readsInTurns[1] / readsInTurns[0]);
        if (r.Has("BM_ChatHistory1000"))
            std::printf("chat history of 1,000: load, merge 50, save %.2f ms (goal <= 5 ms)\n",
                        r.cpu["BM_ChatHistory1000"]);
        if (r.Has("BM_ChatListenFirstAnswer1000"))
            std::printf("team channel of 1,000 messages, first listener answer %.2f ms (goal <= 10 ms)\n",
                        r.cpu["BM_ChatListenFirstAnswer1000"]);
        if (r.Has("BM_WordFilter200"))
            std::printf("word filter, 200 characters: %.2f us (goal <= 20 us)\n", r.cpu["BM_WordFilter200"]);
    });
}
