/*
 * Bakes a TrueType font into one single-channel texture and lays out text as textured quads. Load
 * must succeed first: it fills the glyph table, the metrics and the texture, and until then
 * drawing and measuring yield nothing. Draw splits text with Wrap, places each line in the box,
 * then decodes it to code points and adds a quad for each visible glyph. Baked pixels are turned
 * into the requested size by multiplying with size and emScale_, and measuring and drawing share
 * that factor so that widths agree.
 */
#include "engine/render/glyph_atlas.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {
namespace {

// Both ends are included, giving 560 glyphs. Their place in glyphs_ is the code point minus
// kFirst, so 'A' (65) is entry 33.
constexpr uint32_t kFirst = 32;
constexpr uint32_t kLast = 591;
// Symbols the game's texts use beyond Latin: punctuation, the euro and minus signs, a star and a heart.
constexpr std::pair<uint32_t, uint32_t> kExtraRanges[] = {
    {0x2010, 0x2026}, {0x20AC, 0x20AC}, {0x2212, 0x2212}, {0x2605, 0x2606}, {0x2764, 0x2764}};

// Code points of UTF-8 text (malformed bytes read as '?').
std::vector<uint32_t> CodePoints(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a character.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For the euro sign, E2 82 AC: E2 gives
        // 2, adding 82 gives 0x82, adding AC gives 0x20AC.
        uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= s.size()) {
                good = false;
                break;
            }
            auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                good = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!good) {
            out.push_back('?');
            // Skips just the lead byte, so a valid character that cut the sequence short is still
            // read: C3 followed by 'A' yields '?' and 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    if (texture_ && gl::IsLoaded()) gl::DeleteTextures(1, &texture_);
}

// Returns the first match in directory order, or an empty string. The error code overload makes a
// failed lookup count as absent instead of throwing.
std::string GlyphAtlas::FindDefaultFont(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/share/fonts/TTF/"}) {
        std::string p = std::string(dir) + file;
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p;
    }
    return {};
}

// Needs a current GL context with loaded entry points. The failure returns come before any member
// changes, so a failed reload keeps the previous font usable.
bool GlyphAtlas::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read font " + path;
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = "not a TrueType font: " + path;
        return false;
    }
    const int count = static_cast<int>(kLast - kFirst + 1);
    std::vector<stbtt_bakedchar> baked(static_cast<size_t>(count));
    std::vector<unsigned char> bitmap(static_cast<size_t>(atlasSize_) * atlasSize_);
    int rows = stbtt_BakeFontBitmap(data.data(), 0, bakedSize_, bitmap.data(), atlasSize_, atlasSize_,
                                    static_cast<int>(kFirst), count, baked.data());
    // The baker returns the first unused row, or zero or less when not all glyphs fitted.
    if (rows <= 0) {
        error = "font atlas too small for " + path;
        return false;
    }
    float pixelScale = stbtt_ScaleForPixelHeight(&info, bakedSize_);
    // Baking scales by ascent minus descent, while text sizes are per em; this factor converts
    // between them. With 1000 units per em, a span of 1200 and a baked size of 48, pixelScale is
    // 0.04 and emScale_ is 0.025, so size 20 scales baked pixels by 0.5.
    emScale_ = stbtt_ScaleForMappingEmToPixels(&info, 1.0f) / pixelScale;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = ascent * pixelScale;
    descent_ = descent * pixelScale;
    glyphs_.clear();
    extras_.clear();
    // Each bake counts rows from the start of its own strip, so top moves them to their place in
    // the full bitmap.
    auto keep = [&](const stbtt_bakedchar& b, int top) {
        glyphs_.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0 + top), static_cast<float>(b.x1),
                           static_cast<float>(b.y1 + top), b.xoff, b.yoff, b.xadvance});
    };
    for (const auto& b : baked) keep(b, 0);
    // The symbols go below the Latin rows; a font without room for them just draws '?' there.
    for (auto [first, last] : kExtraRanges) {
        if (rows >= atlasSize_) break;
        const int n = static_cast<int>(last - first + 1);
        std::vector<stbtt_bakedchar> more(static_cast<size_t>(n));
        int used =
            stbtt_BakeFontBitmap(data.data(), 0, bakedSize_, bitmap.data() + static_cast<size_t>(rows) * atlasSize_,
                                 atlasSize_, atlasSize_ - rows, static_cast<int>(first), n, more.data());
        if (used <= 0) break;
        for (int k = 0; k < n; ++k) {
            // The index must be taken before keep appends the glyph, while the table's size is
            // still the new entry's position.
            extras_.push_back({first + static_cast<uint32_t>(k), glyphs_.size()});
            keep(more[static_cast<size_t>(k)], rows);
        }
        rows += used;
    }
    if (!texture_) gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    // Rows are one byte per pixel and tightly packed; GL's default alignment of 4 would misread
    // widths that are not multiples of 4. It is restored after the upload.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Requires a filled table, which the callers check. The symbol search is linear, over at most 28
// entries; anything unknown becomes '?'.
const GlyphAtlas::Glyph& GlyphAtlas::GlyphFor(uint32_t cp) const {
    if (cp >= kFirst && cp <= kLast) return glyphs_[cp - kFirst];
    for (const auto& [code, index] : extras_)
        if (code == cp) return glyphs_[index];
    return glyphs_['?' - kFirst];
}

float GlyphAtlas::Advance(uint32_t codepoint, float size) const {
    if (glyphs_.empty()) return 0;
    return GlyphFor(codepoint).advance * size * emScale_;
}

void GlyphAtlas::DrawGlyph(Batch2D& batch, uint32_t codepoint, float x, float baseline, float size, Color color,
                           bool italic) const {
    Quad2D q;
    if (GlyphQuad(codepoint, x, baseline, size, color, italic, q)) batch.Add(q);
}

bool GlyphAtlas::GlyphQuad(uint32_t codepoint, float x, float baseline, float size, Color color, bool italic,
                           Quad2D& q) const {
    if (glyphs_.empty() || codepoint == ' ' || size <= 0) return false;
    const Glyph& g = GlyphFor(codepoint);
    float k = size * emScale_;
    float gx0 = x + g.xoff * k, gx1 = gx0 + (g.x1 - g.x0) * k;
    // Baked offsets count downwards from the baseline while quads have y upwards, hence the minus
    // signs. With baseline 100, k 0.5, yoff -30 and 32 rows, the quad spans 99 to 115.
    float gy1 = baseline - g.yoff * k, gy0 = gy1 - (g.y1 - g.y0) * k;
    // Italics shift the top corners right by a fifth of the glyph's height and leave the advance
    // unchanged.
    float slant = italic ? (gy1 - gy0) * 0.2f : 0.0f;
    q = Quad2D{};
    q.corners[0] = {gx0, gy0};
    q.corners[1] = {gx0 + slant, gy1};
    q.corners[2] = {gx1 + slant, gy1};
    q.corners[3] = {gx1, gy0};
    float a = static_cast<float>(atlasSize_);
    // The v range is given reversed because bitmap rows run downwards, so the quad's lower edge
    // takes the glyph's last row.
    q.SetUvRect(Rect::MinMax(g.x0 / a, g.y1 / a, g.x1 / a, g.y0 / a));
    q.fill = QuadFill::AlphaTexture;
    q.texture = texture_;
    q.color = color;
    return true;
}

// Sums advances without kerning. A line break would be measured as '?', so text should be split
// first, as Wrap does.
float GlyphAtlas::MeasureLine(std::string_view text, float size) const {
    float w = 0;
    for (uint32_t cp : CodePoints(text)) w += Advance(cp, size);
    return w;
}

std::vector<std::string> GlyphAtlas::Wrap(std::string_view text, float size, float width) const {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets empty text, or text ending in a line break, yield a final empty line: "a\n"
    // gives "a" and "".
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (width <= 0 || MeasureLine(para, size) <= width) {
            lines.emplace_back(para);
        } else {
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // Breaks only when the line already holds something, so a word wider than the box
                // stays whole and overflows. At one unit per character and width 10, "hello big
                // world" becomes "hello big" and "world".
                if (!line.empty() && MeasureLine(candidate, size) > width) {
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    line = candidate;
                }
                if (sp == std::string_view::npos) break;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

void GlyphAtlas::Draw(Batch2D& batch, std::string_view text, const Rect& box, const TextStyle& style) const {
    if (glyphs_.empty() || text.empty() || style.size <= 0) return;
    float k = style.size * emScale_;
    // descent_ is negative for fonts that reach below the baseline, so subtracting it adds that
    // depth.
    float lineHeight = (ascent_ - descent_) * k * style.lineSpacing;
    // A width of 0 turns wrapping off in Wrap, leaving just the explicit line breaks.
    std::vector<std::string> lines = Wrap(text, style.size, style.wrap ? box.width : 0);
    float total = lineHeight * static_cast<float>(lines.size());
    float top = style.alignY == TextAlignY::Top      ? box.yMax()
                : style.alignY == TextAlignY::Bottom ? box.yMin() + total
                                                     : box.center().y + total / 2;
    for (size_t li = 0; li < lines.size(); ++li) {
        float lineWidth = MeasureLine(lines[li], style.size);
        float x = style.alignX == TextAlignX::Left    ? box.xMin()
                  : style.alignX == TextAlignX::Right ? box.xMax() - lineWidth
                                                      : box.center().x - lineWidth / 2;
        // The baseline sits one ascent below the line's top. With a scaled ascent of 20, line
        // height 25 and top 137.5, the first two baselines are 117.5 and 92.5.
        float baseline = top - static_cast<float>(li) * lineHeight - ascent_ * k;
        for (uint32_t cp : CodePoints(lines[li])) {
            DrawGlyph(batch, cp, x, baseline, style.size, style.color);
            // The pen moves for spaces too, although they add no quad.
            x += Advance(cp, style.size);
        }
    }
}

}  // namespace engine
