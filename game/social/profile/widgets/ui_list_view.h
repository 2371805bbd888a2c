#pragma once
// Simple list views for short, fully built social lists (pickers, small lists). Rows derive from `UIListViewItem`,
// which the list views derive from too (a list can be a row of another list). `UIListView` makes and destroys its
// rows from one template; `UIListViewCustom` and `UIListViewMail` take theirs from `Riroruz::GPoolManager` and give
// them back. Long scrolling lists use the game's `InfiniteScrollRect` instead.
//
// Contract:
// - `addItem` calls the new row's `updateUI(item)` and appends it; `getPrefabs(id)` is the first template whose row
//   `ID` equals id (none when no template has it: `addItem` then adds nothing).
// - `reOrder(row, n)`: n < 0 moves it first, n >= count appends it; the container's children follow the list order.
// - `clearFrom(index)` gives back every row from index on.
#include <any>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/ui/screens/layout_builder.h"

namespace Plexa {

class UIListViewItem : public engine::Cloneable<UIListViewItem> {
  public:
    std::function<void(UIListViewItem*)> OnClick;
    int _id = 0;
    int ID() const { return _id; }

    virtual void updateUI(const std::any& data) { (void)data; }
    virtual void onClick() {
        if (OnClick) OnClick(this);
    }
};

enum class GiftItemType { NONE = 0, REWARD = 1, COMPACT_REWARD = 2 };

// What the three list views share: the row list and its order.
class UIListViewBase : public engine::Cloneable<UIListViewBase, UIListViewItem> {
  public:
    engine::Ref<engine::Transform> m_Container;

    int getOrder(const UIListViewItem* item) const;
    UIListViewItem* getItem(int index) const;
    virtual void reOrder(UIListViewItem* item, int newOrder);
    int Count() const { return static_cast<int>(m_ListUIItems.size()); }
    const std::vector<engine::Ref<UIListViewItem>>& ListUIItems() const { return m_ListUIItems; }
    static void ActiveObj(engine::GameObject* obj, bool active);

  protected:
    engine::Transform* Container() { return m_Container ? m_Container.get() : transform(); }
    std::vector<engine::Ref<UIListViewItem>> m_ListUIItems;
    bool m_IsInitialized = false;
};

class UIListView : public engine::Cloneable<UIListView, UIListViewBase> {
  public:
    GuildItemType ItemType = GuildItemType::Guild;
    engine::Ref<engine::GameObject> m_PrefabUIItem;

    void Init();
    virtual UIListViewItem* addItem(const std::any& item);
    virtual void removeItem(UIListViewItem* uiItem);
    void clearAll();
    void OnEnable() override { Init(); }
};

// The pooled list views: templates are rows (`UIListViewItem`) picked by id.
class UIListViewPooled : public engine::Cloneable<UIListViewPooled, UIListViewBase> {
  public:
    std::vector<engine::Ref<engine::GameObject>> _listPrefabUIItem;

    virtual void Init();
    virtual engine::GameObject* getPrefabs(int id);
    virtual UIListViewItem* addItem(const std::any& item, int id);
    virtual void removeItem(UIListViewItem* uiItem);
    void clearAll();
    void clearFrom(int index);
    void OnEnable() override { Init(); }

  protected:
    void SwitchTemplatesOffIfContainerHasRows();
};

class UIListViewCustom : public engine::Cloneable<UIListViewCustom, UIListViewPooled> {
  public:
    // Kinds whose row templates the team settings give; `Init` appends their templates, in order, to those the
    // layout names.
    std::vector<GuildItemType> ItemTypes;
    void Init() override;
    // Fields: "container" (where rows go; the list's own object without one), "templates" (row templates, each a
    // `UIListViewItem` whose "id" picks it).
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// No screen uses it: its template list starts empty, so it adds no row.
class UIListViewMail : public engine::Cloneable<UIListViewMail, UIListViewPooled> {
  public:
    std::vector<GiftItemType> ItemTypes;
    void Init() override;
};

}  // namespace Plexa
