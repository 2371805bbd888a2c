#pragma once
// A scene with the social managers on an embedded back end in memory, the dependency check answered at once, and
// a fresh data folder (preferences and credential store). `failWrites` makes the back end refuse document commits.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tools/game_trace.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_core.h"
#include "support/backend_process.h"
#include "support/temp_folder.h"
#include "support/test_engine.h"

namespace social_test {

// The embedded transport, with commits refused while `failWrites` is set.
class SwitchableTransport : public services::backend::IBackendTransport {
  public:
    explicit SwitchableTransport(std::shared_ptr<services::backend::IBackendTransport> inner)
        : inner_(std::move(inner)) {}
    engine::Task<services::backend::Json> Send(const std::string& op, services::backend::Json request,
                                               std::string idToken) override;
    int Listen(services::backend::Json query, std::string idToken,
               std::function<void(const services::backend::Json&)> onAnswer) override {
        return inner_->Listen(std::move(query), std::move(idToken), std::move(onAnswer));
    }
    void StopListening(int id) override { inner_->StopListening(id); }
    bool failWrites = false;
    bool down = false;               // every request fails as if the server were stopped
    bool loseCommitAnswers = false;  // commits land, but their answers are lost on the way back

  private:
    std::shared_ptr<services::backend::IBackendTransport> inner_;
};

class SocialTest : public engine::TestEngine {
  protected:
    // Run against a sandlow-backend process over HTTP instead of the embedded core (tests skip without one).
    virtual bool OnServer() const { return false; }
    void SetUp() override;
    void TearDown() override;
    // The managers' object (the main scene's "Managers"), made by the start-up's own placement.
    engine::GameObject* PlaceManagers(bool withStartup = false);
    // Steps frames until `done` or `seconds` of game time passed.
    template <typename F>
    bool StepUntil(F done, float seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds / frameDelta) && !done(); ++i) {
            Step();
            if (server) PauseForServer();  // its answers come in real time
        }
        return done();
    }
    void PauseForServer();
    // Wins `n` levels as the server counts them, a start ticket each: the boards rank only what the server counted.
    bool WinServerLevels(int n) {
        for (int i = 0; i < n; ++i) {
            auto started = client->CallAsync("startLevel", {});
            if (!StepUntil([&] { return started.IsCompleted(); }, 10) || !started.Result().ok) return false;
            std::string ticket;
            if (const engine::Value* t = started.Result().result.Find("ticketId")) t->TryGet(ticket);
            auto won = client->CallAsync("reportWin", engine::Value::Map{{"ticketId", ticket}});
            if (!StepUntil([&] { return won.IsCompleted(); }, 10) || !won.Result().ok) return false;
        }
        return true;
    }
    services::backend::Json Core(const std::string& op, const services::backend::Json& req,
                                 const std::string& token = "") {
        return core->Handle(op, req, token);
    }

    std::unique_ptr<testing_support::TempDataFolder> folder;
    std::shared_ptr<services::backend::BackendCore> core;  // embedded only
    std::unique_ptr<testing_support::BackendProcess> server;
    std::unique_ptr<testing_support::TempFolder> serverFolder;
    std::shared_ptr<SwitchableTransport> transport;
    std::shared_ptr<services::backend::BackendClient> client;
    std::vector<nlohmann::json> trace;
    engine::EventToken traceToken = 0;
    // The provider stand-ins' private key (a hex seed, in their own key file); the back end holds its public key.
    static constexpr const char* kFacebookKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f00112233445566778899aabbccddeeff0";
};

}  // namespace social_test
