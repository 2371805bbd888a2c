#pragma once
// Seen-tutorial marks of the props and boosters, kept in the preference store.
#include <string>

namespace game {

// A tutorial counts as seen when the preference store holds 1 under its key; an empty key is never seen.
bool IsTutorialMarked(const std::string& key);
void SetTutorialMark(const std::string& key, int value);

}  // namespace game
