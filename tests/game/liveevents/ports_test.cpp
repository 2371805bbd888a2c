#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/liveevents/game_event_ports.h"
#include "test_engine.h"

namespace game {
namespace {

// A host whose sound objects go back to a pool (inactive) when they finish, as the game's audio does.
class PooledAudio : public IGameEventAudioManager {
  public:
    std::vector<engine::GameObject*> played;
    engine::GameObject* PlaySound(const std::string& name, float) override {
        played.push_back(engine::GameObject::Create(name));
        return played.back();
    }
    engine::GameObject* PlaySoundLoop(const std::string& name, float v) override { return PlaySound(name, v); }
    void RemoveEffect(engine::GameObject*) override {}
    void PauseMusicInGame() override {}
    void ResumeMusicInGame() override {}
};

class PortsTest : public engine::TestEngine {
  protected:
    void TearDown() override {
        GameEventAudioManager::SetDelegate(nullptr);
        engine::TestEngine::TearDown();
    }
};

TEST_F(PortsTest, OneShotRecordsShrinkAsTheirObjectsReturnToThePool) {
    PooledAudio host;
    GameEventAudioManager::SetDelegate(&host);
    GameEventAudioManager audio({{{"tap", "Tap", 1}}}, true);
    for (int i = 0; i < 3; ++i) audio.PlaySound("tap");
    EXPECT_EQ(audio.OneShotCount("tap"), 3u);
    host.played[0]->SetActive(false);  // finished: back in the pool
    engine::DestroyImmediate(host.played[1]);
    audio.PlaySound("tap");
    EXPECT_EQ(audio.OneShotCount("tap"), 2u);

    // Stopping leaves alone an object the pool took back (it may serve another sound by now).
    host.played[2]->SetActive(false);
    engine::Ref<engine::GameObject> pooled(host.played[2]);
    audio.StopSound("tap");
    EXPECT_TRUE(pooled);
    EXPECT_EQ(audio.OneShotCount("tap"), 0u);
}

}  // namespace
}  // namespace game
