#pragma once
// Haptic feedback, gated by the player's vibration setting (the stored int "vibrate", 1 = on, the default):
// `VibrateManager` for the game (found or created on first use), `TamselLibs::Vibrate::VibrateManager` for the
// in-house library's buttons and the live-event port. Both read the same stored value.
//
// Contract: `Haptic_LightImpact` plays at most one light impact per 0.05 s of game time: a request is played only
// when more than 0.05 s (scaled) passed since the last one played; others are dropped. No kind falls back to a plain
// vibration.
#include "engine/audio/haptics.h"
#include "game/core/singletons/singleton_mono.h"

namespace game {

class VibrateManager : public Korvane::SingletonMono<VibrateManager> {
  public:
    // Plays the haptic of that kind when vibration is on.
    void Haptic(engine::HapticTypes kind);
    // A light impact when vibration is on, at most once per 0.05 s of game time.
    void Haptic_LightImpact();

    float _lastTime = 0;  // game time of the last light impact played
};

}  // namespace game

namespace TamselLibs::Vibrate {

class VibrateManager {
  public:
    // Plays the haptic of that kind when the stored flag is on.
    static void Haptic(engine::HapticTypes kind);
    // Stored "vibrate" (default 1) equals 1.
    static bool GetIsVibrate();
    // Stores "vibrate" as 1 or 0.
    static void SetIsViBrate(bool isVibrate);
};

}  // namespace TamselLibs::Vibrate
