#include "game/social/client/profanity_filter.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"

namespace Plexa {
namespace {

std::shared_ptr<ProfanityFilter> s_asset;
engine::StaticReset s_reset{[] { s_asset.reset(); }};

unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// A word character of the regular-expression sense: letter, digit or underscore (ASCII).
bool IsWord(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool Boundary(const std::string& s, size_t pos) {
    bool before = pos > 0 && IsWord(static_cast<unsigned char>(s[pos - 1]));
    bool after = pos < s.size() && IsWord(static_cast<unsigned char>(s[pos]));
    return before != after;
}

size_t CharCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string EscapeRegex(const std::string& word) {
    static const std::string special = R"(\^$.|?*+()[]{}/-)";
    std::string out;
    for (char c : word) {
        if (special.find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

const engine::RecordFields<ProfanityFilter>& ProfanityFilter::Fields() {
    static const engine::RecordFields<ProfanityFilter> f{
        engine::Field("ReplaceValue", &ProfanityFilter::ReplaceValue),
        engine::Field("ProfanityWords", &ProfanityFilter::ProfanityWords)};
    return f;
}

ProfanityFilter* ProfanityFilter::I() {
    if (!s_asset) {
        s_asset = engine::Resources::Load<ProfanityFilter>("Plexa/ProfanityFilter");
        if (!s_asset) {
            engine::Log::Error("ProfanityFilter: Plexa/ProfanityFilter is missing or malformed, chat is not filtered");
            s_asset = std::make_shared<ProfanityFilter>();
        }
    }
    return s_asset.get();
}

std::string ProfanityFilter::Pattern() const {
    if (ProfanityWords.empty()) return "*";
    std::string p = "\\b(?:";
    for (size_t i = 0; i < ProfanityWords.size(); ++i) p += (i ? "|" : "") + EscapeRegex(ProfanityWords[i]);
    return p + ")\\b";
}

void ProfanityFilter::Build() const {
    if (ready_ && built_ == ProfanityWords) return;
    built_ = ProfanityWords;
    lowered_.clear();
    byFirst_.clear();
    for (const auto& w : ProfanityWords) {
        std::string l;
        for (unsigned char c : w) l += static_cast<char>(Lower(c));
        lowered_.push_back(l);
        if (!l.empty()) byFirst_[static_cast<unsigned char>(l[0])].push_back(static_cast<int>(lowered_.size() - 1));
    }
    ready_ = true;
}

std::vector<std::string> ProfanityFilter::GetWords(const std::string& input) const {
    std::vector<std::string> found;
    if (ProfanityWords.empty()) return found;
    Build();
    size_t pos = 0;
    while (pos < input.size()) {
        size_t matched = 0;
        if (Boundary(input, pos)) {
            auto bucket = byFirst_.find(Lower(static_cast<unsigned char>(input[pos])));
            if (bucket != byFirst_.end()) {
                // The first listed word that fits here wins, as in an alternation.
                for (int i : bucket->second) {
                    const std::string& w = lowered_[static_cast<size_t>(i)];
                    if (pos + w.size() > input.size()) continue;
                    bool same = true;
                    for (size_t k = 0; k < w.size() && same; ++k)
                        same = Lower(static_cast<unsigned char>(input[pos + k])) == static_cast<unsigned char>(w[k]);
                    if (same && Boundary(input, pos + w.size())) {
                        matched = w.size();
                        break;
                    }
                }
            }
        }
        if (matched) {
            found.push_back(input.substr(pos, matched));
            pos += matched;
        } else {
            ++pos;
        }
    }
    return found;
}

bool ProfanityFilter::Contains(const std::string& input) const { return !GetWords(input).empty(); }

std::string ProfanityFilter::ReplaceAll(const std::string& input) const {
    std::string text = input;
    for (const std::string& word : GetWords(input)) {
        std::string mask;
        for (size_t i = 0, n = CharCount(word); i < n; ++i) mask += ReplaceValue.empty() ? "*" : ReplaceValue;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + mask.size()))
            text.replace(at, word.size(), mask);
    }
    return text;
}

}  // namespace Plexa
