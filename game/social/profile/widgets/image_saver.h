#pragma once
// `ImageSaver`: a folder of saved pictures in the data folder, at most `MaxImages` files: saving into a full folder
// first deletes its oldest file. Folder and picture names are single path parts (anything else is refused, logged).
#include <optional>
#include <string>

#include "engine/tools/png_codec.h"

namespace Plexa {

class ImageSaver {
  public:
    static constexpr int MaxImages = 20;
    // The folder in use (relative to the data folder), set by `CheckToInit`.
    static inline std::string savePath;

    // Creates the folder when missing; false for a refused name.
    static bool CheckToInit(const std::string& folderName);
    // Writes imageName + ".png"; false when refused or not written.
    static bool SaveImage(const engine::Bitmap& picture, const std::string& folderName, const std::string& imageName);
    // None for a missing file or one that is no PNG.
    static std::optional<engine::Bitmap> LoadImage(const std::string& folderName, const std::string& imageName);
    static void DeleteImage(const std::string& folderName, const std::string& imageName);
    static void ClearAllImages(const std::string& folderName);
};

}  // namespace Plexa
