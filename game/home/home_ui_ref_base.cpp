/*
 * Shows the given text, or "Level N" from the stored display level; without LevelTMP it does
 * nothing.
 */
#include "game/home/home_ui_ref_base.h"

#include "engine/ui/text.h"
#include "game/data/game_data.h"

namespace game {

void HomeUIRefBase::UpdateTextLevel(const std::optional<std::string>& text) {
    if (!LevelTMP) return;
    LevelTMP->SetText(text ? *text : "Level " + std::to_string(GameData::GetCurrentDisplayLevel()));
}

}  // namespace game
