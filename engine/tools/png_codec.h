#pragma once
// PNG bytes in and out for pictures kept in memory (8-bit RGBA, top row first), outside the renderer.
// Decoding refuses anything that is not a PNG and pictures past `kMaxSide` pixels a side.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// An 8-bit RGBA picture in memory, rows top to bottom (the renderer's frames and files use it too).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // The pixel at (x, y), y counted from the top.
    const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

class PngCodec {
  public:
    static constexpr int kMaxSide = 8192;
    // Empty for an empty or inconsistent picture.
    static std::vector<uint8_t> Encode(const Bitmap& picture);
    static std::optional<Bitmap> Decode(const std::vector<uint8_t>& bytes);
};

}  // namespace engine
