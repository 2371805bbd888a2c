#pragma once
// PNG bytes in and out for pictures kept in memory (8-bit RGBA, top row first), outside the renderer.
// Decoding refuses anything that is not a PNG and pictures past `kMaxSide` pixels a side.
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class PngCodec {
  public:
    static constexpr int kMaxSide = 8192;
    // Empty for an empty or inconsistent picture.
    static std::vector<uint8_t> Encode(const RgbaPicture& picture);
    static std::optional<RgbaPicture> Decode(const std::vector<uint8_t>& bytes);
};

}  // namespace engine
