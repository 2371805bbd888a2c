/*
 * Converts between Bitmap and PNG bytes with the stb libraries, compiled here as static functions
 * so that their names stay private to this translation unit. Both directions check their input and
 * report a refusal by an empty vector or optional.
 */
#include "engine/tools/png_codec.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {

std::vector<uint8_t> PngCodec::Encode(const Bitmap& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        return {};
    std::vector<uint8_t> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &png, picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4);
    return png;
}

std::optional<Bitmap> PngCodec::Decode(const std::vector<uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // Reading only the header first lets an oversized picture be refused before memory is spent on
    // its pixels.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) return std::nullopt;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    // The last argument forces four channels, so grey or RGB files also fill the RGBA layout;
    // channels keeps the file's own count.
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    Bitmap picture{w, h, std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(pixels);
    return picture;
}

}  // namespace engine
