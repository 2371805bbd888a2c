#pragma once
// A named picture the renderer looks up by name (atlas entries, loaded PNGs). The UI keeps only what layout needs:
// its size in pixels, pivot and nine-slice border.
#include <memory>
#include <string>

#include "engine/math/vector.h"

namespace engine {

struct Sprite {
    std::string name;
    float width = 0;
    float height = 0;
    // Normalised pivot inside the picture (0.5, 0.5 is the centre).
    Vector2 pivot{0.5f, 0.5f};
    // Nine-slice border in pixels: left, bottom, right, top.
    Vector4 border;
    float pixelsPerUnit = 100;

    static std::shared_ptr<Sprite> Create(std::string name, float width, float height, Vector2 pivot = {0.5f, 0.5f}) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->width = width;
        s->height = height;
        s->pivot = pivot;
        return s;
    }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
