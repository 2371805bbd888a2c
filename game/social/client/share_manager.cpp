/*
 * Keeps the current share manager in one file-level reference and turns an incoming link into a
 * parameter map. `OnDynamicLink` parses the text through `ShareUtils` and raises the result at
 * once, so a link that cannot be parsed still reaches subscribers, as an empty map.
 */
#include "game/social/client/share_manager.h"

#include "engine/core/static_reset.h"
#include "game/core/config/social_logger.h"

namespace Plexa {
namespace {
engine::Ref<ShareManager> s_instance;
engine::StaticReset s_reset{[] { s_instance = {}; }};
}  // namespace

ShareManager* ShareManager::instance() { return s_instance.get(); }
void ShareManager::Awake() { s_instance = engine::Ref<ShareManager>(this); }
void ShareManager::OnDestroy() {
    // An older manager destroyed after a newer one awoke must not clear the newer one's reference.
    if (s_instance.get() == this) s_instance = {};
}

void ShareManager::GenerateLink(std::function<void(const std::string&)> callback) {
    Logger::LogError("ShareManager: no link service, GenerateLink failed.");
    if (callback) callback("");
}

void ShareManager::OnDynamicLink(const std::string& sender, const std::string& url) {
    Logger::Log("ShareManager: a link from " + sender);
    OnLinkReceived.Raise(ShareUtils::GetParametersFromUrl(url));
}

std::map<std::string, std::string> ShareUtils::GetParametersFromUrl(const std::string& url) {
    std::map<std::string, std::string> out;
    size_t scheme = url.find("://");
    // Some text must stand before "://", so "://x?a=1" is refused.
    bool absolute = scheme != std::string::npos && scheme > 0;
    size_t q = url.find('?');
    if (!absolute || q == std::string::npos) {
        Logger::LogError("ShareUtils: the link has no query");
        return out;
    }
    size_t end = url.find('#', q);
    std::string query = url.substr(q, end == std::string::npos ? std::string::npos : end - q);
    size_t start = 0;
    while (start <= query.size()) {
        size_t amp = query.find('&', start);
        std::string piece = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        std::erase(piece, '?');
        size_t eq = piece.find('=');
        if (eq != std::string::npos) {
            size_t next = piece.find('=', eq + 1);
            out[piece.substr(0, eq)] =
                piece.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
        }
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}

}  // namespace Plexa
