#pragma once
// Share links: no link service is attached, so `ShareManager` answers every link request once with failure (an empty
// text); `ShareUtils` reads the query parameters of a link.
#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Plexa {

// What a received link carries: its query parameters.
using DynamicLinkResponse = engine::Event<const std::map<std::string, std::string>&>;

class ShareManager : public engine::Component {
  public:
    // Raised for every link handed to `OnDynamicLink`.
    DynamicLinkResponse OnLinkReceived;
    static ShareManager* instance();
    void Awake() override;
    void OnDestroy() override;
    void Init() {}
    // Answers once with "" (no link service).
    void GenerateLink(std::function<void(const std::string&)> callback);
    // A link that opened the game (from a link service, when one is attached): its parameters go to
    // `OnLinkReceived`. `sender` is who handed it over, for the log.
    void OnDynamicLink(const std::string& sender, const std::string& url);
};

class ShareUtils {
  public:
    // The query's "name=value" pieces of an absolute link, percent escapes kept; a later name overwrites an earlier
    // one, pieces without "=" are skipped; a link that is not absolute or has no query gives an empty map (logged).
    static std::map<std::string, std::string> GetParametersFromUrl(const std::string& url);
};

}  // namespace Plexa
