#pragma once
// `ProfanityFilter` ("Plexa/ProfanityFilter"): masks the listed unwanted words in other players' chat texts on
// display, letter for letter. Each listed word is a small pattern (literals, ".", "[a-z]" sets, "\d" "\w" "\s",
// escaped characters, "?" "*" "+" "{n,m}", alternatives with "|"; a word beyond that is logged and read as written),
// matched case-insensitively and only as a whole word; once found, the found text is masked wherever it stands in
// the same letter case, also inside longer words. The masked text keeps its length in characters.
//
// The asset is read once; a missing or malformed asset is one log line and an empty filter (texts pass unchanged).
// The word table is built once per word list, so a 200-character text costs a few microseconds.
#include <bitset>
#include <string>
#include <vector>

#include "engine/io/json_record.h"

namespace Plexa {

class ProfanityFilter {
  public:
    // The masking character.
    std::string ReplaceValue = "*";
    std::vector<std::string> ProfanityWords;

    // The asset, or an empty filter when it is missing or malformed (logged once).
    static ProfanityFilter* I();

    // The listed words as a whole-word alternation "\b(?:w1|w2)\b"; "*" for an empty list.
    std::string Pattern() const;
    // Every whole-word match, left to right without overlaps, as it stands in the input.
    std::vector<std::string> GetWords(const std::string& input) const;
    bool Contains(const std::string& input) const;
    std::string ReplaceAll(const std::string& input) const;
    void InitWithDefaultValues() {}

    static const engine::RecordFields<ProfanityFilter>& Fields();

  private:
    void Build() const;

  public:
    // One step of a word's pattern: a byte of a set, repeated `min` to `max` times.
    struct Atom {
        std::bitset<256> set;
        int min = 1, max = 1;
    };

  private:
    mutable std::vector<std::string> built_;           // the list the patterns were built from
    mutable std::vector<std::vector<Atom>> compiled_;  // each alternative, list order
    mutable bool ready_ = false;
};

}  // namespace Plexa
