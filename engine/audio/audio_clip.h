#pragma once
// Sound clips: WAV files under the assets' "Sounds/" folder, decoded to float samples.
//
// Contract:
// - `AudioClip::Load(name)` reads "Sounds/" + name (".wav") through `Resources`, so clips are cached and shared and
//   a missing clip is looked up again on each call; a missing or unreadable clip answers null (unreadable ones log
//   "AudioClip: cannot read " + path + ": " + reason).
// - Decided: `LoadAsync` completes in the next frame (its audio data is decoded before it completes), the way a
//   background load would; a missing clip completes with null. `LoadAllAsync` does the same for a whole folder.
// - Accepted WAV data: PCM 8, 16, 24 or 32 bits, or 32-bit float, 1 or 2 channels, any sample rate.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/task.h"

namespace engine {

// One decoded sound.
class AudioClip {
  public:
    std::string name;
    int frequency = 44100;       // frames per second
    int channels = 1;            // 1 or 2
    std::vector<float> samples;  // interleaved, -1..1

    // Number of frames (samples per channel).
    int frameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    // Length in seconds.
    float length() const { return frequency > 0 ? static_cast<float>(frameCount()) / frequency : 0.0f; }

    // Decodes a WAV file's bytes; null (and `error` set) when it is not a WAV this engine reads.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::string_view bytes, std::string* error = nullptr);
    // A clip of silence (tests, stand-ins).
    static std::shared_ptr<AudioClip> Silence(std::string name, float seconds, int frequency = 22050);

    // The clip "Sounds/" + name, or null.
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    // The same, completed in the next frame.
    static Task<std::shared_ptr<AudioClip>> LoadAsync(std::string name);
    // Every clip directly in `folder` (a resource folder such as "Sounds"), in name order, completed in the next frame.
    static Task<std::vector<std::shared_ptr<AudioClip>>> LoadAllAsync(std::string folder = "Sounds");
    // Registers the WAV loader with `Resources` (done on first use; safe to call again).
    static void RegisterLoader();
};

}  // namespace engine
