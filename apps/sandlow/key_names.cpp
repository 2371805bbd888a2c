/*
 * Turns a written key name into the engine's key code: it folds the name to lower case without
 * spaces or underscores, then tries a lone letter, a lone digit and at last a table of longer
 * names.
 */
#include "apps/sandlow/key_names.h"

#include <cctype>
#include <unordered_map>

namespace sandlow {

std::optional<engine::KeyCode> KeyFromName(const std::string& name) {
    using engine::KeyCode;
    std::string key;
    // "Left Shift", "left_shift" and "LEFTSHIFT" all become "leftshift", so a table entry written
    // with capitals, spaces or underscores could never match.
    for (char ch : name)
        if (ch != ' ' && ch != '_') key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Relies on the letter codes following each other from A, as the digit case does from Alpha0:
    // "c" gives A + 2.
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key[0] - 'a'));
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key[0] - '0'));
    static const std::unordered_map<std::string, KeyCode> named = {
        {"space", KeyCode::Space},
        {"escape", KeyCode::Escape},
        {"esc", KeyCode::Escape},
        {"return", KeyCode::Return},
        {"enter", KeyCode::Return},
        {"backspace", KeyCode::Backspace},
        {"tab", KeyCode::Tab},
        {"delete", KeyCode::Delete},
        {"up", KeyCode::UpArrow},
        {"uparrow", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"downarrow", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},
        {"leftarrow", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"rightarrow", KeyCode::RightArrow},
        {"leftshift", KeyCode::LeftShift},
        {"rightshift", KeyCode::RightShift},
        {"leftctrl", KeyCode::LeftControl},
        {"leftcontrol", KeyCode::LeftControl},
        {"rightctrl", KeyCode::RightControl},
        {"rightcontrol", KeyCode::RightControl},
    };
    auto it = named.find(key);
    if (it == named.end()) return std::nullopt;
    return it->second;
}

}  // namespace sandlow
