#include "game/social/client/profanity_filter.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"
#include "game/social/client/editor_assets.h"

namespace Plexa {
namespace {

std::shared_ptr<ProfanityFilter> s_asset;
engine::StaticReset s_reset{[] { s_asset.reset(); }};

// Folds ASCII only, whatever the locale: 'B' (66) becomes 'b' (98). Bytes above 127 pass
// unchanged, so UTF-8 sequences stay intact.
unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// A word character of the regular-expression sense: letter, digit or underscore (ASCII).
bool IsWord(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// True where exactly one side of `pos` is a word character. `pos` may equal the size: in "ab", 0
// and 2 are boundaries and 1 is not. An empty string has none.
bool Boundary(const std::string& s, size_t pos) {
    bool before = pos > 0 && IsWord(static_cast<unsigned char>(s[pos - 1]));
    bool after = pos < s.size() && IsWord(static_cast<unsigned char>(s[pos]));
    return before != after;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "naïve" is 6 bytes but 5
// characters.
size_t CharCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

using Atom = ProfanityFilter::Atom;

void AddClass(std::bitset<256>& set, char c) {
    for (int b = 0; b < 256; ++b) {
        unsigned char u = static_cast<unsigned char>(b);
        // Any letter other than 'd' or 'w' falls through to the whitespace test, so callers must
        // check for 's' themselves.
        bool in = c == 'd' ? (u >= '0' && u <= '9') : c == 'w' ? IsWord(u) : (u == ' ' || (u >= '\t' && u <= '\r'));
        if (in) set.set(u);
    }
}

// Case-insensitive matching rests on this: both ASCII cases go into the set, and the input is
// never folded. Other letters match only in the case listed.
void AddByte(std::bitset<256>& set, unsigned char c) {
    set.set(c);
    set.set(Lower(c));
    if (c >= 'a' && c <= 'z') set.set(static_cast<unsigned char>(c - 32));
}

// A word as a small pattern: literals, ".", "[...]" (ranges, "^"), "\d", "\w", "\s", an escaped character, and
// the quantifiers "?", "*", "+", "{n}", "{n,m}", "{n,}". None for what it cannot read (groups and the like).
std::optional<std::vector<Atom>> Compile(const std::string& w) {
    // Each round reads one item at `i`, then an optional quantifier, and appends one Atom. Without
    // a quantifier the Atom keeps its default of exactly one repetition.
    std::vector<Atom> out;
    for (size_t i = 0; i < w.size();) {
        Atom a;
        unsigned char c = static_cast<unsigned char>(w[i]);
        if (c == '.') {
            a.set.set();
            // A dot stands for one byte other than a newline, so a two-byte UTF-8 character needs
            // two repetitions.
            a.set.reset('\n');
            ++i;
        } else if (c == '\\') {
            if (i + 1 >= w.size()) return std::nullopt;
            char e = w[i + 1];
            if (e == 'd' || e == 'w' || e == 's')
                AddClass(a.set, e);
            else if (std::isalnum(static_cast<unsigned char>(e)))
                return std::nullopt;  // \b and the like inside a word
            else
                AddByte(a.set, static_cast<unsigned char>(e));
            i += 2;
        } else if (c == '[') {
            size_t j = i + 1;
            bool negate = j < w.size() && w[j] == '^';
            if (negate) ++j;
            // A "]" directly after "[" or "[^" is a member, not the end: "[]a]" holds "]" and "a".
            // The loop header clears the flag, so `continue` clears it too.
            bool first = true;
            for (; j < w.size() && (w[j] != ']' || first); first = false) {
                unsigned char from = static_cast<unsigned char>(w[j]);
                if (from == '\\' && j + 1 < w.size()) {
                    char e = w[j + 1];
                    if (e == 'd' || e == 'w' || e == 's')
                        AddClass(a.set, e);
                    else
                        AddByte(a.set, static_cast<unsigned char>(e));
                    j += 2;
                    continue;
                }
                // A "-" just before the closing bracket is no range, so "[a-]" holds "a" and "-".
                if (j + 2 < w.size() && w[j + 1] == '-' && w[j + 2] != ']') {
                    unsigned char to = static_cast<unsigned char>(w[j + 2]);
                    if (to < from) return std::nullopt;
                    // `b` is an int because an unsigned char could never pass an upper end of 255,
                    // and the loop would not stop.
                    for (int b = from; b <= to; ++b) AddByte(a.set, static_cast<unsigned char>(b));
                    j += 3;
                    continue;
                }
                AddByte(a.set, from);
                ++j;
            }
            if (j >= w.size()) return std::nullopt;
            // Flipping comes after both cases were added, so "[^a]" excludes "a" and "A" alike.
            if (negate) a.set.flip();
            i = j + 1;
        } else if (std::string_view("()|?*+{}^$").find(static_cast<char>(c)) != std::string_view::npos) {
            // A second quantifier also lands here, because the first was consumed with its item:
            // "a+?" is refused at the "?".
            return std::nullopt;
        } else {
            AddByte(a.set, c);
            ++i;
        }
        if (i < w.size() && (w[i] == '?' || w[i] == '*' || w[i] == '+')) {
            a.min = w[i] == '+' ? 1 : 0;
            a.max = w[i] == '?' ? 1 : 1 << 20;
            ++i;
        } else if (i < w.size() && w[i] == '{') {
            size_t close = w.find('}', i);
            if (close == std::string::npos) return std::nullopt;
            std::string body = w.substr(i + 1, close - i - 1);
            size_t comma = body.find(',');
            auto number = [](const std::string& t, int& n) {
                // At most four digits, so std::stoi cannot overflow. Empty text fails, which
                // refuses "{,3}"; the open end of "{2,}" is recognised before its empty half gets
                // here.
                if (t.empty() || t.size() > 4 || !std::all_of(t.begin(), t.end(), ::isdigit)) return false;
                n = std::stoi(t);
                return true;
            };
            if (!number(body.substr(0, comma), a.min)) return std::nullopt;
            if (comma == std::string::npos)
                a.max = a.min;
            else if (comma + 1 == body.size())
                a.max = 1 << 20;
            else if (!number(body.substr(comma + 1), a.max) || a.max < a.min)
                return std::nullopt;
            i = close + 1;
        }
        out.push_back(a);
    }
    // Only an empty word gets here without an Atom. It is refused, since a row with no steps would
    // match nothing at every boundary.
    if (out.empty()) return std::nullopt;
    return out;
}

// The end of the longest way `atoms[k...]` matches from `pos` and ends on a word boundary, or npos.
size_t MatchFrom(const std::vector<Atom>& atoms, size_t k, const std::string& s, size_t pos) {
    if (k == atoms.size()) return Boundary(s, pos) ? pos : std::string::npos;
    const Atom& a = atoms[k];
    size_t n = 0;
    while (n < static_cast<size_t>(a.max) && pos + n < s.size() && a.set.test(static_cast<unsigned char>(s[pos + n])))
        ++n;
    // Greedy, giving back one repetition at a time, as a regular expression does.
    for (size_t take = n + 1; take-- > static_cast<size_t>(a.min);) {
        size_t end = MatchFrom(atoms, k + 1, s, pos + take);
        if (end != std::string::npos) return end;
    }
    return std::string::npos;
}

}  // namespace

const engine::RecordFields<ProfanityFilter>& ProfanityFilter::Fields() {
    static const engine::RecordFields<ProfanityFilter> f{
        engine::Field("ReplaceValue", &ProfanityFilter::ReplaceValue),
        engine::Field("ProfanityWords", &ProfanityFilter::ProfanityWords)};
    return f;
}

ProfanityFilter* ProfanityFilter::I() {
    // The empty fallback is stored as well, so a missing asset is not looked up again on each
    // call. The returned pointer is borrowed from `s_asset`; callers must not delete it.
    if (!s_asset) {
        s_asset = EditorAssets::LoadSetting<ProfanityFilter>("Plexa", "ProfanityFilter");
        if (!s_asset) {
            engine::Log::Error("ProfanityFilter: Plexa/ProfanityFilter is missing or malformed, chat is not filtered");
            s_asset = std::make_shared<ProfanityFilter>();
        }
    }
    return s_asset.get();
}

// Gives the list as text only; matching runs on the compiled rows. The words "ab" and "c+" give
// "\b(?:ab|c+)\b".
std::string ProfanityFilter::Pattern() const {
    if (ProfanityWords.empty()) return "*";
    std::string p = "\\b(?:";
    for (size_t i = 0; i < ProfanityWords.size(); ++i) p += (i ? "|" : "") + ProfanityWords[i];
    return p + ")\\b";
}

void ProfanityFilter::Build() const {
    // ProfanityWords is public and may change at any time, so the list is compared on each call.
    // `ready_` marks that a build has taken place.
    if (ready_ && built_ == ProfanityWords) return;
    built_ = ProfanityWords;
    compiled_.clear();
    for (const auto& word : ProfanityWords) {
        // A word may hold alternatives of its own ("a|b").
        size_t from = 0;
        for (;;) {
            size_t bar = word.find('|', from);
            std::string part = word.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
            // An empty part, as in "a||b", does not compile and is skipped without a warning.
            if (auto atoms = Compile(part)) {
                compiled_.push_back(std::move(*atoms));
            } else if (!part.empty()) {
                // Read literally rather than dropped: the word still masks where it stands as written.
                engine::Log::Warning("ProfanityFilter: \"" + part.substr(0, 40) +
                                     "\" is no small pattern; matched as written");
                std::vector<Atom> literal;
                for (unsigned char c : part) {
                    Atom a;
                    AddByte(a.set, c);
                    literal.push_back(a);
                }
                compiled_.push_back(std::move(literal));
            }
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
    }
    ready_ = true;
}

std::vector<std::string> ProfanityFilter::GetWords(const std::string& input) const {
    std::vector<std::string> found;
    if (ProfanityWords.empty()) return found;
    Build();
    size_t pos = 0;
    while (pos < input.size()) {
        size_t end = std::string::npos;
        if (Boundary(input, pos)) {
            // The first listed word that fits here wins, as in an alternation.
            for (const auto& atoms : compiled_) {
                end = MatchFrom(atoms, 0, input, pos);
                // A pattern such as "a*" can match zero characters at a boundary. Accepting that
                // would leave `pos` where it is and loop forever, so the next row is tried
                // instead.
                if (end != std::string::npos && end > pos) break;
                end = std::string::npos;
            }
        }
        if (end != std::string::npos) {
            found.push_back(input.substr(pos, end - pos));
            pos = end;
        } else {
            ++pos;
        }
    }
    return found;
}

bool ProfanityFilter::Contains(const std::string& input) const { return !GetWords(input).empty(); }

std::string ProfanityFilter::ReplaceAll(const std::string& input) const {
    std::string text = input;
    // With "bad" listed, "Bad badly bad" yields "Bad" and "bad", and the result is "*** ***ly
    // ***": the word is found whole, then replaced wherever its exact spelling occurs.
    for (const std::string& word : GetWords(input)) {
        std::string mask;
        for (size_t i = 0, n = CharCount(word); i < n; ++i) mask += ReplaceValue.empty() ? "*" : ReplaceValue;
        // The search resumes behind the mask, so a ReplaceValue that contains the word cannot
        // cause endless replacement.
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + mask.size()))
            text.replace(at, word.size(), mask);
    }
    return text;
}

}  // namespace Plexa
