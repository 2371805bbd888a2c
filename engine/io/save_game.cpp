/*
 * Stores, reads and sets aside named text entries in the data folder. Save and TryLoad first pass
 * the request through Refuse, then turn the identifier into a path with EntryPath and hand it to
 * DataFolder; Load is TryLoad with its outcome reduced to text or nothing. Exists and MoveAside go
 * by EntryPath alone, so a bad name gives false or an empty string without a message from here.
 */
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
    // The dereference relies on Refuse having passed: it tests the same IsSafeName as EntryPath,
    // so a path is present. Dropping that test from Refuse would dereference an empty optional.
    if (!DataFolder::WriteText(*EntryPath(identifier), serialized, &error)) {
        Log::Error("SaveGame: cannot write " + identifier + " (" + error.message + ")");
        return false;
    }
    return true;
}

SaveGameRead SaveGame::TryLoad(const std::string& identifier, bool encode, const std::string& /*password*/,
                               std::string& out) {
    if (Refuse(identifier, encode)) return SaveGameRead::Refused;
    FileError error;
    auto text = DataFolder::ReadText(*EntryPath(identifier), &error);
    if (text) {
        // The caller's text is written only on this path; the other outcomes leave it as it was.
        out = std::move(*text);
        return SaveGameRead::Loaded;
    }
    if (error.kind == FileErrorKind::NotFound) return SaveGameRead::Absent;
    Log::Error("SaveGame: cannot read " + identifier + " (" + error.message + ")");
    return SaveGameRead::Unreadable;
}

std::optional<std::string> SaveGame::Load(const std::string& identifier, bool encode, const std::string& password) {
    std::string text;
    if (TryLoad(identifier, encode, password, text) != SaveGameRead::Loaded) return std::nullopt;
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
    return from ? Files::MoveAside(*from) : "";
}

}  // namespace engine
