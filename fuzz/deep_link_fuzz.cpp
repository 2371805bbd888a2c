// A deep link as the system or the command line delivers it: the argument search, the URL parse and its query.
#include "engine/text/url.h"
#include "fuzz_support.h"
#include "services/deeplinks/deep_links.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz::Text(data, size);
    (void)services::FindDeepLinkArgument({"--deeplink", text});
    (void)services::FindDeepLinkArgument({"--deeplink=" + text});
    (void)services::FindDeepLinkArgument({text});
    if (auto url = engine::Url::Parse(text)) {
        for (const auto& [name, value] : url->QueryParameters()) (void)engine::UrlEscape(name + value);
        if (url->host.empty() && url->scheme != "file") fuzz::Broken("a parsed URL has a host", text);
        if (url->port < -1 || url->port > 65535) fuzz::Broken("a parsed port is in range", text);
    }
    std::string plain = engine::UrlUnescape(text, true);
    if (engine::UrlUnescape(engine::UrlEscape(plain), true) != plain) fuzz::Broken("escape then unescape", plain);
    (void)engine::ParseIpFamily(text);
    return 0;
}
