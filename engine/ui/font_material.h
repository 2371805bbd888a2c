#pragma once
// Font materials: the named looks a text is drawn with (a text's `material`, or a <material=Name> run inside it),
// read from the assets' "Settings/FontMaterials.json":
//
//   {"Name": {"face": "#RRGGBB[AA]", "outline": {"color": "#..", "width": 0.1},
//             "underlay": {"color": "#..", "offset": [0.04, -0.06], "dilate": 0.05}}, ...}
//
// Contract:
// - `face` multiplies the text's own colour (white when absent), so a material keeps the colour a text is given.
// - Widths, offsets and dilation are fractions of the em size, so a look scales with its text; the outline draws
//   round each glyph, the underlay beneath the whole text (y up, so a negative offset is a drop shadow).
// - A name that is not in the file, or an empty one, is the plain look; a missing file, malformed JSON or a malformed
//   entry logs one line and leaves that part plain (the text stays readable). Read once, on first use.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

struct FontMaterial {
    Color face = Color::white();
    Color outlineColor = Color::black();
    float outlineWidth = 0;  // em; 0 none
    Color underlayColor = Color(0, 0, 0, 0.5f);
    Vector2 underlayOffset{0, 0};  // em
    float underlayDilate = 0;      // em, how much wider than the glyph the underlay spreads
    bool underlay = false;

    bool plain() const {
        return outlineWidth <= 0 && !underlay && face.r == 1 && face.g == 1 && face.b == 1 && face.a == 1;
    }
};

class FontMaterials {
  public:
    static constexpr const char* kPath = "Settings/FontMaterials.json";
    // The material of this name; null for the plain look.
    static const FontMaterial* Find(const std::string& name);
    // Reads materials from JSON text instead of the file (tests); `source` names it in log lines.
    static void LoadFrom(const std::string& json, const std::string& source);
};

}  // namespace engine
