/*
 * Forwards a capture request to one process-wide drawing callback and turns an RGB frame into PNG
 * bytes with stb_image_write. SetDrawer has to run before Capture can succeed.
 */
#include "engine/tools/camera_capture.h"

#include "engine/core/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine {
namespace {

CameraCapture::Drawer& TheDrawer() {
    static CameraCapture::Drawer d;
    return d;
}

}  // namespace

void CameraCapture::SetDrawer(Drawer drawer) { TheDrawer() = std::move(drawer); }

bool CameraCapture::Capture(const Camera& camera, int width, int height, CapturedFrame& out) {
    if (width <= 0 || height <= 0) return false;
    if (!TheDrawer()) {
        Log::Warning("CameraCapture: nothing draws in this run");
        return false;
    }
    return TheDrawer()(camera, width, height, out);
}

std::vector<uint8_t> CameraCapture::EncodeToPNG(const CapturedFrame& frame) {
    std::vector<uint8_t> png;
    // The encoder is given no buffer length, so a buffer that does not match the dimensions is
    // refused here; a 2 x 2 frame needs 12 bytes.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgb.size() != static_cast<size_t>(frame.width) * frame.height * 3)
        return png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // Appending keeps the output right whether stb delivers it in one call or several.
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &png, frame.width, frame.height, 3, frame.rgb.data(), frame.width * 3);
    return png;
}

}  // namespace engine
