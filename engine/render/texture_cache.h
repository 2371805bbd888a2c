#pragma once
// GL textures of the pictures in assets/, found by sprite or texture name.
//
// Contract:
// - A name is looked up as "Sprites/<name>", then "<name>" (with ".png" or ".jpg"); names with "..", "." or empty
//   parts are refused by the resource lookup. A name without a file answers 0 (the caller draws a stand-in), and
//   that answer is remembered so missing pictures cost nothing per frame.
#include <string>
#include <unordered_map>

#include "engine/render/gl.h"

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

  private:
    struct Entry {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
    };
    std::unordered_map<std::string, Entry> byName_;
};

}  // namespace engine
