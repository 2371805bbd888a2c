#pragma once
// The avatar and frame pickers: a view of one row per avatar (or frame) of the catalogue, a tap marks the row and
// shows the choice on a preview (`MainProfileManager`). Layout components; the screens that want them place them.
//
// Contract:
// - The first `Show` asks the list (`content`, template id 0) for one row per entry, in catalogue order; later
//   shows keep the rows.
// - A tap unmarks the row marked before, marks this one and updates the preview; nothing is written.
// - Rows find their parts by name ("Avatar" or "Frame", "Selected") so every copy binds its own.
#include <any>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/social/profile/widgets/ui_list_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Plexa {

// The preview: the avatar picture and the frame around it.
class MainProfileManager : public engine::Component {
  public:
    engine::Ref<engine::Image> imgAvatar, frameObj;
    engine::Ref<engine::Text> avatarInitial;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    virtual void UpdateUI(const std::string& avatar, const std::string& frame) {
        UpdateAvatar(avatar);
        UpdateFrame(frame);
    }
    virtual void UpdateAvatar(const std::string& avatar);
    virtual void UpdateFrame(const std::string& frame);
    const std::string& Avatar() const { return avatar_; }
    const std::string& Frame() const { return frame_; }

  private:
    std::string avatar_, frame_;
};

// One row of a picker: an avatar (or frame) code, its picture and its selection mark.
class ItemProfileChoice : public engine::Cloneable<ItemProfileChoice, UIListViewItem> {
  public:
    struct Data {
        int id = 0;
        std::string code;
        std::function<void(ItemProfileChoice*)> Onclick;
    };
    bool isFrame = false;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void updateUI(const std::any& data) override;
    void onClick() override;
    void Selected();
    void UnSelected();
    bool IsSelected() const;
    const Data* RowData() const { return data_ ? &*data_ : nullptr; }

  private:
    std::optional<Data> data_;
};
using ItemAvatar = ItemProfileChoice;
using ItemFrame = ItemProfileChoice;

// The picker view: avatars, or frames with `frames` set.
class ProfileChoiceView : public engine::Component {
  public:
    bool frames = false;
    engine::Ref<UIListViewPooled> content;
    engine::Ref<MainProfileManager> mainProfileManager;
    // The row template (id 0) the layout gives the list.
    engine::Ref<engine::GameObject> rowTemplate;
    bool isUpdateUI = false;
    engine::Ref<ItemProfileChoice> currentUIItem;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    virtual void Show();
    virtual void Hide();
    void UpdateUI();
    void OnClickItem(ItemProfileChoice* item);
};
using AvatarView = ProfileChoiceView;
using FrameView = ProfileChoiceView;

void RegisterProfilePickers();

}  // namespace Plexa
