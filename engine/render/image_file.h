#pragma once
// PNG files in and out (stb_image / stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An 8-bit RGBA picture in memory, rows top to bottom.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // The pixel at (x, y), y counted from the top.
    const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

// Writes `image` as PNG; false with `error` set when it cannot.
bool WritePng(const std::string& path, const Bitmap& image, std::string& error);
// Reads a PNG or JPEG file as RGBA; false with `error` set when it cannot.
bool ReadImage(const std::string& path, Bitmap& image, std::string& error);

}  // namespace engine
