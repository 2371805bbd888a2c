#pragma once
// Haptic feedback: short vibrations of a kind, recorded for tests and felt through an optional output.
//
// Contract:
// - The kinds and their numbers are fixed: selection 0, success 1, warning 2, failure 3, light impact 4, medium
//   impact 5, heavy impact 6, none 7. Every `Play` is recorded, `None` included; an unknown number is recorded as
//   given and felt as nothing (no fall-back to another kind).
// - Decided mapping onto a rumble (strength 0..1, milliseconds): selection 0.2/15, success 0.5/40, warning 0.6/60,
//   failure 0.8/80, light 0.3/20, medium 0.55/35, heavy 0.9/50; none and unknown kinds give no rumble.
//   `Vibrate` (the device's default vibration) is 0.7/400.
// - On Linux without an output installed, haptics are only recorded. The windowed program may install an output
//   that rumbles a game controller.
// - `Engine::Reset` clears the record and the iOS version override.
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Haptic kinds, by number.
enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7
};

// One recorded haptic.
struct HapticEvent {
    HapticTypes type = HapticTypes::None;
    bool defaultVibration = false;  // from `Vibrate`
    float strength = 0;             // the rumble it maps to (0 = nothing felt)
    int durationMs = 0;
    float time = 0;      // Time::time
    float realTime = 0;  // Time::realtimeSinceStartup
    int frame = 0;       // Time::frameCount
};

// Where rumbles go (installed by the windowed program).
class HapticOutput {
  public:
    virtual ~HapticOutput() = default;
    virtual void Rumble(float strength, int durationMs) = 0;
};

class Haptics {
  public:
    // Plays one haptic kind.
    static void Play(HapticTypes type);
    // The light impact that buttons call directly.
    static void LightImpact() { Play(HapticTypes::LightImpact); }
    // The device's default vibration.
    static void Vibrate();

    static const std::vector<HapticEvent>& Recorded();
    // How many haptics of this kind were played.
    static int Count(HapticTypes type);
    static void ClearRecord();

    // Installs the output (not owned); null returns to record-only.
    static void SetOutput(HapticOutput* output);

    // The device's iOS version text; none on this platform unless a test sets one.
    static std::optional<std::string> IOSVersion();
    static void SetIOSVersion(std::optional<std::string> version);
};

}  // namespace engine
