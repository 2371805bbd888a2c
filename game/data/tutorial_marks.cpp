/*
 * Reads and writes tutorial marks as integers in the preference store, ignoring empty keys,
 * without saving.
 */
#include "game/data/tutorial_marks.h"

#include "engine/io/prefs.h"

namespace game {

bool IsTutorialMarked(const std::string& key) { return !key.empty() && engine::Prefs::GetInt(key, 0) == 1; }

void SetTutorialMark(const std::string& key, int value) {
    if (!key.empty()) engine::Prefs::SetInt(key, value);
}

}  // namespace game
