#pragma once
// Share links: no link service is attached, so `ShareManager` answers every link request once with failure (an empty
// text); `ShareUtils` reads the query parameters of a link.
#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"

namespace Plexa {

class ShareManager : public engine::Component {
  public:
    static ShareManager* instance();
    void Awake() override;
    void OnDestroy() override;
    void Init() {}
    // Answers once with "" (no link service).
    void GenerateLink(std::function<void(const std::string&)> callback);
};

class ShareUtils {
  public:
    // The query's "name=value" pieces of an absolute link, percent escapes kept; a later name overwrites an earlier
    // one, pieces without "=" are skipped; a link that is not absolute or has no query gives an empty map (logged).
    static std::map<std::string, std::string> GetParametersFromUrl(const std::string& url);
};

}  // namespace Plexa
