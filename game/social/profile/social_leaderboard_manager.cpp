#include "game/social/profile/social_leaderboard_manager.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace Plexa {
namespace {
struct State {
    SocialLeaderboardManager::ScorePort port;
    std::vector<SocialLeaderboardManager::Layer> layers;
};
State& S() {
    static State s;
    return s;
}
engine::StaticReset g_reset([] {
    S() = State{};
    StateLeaderboard::LeaderboardSeasonalID.clear();
});

SocialLeaderboardManager::Layer* FindLayer(const std::string& id) {
    for (auto& layer : S().layers)
        if (layer.id == id) return &layer;
    return nullptr;
}

void PushTo(SocialLeaderboardManager::Layer& layer, int score) {
    layer.lastPushed = score;
    if (layer.push) layer.push(score);
    engine::Log::Info("SocialLeaderboardManager: pushed " + std::to_string(score) + " to " + layer.id);
}
}  // namespace

void SocialLeaderboardManager::SetGameScorePort(ScorePort port) { S().port = std::move(port); }

int SocialLeaderboardManager::LeaderboardScore(const std::string& leaderboardID) {
    return S().port ? S().port(leaderboardID) : 0;
}

void SocialLeaderboardManager::RegisterLeaderboard(const std::string& id, std::function<void(int)> push, bool seasonal,
                                                   int lastPushed) {
    if (id.empty()) {
        engine::Log::Warning("SocialLeaderboardManager: a leaderboard without id is not registered");
        return;
    }
    Layer layer{id, std::move(push), seasonal, lastPushed};
    if (Layer* existing = FindLayer(id))
        *existing = std::move(layer);
    else
        S().layers.push_back(std::move(layer));
}

void SocialLeaderboardManager::UnregisterAll() { S().layers.clear(); }

const SocialLeaderboardManager::Layer* SocialLeaderboardManager::Find(const std::string& id) { return FindLayer(id); }

void SocialLeaderboardManager::IncreaseSeasonalScore(const std::string& leaderboardID, int score) {
    if (Layer* layer = FindLayer(leaderboardID)) PushTo(*layer, layer->lastPushed + score);
}

void SocialLeaderboardManager::PushAllLeaderboard(bool forcePush) {
    for (Layer& layer : S().layers) {
        int score = layer.seasonal ? layer.lastPushed : LeaderboardScore(layer.id);
        if (forcePush || score != layer.lastPushed) PushTo(layer, score);
    }
}

}  // namespace Plexa
