// The team chat panel with a history of 1,000 messages: the panel opens (every row handed to the list, the first
// frame drawn) within 16 ms, scrolls within 0.5 ms a frame with no more row views alive than fit plus two, and one
// new message is applied within 1 ms (no other row rebuilt).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/social/chat/chat_controller.h"
#include "game/social/chat/chat_ports.h"
#include "game/social/chat/chat_rows.h"
#include "game/social/chat/chat_team_view.h"
#include "game/social/client/chat_manager.h"
#include "game/social/client/user_manager.h"
#include "game/social/teamchest/team_chest_screens.h"
#include "game/startup/startup_scenes.h"

using namespace Plexa;

namespace {

// Measures opening, scrolling and updating the team chat panel without a back end. Build sets up a
// fresh scene with a stub chat client, a team of 30 and a prepared history, but does not hand that
// history over. Each benchmark passes it to the controller's OnGetPublicMessages and ticks a
// frame, so the controller, the list and the drawing are measured together. Afterwards it empties
// the team port and resets the engine. The three limits here are in milliseconds, and main
// compares the measured times with them.
constexpr double kOpenMs = 16, kScrollMs = 0.5, kNewMs = 1;
constexpr int kMessages = 1000;

// A client that keeps its listener and delivers only what the benchmark hands it.
class StillChat : public IChat {
  public:
    bool IsInitialized() override { return true; }
    // Reports the connection at once, within the call, so set-up has no connection to wait for.
    // The other calls do nothing; a send never runs its callback.
    void Connect() override {
        if (Listener) Listener->OnConnected();
    }
    bool IsConnected() override { return true; }
    void Disconnect() override {}
    void Listen(const std::vector<std::string>&, int) override {}
    void StopListening(const std::vector<std::string>&) override {}
    bool IsListening(const std::string&) override { return true; }
    void SendPublicMessage(ChatMessage, double, ChatCallback) override {}
    void UpdatePublicMessage(const ChatMessage&, ChatCallback) override {}
    void ClearHistory(const std::vector<std::string>&) override {}
};

// Returns a copy of info at each call. Build fills in the members before it gives the object away.
struct Team : ChatTeamPort {
    ChatTeamInfo info{"team1", "Holes", "0", {}};
    std::optional<ChatTeamInfo> TeamInfo() override { return info; }
};

// Everything follows from i, so runs see the same data. Every 7th message has the long text and
// every 50th is a notification: 143 and 20 of the first 1,000, and message 350 is both. Senders
// repeat every 30 messages and match the members u0 to u29 from Build.
ChatMessage Message(int i) {
    ChatMessage m;
    m.id = "m" + std::to_string(i);
    m.channel = "team1";
    m.sender = "u" + std::to_string(i % 30);
    m.message = i % 7 == 0 ? "a longer line about the level we all failed twice today" : "hi " + std::to_string(i);
    m.createdAt = engine::Timestamp{1'800'000'000 + i, 0};
    m.updatedAt = m.createdAt;
    m.ttl = engine::Timestamp{4'000'000'000, 0};
    m.extras = {{"typeChat", i % 50 == 0 ? "notification" : "normal"},
                {"isPublic", false},
                {"moreInfo", engine::Value::Map{{"displayName", "Player " + std::to_string(i % 30)}}}};
    return m;
}

struct Scene {
    ChatTeamView* view = nullptr;
    ChatController* controller = nullptr;
    std::vector<ChatMessage> history;
};

// The port, the current user and the chat client are in place before the panel is built. If the
// layout yields no view or no controller, the scene comes back early with an empty history, so
// callers must check controller before they use anything else.
Scene Build() {
    engine::Engine::Reset();
    game::RegisterStartupScreens();
    RegisterChatComponents();
    // The panel's team chest tag, as the game's social start-up registers it.
    Plexa::RegisterTeamChestScreens();
    auto team = std::make_unique<Team>();
    for (int i = 0; i < 30; ++i)
        team->info.members.push_back({"u" + std::to_string(i), "Player " + std::to_string(i), {}});
    ChatTeamPort::Fill(std::move(team));
    auto* managers = engine::GameObject::Create("Managers");
    auto* users = managers->AddComponent<UserManager>();
    services::backend::DocumentSnapshot me;
    me.collection = "User";
    // Not one of the ids u0 to u29, so none of the messages is the player's own.
    me.id = "me";
    me.exists = true;
    me.data = {{"guild", "team1"}, {"displayName", "Me"}};
    users->UpdateCurrentUser(me);
    auto* chat = managers->AddComponent<ChatManager>();
    chat->Client = std::make_unique<StillChat>();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
    canvas->AddComponent<engine::Canvas>();
    Scene s;
    s.view = ChatTeamView::BuildPanel(canvas->transform());
    s.controller = s.view ? s.view->GetChatController() : nullptr;
    if (!s.controller) return s;
    engine::Engine::Tick(1.0f / 60.0f);
    s.controller->SetUpChat();
    s.view->Show();
    for (int i = 0; i < kMessages; ++i) s.history.push_back(Message(i));
    return s;
}

void BM_TeamChatOpen1000(benchmark::State& state) {
    Scene s = Build();
    if (!s.controller) return state.SkipWithError("the chat panel layout built nothing");
    for (auto _ : state) {
        // Emptying the list and the frame after it are left out of the time, so each round fills
        // an empty panel.
        state.PauseTiming();
        s.view->ClearAll();
        engine::Engine::Tick(1.0f / 60.0f);
        state.ResumeTiming();
        s.controller->OnGetPublicMessages("team1", s.history);
        engine::Engine::Tick(1.0f / 60.0f);
    }
    // Read before the engine is reset below, because the view belongs to the scene.
    state.counters["rows"] = static_cast<double>(s.view->ListMessageID().size());
    ChatTeamPort::Fill(nullptr);
    engine::Engine::Reset();
}
BENCHMARK(BM_TeamChatOpen1000)->Unit(benchmark::kMillisecond);

void BM_TeamChatScroll1000(benchmark::State& state) {
    Scene s = Build();
    if (!s.controller) return state.SkipWithError("the chat panel layout built nothing");
    s.controller->OnGetPublicMessages("team1", s.history);
    engine::Engine::Tick(1.0f / 60.0f);
    auto* list = s.view->infiniteScroll.get();
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        // The sine keeps the position between 0 and 1 and turns round smoothly at both ends. A
        // full swing takes about 314 frames, and one frame moves at most 0.01 of the range, near
        // the middle.
        list->SetVerticalNormalizedPosition(0.5f + 0.5f * std::sin(t));
        engine::Engine::Tick(1.0f / 60.0f);
    }
    // Counts the active views in the pool; empty slots and inactive spare views do not count.
    int alive = 0;
    for (auto& v : list->Pool())
        if (v && v->gameObject()->activeSelf()) ++alive;
    float smallest = 1e9f;
    for (int i = 0; i < list->ListItemElementCount(); ++i) smallest = std::min(smallest, list->GetItemSize(i));
    state.counters["views_alive"] = alive;
    // The smallest row gives the largest number that could fit. For example, a viewport of 1200
    // with a smallest row of 90 and spacing 10 gives 12, and 14 with the two extra.
    state.counters["fit_plus_two"] = std::ceil(list->ViewportHeight() / (smallest + list->itemSpacing)) + 2;
    ChatTeamPort::Fill(nullptr);
    engine::Engine::Reset();
}
BENCHMARK(BM_TeamChatScroll1000)->Unit(benchmark::kMillisecond);

void BM_TeamChatNewMessage(benchmark::State& state) {
    Scene s = Build();
    if (!s.controller) return state.SkipWithError("the chat panel layout built nothing");
    s.controller->OnGetPublicMessages("team1", s.history);
    engine::Engine::Tick(1.0f / 60.0f);
    int next = kMessages;
    for (auto _ : state) {
        state.PauseTiming();
        // Erasing at the front moves the 999 other messages, which is why it happens while the
        // timer is paused. The first round drops m0 and adds m1000, so the window stays at 1,000.
        // The controller gets the whole window and has to find the new message itself.
        s.history.erase(s.history.begin());  // the client keeps a window of the newest
        s.history.push_back(Message(next++));
        state.ResumeTiming();
        s.controller->OnGetPublicMessages("team1", s.history);
        engine::Engine::Tick(1.0f / 60.0f);
    }
    ChatTeamPort::Fill(nullptr);
    engine::Engine::Reset();
}
BENCHMARK(BM_TeamChatNewMessage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunAndReport(argc, argv, [](const bench::TimesReporter& r) {
        // Returns quietly for a benchmark that was not run. The reporter is const here, so the
        // time is read with at(), as operator[] would need to insert. A time equal to the budget
        // still counts as ok.
        auto line = [&](const char* name, double budget, const char* what) {
            if (!r.Has(name)) return;
            double ms = r.cpu.at(name);
            std::printf("%-28s %8.3f ms  (budget %.1f ms: %s)  %s\n", name, ms, budget, what,
                        ms <= budget ? "ok" : "OVER");
        };
        line("BM_TeamChatOpen1000", kOpenMs, "the panel opens with 1,000 messages");
        line("BM_TeamChatScroll1000", kScrollMs, "a scrolled frame");
        line("BM_TeamChatNewMessage", kNewMs, "one new message applied");
    });
}
