#pragma once
// Small helpers of the tournament's screens: the data manager, null-safe showing and text writes, and the
// configuration's pictures.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/services/local_resource_manager.h"
#include "game/features/tournament/tournament_data_manager.h"

namespace Tournament::ScreensSupport {

inline TournamentDataManager* Manager() { return TournamentDataManager::I(); }

inline void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

inline void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

inline engine::SpritePtr Picture(const std::string& name) {
    return name.empty() ? nullptr : game::LocalResourceManager::GetSprite("uicommon", name);
}

inline const TournamentConfigFile* Config() { return Manager() ? &Manager()->configFile : nullptr; }

}  // namespace Tournament::ScreensSupport
