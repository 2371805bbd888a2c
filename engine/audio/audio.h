#pragma once
// The audio module: the list of playing sources, the recorder of what played, and the optional sound output.
//
// Contract:
// - Headless (no output installed) nothing is heard; the recorder still writes every event, which is how tests and
//   the headless program see sound.
// - The windowed program installs an `AudioOutput` (SDL's queue); once per frame, at the end of the frame, the
//   module mixes the frame's share of every playing, unmuted source (volume x master volume, resampled to the
//   output's rate) into stereo float frames and hands them over. Mixing happens on the main thread; the output only
//   queues what it gets.
// - `Engine::Reset` stops every source, clears the recorder and restores the master volume; the output stays.
#include <string>
#include <vector>

namespace engine {

class AudioSource;

// Where mixed sound goes (installed by the windowed program).
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Output frames per second.
    virtual int sampleRate() const = 0;
    // Queues `frames` interleaved stereo frames (2 floats each, -1..1).
    virtual void Submit(const float* stereo, int frames) = 0;
};

// What happened to a source.
enum class AudioEventKind { Play, Pause, UnPause, Stop, End };

// One recorded event.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    std::string clip;        // clip name ("" without clip)
    std::string objectName;  // the source's object
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    float time = 0;      // Time::time when it happened
    float realTime = 0;  // Time::realtimeSinceStartup
    int frame = 0;       // Time::frameCount
};

class AudioRecorder {
  public:
    static const std::vector<AudioEvent>& Events();
    // Only the Play events, in order.
    static std::vector<AudioEvent> Played();
    // How many times a clip of this name was started.
    static int PlayCount(const std::string& clip);
    static void Clear();
    static void Record(const AudioEvent& e);
};

class Audio {
  public:
    // Installs the output (not owned); null returns to silence.
    static void SetOutput(AudioOutput* output);
    static AudioOutput* Output();
    // Scales every source (0..1).
    static void SetMasterVolume(float v);
    static float MasterVolume();
    // Sources now playing or paused.
    static const std::vector<AudioSource*>& ActiveSources();

    // Frame step: mixes and advances every source by `seconds` (the frame loop calls it).
    static void Step(double seconds);
    // Bookkeeping of sources (AudioSource calls these).
    static void Attach(AudioSource* s);
    static void Detach(AudioSource* s);
};

}  // namespace engine
