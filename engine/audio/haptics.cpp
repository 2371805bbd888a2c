/*
 * Maps each haptic kind to a strength and duration, records it and forwards it to the output if
 * one is installed. `Play` and `Vibrate` both end in `Emit`, and the record, output and iOS
 * version share one state object.
 */
#include "engine/audio/haptics.h"

#include "engine/core/static_reset.h"
#include "engine/core/time.h"

namespace engine {

namespace {

struct HapticState {
    std::vector<HapticEvent> events;
    HapticOutput* output = nullptr;
    std::optional<std::string> iosVersion;
};

// Built on first use, so static initialisers elsewhere can call in here whatever their order.
HapticState& S() {
    static HapticState s;
    return s;
}

// The output is left installed; only the record and version are cleared.
StaticReset resetHaptics{[] {
    S().events.clear();
    S().iosVersion.reset();
}};

void Emit(HapticTypes type, bool vibrate, float strength, int ms) {
    HapticEvent e;
    e.type = type;
    e.defaultVibration = vibrate;
    e.strength = strength;
    e.durationMs = ms;
    e.time = Time::time;
    e.realTime = Time::realtimeSinceStartup;
    e.frame = Time::frameCount;
    S().events.push_back(e);
    // Bounds the record by dropping the oldest half: the 100001st event leaves 50001. `Count`
    // therefore covers retained events only.
    if (S().events.size() > 100000) S().events.erase(S().events.begin(), S().events.begin() + 50000);
    if (S().output && strength > 0) S().output->Rumble(strength, ms);
}

}  // namespace

void Haptics::Play(HapticTypes type) {
    float strength = 0;
    int ms = 0;
    switch (type) {
        case HapticTypes::Selection:
            strength = 0.2f, ms = 15;
            break;
        case HapticTypes::Success:
            strength = 0.5f, ms = 40;
            break;
        case HapticTypes::Warning:
            strength = 0.6f, ms = 60;
            break;
        case HapticTypes::Failure:
            strength = 0.8f, ms = 80;
            break;
        case HapticTypes::LightImpact:
            strength = 0.3f, ms = 20;
            break;
        case HapticTypes::MediumImpact:
            strength = 0.55f, ms = 35;
            break;
        case HapticTypes::HeavyImpact:
            strength = 0.9f, ms = 50;
            break;
        // `None` and unknown numbers keep zero strength, so `Emit` records them but sends no
        // rumble.
        default:
            break;
    }
    Emit(type, false, strength, ms);
}

void Haptics::Vibrate() { Emit(HapticTypes::None, true, 0.7f, 400); }

const std::vector<HapticEvent>& Haptics::Recorded() { return S().events; }

int Haptics::Count(HapticTypes type) {
    int n = 0;
    // `Vibrate` events are stored with kind `None`, so without the flag test they would inflate
    // the count for `None`.
    for (const auto& e : S().events) n += !e.defaultVibration && e.type == type;
    return n;
}

void Haptics::ClearRecord() { S().events.clear(); }
void Haptics::SetOutput(HapticOutput* output) { S().output = output; }
std::optional<std::string> Haptics::IOSVersion() { return S().iosVersion; }
void Haptics::SetIOSVersion(std::optional<std::string> version) { S().iosVersion = std::move(version); }

}  // namespace engine
