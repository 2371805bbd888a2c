#include "apps/sandlow/boot.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace sandlow {

bool Boot(const AppOptions& options, std::string& error) {
    (void)error;
    engine::SceneManager::Register(0, "Boot", [] {});
    if (options.level) engine::Log::Warning("sandlow: --level " + std::to_string(*options.level) +
                                            ": no level world is built yet, starting at the boot scene");
    engine::SceneManager::LoadScene(0);
    return true;
}

}  // namespace sandlow
