/*
 * Lets the player browse avatars or frames and try one on a preview. The view fills its list once
 * from the catalogue, and each row's data carries a callback to the view. A tap runs from the
 * row's button to the row's own click method, through that callback to the view, which moves the
 * mark and passes the code to the preview. Avatar and frame pickers share the same classes and
 * differ by one flag, set while the layout is read.
 */
#include "game/social/profile/profile_pickers.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/social/profile/profile_popups.h"
#include "game/social/profile/social_profile_manager.h"

namespace Plexa {

// ---- preview ----

void MainProfileManager::UpdateAvatar(const std::string& avatar) {
    // Keeps the code as given, even when `ShowAvatar` falls back to another picture for a code the
    // catalogue lacks.
    avatar_ = avatar;
    ShowAvatar(imgAvatar.get(), avatarInitial.get(), avatar);
}

void MainProfileManager::UpdateFrame(const std::string& frame) {
    frame_ = frame;
    ShowFrame(frameObj.get(), frame);
}

void MainProfileManager::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* m = go->AddComponent<MainProfileManager>();
    ctx.Part<engine::Image>(f, "avatar", m, [m](engine::Image* i) { m->imgAvatar = i; });
    ctx.Part<engine::Image>(f, "frame", m, [m](engine::Image* i) { m->frameObj = i; });
    ctx.Part<engine::Text>(f, "initial", m, [m](engine::Text* t) { m->avatarInitial = t; });
}

// ---- rows ----

void ItemProfileChoice::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* row = go->AddComponent<ItemProfileChoice>();
    ctx.Read(f, "frame", row->isFrame);
    if (auto* b = go->GetComponent<engine::Button>()) {
        // The listener holds a checked reference, so a tap that arrives after the row is gone does
        // nothing.
        engine::Ref<ItemProfileChoice> self(row);
        b->onClick.AddListener([self] {
            if (self) self->onClick();
        });
    }
}

// Data of another type empties `data_`. The row then keeps its old picture, but a tap no longer
// reaches the view.
void ItemProfileChoice::updateUI(const std::any& data) {
    const auto* d = std::any_cast<Data>(&data);
    data_ = d ? std::optional<Data>(*d) : std::nullopt;
    if (!data_) return;
    auto* picture = game::LayoutContext::FindIn<engine::Image>(gameObject(), isFrame ? "Frame" : "Avatar");
    if (isFrame)
        ShowFrame(picture, data_->code);
    else
        ShowAvatar(picture, game::LayoutContext::FindIn<engine::Text>(gameObject(), "Avatar/Initial"), data_->code);
    // The object's name follows the code, for example "Avatar_default" for the avatar "default".
    gameObject()->name = (isFrame ? "Frame_" : "Avatar_") + data_->code;
    // A row object can be filled again while its mark is on, and the mark belonged to the earlier
    // entry.
    if (IsSelected()) UnSelected();
}

// The data's callback runs before the base class handles the click, so mark and preview are
// already up to date by then.
void ItemProfileChoice::onClick() {
    if (data_ && data_->Onclick) data_->Onclick(this);
    UIListViewItem::onClick();
}

void ItemProfileChoice::Selected() {
    if (auto* mark = game::LayoutContext::FindIn<engine::GameObject>(gameObject(), "Selected")) mark->SetActive(true);
}

void ItemProfileChoice::UnSelected() {
    if (auto* mark = game::LayoutContext::FindIn<engine::GameObject>(gameObject(), "Selected")) mark->SetActive(false);
}

// The active state of the "Selected" child is the selection itself, with no flag beside it. A row
// without that child counts as not selected.
bool ItemProfileChoice::IsSelected() const {
    auto* mark =
        game::LayoutContext::FindIn<engine::GameObject>(const_cast<engine::GameObject*>(gameObject()), "Selected");
    return mark && mark->activeSelf();
}

// ---- view ----

void ProfileChoiceView::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* v = go->AddComponent<ProfileChoiceView>();
    ctx.Read(f, "frames", v->frames);
    ctx.Part<UIListViewPooled>(f, "content", v, [v](UIListViewPooled* l) { v->content = l; });
    ctx.Part<MainProfileManager>(f, "preview", v, [v](MainProfileManager* m) { v->mainProfileManager = m; });
    ctx.Part<engine::GameObject>(f, "row", v, [v](engine::GameObject* g) {
        v->rowTemplate = g;
        // The template is switched off so that it does not show as a row of its own.
        g->SetActive(false);
    });
}

void ProfileChoiceView::Show() {
    gameObject()->SetActive(true);
    // Without this test a second show would add the whole catalogue to the list again.
    if (!isUpdateUI) UpdateUI();
}

void ProfileChoiceView::Hide() { gameObject()->SetActive(false); }

void ProfileChoiceView::UpdateUI() {
    if (!content) return engine::Log::Warning("ProfileChoiceView: no list to fill");
    // Set after the check for a list, so a view shown without one tries again at the next show.
    isUpdateUI = true;
    // A list that already has templates keeps them; otherwise this one takes index 0, the id
    // passed to `addItem` below.
    if (rowTemplate && content->_listPrefabUIItem.empty()) content->_listPrefabUIItem.emplace_back(rowTemplate.get());
    const auto& entries = frames ? SocialProfileManager::Frames() : SocialProfileManager::Avatars();
    engine::Ref<ProfileChoiceView> self(this);
    for (size_t i = 0; i < entries.size(); ++i)
        content->addItem(ItemProfileChoice::Data{static_cast<int>(i), entries[i].code,
                                                 [self](ItemProfileChoice* item) {
                                                     if (self) self->OnClickItem(item);
                                                 }},
                         0);
}

// Tapping the marked row again leaves its mark on and sends its code to the preview once more. A
// row without data is ignored, because its code is read below.
void ProfileChoiceView::OnClickItem(ItemProfileChoice* item) {
    if (!item || !item->RowData()) return;
    if (currentUIItem && currentUIItem.get() != item) currentUIItem->UnSelected();
    item->Selected();
    currentUIItem = item;
    if (!mainProfileManager) return;
    if (frames)
        mainProfileManager->UpdateFrame(item->RowData()->code);
    else
        mainProfileManager->UpdateAvatar(item->RowData()->code);
}

void RegisterProfilePickers() {
    game::LayoutBuilder::RegisterComponent("MainProfileManager", &MainProfileManager::ReadLayout);
    game::LayoutBuilder::RegisterComponent("ItemAvatar", &ItemProfileChoice::ReadLayout);
    game::LayoutBuilder::RegisterComponent(
        "ItemFrame", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            ItemProfileChoice::ReadLayout(go, f, ctx);
            // Set after the layout is read, so the type name wins over a "frame" field in the
            // layout.
            if (auto* row = go->GetComponent<ItemProfileChoice>()) row->isFrame = true;
        });
    game::LayoutBuilder::RegisterComponent("AvatarView", &ProfileChoiceView::ReadLayout);
    game::LayoutBuilder::RegisterComponent(
        "FrameView", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            ProfileChoiceView::ReadLayout(go, f, ctx);
            // As with "ItemFrame", the flag is set last and overrides what the layout said.
            if (auto* v = go->GetComponent<ProfileChoiceView>()) v->frames = true;
        });
}

}  // namespace Plexa
