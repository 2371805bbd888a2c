#pragma once
// GETs shared by key: one download per key (a user's picture), its answer shared by every caller.
//
// Contract (decided): while a download of a key runs, later callers get the same task; a successful answer is kept
// for the run and answered at once to later callers; a failed answer reaches every waiting caller and is then
// forgotten, so the next call tries again. `Forget` drops one key, `Engine::Reset` all of them.
#include <string>

#include "engine/net/http.h"

namespace engine {

class SharedDownloads {
  public:
    // The answer of `url` under `key`.
    static Task<HttpResponse> Get(const std::string& key, const std::string& url, int timeoutSeconds = 0);
    static void Forget(const std::string& key);
    // Keys with a download running or an answer kept.
    static int Count();
};

}  // namespace engine
