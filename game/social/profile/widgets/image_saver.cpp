/*
 * Stores pictures as PNG files in one folder level of the data folder. Saving, loading and
 * deleting all build their path through FilePath, so names are checked the same way in each.
 * Saving also creates the folder and makes room in it before it writes.
 */
#include "game/social/profile/widgets/image_saver.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"

namespace Plexa {

namespace {
// folderName + "/" + imageName + ".png" when both are single safe parts.
std::optional<std::string> FilePath(const std::string& folderName, const std::string& imageName) {
    // A bad folder name is refused without a log here; only a bad picture name is logged.
    if (!engine::DataFolder::IsSafeName(folderName)) return std::nullopt;
    auto path = engine::DataFolder::SafeJoin(folderName, imageName + ".png");
    if (!path) engine::Log::Warning("ImageSaver: refused picture name \"" + imageName + "\"");
    return path;
}
}  // namespace

bool ImageSaver::CheckToInit(const std::string& folderName) {
    if (!engine::DataFolder::IsSafeName(folderName)) {
        engine::Log::Warning("ImageSaver: refused folder name \"" + folderName + "\"");
        return false;
    }
    // Set once the name is accepted but before the folder is created, so it can name a folder
    // whose creation failed.
    savePath = folderName;
    return engine::DataFolder::Exists(folderName) || engine::DataFolder::CreateDirectory(folderName);
}

bool ImageSaver::SaveImage(const engine::Bitmap& picture, const std::string& folderName, const std::string& imageName) {
    if (!CheckToInit(folderName)) return false;
    auto path = FilePath(folderName, imageName);
    if (!path) return false;
    std::vector<uint8_t> png = engine::PngCodec::Encode(picture);
    // Checked before any file is deleted, so a picture that can't be encoded costs no saved one.
    if (png.empty()) {
        engine::Log::Warning("ImageSaver: an empty picture is not saved");
        return false;
    }
    if (auto files = engine::DataFolder::List(folderName)) {
        std::vector<engine::FileEntry> pictures;
        for (const auto& f : *files)
            if (!f.isDirectory) pictures.push_back(f);
        // With 20 files the oldest is deleted, leaving 19, and the new one makes 20 again. Every
        // file counts, whatever its extension; directories don't. If the folder can't be listed,
        // nothing is deleted and the save goes on.
        if (static_cast<int>(pictures.size()) >= MaxImages) {
            auto oldest = std::min_element(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) {
                return a.creationUnixMs < b.creationUnixMs;
            });
            engine::DataFolder::Delete(folderName + "/" + oldest->name);
        }
    }
    return engine::DataFolder::WriteBytes(*path, png);
}

std::optional<engine::Bitmap> ImageSaver::LoadImage(const std::string& folderName, const std::string& imageName) {
    auto path = FilePath(folderName, imageName);
    // A missing file returns none without a log; a file that can't be read or decoded is logged
    // below.
    if (!path || !engine::DataFolder::Exists(*path)) return std::nullopt;
    auto bytes = engine::DataFolder::ReadBytes(*path);
    auto picture = bytes ? engine::PngCodec::Decode(*bytes) : std::nullopt;
    if (!picture) engine::Log::Warning("ImageSaver: " + *path + " is no picture");
    return picture;
}

void ImageSaver::DeleteImage(const std::string& folderName, const std::string& imageName) {
    auto path = FilePath(folderName, imageName);
    if (path && engine::DataFolder::Exists(*path)) engine::DataFolder::Delete(*path);
}

void ImageSaver::ClearAllImages(const std::string& folderName) {
    if (!engine::DataFolder::IsSafeName(folderName)) return;
    if (engine::DataFolder::Exists(folderName)) engine::DataFolder::DeleteAllFiles(folderName);
}

}  // namespace Plexa
