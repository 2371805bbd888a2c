#pragma once
// Text labels with rich-text tags, measured with real glyph metrics and broken into lines.
//
// Contract (tested in tests/engine/ui/text_test.cpp):
// - Tags parsed into the model: <color=#RRGGBB[AA]> / <color=name>, <b>, <i>, <u>, <s>, <size=N> / <size=N%> /
//   <size=+N>, <sprite=N>, <sprite name="X"> (also name=X, with color=#.. and a closing "/"), <br>, <space=Nem|N>,
//   <voffset=Nem|N>, <alpha=#AA>, <material=Name>, and their closing forms. (decided) The renderer draws colour,
//   bold, size, sprites (as a square of one em), line breaks, spaces, vertical offsets, alpha and font materials
//   (engine/ui/font_material.h; a run's <material> over the text's own `material`); underline and strike are kept
//   in the model only. <alpha> applies to characters, not to sprites (a sprite
//   takes its tint from its own color attribute). A '<' that does not start a known tag is shown as written. With
//   `richText` off every character is shown.
// - The two characters backslash and n become a line break when `parseEscapes` is on (the default).
// - Preferred width is the widest line without wrapping; preferred height the height of the lines wrapped at the
//   current rectangle width (when wrapping is on). Lines break after spaces; a word longer than the line breaks
//   between characters.
// - Auto-size picks the largest whole size from fontSizeMax down to fontSizeMin that fits the rectangle.
// - Changing any input (text, size, style, rectangle width) or re-enabling rebuilds the layout on next read.
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

// One glyph or inline sprite placed in the text's local rectangle.
struct TextGlyph {
    uint32_t codepoint = 0;  // 0 for a sprite
    float x = 0;             // left edge, local units
    float baseline = 0;      // baseline y, local units
    float advance = 0;
    float size = 0;
    Color color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int spriteIndex = -1;    // <sprite=N>
    std::string spriteName;  // <sprite name="X">
    std::string material;
    int line = 0;
};

struct TextLine {
    float width = 0;
    float baseline = 0;
    float height = 0;
    int firstGlyph = 0;
    int glyphCount = 0;
};

struct TextLayout {
    std::vector<TextGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines
    float fontSize = 0;
};

class Text : public Cloneable<Text, Graphic>, public ILayoutElement {
  public:
    Text();
    Text(const Text& other);

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    // The text without tags, as shown (escapes resolved, sprites as U+FFFC).
    std::string GetParsedText() const;

    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool richText = true;
    bool parseEscapes = true;
    bool enableWordWrapping = true;
    bool enableAutoSizing = false;
    float fontSizeMin = 10;
    float fontSizeMax = 72;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Extra distance between lines, in pixels.
    float lineSpacing = 0;
    // Texture mapping per line (kept for the renderer).
    bool mappingPerLine = false;
    // Sprite asset for <sprite> tags by name ("" = default).
    std::string spriteAsset;

    // The glyphs and lines placed in the current rectangle.
    const TextLayout& layout() const;
    int lineCount() const { return static_cast<int>(layout().lines.size()); }
    // Names the layout last built: a new number each time any text builds one, so a drawing cached under it is
    // never taken for another text's.
    uint64_t layoutStamp() const {
        layout();
        return stamp_;
    }
    // The size in use after auto-size.
    float fontSizeUsed() const { return layout().fontSize; }
    // Measurements at an explicit width (0 = no wrapping).
    Vector2 GetPreferredValues(float width) const;
    // Forces a rebuild on next read.
    void SetAllDirty() {
        dirty_ = true;
        for (auto& c : preferredCache_) c.valid = false;
    }

    float preferredWidth() const override;
    float preferredHeight() const override;

    void OnEnable() override { SetAllDirty(); }

  private:
    TextLayout Build(float size, float wrapWidth) const;
    uint64_t SettingsKey() const;

    std::string text_;
    float fontSize_ = 36;
    mutable TextLayout layout_;
    mutable bool dirty_ = true;
    mutable Rect builtRect_{0, 0, -1, -1};
    mutable uint64_t builtKey_ = 0;
    mutable uint64_t stamp_ = 0;
    struct PreferredEntry {
        bool valid = false;
        uint64_t key = 0;
        float wrap = 0;
        Vector2 value;
    };
    mutable PreferredEntry preferredCache_[2];  // unwrapped, and at the last wrap width
};

}  // namespace engine
