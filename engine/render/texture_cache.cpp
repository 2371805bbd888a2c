#include "engine/render/texture_cache.h"

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/render/image_file.h"

namespace engine {

TextureCache::~TextureCache() {
    if (!gl::IsLoaded()) return;
    for (auto& [name, e] : byName_)
        if (e.texture) gl::DeleteTextures(1, &e.texture);
}

GLuint TextureCache::Find(const std::string& name) {
    if (name.empty()) return 0;
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second.texture;
    Entry& e = byName_[name];
    std::optional<std::string> file;
    for (const std::string& path : {"Sprites/" + name, name}) {
        file = Resources::ResolveFile(path, {".png", ".jpg"});
        if (file) break;
    }
    if (!file) return 0;
    Bitmap image;
    std::string error;
    if (!ReadImage(*file, image, error)) {
        Log::Warning("Renderer: " + error);
        return 0;
    }
    // Pictures are stored top row first; GL textures start at the bottom row.
    size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> flipped(image.rgba.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.rgba.data() + static_cast<size_t>(image.height - 1 - y) * row, row,
                    flipped.data() + static_cast<size_t>(y) * row);
    gl::GenTextures(1, &e.texture);
    gl::BindTexture(GL_TEXTURE_2D, e.texture);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    e.width = image.width;
    e.height = image.height;
    return e.texture;
}

void TextureCache::Size(GLuint texture, int& width, int& height) const {
    width = height = 0;
    for (const auto& [name, e] : byName_)
        if (e.texture == texture && texture) {
            width = e.width;
            height = e.height;
            return;
        }
}

}  // namespace engine
