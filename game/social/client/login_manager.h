#pragma once
// `LoginManager`: the social layer's sign-in state, as far as the app shell needs it (the rating popup's feedback
// mail). Nobody is signed in until the social client signs a player in and calls `SetSignedIn`.
#include <string>

namespace Plexa {

class LoginManager {
  public:
    // A player is signed in to the social back end.
    static bool IsLoggedIn() { return !State().empty(); }
    // The signed-in player's id ("" when none).
    static const std::string& UserId() { return State(); }
    // Set by the social client on sign-in ("" on sign-out).
    static void SetSignedIn(const std::string& userId) { State() = userId; }

  private:
    static std::string& State() {
        static std::string id;
        return id;
    }
};

}  // namespace Plexa
