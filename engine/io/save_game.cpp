#include "engine/io/save_game.h"

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"

namespace engine {
namespace {
const char* kFolder = "SaveGame";

bool Refuse(const std::string& identifier, bool encode) {
    if (encode) {
        Log::Error("SaveGame: encoded entries are not supported");
        return true;
    }
    if (!DataFolder::IsSafeName(identifier)) {
        Log::Error("SaveGame: refused identifier \"" + identifier + "\"");
        return true;
    }
    return false;
}
}  // namespace

std::optional<std::string> SaveGame::EntryPath(const std::string& identifier) {
    if (!DataFolder::IsSafeName(identifier)) return std::nullopt;
    return std::string(kFolder) + "/" + identifier + ".json";
}

bool SaveGame::Save(const std::string& identifier, const std::string& serialized, bool encode,
                    const std::string& /*password*/) {
    if (Refuse(identifier, encode)) return false;
    FileError error;
    if (!DataFolder::WriteText(*EntryPath(identifier), serialized, &error)) {
        Log::Error("SaveGame: cannot write " + identifier + " (" + error.message + ")");
        return false;
    }
    return true;
}

std::optional<std::string> SaveGame::Load(const std::string& identifier, bool encode,
                                          const std::string& /*password*/) {
    if (Refuse(identifier, encode)) return std::nullopt;
    if (!DataFolder::Exists(*EntryPath(identifier))) return std::nullopt;
    FileError error;
    auto text = DataFolder::ReadText(*EntryPath(identifier), &error);
    if (!text) Log::Error("SaveGame: cannot read " + identifier + " (" + error.message + ")");
    return text;
}

bool SaveGame::Exists(const std::string& identifier) {
    auto path = EntryPath(identifier);
    return path && DataFolder::Exists(*path);
}

std::string SaveGame::MoveAside(const std::string& identifier) {
    auto path = EntryPath(identifier);
    if (!path) return "";
    auto from = DataFolder::Join(*path);
    if (!from || !Files::Exists(*from)) return "";
    std::string target = *from + ".corrupt";
    for (int n = 1; Files::Exists(target); ++n) target = *from + ".corrupt" + std::to_string(n);
    if (!Files::Rename(*from, target)) return "";
    return target;
}

}  // namespace engine
