#pragma once
// URL texts: parsing absolute URLs and their queries, escaping, and IP address families.
//
// Contract:
// - `UrlEscape` is the engine's form escaping: UTF-8 bytes other than A-Z a-z 0-9 and "-_.~" become "%XX" (upper-case
//   hex) and a blank becomes "+"; callers that need "%20" replace "+" afterwards (a "+" of the text itself was
//   already escaped to "%2B", so only blanks change).
// - `UrlUnescape` decodes "%XX" (a malformed escape stays as it is) and, when asked, "+" as a blank.
// - `Url::Parse` takes "scheme://[user@]host[:port][/path][?query][#fragment]" (IPv6 hosts in brackets) and answers
//   none for anything else (no scheme, empty host, bad port).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct Url {
    std::string scheme;  // lower-case
    std::string userInfo;
    std::string host;
    int port = -1;  // -1 when not given
    std::string path;
    std::string query;  // without "?"
    std::string fragment;

    // An absolute URL, or none.
    static std::optional<Url> Parse(std::string_view text);
    // The query's name=value pairs in order, both unescaped ("+" as a blank); pieces without "=" are skipped.
    std::vector<std::pair<std::string, std::string>> QueryParameters() const;
};

// Form escaping (see above).
std::string UrlEscape(std::string_view text);
// Decodes percent escapes, and "+" as a blank when `plusIsBlank`.
std::string UrlUnescape(std::string_view text, bool plusIsBlank = false);
// "file://" + path, with every blank written as "%20".
std::string FileUrl(std::string_view path);

enum class IpFamily { None, IPv4, IPv6 };
// The family of an IP address text, or None when it is not one.
IpFamily ParseIpFamily(std::string_view text);

}  // namespace engine
