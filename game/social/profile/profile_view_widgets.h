#pragma once
// Small display parts the social screens can place: a panel that pops up at a point for a player's id and goes away
// at the next press anywhere (`PlxViewProfile`), and the Facebook sign-in button of the profile pop-ups
// (`AvatarFacebookLogin`, the provider button's own handling and nothing more).
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/io/value.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "game/social/profile/account/social_login.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Plexa {

class PlxViewProfile : public engine::Component {
  public:
    std::string ID;
    engine::Ref<engine::RectTransform> Panel;
    float durationAnim = 0.1f;

    // Places the panel at (x, y) of `position`, shows it and pops its scale from 0.8 to 1.
    void Show(const std::string& id, engine::Vector3 position);
    void Hide();
    bool IsShown() const;
    void Update() override;

  private:
    engine::Tween scale_;
    bool shownThisFrame_ = false;
};

class AvatarFacebookLogin : public SocialFacebookLoginButton {
  public:
    // Never invoked (kept for the screens that bind it).
    std::function<void()> OnUpdateAccount;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// One statistic of a profile card: the text shows `stats[statName]`, or `defaultValue` when the map lacks it, holds
// null there or its text is empty.
class PlxProfileStat : public engine::Component {
  public:
    std::string statName;
    std::string defaultValue = "0";
    engine::Ref<engine::Text> text;
    void UpdateValue(const engine::Value::Map* stats);
};

// The home avatar in the top bar: while it shows it takes the place of the bar's spacer, so that the buttons after
// it (the settings button) stay on screen.
class ProfileAvatarSlot : public engine::Component {
  public:
    engine::Ref<engine::GameObject> spacer;
    void OnEnable() override;
    void OnDisable() override;
};

// The layout component types "PlxViewProfile", "PlxProfileStat" and "AvatarFacebookLogin".
void RegisterProfileViewWidgets();

}  // namespace Plexa
