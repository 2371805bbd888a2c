#pragma once
// The analytics back end's initialisation gate.
#include <functional>

namespace game {

class FirebaseInstance {
public:
    // Calls `callback` at once when the back end is initialised; otherwise starts its initialisation when needed and
    // calls it on success.
    static void CheckAndTryInit(std::function<void()> callback);
    static bool IsInitialized();
};

}  // namespace game
