#pragma once
// Text drawing with stb_truetype: DejaVu Sans baked once into an atlas, laid out in lines with word wrap.
//
// Contract:
// - The atlas holds code points 32..591 (Latin, Latin-1 and Latin Extended); others draw as '?'.
// - Text is UTF-8; "\n" breaks a line; words wrap at the box width when `wrap` is on (a word longer than the box
//   stays whole on its own line).
// - Sizes are pixel heights of a line; glyphs are scaled from the baked size.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/batch2d.h"

namespace engine {

// Where text sits in its box.
enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

// How to lay out one text.
struct TextStyle {
    float size = 32;
    Color color = Color::white();
    TextAlignX alignX = TextAlignX::Left;
    TextAlignY alignY = TextAlignY::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

class Font {
public:
    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loads a TrueType file and bakes the atlas; false with `error` when the file is missing or unreadable.
    bool Load(const std::string& path, std::string& error);
    // The first DejaVu Sans found in the usual font folders ("" when none).
    static std::string FindDefaultFont();

    // Width in pixels of one line of text at `size`.
    float MeasureLine(std::string_view text, float size) const;
    // Lines after wrapping at `width` (no wrap when width <= 0).
    std::vector<std::string> Wrap(std::string_view text, float size, float width) const;
    // Draws text inside `box` (pixels, origin bottom-left).
    void Draw(Batch2D& batch, std::string_view text, const Rect& box, const TextStyle& style) const;
    bool loaded() const { return texture_ != 0; }

private:
    struct Glyph {
        float x0, y0, x1, y1;  // atlas pixels
        float xoff, yoff, advance;
    };
    const Glyph& GlyphFor(uint32_t codepoint) const;

    std::vector<Glyph> glyphs_;
    float bakedSize_ = 48;
    float ascent_ = 0;
    float descent_ = 0;
    int atlasSize_ = 1024;
    GLuint texture_ = 0;
};

// Decodes UTF-8 (malformed bytes read as '?').
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
