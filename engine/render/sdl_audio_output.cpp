/*
 * Queues mixed sound on an SDL device and turns haptic calls into controller rumble. Open hands
 * out an output only once its device has been opened and started, so Submit has no state to check;
 * Rumble instead looks for its controller on each call, through Controller. Each class starts its
 * own SDL subsystem and gives it back in its destructor, after closing what it opened there.
 */
#include "engine/render/sdl_audio_output.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // SDL converts to whatever the device takes: the queue always speaks 48 kHz stereo float.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Warning(std::string("Audio: no sound (") + SDL_GetError() + ")");
        // No object exists yet whose destructor would do this, so the start above is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    out->device_ = device;
    out->rate_ = want.freq;
    // SDL opens a device paused: without this the queue would fill and nothing be heard.
    SDL_PauseAudioDevice(device, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Submit(const float* stereo, int frames) {
    if (!stereo || frames <= 0) return;
    const Uint32 bytes = static_cast<Uint32>(frames) * 2 * sizeof(float);
    // A quarter second at 48 kHz is 12000 frames of 8 bytes, 96000 bytes. A batch that does not
    // fit is dropped whole: with 92000 queued, 800 frames (6400 bytes) are lost.
    const Uint32 limit = static_cast<Uint32>(rate_ / 4) * 2 * sizeof(float);
    if (SDL_GetQueuedAudioSize(device_) + bytes > limit) return;
    if (SDL_QueueAudio(device_, stereo, bytes) != 0) Log::Warning(std::string("Audio: ") + SDL_GetError());
}

SdlRumbleOutput::SdlRumbleOutput() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) Log::Warning(std::string("Haptics: no game controllers (") + SDL_GetError() + ")");
}

SdlRumbleOutput::~SdlRumbleOutput() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

_SDL_GameController* SdlRumbleOutput::Controller() {
    if (!started_) return nullptr;
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
    // An unplugged controller still holds its handle, which is closed before another is looked
    // for.
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    return controller_;
}

void SdlRumbleOutput::Rumble(float strength, int durationMs) {
    _SDL_GameController* c = Controller();
    if (!c) return;
    // Both motors get the same level; a strength of 0.5 becomes 32767.
    Uint16 level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    // A negative duration counts as 0: cast to unsigned, -1 would ask for some 49 days.
    SDL_GameControllerRumble(c, level, level, static_cast<Uint32>(std::max(durationMs, 0)));
}

}  // namespace engine
