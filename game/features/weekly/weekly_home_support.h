#pragma once
// Small helpers of the weekly challenge's home components: showing an object only when its state changes, the
// season's countdown written on a timer, and placeholder replacement in the editor's texts.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/features/weekly/weekly_challenge_manager.h"

namespace WeeklyChallenge::HomeSupport {

inline void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

inline void WriteCountdown(engine::Text* field) {
    if (WeeklyChallengeManager* m = WeeklyChallengeManager::instance()) m->UpdateTimeLeft(field);
}

// The season's countdown, written every `interval` seconds of frame time.
inline void TickCountdown(float& timer, float interval, engine::Text* field) {
    timer -= engine::Time::deltaTime;
    if (timer > 0) return;
    timer = interval;
    WriteCountdown(field);
}

inline std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace WeeklyChallenge::HomeSupport
