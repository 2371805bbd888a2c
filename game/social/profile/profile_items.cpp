/*
 * Draws a player's avatar and frame from a user document and labels the profile button with the
 * player's name. Both items reduce the document to its profile map, pick a code from it and turn
 * that into a picture, with a default when there is no profile. Items marked `IsMine` show the
 * default on enable, request the own profile, and ask again after each successful profile update
 * until they are disabled.
 */
#include "game/social/profile/profile_items.h"

#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/social/client/sign_in_const.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/profile_popups.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/social_profile_manager.h"
#include "game/social/profile/widgets/social_pools.h"
#include "game/ui/screens/layout_builder.h"

namespace Plexa {

namespace {

std::string TextOf(const engine::Value::Map& m, const char* key) {
    std::string out;
    if (auto it = m.find(key); it != m.end()) it->second.TryGet(out);
    return out;
}

}  // namespace

engine::Value::Map ProfileInfoOfUser(const engine::Value::Map& doc) {
    engine::Value::Map info;
    if (auto it = doc.find("profile"); it != doc.end())
        if (const engine::Value::Map* profile = it->second.AsMap()) info = *profile;
    // Returned before the Facebook id is added, because callers read an empty map as "no profile"
    // and show the default. With the id inside, the map would no longer be empty.
    if (info.empty()) return info;
    info["facebookUserId"] = TextOf(doc, "facebookUserId");
    return info;
}

// ---- avatar ----

void AvatarItem::UpdateAvatar(engine::SpritePtr picture) {
    // A missing picture keeps the one already shown.
    if (!image || !picture) return;
    image->sprite = picture;
    // Full white removes any tint left on the image, so the picture shows in its own colours.
    image->color = engine::Color(1, 1, 1, 1);
}

void AvatarItem::UpdateAvatar(const std::string& code, const std::string& facebookUserId) {
    // Code and Facebook id together identify the request, since the icon depends on both. Code "7"
    // without an id gives "7-".
    const std::string key = code + "-" + facebookUserId;
    currentCode = key;
    engine::SpritePtr picture = game::SpriteManager::GetUICommon(PlxAvatar::GetIcon(code, facebookUserId));
    // An answer for an earlier request is dropped.
    if (picture && currentCode == key) UpdateAvatar(picture);
}

void AvatarItem::CheckAndUpdateAvatar(const engine::Value::Map* profileInfo) {
    if (!profileInfo) {
        userInfo = {{"avatar", std::string(PlxAvatar::DEFAULT_CODE)}};
        UpdateAvatar(game::SpriteManager::GetUICommon(PlxAvatar::GetAvatarDefault()));
        // Same form as the key built for a code with an empty Facebook id.
        currentCode = std::string(PlxAvatar::DEFAULT_CODE) + "-";
        return;
    }
    const std::string facebookUserId = TextOf(*profileInfo, "facebookUserId");
    const std::string avatar = SocialProfileManager::GetAvatarCode(*profileInfo);
    userInfo = {{"avatar", avatar}, {"facebookUserId", facebookUserId}};
    UpdateAvatar(avatar, facebookUserId);
}

void AvatarItem::CheckAndUpdateUser(const engine::Value::Map* doc) {
    engine::Value::Map info = doc ? ProfileInfoOfUser(*doc) : engine::Value::Map{};
    // A missing document and a document without a profile both end up as null, which selects the
    // default avatar.
    CheckAndUpdateAvatar(info.empty() ? nullptr : &info);
}

void AvatarItem::FollowOwnProfile() {
    engine::Ref<AvatarItem> self(this);
    SocialProfileManager::GetUserProfile("", [self](const std::optional<engine::Value::Map>& doc) {
        // The item may be gone, or no longer the player's own, by the time the answer arrives, so
        // both are checked here and not just at the request.
        if (self && self->IsMine) self->CheckAndUpdateUser(doc ? &*doc : nullptr);
    });
}

void AvatarItem::OnEnable() {
    engine::Ref<AvatarItem> self(this);
    // Subscribed even when the item is not the player's own: `IsMine` is read at each event, so a
    // change made after enabling takes effect.
    updated_ = SocialListener::OnUpdatedProfile().Subscribe([self](bool ok) {
        if (ok && self && self->IsMine) self->FollowOwnProfile();
    });
    if (!IsMine) return;
    // Gives the image a picture until the profile answer arrives, and keeps it if none does.
    UpdateAvatar(PlxAvatar::DEFAULT_CODE, "");
    FollowOwnProfile();
}

// Pairs with the subscription in `OnEnable`; without it, each enable would add another listener.
void AvatarItem::OnDisable() { SocialListener::OnUpdatedProfile().Unsubscribe(updated_); }

void AvatarItem::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* a = go->AddComponent<AvatarItem>();
    ctx.Read(f, "isMine", a->IsMine);
    a->image = go->GetComponent<engine::Image>();
}

void AvatarItem::Awake() {
    // An image reference that points to another object is replaced by this object's own image, so
    // the item does not draw on a different one.
    if (!image || image->gameObject() != gameObject()) image = gameObject()->GetComponent<engine::Image>();
}

// ---- frame ----

engine::GameObject* FrameTemplate(const std::string& picture) {
    // One template per picture, built on first use. The stored reference is tested as well as the
    // key, so a template that was destroyed is built again.
    static std::map<std::string, engine::Ref<engine::GameObject>> templates;
    static engine::Ref<engine::GameObject> holder;
    if (picture.empty()) return nullptr;
    if (auto it = templates.find(picture); it != templates.end() && it->second) return it->second.get();
    if (!holder) {
        holder = engine::GameObject::Create("(frame templates)");
        engine::DontDestroyOnLoad(holder.get());
        // The inactive holder keeps the templates themselves from being drawn, and it outlives
        // scene changes together with the cache.
        holder->SetActive(false);
    }
    engine::GameObject* go = engine::GameObject::Create(picture, holder->transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    // Anchors from 0 to 1 with no size difference stretch the frame over its whole parent,
    // whatever the parent's size.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = game::SpriteManager::GetUICommon(picture);
    // The frame lies over the avatar's area and must not take the clicks meant for what is below.
    image->raycastTarget = false;
    templates[picture] = go;
    return go;
}

engine::GameObject* FrameItem::Decoration() const {
    if (!item) return nullptr;
    for (engine::Transform* child : item->children())
        if (child->gameObject()->activeSelf()) return child->gameObject();
    return nullptr;
}

void FrameItem::UpdateFrame(const std::string& code) {
    // Repeating the current code would only return the decoration to the pool and spawn the same
    // one again.
    if (code == frameCode) return;
    frameCode = code;
    if (!item) return;
    PlxPoolManager* pool = PlxPoolManager::instance();
    // The children are collected first because `DeSpawn` may move them away, which would disturb a
    // loop running over the live list.
    std::vector<engine::GameObject*> old;
    for (engine::Transform* child : item->children()) old.push_back(child->gameObject());
    for (engine::GameObject* go : old) pool->DeSpawn(go);
    engine::GameObject* decoration = pool->Spawn(FrameTemplate(PlxFrame::GetPrefab(code)), item.get());
    if (!decoration) return;
    // A pooled object can come back with the position and scale of its last use, so both are
    // reset.
    decoration->transform()->SetLocalPosition({0, 0, 0});
    decoration->transform()->SetLocalScale(1.0f);
}

void FrameItem::CheckAndUpdateFrame(const engine::Value::Map* profileInfo) {
    // No profile means the default frame; otherwise the profile's code decides.
    UpdateFrame(profileInfo ? SocialProfileManager::GetFrameCode(*profileInfo) : std::string(PlxFrame::DEFAULT_CODE));
}

void FrameItem::CheckAndUpdateUser(const engine::Value::Map* doc) {
    engine::Value::Map info = doc ? ProfileInfoOfUser(*doc) : engine::Value::Map{};
    CheckAndUpdateFrame(info.empty() ? nullptr : &info);
}

void FrameItem::FollowOwnProfile() {
    engine::Ref<FrameItem> self(this);
    SocialProfileManager::GetUserProfile("", [self](const std::optional<engine::Value::Map>& doc) {
        if (self && self->IsMine) self->CheckAndUpdateUser(doc ? &*doc : nullptr);
    });
}

void FrameItem::OnEnable() {
    engine::Ref<FrameItem> self(this);
    updated_ = SocialListener::OnUpdatedProfile().Subscribe([self](bool ok) {
        if (ok && self && self->IsMine) self->FollowOwnProfile();
    });
    if (!IsMine) return;
    // Usually replaced once the profile answer arrives. If the default is already set,
    // `UpdateFrame` returns at once.
    UpdateFrame(PlxFrame::DEFAULT_CODE);
    FollowOwnProfile();
}

void FrameItem::OnDisable() { SocialListener::OnUpdatedProfile().Unsubscribe(updated_); }

void FrameItem::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* fr = go->AddComponent<FrameItem>();
    ctx.Read(f, "isMine", fr->IsMine);
    fr->item = go->transform();
}

void FrameItem::Awake() {
    // As with the avatar, a reference to another object's transform is replaced by the item's own.
    if (!item || item->gameObject() != gameObject()) item = transform();
}

// ---- profile button ----

void SocialProfileButton::UpdateUI() {
    const auto& user = UserManager::CurrentUser();
    const std::string name = user ? TextOf(*user, "displayName") : std::string();
    // The button stays disabled until a user document is loaded.
    if (button) button->SetInteractable(user.has_value());
    // `disableText` also appears for a loaded document whose name is empty; in that case the
    // button can still be clicked to set the name up.
    if (txtInfor) txtInfor->SetText(name.empty() ? disableText : name);
}

void SocialProfileButton::OnClickSetUpProfile() { ProfilePopups::OpenSetUpProfile(); }

void SocialProfileButton::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<SocialProfileButton>();
    ctx.Read(f, "disableText", b->disableText);
    b->button = go->GetComponent<engine::Button>();
    ctx.Part<engine::Text>(f, "text", b, [b](engine::Text* t) { b->txtInfor = t; });
    // The listener holds a checked reference and not the raw pointer, so a click after the
    // component is gone does nothing.
    engine::Ref<SocialProfileButton> self(b);
    if (b->button)
        b->button->onClick.AddListener([self] {
            if (self) self->OnClickSetUpProfile();
        });
}

void RegisterProfileItems() {
    static bool done = false;
    if (done) return;
    done = true;
    game::LayoutBuilder::RegisterComponent("AvatarItem", &AvatarItem::ReadLayout);
    game::LayoutBuilder::RegisterComponent("FrameItem", &FrameItem::ReadLayout);
    game::LayoutBuilder::RegisterComponent("SocialProfileButton", &SocialProfileButton::ReadLayout);
}

}  // namespace Plexa
