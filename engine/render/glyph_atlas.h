#pragma once
// Glyphs drawn with stb_truetype: a TrueType face (DejaVu Sans) baked once into an atlas texture. UI texts arrive
// laid out by the UI module (glyph by glyph); `Draw` lays out plain overlay texts itself, in lines with word wrap.
//
// Contract:
// - The atlas holds code points 32..591 (Latin, Latin-1 and Latin Extended) and a few symbols (dashes, quotes,
//   euro, minus, stars, a heart); others draw as '?'.
// - Sizes are em heights in pixels (as the UI module measures); glyphs are scaled from the baked size.
// - Text is UTF-8; "\n" breaks a line; words wrap at the box width when `wrap` is on (a word longer than the box
//   stays whole on its own line).
#include <string>
#include <string_view>
#include <utility>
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

class GlyphAtlas {
  public:
    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Loads a TrueType file and bakes the atlas; false with `error` when the file is missing or unreadable.
    bool Load(const std::string& path, std::string& error);
    // The first DejaVu Sans (or its bold face) found in the usual font folders ("" when none).
    static std::string FindDefaultFont(bool bold = false);

    // Horizontal advance of a code point at an em size.
    float Advance(uint32_t codepoint, float size) const;
    // Draws one glyph with its pen at (x, baseline), pixels; `italic` slants it.
    void DrawGlyph(Batch2D& batch, uint32_t codepoint, float x, float baseline, float size, Color color,
                   bool italic = false) const;
    // The quad DrawGlyph draws; false when the glyph draws nothing (a space, no font).
    bool GlyphQuad(uint32_t codepoint, float x, float baseline, float size, Color color, bool italic,
                   Quad2D& out) const;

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
    std::vector<std::pair<uint32_t, size_t>> extras_;  // symbol code point -> index in glyphs_
    float bakedSize_ = 64;                             // baked line height in pixels
    float emScale_ = 1;                                // em size per baked pixel
    float ascent_ = 0;
    float descent_ = 0;
    int atlasSize_ = 2048;
    GLuint texture_ = 0;
};

}  // namespace engine
