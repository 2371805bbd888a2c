#pragma once
// GL textures of the pictures in assets/, found by sprite or texture name.
//
// Contract:
// - A name is looked up as "Sprites/<name>", then "<name>" (with ".png" or ".jpg"); names with "..", "." or empty
//   parts are refused by the resource lookup. A name without a file answers 0 (the caller draws a stand-in), and
//   that answer is remembered so missing pictures cost nothing per frame.
#include <string>
#include <unordered_map>

#include "engine/math/rect.h"
#include "engine/render/gl.h"
#include "engine/tools/png_codec.h"

namespace engine {

class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for a picture name, 0 when there is no such picture.
    GLuint Find(const std::string& name);
    // Size of a found texture in pixels (0 x 0 when unknown).
    void Size(GLuint texture, int& width, int& height) const;
    // The part of a found texture that is not fully transparent, in texture coordinates (v up), with a texel of
    // its clear border on each side for the filtered read: a quad drawn over that part alone looks as the whole one
    // (the rest is clear), on fewer pixels. The whole texture (0, 0, 1, 1) along a side where what shows reaches
    // an edge (the repeating read brings the far edge in there), where nothing shows, or for an unknown texture.
    Rect VisibleUv(GLuint texture) const;
    // The same for a picture (rows top first).
    static Rect VisibleUv(const Bitmap& image);

  private:
    struct Entry {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
    };
    std::unordered_map<std::string, Entry> byName_;
    std::unordered_map<GLuint, Rect> visible_;
};

}  // namespace engine
