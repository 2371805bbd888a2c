#pragma once
// Glyph metrics from a TrueType font (DejaVu Sans by default), for text measurement and line breaking.
// Missing font files log "Font: cannot read <path>" once and fall back to fixed metrics (half an em per glyph).
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Font {
  public:
    // The regular and bold faces (bold falls back to regular when its file is missing).
    static Font& Regular();
    static Font& Bold();
    // Where the faces are read from (before first use; tests and installs may point elsewhere).
    static void SetPaths(const std::string& regular, const std::string& bold);

    explicit Font(std::string path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const;
    // Horizontal advance of a code point at a pixel size (size = em height).
    float Advance(uint32_t codepoint, float size) const;
    // Kerning between two code points at a size.
    float Kerning(uint32_t a, uint32_t b, float size) const;
    float Ascent(float size) const;
    // Below the baseline, positive.
    float Descent(float size) const;
    // Baseline-to-baseline distance.
    float LineHeight(float size) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Decodes one UTF-8 code point at `i` (advancing it); invalid bytes read as U+FFFD.
uint32_t DecodeUtf8(const std::string& s, size_t& i);

}  // namespace engine
