#pragma once
// `ProfanityFilter` ("Plexa/ProfanityFilter"): masks the listed unwanted words in other players' chat texts on
// display, letter for letter. Each listed word is matched literally (no pattern syntax), case-insensitively and only
// as a whole word; once found, the found text is masked wherever it stands in the same letter case, also inside
// longer words. The masked text keeps its length in characters.
//
// The asset is read once; a missing or malformed asset is one log line and an empty filter (texts pass unchanged).
// The word table is built once per word list, so a 200-character text costs a few microseconds.
#include <string>
#include <unordered_map>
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

    // The listed words as a whole-word alternation "\b(?:w1|w2)\b", each word escaped; "*" for an empty list.
    std::string Pattern() const;
    // Every whole-word match, left to right without overlaps, as it stands in the input.
    std::vector<std::string> GetWords(const std::string& input) const;
    bool Contains(const std::string& input) const;
    std::string ReplaceAll(const std::string& input) const;
    void InitWithDefaultValues() {}

    static const engine::RecordFields<ProfanityFilter>& Fields();

  private:
    void Build() const;
    mutable std::vector<std::string> built_;                               // the list the table was built from
    mutable std::vector<std::string> lowered_;                             // the words in lower case, list order
    mutable std::unordered_map<unsigned char, std::vector<int>> byFirst_;  // first byte -> word indices
    mutable bool ready_ = false;
};

}  // namespace Plexa
