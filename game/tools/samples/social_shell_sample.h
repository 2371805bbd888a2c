#pragma once
// The frame of the social samples: a sign-in window until a player is signed in, then a row of tabs with one sample
// window each; the automatic test that makes guest players one after another and pushes a score for each; the
// profile, share and (empty) friend samples.
//
// Contract:
// - Every automatic test player is a new guest account whose id is unguessable ("Test_" and 128 random bits) and
//   which the back end binds to this device's guest secret: no id alone signs anyone in.
// - Its score is saved as the test player's progress through the server, which ranks that progress.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace game {
class LayoutContext;
}
namespace engine {
class Dropdown;
class InputField;
}  // namespace engine

namespace Plexa::Demo::Basic {

class SocialProfileDemo : public engine::Component {
  public:
    engine::Ref<engine::InputField> nameField;
    engine::Ref<engine::Dropdown> countryDropdown;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void Awake() override;
    void OnDestroy() override;
    void UpdateInfo();
    void Save();
    void DeleteAccount();
    void OnDeletedAccount(bool success);

  private:
    engine::EventToken deleted_ = 0;
};

class SocialShareDemo : public engine::Component {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void ShareLink();
};

// No behaviour: a place for a friends window.
class SocialFriendDemo : public engine::Component {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json&, game::LayoutContext&) {
        go->AddComponent<SocialFriendDemo>();
    }
};

class SocialUIDemo : public engine::Component {
  public:
    engine::Ref<engine::GameObject> tab, window, signInWindow;
    engine::Ref<SocialProfileDemo> profileUI;
    std::string autoTestLeaderboardId = "test";
    int _currentTab = -1;
    int _autoCreateMax = 15;
    int _autoCreateCurrent = 0;
    std::string _autoCreateCountry = "VN";
    bool _autoCreateTesting = false;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void Start() override;
    void OnDestroy() override;

    void ChangeTab(int n);
    void UpdateWindows();
    void SignIn(int type);
    void SignInWithLast();
    void OnSignedIn(bool success);
    void OnSignedOut();
    void AutoCreateAndPushLeaderboard();

  private:
    engine::Routine AfterTestSignIn();
    engine::EventToken ready_ = 0, signedIn_ = 0, signedOut_ = 0;
};

void RegisterShellSampleComponents();
// Every social sample's layout component (and the drop-down's reader when none is registered).
void RegisterSocialSampleComponents();

}  // namespace Plexa::Demo::Basic
