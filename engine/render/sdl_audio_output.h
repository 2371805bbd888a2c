#pragma once
// Sound and rumble of the windowed program through SDL: the mixed stereo float frames go to SDL's audio queue; haptics
// rumble the first game controller plugged in.
//
// Contract:
// - No audio device (or no game controller) is not an error: `Open` logs one warning and the game runs silent
//   (haptics are then recorded only).
// - The queue is kept short: frames that would push it past a quarter second are dropped, so a stalled frame never
//   makes sound lag behind the game.
// - A controller plugged in later is picked up at the next rumble.
#include <cstdint>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/haptics.h"

struct _SDL_GameController;

namespace engine {

// Audio output on SDL's queue (48 kHz stereo float).
class SdlAudioOutput : public AudioOutput {
  public:
    // Opens the default device; null (with a warning logged) when there is none.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    int sampleRate() const override { return rate_; }
    void Submit(const float* stereo, int frames) override;

  private:
    SdlAudioOutput() = default;
    uint32_t device_ = 0;
    int rate_ = 48000;
};

// Haptics as game-controller rumble.
class SdlRumbleOutput : public HapticOutput {
  public:
    SdlRumbleOutput();
    ~SdlRumbleOutput() override;
    SdlRumbleOutput(const SdlRumbleOutput&) = delete;
    SdlRumbleOutput& operator=(const SdlRumbleOutput&) = delete;

    void Rumble(float strength, int durationMs) override;

  private:
    // The open controller, opening the first one attached when none is.
    _SDL_GameController* Controller();
    bool started_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
