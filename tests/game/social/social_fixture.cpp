/*
 * Builds the back end a social test talks to, either in process over a SQLite store in memory or
 * as a separate process over HTTP, and puts a transport with failure switches in front of it.
 * SetUp binds the client, the app and the sign-in providers to their service ports and records
 * trace events in `trace`; TearDown lets go of these in an order that matters. The client is built
 * on the same transport object the test holds, so a flag flipped mid-test acts on the next
 * request.
 */
#include "social_fixture.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "game/social/client/chat_history.h"
#include "game/social/profile/account/social_login.h"
#include "game/startup/social_startup.h"
#include "services/backend/backend_app.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"
#include "services/signin/provider_credential.h"
#include "services/signin/signin_providers.h"

namespace social_test {

using services::backend::Json;

engine::Task<Json> SwitchableTransport::Send(const std::string& op, Json request, std::string idToken) {
    // The answer is complete before Send returns and the inner transport is not reached, so a
    // refused commit writes nothing.
    if (down || (failWrites && op == "db.commit")) {
        engine::TaskCompletionSource<Json> done;
        done.TrySetResult(Json{{"ok", false}, {"error", "The back end did not answer."}, {"code", "unavailable"}});
        return done.task();
    }
    if (loseCommitAnswers && op == "db.commit") {
        // The commit really runs and only its answer is replaced, once the inner task finishes. A
        // caller that retries on "unavailable" may therefore repeat a write that already landed.
        auto sent = inner_->Send(op, std::move(request), std::move(idToken));
        engine::TaskCompletionSource<Json> lost;
        sent.ContinueWith([lost](const engine::Task<Json>&) mutable {
            lost.TrySetResult(Json{{"ok", false}, {"error", "The answer was lost."}, {"code", "unavailable"}});
        });
        return lost.task();
    }
    return inner_->Send(op, std::move(request), std::move(idToken));
}

void SocialTest::SetUp() {
    engine::TestEngine::SetUp();
    folder = std::make_unique<testing_support::TempDataFolder>();
    services::backend::AuthSettings auth;
    auth.secretKey = std::string(32, 'k');
    auth.minLevelSeconds = 0;  // levels won back to back; the pacing has its own tests
    // The store stand-in's key, as the game's embedded back end trusts it: purchases it records are signed.
    auth.storeKey = services::backend::StorePublicKey(services::backend::EmbeddedStoreKey().value_or(""));
    const std::string publicKey = services::signin::ProviderPublicKey(kFacebookKey);
    auth.providerKeys = {{"facebook.com", publicKey}, {"google.com", publicKey}};
    const std::string keyFile = *folder / "provider_standin.key";
    // The temporary stream closes at the end of this statement, so the key is in the file before
    // the providers are given its path.
    std::ofstream(keyFile) << kFacebookKey << "\n";
    if (OnServer()) {
        serverFolder = std::make_unique<testing_support::TempFolder>();
        std::ofstream(*serverFolder / "provider_keys.json")
            << Json{{"facebook.com", publicKey}, {"google.com", publicKey}}.dump() << "\n";
        server = std::make_unique<testing_support::BackendProcess>(serverFolder->path());
        // The skip returns from SetUp at once with `client` and `transport` still null. TearDown
        // runs all the same, and resetting null pointers does nothing.
        if (server->port() <= 0) GTEST_SKIP() << "sandlow-backend not found (SANDLOW_BACKEND_BIN)";
        transport =
            std::make_shared<SwitchableTransport>(services::backend::MakeHttpTransport("127.0.0.1", server->port()));
    } else {
        // `auth` is used only in this branch, and `core` is set only here, so Core() must not be
        // called in a server run.
        core = std::make_shared<services::backend::BackendCore>(services::backend::OpenSqliteStore(":memory:"), auth);
        transport = std::make_shared<SwitchableTransport>(services::backend::MakeEmbeddedTransport(core));
    }
    client = std::make_shared<services::backend::BackendClient>(transport);
    services::ServicePort<services::backend::BackendClient>::Bind(client);
    services::BackendSettings backend;
    backend.delaySeconds = -1;
    services::ServicePort<services::IBackendApp>::Bind(std::make_shared<services::LocalBackendApp>(backend));
    services::signin::SignInSettings signin;
    signin.delaySeconds = 0;
    // Facebook and Google report the same e-mail under different user ids.
    signin.facebook = {"success", "1001", "ann@example.com", "Ann", "Lee", "", keyFile};
    signin.google = {"success", "g-77", "ann@example.com", "Ann", "Lee", "", keyFile};
    signin.apple.answer = "unavailable";
    services::ServicePort<services::signin::ISignInProviders>::Bind(
        std::make_shared<services::signin::LocalSignInProviders>(signin));
    traceToken = engine::GameTrace::emitted().Subscribe([this](const std::string& event, const nlohmann::json& f) {
        nlohmann::json line = f;
        line["event"] = event;
        trace.push_back(line);
    });
}

void SocialTest::TearDown() {
    // The handler captured `this`, so it goes first, before the engine shuts down.
    engine::GameTrace::emitted().Unsubscribe(traceToken);
    engine::TestEngine::TearDown();
    client.reset();
    transport.reset();
    server.reset();
    Plexa::ChatHistoryWriter::Instance().Flush();  // nothing queued for the next test's folder
    folder.reset();
}

// Real time, not game time: StepUntil calls this after each frame so that its frames don't run out
// before an HTTP answer can arrive.
void SocialTest::PauseForServer() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

engine::GameObject* SocialTest::PlaceManagers(bool withStartup) {
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    game::PlaceSocialManagers(managers);
    if (!withStartup) {
        // Switched off before any frame is stepped; a component that was not placed is passed
        // over.
        if (auto* s = managers->GetComponent<game::SocialStartup>()) s->SetEnabled(false);
        if (auto* s = managers->GetComponent<Plexa::SocialLoginButtonManager>()) s->SetEnabled(false);
    }
    return managers;
}

}  // namespace social_test
