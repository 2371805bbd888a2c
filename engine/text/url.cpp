/*
 * Splits absolute URL texts into their parts and converts between raw and percent-escaped text.
 * Url::Parse cuts the text from the outside in and decodes none of the parts; it only lower-cases
 * the scheme. Escapes are therefore still in place in the stored query, and QueryParameters
 * decodes them through UrlUnescape after splitting. The functions share no state, and a text the
 * parser refuses gives an empty optional.
 */
#include "engine/text/url.h"

#include <arpa/inet.h>

#include <cctype>

namespace engine {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 marks a character that is no hex digit, which lets UrlUnescape test both digits before
    // using them.
    return -1;
}

bool IsSchemeChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'; }

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    size_t colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    Url url;
    for (char c : text.substr(0, colon)) {
        if (!IsSchemeChar(c)) return std::nullopt;
        url.scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    std::string_view rest = text.substr(colon + 3);
    if (size_t hash = rest.find('#'); hash != std::string_view::npos) {
        url.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (size_t q = rest.find('?'); q != std::string_view::npos) {
        url.query = std::string(rest.substr(q + 1));
        rest = rest.substr(0, q);
    }
    size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    url.path = slash == std::string_view::npos ? "" : std::string(rest.substr(slash));
    // The last "@" ends the user part, so "u@v@h" gives user "u@v" and host "h".
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
        url.userInfo = std::string(authority.substr(0, at));
        authority = authority.substr(at + 1);
    }
    std::string_view portText;
    // Brackets keep the colons of an IPv6 host apart from the port's: "[::1]:80" gives host "::1"
    // and port 80.
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        url.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        size_t c = authority.rfind(':');
        url.host = std::string(authority.substr(0, c));
        if (c != std::string_view::npos) portText = authority.substr(c + 1);
    }
    if (url.host.empty() && url.scheme != "file") return std::nullopt;
    // An empty port text, as in "host:", counts as not given and leaves -1.
    if (!portText.empty()) {
        int port = 0;
        for (char ch : portText) {
            if (ch < '0' || ch > '9') return std::nullopt;
            port = port * 10 + (ch - '0');
            // Testing inside the loop stops a long digit string before the int can overflow.
            if (port > 65535) return std::nullopt;
        }
        url.port = port;
    }
    return url;
}

std::vector<std::pair<std::string, std::string>> Url::QueryParameters() const {
    std::vector<std::pair<std::string, std::string>> out;
    std::string_view q = query;
    while (!q.empty()) {
        // Splitting comes before unescaping, so "%26" or "%3D" inside a value stays data. The
        // first "=" ends the name: "a=b=c" gives "a" and "b=c".
        size_t amp = q.find('&');
        std::string_view piece = q.substr(0, amp);
        size_t eq = piece.find('=');
        if (eq != std::string_view::npos)
            out.emplace_back(UrlUnescape(piece.substr(0, eq), true), UrlUnescape(piece.substr(eq + 1), true));
        if (amp == std::string_view::npos) break;
        q = q.substr(amp + 1);
    }
    return out;
}

std::string UrlEscape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            // High four bits first: "/" is 0x2F and becomes "%2F".
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string UrlUnescape(std::string_view text, bool plusIsBlank) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else if (c == '+' && plusIsBlank) {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string FileUrl(std::string_view path) {
    std::string out = "file://";
    for (char c : path) {
        if (c == ' ')
            out += "%20";
        else
            out.push_back(c);
    }
    return out;
}

IpFamily ParseIpFamily(std::string_view text) {
    // inet_pton needs a zero-terminated string, which a string_view does not promise; the 16 bytes
    // of `buf` hold the longer IPv6 address.
    std::string s(text);
    unsigned char buf[16];
    if (::inet_pton(AF_INET, s.c_str(), buf) == 1) return IpFamily::IPv4;
    if (::inet_pton(AF_INET6, s.c_str(), buf) == 1) return IpFamily::IPv6;
    return IpFamily::None;
}

}  // namespace engine
