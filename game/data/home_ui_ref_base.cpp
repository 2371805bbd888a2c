/*
 * Writes the play button's level text, either a given string or the numbered one.
 */
#include "game/data/home_ui_ref_base.h"

#include "engine/ui/text.h"
#include "game/data/game_data.h"

namespace game {

std::string HomeUIRefBase::LevelText(int n) { return (n > 9 ? "Level " : "Level 0") + std::to_string(n); }

void HomeUIRefBase::UpdateTextLevel(const std::optional<std::string>& text) {
    // The stored level is one below the shown one: 6 gives "Level 07".
    if (!text) _currentLevel = GameData::GetCurrentLevel() + 1;
    if (!LevelTMP) return;
    LevelTMP->SetText(text ? *text : LevelText(_currentLevel));
}

}  // namespace game
