/*
 * Mixes the playing sources into interleaved stereo once per frame and keeps a bounded log of
 * audio events. All state sits in one AudioState reached through S(). Attaching a source or
 * setting an output installs an end-of-frame hook, which passes the unscaled frame time to
 * Audio::Step. Step mixes and submits first and advances the sources afterwards, so a block starts
 * where each source stood before the frame. Without an output the sources still advance.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"

namespace engine {

namespace {

struct AudioState {
    std::vector<AudioSource*> active;
    std::vector<AudioEvent> events;
    AudioOutput* output = nullptr;
    float master = 1.0f;
    double frameCarry = 0;
    std::vector<float> mix;
    int hookId = 0;
};

// A function-local static is built on first use, so static initialisers in other source files can
// call in safely whatever their order.
AudioState& S() {
    static AudioState s;
    return s;
}

StaticReset resetAudio{[] {
    auto& s = S();
    // Iterates over a copy because stopping a source can detach it from the active list. The
    // output and the hook id are not reset.
    auto list = s.active;
    for (AudioSource* src : list) src->Stop();
    s.active.clear();
    s.events.clear();
    s.master = 1.0f;
    s.frameCarry = 0;
}};

void EnsureHook() {
    auto& s = S();
    if (s.hookId == 0)
        s.hookId = Engine::AddHook(
            FramePhase::EndOfFrame, [] { Audio::Step(Time::unscaledDeltaTime); }, -100);
}

// Adds `frames` output frames of one source, starting at its current position.
void MixSource(const AudioSource& src, float* out, int frames, int rate, float gain) {
    const AudioClip& c = *src.clip;
    int n = c.frameCount();
    if (n == 0) return;
    // Clip frames per output frame: a 22,050 Hz clip at pitch 1 on a 44,100 Hz output steps by
    // 0.5, so each sample is used twice, without interpolation. A negative pitch counts as 0 and
    // holds the position.
    double step = static_cast<double>(c.frequency) / rate * std::max(0.0f, src.pitch);
    double pos = src.time() * c.frequency;
    for (int i = 0; i < frames; ++i, pos += step) {
        int idx = static_cast<int>(pos);
        if (idx >= n) {
            if (!src.loop) break;
            // Wrapping keeps the fraction: position 1000.5 in a 1,000-frame clip becomes 0.5.
            pos = std::fmod(pos, n);
            idx = static_cast<int>(pos);
        }
        float l = c.samples[static_cast<size_t>(idx) * c.channels];
        float r = c.channels > 1 ? c.samples[static_cast<size_t>(idx) * c.channels + 1] : l;
        out[2 * i] += l * gain;
        out[2 * i + 1] += r * gain;
    }
}

}  // namespace

// A live reference to the log; a later Record or Clear changes what it shows.
const std::vector<AudioEvent>& AudioRecorder::Events() { return S().events; }

std::vector<AudioEvent> AudioRecorder::Played() {
    std::vector<AudioEvent> out;
    for (const auto& e : S().events)
        if (e.kind == AudioEventKind::Play) out.push_back(e);
    return out;
}

int AudioRecorder::PlayCount(const std::string& clip) {
    int n = 0;
    for (const auto& e : S().events) n += e.kind == AudioEventKind::Play && e.clip == clip;
    return n;
}

void AudioRecorder::Clear() { S().events.clear(); }

void AudioRecorder::Record(const AudioEvent& e) {
    S().events.push_back(e);
    // Keep memory bounded in long headless runs.
    if (S().events.size() > 100000) S().events.erase(S().events.begin(), S().events.begin() + 50000);
}

void Audio::SetOutput(AudioOutput* output) {
    S().output = output;
    // The carry is a fraction of a frame at the old output's rate, so it means nothing to the new
    // one.
    S().frameCarry = 0;
    EnsureHook();
}
AudioOutput* Audio::Output() { return S().output; }
void Audio::SetMasterVolume(float v) { S().master = std::clamp(v, 0.0f, 1.0f); }
float Audio::MasterVolume() { return S().master; }
const std::vector<AudioSource*>& Audio::ActiveSources() { return S().active; }

void Audio::Attach(AudioSource* src) {
    EnsureHook();
    auto& a = S().active;
    // A source listed twice would be mixed and advanced twice per step.
    if (std::find(a.begin(), a.end(), src) == a.end()) a.push_back(src);
}

void Audio::Detach(AudioSource* src) {
    auto& a = S().active;
    a.erase(std::remove(a.begin(), a.end(), src), a.end());
}

void Audio::Step(double seconds) {
    auto& s = S();
    if (seconds <= 0) return;
    if (s.output) {
        int rate = s.output->sampleRate();
        double want = seconds * rate + s.frameCarry;
        int frames = static_cast<int>(want + 1e-6);  // float frame times such as 0.02 must not lose a frame
        // At 22,050 Hz a step of 0.01 s wants 220.5 frames: 220 are submitted and 0.5 is carried,
        // so the next step submits 221.
        s.frameCarry = want - frames;
        if (frames > 0) {
            // MixSource adds to the buffer, so it must start at zero. With nothing playing,
            // silence is still submitted.
            s.mix.assign(static_cast<size_t>(frames) * 2, 0.0f);
            for (AudioSource* src : s.active)
                if (src->isPlaying() && !src->mute && src->clip)
                    MixSource(*src, s.mix.data(), frames, rate, src->volume * s.master);
            for (float& v : s.mix) v = std::clamp(v, -1.0f, 1.0f);
            s.output->Submit(s.mix.data(), frames);
        }
    }
    auto list = s.active;  // a source may stop (and detach) while advancing
    for (AudioSource* src : list) src->Advance(seconds);
}

}  // namespace engine
