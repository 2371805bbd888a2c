#pragma once
// Reuse pools over the polled pool base: audio sources (`SoundPool`, `AudioPooling`) that are free again once they
// stop playing. They add only their activity test and `Spawn` (the base's `Get`); `SoundPool::StopAll` serves the
// library sound manager's `RemoveEffect`.
#include "engine/audio/audio_source.h"
#include "game/core/pools/polling_pool.h"

namespace game {

class SoundPool : public PollingPool<engine::AudioSource> {
  public:
    using PollingPool::PollingPool;
    // A source ready to play.
    engine::AudioSource* Spawn() { return Get(); }
    // Stops every source of the pool that is in use.
    void StopAll() {
        for (auto& r : inuse)
            if (r) r->Stop();
    }

  protected:
    bool IsActive(engine::AudioSource* source) override { return source->isPlaying(); }
};

class AudioPooling : public PollingPool<engine::AudioSource> {
  public:
    using PollingPool::PollingPool;
    // A source ready to play.
    engine::AudioSource* Spawn() { return Get(); }

  protected:
    bool IsActive(engine::AudioSource* source) override { return source->isPlaying(); }
};

}  // namespace game
