#pragma once
// JSON text made cheaper to parse: the screens' files are indented deeply, and the parser pays more for a blank than
// this loop does.
#include <string>

namespace game {

// The text without the blanks between tokens; strings are kept as they stand. A blank between two number or word
// characters stays one space, so "[1 2]" is still refused.
inline std::string WithoutBlanks(const std::string& text) {
    // 1: a blank, 2: a quote, 3: a backslash, 4: a number or word character.
    static constexpr auto kinds = [] {
        struct Table {
            unsigned char k[256] = {};
        } t;
        auto set = [&t](char c, unsigned char kind) { t.k[static_cast<unsigned char>(c)] = kind; };
        for (char c : {' ', '\n', '\r', '\t'}) set(c, 1);
        set('"', 2);
        set('\\', 3);
        for (char c = '0'; c <= '9'; ++c) set(c, 4);
        for (char c = 'a'; c <= 'z'; ++c) set(c, 4), set(static_cast<char>(c - 'a' + 'A'), 4);
        for (char c : {'.', '-', '+'}) set(c, 4);
        return t;
    }();
    auto kind = [](char c) { return kinds.k[static_cast<unsigned char>(c)]; };
    std::string out(text.size(), '\0');
    char* d = out.data();
    const char* s = text.data();
    const char* const end = s + text.size();
    while (s < end) {
        const unsigned char k = kind(*s);
        if (k == 1) {
            const char* t = s;
            while (++t < end && kind(*t) == 1) {
            }
            if (t < end && d > out.data() && kind(d[-1]) == 4 && kind(*t) == 4) *d++ = ' ';
            s = t;
            continue;
        }
        *d++ = *s++;
        if (k != 2) continue;
        // A string, copied as it stands up to its closing quote.
        while (s < end) {
            const char c = *s++;
            *d++ = c;
            if (c == '"') break;
            if (c == '\\' && s < end) *d++ = *s++;
        }
    }
    out.resize(static_cast<size_t>(d - out.data()));
    return out;
}

}  // namespace game
