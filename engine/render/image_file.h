#pragma once
// PNG files in and out (stb_image / stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tools/png_codec.h"

namespace engine {

// Writes `image` as PNG; false with `error` set when it cannot.
bool WritePng(const std::string& path, const Bitmap& image, std::string& error);
// Reads a PNG or JPEG file as RGBA; false with `error` set when it cannot.
bool ReadImage(const std::string& path, Bitmap& image, std::string& error);

}  // namespace engine
