// The mailbox's speed goals on the embedded back end, headless: the mail popup opened on a box of 1,000 mails until
// its first page is listed (goal <= 16 ms), all 1,000 converted and put in the recycled list with one layout pass
// (goal <= 16 ms), and claim-all of 1,000 system gifts, deleted in 3 batches and granted (goal <= 100 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/mail_manager.h"
#include "game/social/mail/social_mail_layer.h"
#include "game/social/mail/social_mail_manager.h"
#include "game/social/profile/account/state_setting_social.h"
#include "game/startup/social_startup.h"
#include "game/ui/screens/screens.h"
#include "game/ui/widgets/widget_layouts.h"
#include "scratch.h"
#include "services/backend/backend_app.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_core.h"
#include "services/backend/wire_value.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"

namespace {

using namespace services::backend;
// Times three mailbox jobs against one in-memory back end and one scene, both built by the first
// call of W() and shared by the benchmarks. Fill() writes mails straight into the store, while the
// scene reaches the same store through the client bound to the embedded transport. Claim-all
// leaves the box empty, so each benchmark first asks Stored() and fills the box again when it is
// short, whatever ran before. Progress comes only from Engine::Tick, so waiting is done by ticking
// a limited number of frames. main prints the times and then takes the scene down.
constexpr int kMails = 1000;
constexpr float kFrame = 1.0f / 60.0f;

struct World {
    std::shared_ptr<BackendCore> core;
    game::PopupManager* popups = nullptr;
    std::string uid;
    // The order matters: the client and app ports are bound before the social managers are placed,
    // and the login then goes on as frames are ticked. `uid` can be read only after that, and
    // Fill() and Stored() depend on it.
    World() {
        engine::Engine::Reset();
        engine::Log::SetStderr(false);
        engine::DataFolder::SetRoot(bench::ScratchFolder());
        AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        core = std::make_shared<BackendCore>(OpenSqliteStore(":memory:"), auth);
        services::ServicePort<BackendClient>::Bind(std::make_shared<BackendClient>(MakeEmbeddedTransport(core)));
        services::BackendSettings backend;
        backend.delaySeconds = -1;
        services::ServicePort<services::IBackendApp>::Bind(std::make_shared<services::LocalBackendApp>(backend));
        game::RegisterScreenFramework();
        game::RegisterWidgetLayouts();
        Plexa::MailScreens::Register();
        game::LayoutBuilder::Build("Layouts/ScreenShield");
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        popups = managers->AddComponent<game::PopupManager>();
        popups->openLoadingOnStart = false;
        popups->_dynamicPopupConfigs = std::make_shared<game::DynamicPopupConfigs>();
        popups->_dynamicPopupConfigs->DynamicPopups.push_back({game::PopupID::Mail, "Popups/StateMail"});
        game::PlaceSocialManagers(managers);
        // Stops at the first frame that finds the user logged in, and gives up after 2,000 frames,
        // about 33 seconds of game time.
        for (int i = 0; i < 2000 && !Plexa::LoginManager::IsLoggedIn(); ++i) engine::Engine::Tick(kFrame);
        uid = Plexa::LoginManager::UserId();
        // Half a second of game time more, so that work begun by the login is less likely to fall
        // into the first timing.
        for (int i = 0; i < 30; ++i) engine::Engine::Tick(kFrame);
    }
    void Fill() {
        // One clock reading serves the whole box: m0 is stamped now, m999 is 999 seconds older,
        // and each mail has a `ttl` one day after now. The ids are the same at every fill, so a
        // refill writes the same 1,000 documents.
        const int64_t now = SystemNowNanos();
        std::vector<DocumentWrite> writes;
        for (int i = 0; i < kMails; ++i) {
            writes.push_back({WriteKind::Set,
                              "UserMail",
                              "m" + std::to_string(i),
                              {{"uid", uid},
                               {"sender", "system"},
                               {"createdAt", {{"$ts", now - i * 1'000'000'000LL}}},
                               {"ttl", {{"$ts", now + 86400LL * 1'000'000'000LL}}},
                               {"GiftMails", Json::array({{{"nameGift", "coin"}, {"countGift", 1}}})},
                               {"info", {{"mailType", "system"}, {"senderName", "Sandlow"}}}}});
            // Commits after mails 400 and 800, and the second condition sends the last 200, which
            // never reach a full batch.
            if (writes.size() == 400 || i + 1 == kMails) {
                core->store().Commit({}, writes, now);
                writes.clear();
            }
        }
    }
    size_t Stored() { return core->store().Query({"UserMail", {{"uid", FilterOp::Equal, uid}}}).size(); }
};

// Kept for the whole run: the scene outlives the benchmarks, and the engine goes down with the process.
World& W() {
    // Each benchmark makes this call before its timed loop, so the login and the screen setup stay
    // out of the times.
    static World* w = new World;
    return *w;
}

// Looked up anew at each call, because the popup is closed and loaded again between passes. Null
// while there is no popup or it has no layer yet.
Plexa::SocialMailLayer* Layer() {
    auto* mail = W().popups->GetPopup<Plexa::StateMail>(game::PopupID::Mail);
    return mail ? mail->mailLayer.get() : nullptr;
}

// Without this a later open could be served from mails cached by an earlier one. Does nothing
// while there is no manager.
void ClearCache() {
    if (Plexa::MailManager* m = Plexa::MailManager::instance()) m->Caching->Clear();
}

void BM_MailboxOpen1000(benchmark::State& state) {
    World& w = W();
    if (w.Stored() < kMails) w.Fill();
    for (auto _ : state) {
        state.PauseTiming();
        w.popups->ClosePopup(game::PopupID::Mail);
        // The frames run untimed between the close and the cache clearing, so what the closing
        // still has to do is not counted as opening.
        for (int i = 0; i < 3; ++i) engine::Engine::Tick(kFrame);
        ClearCache();
        state.ResumeTiming();
        w.popups->LoadPopup(game::PopupID::Mail);
        // The layer is tested before each tick, so a page listed at once costs no frame. Ten mails
        // count as the first page, and after 20 frames the wait ends either way.
        for (int i = 0; i < 20 && (!Layer() || Layer()->listMail.size() < 10); ++i) engine::Engine::Tick(kFrame);
        engine::ui::UpdateCanvases();
    }
    // Looks at the state left by the last pass, after the clock has stopped.
    if (!Layer() || Layer()->listMail.size() < 10) state.SkipWithError("the first page was not listed");
}
BENCHMARK(BM_MailboxOpen1000)->Unit(benchmark::kMillisecond);

void BM_MailboxList1000(benchmark::State& state) {
    World& w = W();
    if (w.Stored() < kMails) w.Fill();
    w.popups->LoadPopup(game::PopupID::Mail);
    // The popup gets ten frames to come up, since the loop below uses Layer() without a null test.
    for (int i = 0; i < 10; ++i) engine::Engine::Tick(kFrame);
    // The query and the decoding from wire form are done once, ahead of the loop. The timed part
    // starts from ready snapshots.
    std::vector<DocumentSnapshot> docs;
    for (const auto& d : w.core->store().Query({"UserMail", {{"uid", FilterOp::Equal, w.uid}}})) {
        DocumentSnapshot s;
        s.collection = "UserMail";
        s.id = d.id;
        s.exists = true;
        s.data = MapFromWire(d.data);
        docs.push_back(std::move(s));
    }
    Plexa::SocialMailManager* manager = Plexa::SocialMailManager::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied off the clock, so each pass lists into an empty layer and the final count can be
        // compared with exactly kMails.
        Layer()->ClearAll();
        state.ResumeTiming();
        auto mails = manager->ConvertToMailMessageAdvance(docs);
        Layer()->OnReloadMail(&mails, false, false);
        engine::ui::UpdateCanvases();
    }
    if (Layer()->listMail.size() != kMails) state.SkipWithError("not every mail was listed");
}
BENCHMARK(BM_MailboxList1000)->Unit(benchmark::kMillisecond);

void BM_ClaimAll1000(benchmark::State& state) {
    World& w = W();
    int grants = 0;
    // The handler holds a reference to the local `grants`, so it has to be unsubscribed before
    // this function returns.
    auto t = Plexa::OnReceiveMail().Subscribe([&](const std::vector<PlxGiftInfo>&) { ++grants; });
    for (auto _ : state) {
        state.PauseTiming();
        // The pass before has emptied the box, so it is filled again here with the clock paused.
        if (w.Stored() < kMails) w.Fill();
        int before = grants;
        state.ResumeTiming();
        Plexa::SocialMailManager::Instance()->ClaimAll();
        // Done when the handler has raised the count above `before`, or given up after 60 frames,
        // one second of game time.
        for (int i = 0; i < 60 && grants == before; ++i) engine::Engine::Tick(kFrame);
        // The store is asked only when a grant came. A grant with mails left over also fails the
        // benchmark.
        if (grants == before || w.Stored() != 0) state.SkipWithError("claim-all did not grant and empty the box");
    }
    Plexa::OnReceiveMail().Unsubscribe(t);
}
BENCHMARK(BM_ClaimAll1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int code = bench::RunAndReport(argc, argv, [](bench::TimesReporter& r) {
        // Has() guards each line, so a benchmark left out of the run prints nothing.
        if (r.Has("BM_MailboxOpen1000"))
            std::printf("mailbox of 1,000: popup open to the first page listed %.2f ms (goal <= 16 ms)\n",
                        r.cpu["BM_MailboxOpen1000"]);
        if (r.Has("BM_MailboxList1000"))
            std::printf("mailbox of 1,000: all converted and listed %.2f ms (goal <= 16 ms)\n",
                        r.cpu["BM_MailboxList1000"]);
        if (r.Has("BM_ClaimAll1000"))
            std::printf("claim-all of 1,000 in 3 batches %.2f ms (goal <= 100 ms)\n", r.cpu["BM_ClaimAll1000"]);
        std::fflush(stdout);
    });
    // The scene goes before the program's statics: its social managers unsubscribe from their events on the way.
    engine::Engine::Reset();
    return code;
}
