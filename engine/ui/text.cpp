/*
 * Turns a label's string into placed glyphs in two stages: a parser flattens characters, breaks
 * and inline sprites into one list of measured items, each with a copy of the style in force, and
 * a builder cuts that list into lines and positions them in the rectangle. Advances are fixed
 * while parsing, so each font size tried needs a fresh parse. Reads of the layout go through a
 * cache checked against the rectangle and a hash of the settings, so plain writes to the public
 * fields are noticed without a setter. Preferred sizes come from the same builder but keep a small
 * cache of their own.
 */
#include "engine/ui/text.h"

#include <cmath>
#include <cstring>
#include <functional>

#include "engine/ui/font.h"

namespace engine {
namespace {

struct Style {
    Color color;
    float size = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    float voffset = 0;
    // Below zero means no alpha tag is in force and the colour's own alpha applies; 0 is a real
    // value, fully transparent.
    float alpha = -1;
    std::string material;
};

// One measured item before line breaking.
struct Item {
    uint32_t cp = 0;  // '\n' for a break
    float advance = 0;
    Style style;
    int sprite = -1;
    std::string spriteName;
    // Marks a place where a line may break and whose advance is dropped at the end of a line. The
    // space tag leaves it false, so its gap does neither.
    bool space = false;
    bool isSprite = false;
};

bool ParseColor(std::string v, Color& out) {
    // Strips one pair of quotes by position: "red" in quotes has 5 characters, so 3 are kept from
    // index 1. A lone quote becomes empty and is refused below.
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() >= 2 ? v.size() - 2 : 0);
    static const std::pair<const char*, Color> names[] = {
        {"red", Color::red()},       {"green", Color::green()},
        {"blue", Color::blue()},     {"white", Color::white()},
        {"black", Color::black()},   {"yellow", Color::yellow()},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.627f, 0.125f, 0.941f, 1}},
        {"grey", Color::gray()},     {"gray", Color::gray()}};
    for (auto& [n, c] : names)
        if (v == n) {
            out = c;
            return true;
        }
    if (v.empty() || v[0] != '#') return false;
    return Color::TryParseHtml(v, out);
}

// A length in pixels from "N", "Npx", "Nem" or "N%" (percent and em of `em`).
bool ParseLength(const std::string& v, float em, float& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    // strtof stops at the first character that is not part of the number, and the rest is the
    // unit: "1.5em" with em 20 gives 30, "50%" gives 10. On failure `out` is left unset, so
    // callers must check the result.
    float n = std::strtof(v.c_str(), &end);
    if (end == v.c_str()) return false;
    std::string unit(end);
    if (unit.empty() || unit == "px")
        out = n;
    else if (unit == "em")
        out = n * em;
    else if (unit == "%")
        out = n / 100.0f * em;
    else
        return false;
    return true;
}

// Attribute value of `key=` inside a tag body ("sprite name=\"X\" color=#fff").
std::string Attribute(const std::string& body, const std::string& key) {
    size_t p = 0;
    while ((p = body.find(key + "=", p)) != std::string::npos) {
        // A match counts only at the start of the body or after a space, so a key that is merely
        // the tail of a longer word is passed over.
        if (p == 0 || body[p - 1] == ' ') break;
        p += key.size();
    }
    if (p == std::string::npos) return {};
    size_t v = p + key.size() + 1;
    if (v < body.size() && body[v] == '"') {
        size_t e = body.find('"', v + 1);
        return body.substr(v + 1, e == std::string::npos ? std::string::npos : e - v - 1);
    }
    size_t e = body.find(' ', v);
    std::string out = body.substr(v, e == std::string::npos ? std::string::npos : e - v);
    // An unquoted value may run into the slash of a self-closing tag: name=X/ yields X.
    if (!out.empty() && out.back() == '/') out.pop_back();
    return out;
}

class Parser {
  public:
    // The bottom style comes from the text's own fields. `baseSize` is the size being tried, which
    // during auto-size differs from the text's font size.
    Parser(const Text& t, float baseSize) : text_(t), base_(baseSize) {
        Style s;
        s.color = t.color;
        s.size = baseSize;
        s.bold = t.bold;
        stack_.push_back(s);
    }

    std::vector<Item> Run(const std::string& src) {
        size_t i = 0;
        while (i < src.size()) {
            char c = src[i];
            // Only the pair backslash and n is consumed here; a backslash before anything else is
            // shown as a character.
            if (text_.parseEscapes && c == '\\' && i + 1 < src.size() && src[i + 1] == 'n') {
                Break();
                i += 2;
                continue;
            }
            if (text_.richText && c == '<') {
                // Without a closing bracket, or when Tag refuses the body, control falls through
                // and the bracket is decoded as an ordinary character. Parsing then resumes right
                // after it, so the refused body appears as text.
                size_t close = src.find('>', i);
                if (close != std::string::npos && Tag(src.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            uint32_t cp = DecodeUtf8(src, i);
            if (cp == '\r') continue;
            if (cp == '\n') {
                Break();
                continue;
            }
            Glyph(cp);
        }
        // Hands the list over and leaves the parser drained, so each parse uses a new Parser.
        return std::move(items_);
    }

  private:
    Style& Cur() { return stack_.back(); }

    // The change is made to a copy of the current style, so nested tags accumulate and one Pop
    // brings the previous style back.
    void Push(const std::function<void(Style&)>& f) {
        Style s = Cur();
        f(s);
        stack_.push_back(s);
    }
    void Pop() {
        // The bottom entry stays, so a surplus closing tag is harmless and Cur() has a style to
        // return.
        if (stack_.size() > 1) stack_.pop_back();
    }

    void Break() {
        Item it;
        it.cp = '\n';
        it.style = Cur();
        items_.push_back(it);
    }

    void Glyph(uint32_t cp) {
        Item it;
        it.cp = cp;
        it.style = Cur();
        const Font& f = it.style.bold ? Font::Bold() : Font::Regular();
        it.advance = f.Advance(cp, it.style.size);
        // Kerning is added to the previous item's advance, because that moves the current glyph.
        // It applies only between characters of equal size and weight, since the pair value comes
        // from one font at one size; sprites and breaks interrupt it.
        if (!items_.empty() && !items_.back().isSprite && items_.back().cp != '\n' &&
            items_.back().style.size == it.style.size && items_.back().style.bold == it.style.bold)
            items_.back().advance += f.Kerning(items_.back().cp, cp, it.style.size);
        it.space = cp == ' ' || cp == '\t';
        items_.push_back(it);
    }

    // Returns true when the body was consumed as a tag. A false return must leave the items and
    // the style stack untouched, because Run then shows the same characters as text; hence values
    // are parsed before anything is pushed.
    bool Tag(const std::string& body) {
        if (body.empty()) return false;
        std::string name = body.substr(0, body.find_first_of("= "));
        std::string value = body.find('=') == std::string::npos ? "" : body.substr(body.find('=') + 1);
        if (!value.empty() && value.back() == '/') value.pop_back();
        if (name == "b") return Push([](Style& s) { s.bold = true; }), true;
        if (name == "i") return Push([](Style& s) { s.italic = true; }), true;
        if (name == "u") return Push([](Style& s) { s.underline = true; }), true;
        if (name == "s") return Push([](Style& s) { s.strike = true; }), true;
        if (name == "/b" || name == "/i" || name == "/u" || name == "/s" || name == "/color" || name == "/size" ||
            name == "/voffset" || name == "/material" || name == "/alpha")
            return Pop(), true;
        if (name == "br" || name == "br/") return Break(), true;
        if (name == "color") {
            Color c;
            if (!ParseColor(value, c)) return false;
            return Push([&](Style& s) { s.color = c; }), true;
        }
        if (name == "alpha") {
            Color c;
            // The two hex digits are parsed as the alpha of a dummy black: "#80" becomes
            // "#00000080", and only c.a, about 0.5, is used.
            if (value.size() != 3 || !Color::TryParseHtml("#000000" + value.substr(1), c)) return false;
            return Push([&](Style& s) { s.alpha = c.a; }), true;
        }
        if (name == "size") {
            float px;
            // Signed and relative sizes refer to the base size, not the enclosing size tag, so
            // nested tags do not compound. With base 36, "+10" gives 46 and "150%" gives 54. The
            // sign is cut off first so that it selects an offset instead of a plain number.
            if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
                if (!ParseLength(value.substr(1), base_, px)) return false;
                px = base_ + (value[0] == '+' ? px : -px);
            } else if (!ParseLength(value, base_, px)) {
                return false;
            }
            return Push([&](Style& s) { s.size = std::max(0.0f, px); }), true;
        }
        if (name == "voffset") {
            float px;
            // Unlike the size tag, em here means the current size, so the offset follows an
            // enclosing size tag.
            if (!ParseLength(value, Cur().size, px)) return false;
            return Push([&](Style& s) { s.voffset = px; }), true;
        }
        if (name == "material") {
            std::string m = value;
            if (!m.empty() && m.front() == '"') m = m.substr(1, m.size() >= 2 ? m.size() - 2 : 0);
            return Push([&](Style& s) { s.material = m; }), true;
        }
        if (name == "space") {
            float px;
            if (!ParseLength(value, Cur().size, px)) return false;
            Item it;
            it.cp = ' ';
            it.advance = px;
            it.style = Cur();
            items_.push_back(it);
            return true;
        }
        if (name == "sprite") {
            Item it;
            it.isSprite = true;
            it.style = Cur();
            it.advance = Cur().size;
            std::string v = value.substr(0, value.find(' '));
            // Index 6 is the character right after "sprite": an equals sign there means the short
            // form with a number, otherwise the picture is given by attributes.
            if (body.size() > 6 && body[6] == '=') {
                char* end = nullptr;
                long n = std::strtol(v.c_str(), &end, 10);
                if (end == v.c_str()) return false;
                it.sprite = static_cast<int>(n);
            } else {
                it.spriteName = Attribute(body, "name");
                // With neither name nor index, atoi of the empty string gives 0, so the first
                // index is used.
                if (it.spriteName.empty()) it.sprite = std::atoi(Attribute(body, "index").c_str());
            }
            std::string tint = Attribute(body, "color");
            Color c;
            // Without a readable tint the sprite is white, keeping its own colours, but takes the
            // alpha of the current text colour so it fades with the text.
            if (!tint.empty() && ParseColor(tint, c))
                it.style.color = c;
            else
                it.style.color = Color::white().WithAlpha(Cur().color.a);
            items_.push_back(it);
            return true;
        }
        return false;
    }

    const Text& text_;
    float base_;
    std::vector<Style> stack_;
    std::vector<Item> items_;
};

// The tallest item in [a, b) sets the height. An empty line has no items and falls back to the
// base size, so blank lines still take up room.
float LineHeightOf(const std::vector<Item>& items, size_t a, size_t b, float base) {
    float size = 0;
    for (size_t k = a; k < b; ++k)
        if (items[k].cp != '\n') size = std::max(size, items[k].style.size);
    if (size == 0) size = base;
    return Font::Regular().LineHeight(size);
}

}  // namespace

Text::Text() = default;
// Copies the inputs only. The cached layout, stamp and preferred sizes keep their defaults, with
// `dirty_` true, so the copy builds its own layout on first read. A new input field must be added
// to this list too.
Text::Text(const Text& o)
    : Cloneable<Text, Graphic>(o),
      richText(o.richText),
      parseEscapes(o.parseEscapes),
      enableWordWrapping(o.enableWordWrapping),
      enableAutoSizing(o.enableAutoSizing),
      fontSizeMin(o.fontSizeMin),
      fontSizeMax(o.fontSizeMax),
      bold(o.bold),
      alignment(o.alignment),
      lineSpacing(o.lineSpacing),
      mappingPerLine(o.mappingPerLine),
      spriteAsset(o.spriteAsset),
      text_(o.text_),
      fontSize_(o.fontSize_) {}

void Text::SetText(std::string value) {
    // Setting the same text again keeps the built layout and its stamp.
    if (value == text_) return;
    text_ = std::move(value);
    SetAllDirty();
}

void Text::SetFontSize(float size) {
    fontSize_ = std::max(0.0f, size);
    SetAllDirty();
}

std::string Text::GetParsedText() const {
    std::string out;
    for (auto& it : Parser(*this, fontSize_).Run(text_)) {
        // Sprites are written as U+FFFC, bytes EF BF BC. The branches below encode UTF-8 by
        // magnitude: U+00E9 takes the second one and becomes C3 A9.
        uint32_t cp = it.isSprite ? 0xFFFC : it.cp;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

TextLayout Text::Build(float size, float wrapWidth) const {
    TextLayout out;
    out.fontSize = size;
    std::vector<Item> items = Parser(*this, size).Run(text_);

    // Break into lines: [start, end) ranges, trailing spaces excluded from the width.
    struct Range {
        size_t a, b;
        float width;
    };
    std::vector<Range> ranges;
    size_t start = 0;
    float width = 0;
    size_t lastSpace = std::string::npos;
    // Sums the advances and subtracts the run of spaces at the end; any other item resets that
    // run, so inner spaces count.
    auto widthOf = [&](size_t a, size_t b) {
        float w = 0, trailing = 0;
        for (size_t k = a; k < b; ++k) {
            w += items[k].advance;
            trailing = items[k].space ? trailing + items[k].advance : 0;
        }
        return w - trailing;
    };
    for (size_t k = 0; k < items.size(); ++k) {
        const Item& it = items[k];
        if (it.cp == '\n' && !it.isSprite) {
            ranges.push_back({start, k, widthOf(start, k)});
            start = k + 1;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        width += it.advance;
        if (it.space) {
            lastSpace = k;
            continue;
        }
        // `k > start` leaves at least one item on each line, so a glyph wider than the wrap width
        // cannot cause an endless string of empty lines. The 0.01 absorbs float rounding.
        if (wrapWidth > 0 && width > wrapWidth + 0.01f && k > start) {
            // The cut falls after the last space, or before the current item when the line has
            // none. With advances of 10 and a wrap width of 40, "ab cd" overflows at d: the first
            // line is "ab " with width 20, and "cd" starts the next, also at 20.
            size_t cut = lastSpace != std::string::npos && lastSpace >= start ? lastSpace + 1 : k;
            ranges.push_back({start, cut, widthOf(start, cut)});
            start = cut;
            width = widthOf(start, k + 1);
            lastSpace = std::string::npos;
        }
    }
    // The last line has no break to close it. This also gives empty text one line, and text ending
    // in a break a final blank one.
    ranges.push_back({start, items.size(), widthOf(start, items.size())});

    // Place lines from the top of the block, then align in the rectangle.
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    float y = 0;
    std::vector<float> baselines;
    for (size_t li = 0; li < ranges.size(); ++li) {
        float lh = LineHeightOf(items, ranges[li].a, ranges[li].b, size);
        // The regular font's ascent-to-height ratio is scaled to this line, so glyphs of mixed
        // sizes and weights share one baseline.
        float ascent = lh * Font::Regular().Ascent(1) / Font::Regular().LineHeight(1);
        baselines.push_back(y - ascent);
        // y grows upward, so lines step down into negative values. Line spacing goes between lines
        // only, not after the last.
        y -= lh + (li + 1 < ranges.size() ? lineSpacing : 0);
        TextLine line;
        line.width = ranges[li].width;
        line.height = lh;
        out.lines.push_back(line);
        out.width = std::max(out.width, line.width);
    }
    out.height = -y;
    int a = static_cast<int>(alignment);
    // The anchor value is read as a 3 by 3 grid, column from the remainder and row from the
    // quotient: 5 gives ax 1 and ay 0.5, right edge and vertical middle.
    float ax = (a % 3) * 0.5f, ay = (a / 3) * 0.5f;
    float top = r.yMax() - (r.height - out.height) * ay;
    for (size_t li = 0; li < ranges.size(); ++li) {
        TextLine& line = out.lines[li];
        line.baseline = top + baselines[li];
        // Indexes into the glyph list, which differs from the item list because breaks produce no
        // glyph.
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        float x = r.x + (r.width - line.width) * ax;
        for (size_t k = ranges[li].a; k < ranges[li].b; ++k) {
            const Item& it = items[k];
            TextGlyph g;
            g.codepoint = it.isSprite ? 0 : it.cp;
            g.x = x;
            g.baseline = line.baseline + it.style.voffset;
            g.advance = it.advance;
            g.size = it.style.size;
            g.color = it.style.color;
            // <alpha> hides characters only: a sprite keeps its own tint, so one text can draw the icons
            // of a line whose characters another text draws over them.
            if (it.style.alpha >= 0 && !it.isSprite) g.color.a = it.style.alpha;
            g.bold = it.style.bold;
            g.italic = it.style.italic;
            g.underline = it.style.underline;
            g.strikethrough = it.style.strike;
            g.spriteIndex = it.sprite;
            g.spriteName = it.spriteName;
            g.material = it.style.material;
            g.line = static_cast<int>(li);
            out.glyphs.push_back(std::move(g));
            x += it.advance;
        }
        line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
    }
    return out;
}

// Any new setting that Build or layout() reads must be mixed in here, or changing it will not
// trigger a rebuild.
uint64_t Text::SettingsKey() const {
    // Everything but the rectangle that changes the built layout; public fields are compared, not tracked.
    auto mix = [](uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull; };
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return static_cast<uint64_t>(u);
    };
    uint64_t h = std::hash<std::string>()(text_);
    h = mix(h, (richText ? 1u : 0u) | (parseEscapes ? 2u : 0u) | (enableWordWrapping ? 4u : 0u) |
                   (enableAutoSizing ? 8u : 0u) | (bold ? 16u : 0u) | (static_cast<uint64_t>(alignment) << 8));
    for (float f : {fontSize_, fontSizeMin, fontSizeMax, lineSpacing, color.r, color.g, color.b, color.a})
        h = mix(h, bits(f));
    return h;
}

// The returned reference points at the cached member, so its contents change with the next
// rebuild.
const TextLayout& Text::layout() const {
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    uint64_t key = SettingsKey();
    if (!dirty_ && builtRect_ == r && key == builtKey_) return layout_;
    float wrap = enableWordWrapping ? r.width : 0;
    if (enableAutoSizing && r.width > 0 && r.height > 0) {
        // Tries whole sizes downwards, with a full build for each. If none above the minimum fits,
        // the minimum is used untested: a range of 10.5 to 72.5 tries 72 down to 11, then settles
        // on 10.5. With wrapping on only the height is checked, since the width is already limited
        // by the line breaks.
        float s = std::floor(fontSizeMax);
        for (; s > fontSizeMin; s -= 1) {
            TextLayout l = Build(s, wrap);
            if (l.height <= r.height + 0.01f && (enableWordWrapping || l.width <= r.width + 0.01f)) break;
        }
        layout_ = Build(std::max(s, fontSizeMin), wrap);
    } else {
        layout_ = Build(fontSize_, wrap);
    }
    dirty_ = false;
    // One counter serves all texts and starts handing out at 1, so a stamp of 0 means nothing was
    // built yet.
    static uint64_t stamps = 0;
    stamp_ = ++stamps;
    builtRect_ = r;
    builtKey_ = key;
    return layout_;
}

// Only the width and height of the build are kept, and these do not depend on the rectangle, so
// the key leaves it out. Unwrapped and wrapped results have separate slots, so asking for
// preferred width and then height does not evict either.
Vector2 Text::GetPreferredValues(float width) const {
    float wrap = enableWordWrapping ? width : 0;
    uint64_t key = SettingsKey();
    for (auto& c : preferredCache_)
        if (c.valid && c.key == key && c.wrap == wrap) return c.value;
    TextLayout l = Build(enableAutoSizing ? fontSizeMax : fontSize_, wrap);
    PreferredEntry& slot = preferredCache_[wrap == 0 ? 0 : 1];
    slot = {true, key, wrap, {l.width, l.height}};
    return slot.value;
}

float Text::preferredWidth() const { return GetPreferredValues(0).x; }

float Text::preferredHeight() const {
    float w = rectTransform() ? rectTransform()->rect().width : 0;
    return GetPreferredValues(w).y;
}

}  // namespace engine
