#pragma once
// The small display parts placed wherever a player is shown: the avatar picture (`AvatarItem`), the frame around it
// (`FrameItem`), and the profile button of the settings popup (`SocialProfileButton`).
//
// Contract:
// - An item with `IsMine` follows the signed-in player's own profile: "default" when it becomes active, then the
//   own document's codes, and again after each successful profile write. Other items show what they are given.
// - A locked or unknown code shows as the default avatar or frame; a Facebook picture answer that arrives after the
//   item was re-targeted is dropped (`currentCode`).
// - A frame update with the code already shown changes nothing.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/io/value.h"
#include "engine/ui/sprite.h"
#include "game/social/profile/account/social_login.h"

namespace engine {
class Image;
class Text;
class Button;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace Plexa {

class AvatarItem : public engine::Cloneable<AvatarItem> {
  public:
    bool IsMine = true;
    engine::Ref<engine::Image> image;
    // The record last shown: {"avatar", "facebookUserId"}.
    engine::Value::Map userInfo;
    // "<avatar code>-<Facebook user id>" of the picture the item waits for.
    std::string currentCode;

    void UpdateAvatar(engine::SpritePtr picture);
    void UpdateAvatar(const std::string& code, const std::string& facebookUserId);
    // A profile subset map ("avatar", "unlockedAvatars", "facebookUserId"), or a whole user document (its "profile"
    // map and "facebookUserId"); null shows the default avatar.
    void CheckAndUpdateAvatar(const engine::Value::Map* profileInfo);
    void CheckAndUpdateUser(const engine::Value::Map* userDocument);

    // The picture is the image on the item's own object (a copy made from a row template takes its own).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void FollowOwnProfile();
    engine::EventToken updated_ = 0;
};

// The frame is a decoration object under the item, made from the frame's template and given back to the social
// pool (`PlxPoolManager`) when the code changes, so rows that are re-targeted reuse their frames.
class FrameItem : public engine::Cloneable<FrameItem> {
  public:
    bool IsMine = true;
    // Where the decoration goes: the item's own object.
    engine::Ref<engine::Transform> item;
    // A value no frame has, so that the first update always applies.
    std::string frameCode = "#@%^%&abc";

    void UpdateFrame(const std::string& code);
    void CheckAndUpdateFrame(const engine::Value::Map* profileInfo);
    void CheckAndUpdateUser(const engine::Value::Map* userDocument);

    // The decoration shown, none before the first update.
    engine::GameObject* Decoration() const;

    // The decorations go under the item's own object (a copy made from a row template takes its own).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void FollowOwnProfile();
    engine::EventToken updated_ = 0;
};

// The decoration template of a frame picture: a copy stretches over its parent and draws the picture; one template
// per picture name, made on first use and kept switched off.
engine::GameObject* FrameTemplate(const std::string& picture);

// The settings popup's profile line: the player's name (or `disableText` without one), tappable while the user
// document is loaded; a tap opens the profile set-up.
class SocialProfileButton : public PlxLoginButton {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> txtInfor;
    std::string disableText = "Set up your profile";
    void UpdateUI() override;
    void OnClickSetUpProfile();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// The profile of a user document: its "profile" map with its "facebookUserId" added (empty without a profile).
engine::Value::Map ProfileInfoOfUser(const engine::Value::Map& userDocument);

// The layout component types "AvatarItem", "FrameItem" and "SocialProfileButton".
void RegisterProfileItems();

}  // namespace Plexa
