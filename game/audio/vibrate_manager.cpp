/*
 * Passes haptic requests on to the engine only while vibration is switched on. The game's version
 * asks `GameData` for the setting, the library's version reads the preference itself.
 */
#include "game/audio/vibrate_manager.h"

#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "game/data/game_data.h"

namespace game {

void VibrateManager::Haptic(engine::HapticTypes kind) {
    if (GameData::GetIsVibrate()) engine::Haptics::Play(kind);
}

void VibrateManager::Haptic_LightImpact() {
    if (!GameData::GetIsVibrate()) return;
    const float now = engine::Time::time;
    if (now - _lastTime > 0.05f) {
        // Dropped requests leave `_lastTime` alone, so rapid calls can't hold pulses back: after
        // one at 10.00, 10.04 is dropped and 10.06 plays.
        _lastTime = now;
        engine::Haptics::Play(engine::HapticTypes::LightImpact);
    }
}

}  // namespace game

namespace TamselLibs::Vibrate {

void VibrateManager::Haptic(engine::HapticTypes kind) {
    if (GetIsVibrate()) engine::Haptics::Play(kind);
}

bool VibrateManager::GetIsVibrate() { return engine::Prefs::GetInt("vibrate", 1) == 1; }

void VibrateManager::SetIsViBrate(bool isVibrate) { engine::Prefs::SetInt("vibrate", isVibrate ? 1 : 0); }

}  // namespace TamselLibs::Vibrate
