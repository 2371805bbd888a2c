/*
 * Loads a TrueType file into memory and measures text from it through stb_truetype. The
 * constructor does the file work and sets `ok`; the measuring calls check it, then scale font
 * units to pixels by size / unitsPerEm, or return a fixed share of the size when loading failed.
 * DecodeUtf8 uses no font and turns string bytes into the code points that Advance and Kerning
 * take.
 */
#include "engine/ui/font.h"

#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

// The only translation unit with the implementation; static so another module's copy cannot clash.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {
namespace {

std::string& RegularPath() {
    static std::string p = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return p;
}
std::string& BoldPath() {
    static std::string p = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return p;
}

}  // namespace

struct Font::Impl {
    // stb_truetype keeps a pointer into these bytes inside `info`, so they must neither move nor
    // be freed while the font is in use.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
    float unitsPerEm = 2048;
    int ascent = 0, descent = 0, lineGap = 0;
    // Filled on demand from const methods, so even read-only calls on one font from several
    // threads would need a lock.
    mutable std::unordered_map<uint32_t, int> advances;
    mutable std::unordered_map<uint32_t, int> glyphs;

    // A code point the font lacks gives glyph index 0, which is cached and measured like a real
    // glyph.
    int Glyph(uint32_t cp) const {
        auto it = glyphs.find(cp);
        if (it != glyphs.end()) return it->second;
        int g = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        glyphs.emplace(cp, g);
        return g;
    }
};

Font::Font(std::string path) : impl_(std::make_unique<Impl>()) {
    std::ifstream in(path, std::ios::binary);
    if (in) impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!impl_->data.empty() &&
        stbtt_InitFont(&impl_->info, impl_->data.data(), stbtt_GetFontOffsetForIndex(impl_->data.data(), 0))) {
        impl_->ok = true;
        stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
        // The scale for a 1 pixel em is 1 / unitsPerEm, so its inverse recovers the em size: a
        // scale of 1/1000 gives 1000.
        impl_->unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&impl_->info, 1.0f);
    } else {
        Log::Error("Font: cannot read " + path);
    }
}

Font::~Font() = default;

Font& Font::Regular() {
    static Font f(RegularPath());
    return f;
}

Font& Font::Bold() {
    static Font f(BoldPath());
    return f.loaded() ? f : Regular();
}

// Takes effect for a face only before its first use: the static Font in Regular or Bold reads its
// path once, when constructed.
void Font::SetPaths(const std::string& regular, const std::string& bold) {
    RegularPath() = regular;
    BoldPath() = bold;
}

bool Font::loaded() const { return impl_->ok; }

float Font::Advance(uint32_t cp, float size) const {
    if (!impl_->ok) return size * 0.5f;
    auto it = impl_->advances.find(cp);
    int adv;
    if (it != impl_->advances.end()) {
        adv = it->second;
    } else {
        int lsb = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, impl_->Glyph(cp), &adv, &lsb);
        impl_->advances.emplace(cp, adv);
    }
    // With 2048 units per em, an advance of 1024 at size 20 gives 1024 * 20 / 2048 = 10 pixels.
    return adv * size / impl_->unitsPerEm;
}

float Font::Kerning(uint32_t a, uint32_t b, float size) const {
    if (!impl_->ok) return 0;
    return stbtt_GetGlyphKernAdvance(&impl_->info, impl_->Glyph(a), impl_->Glyph(b)) * size / impl_->unitsPerEm;
}

float Font::Ascent(float size) const { return impl_->ok ? impl_->ascent * size / impl_->unitsPerEm : size * 0.8f; }
// The font stores descent as a negative number below the baseline, hence the sign change here and
// the subtraction in LineHeight.
float Font::Descent(float size) const { return impl_->ok ? -impl_->descent * size / impl_->unitsPerEm : size * 0.2f; }
float Font::LineHeight(float size) const {
    if (!impl_->ok) return size * 1.2f;
    return (impl_->ascent - impl_->descent + impl_->lineGap) * size / impl_->unitsPerEm;
}

// Needs `i` inside the string. `i` moves forward on each call, so a loop up to s.size() ends even
// on malformed input.
uint32_t DecodeUtf8(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits. For C3 A9, extra is 1, C3 & 1F is 3, and (3 << 6) | 29
    // gives E9.
    uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = byte(i + static_cast<size_t>(k));
        if ((n & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is decoded afresh by
            // the next call.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace engine
