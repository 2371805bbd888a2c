/*
 * Loads pictures into GL textures on first request and keeps them, with their sizes and visible
 * parts, until the cache is destroyed. Find does the loading and fills both maps: one by name, for
 * later calls and for Size, and one by texture, for VisibleUv. It needs a current GL context
 * whenever the name is new and has a picture.
 */
#include "engine/render/texture_cache.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/render/image_file.h"

namespace engine {

TextureCache::~TextureCache() {
    // With GL already gone there is nothing left to call.
    if (!gl::IsLoaded()) return;
    for (auto& [name, e] : byName_)
        if (e.texture) gl::DeleteTextures(1, &e.texture);
}

GLuint TextureCache::Find(const std::string& name) {
    if (name.empty()) return 0;
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second.texture;
    // The entry is made before the load, so each early return below leaves its texture at 0, and
    // the next call stops at the lookup above.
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
    // The new texture stays bound on return, whereas a name already known leaves the binding
    // alone.
    gl::BindTexture(GL_TEXTURE_2D, e.texture);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // No mipmaps are uploaded, and GL's default minifying filter would need them for the texture
    // to be usable.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    e.width = image.width;
    e.height = image.height;
    visible_[e.texture] = VisibleUv(image);
    return e.texture;
}

Rect TextureCache::VisibleUv(GLuint texture) const {
    auto it = visible_.find(texture);
    return it != visible_.end() ? it->second : Rect(0, 0, 1, 1);
}

Rect TextureCache::VisibleUv(const Bitmap& image) {
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0 || image.rgba.size() < static_cast<size_t>(w) * h * 4) return Rect(0, 0, 1, 1);
    // The bounds start inside out, so the first visible pixel sets all four; x1 still at -1
    // afterwards means there was none.
    int x0 = w, x1 = -1, top0 = h, top1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = image.rgba.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x)
            if (row[4 * x + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                top0 = std::min(top0, y);
                top1 = std::max(top1, y);
            }
    }
    if (x1 < 0) return Rect(0, 0, 1, 1);
    // Texel rows counted from the bottom, as texture coordinates run.
    const int y0 = h - 1 - top1, y1 = h - 1 - top0;
    // Turns the visible texels lo..hi of n into a range one texel wider at each end: 2..4 of 8
    // gives 1/8 to 6/8, which is texels 1..5. Touching either edge keeps the full 0..1, for this
    // axis only.
    const auto side = [](int lo, int hi, int n, float& a, float& b) {
        a = 0;
        b = 1;
        if (lo == 0 || hi == n - 1) return;
        a = static_cast<float>(lo - 1) / static_cast<float>(n);
        b = static_cast<float>(hi + 2) / static_cast<float>(n);
    };
    float u0, u1, v0, v1;
    side(x0, x1, w, u0, u1);
    side(y0, y1, h, v0, v1);
    return Rect::MinMax(u0, v0, u1, v1);
}

void TextureCache::Size(GLuint texture, int& width, int& height) const {
    width = height = 0;
    // Searches every entry, as the map is keyed by name. Remembered misses hold texture 0, which
    // the test below keeps from matching.
    for (const auto& [name, e] : byName_)
        if (e.texture == texture && texture) {
            width = e.width;
            height = e.height;
            return;
        }
}

}  // namespace engine
