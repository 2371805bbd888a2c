#pragma once
// Pickable cells in rows of a recycled list (or a fixed row): a selection mark and a lock mark per cell, one
// selection across all rows of a group.
//
// Contract:
// - A row's cells are its authored select button and copies of it, one per entry of the first data it gets (empty
//   entries keep their place, hidden), spread with equal gaps: gap = (W - s*n) / (n + 1), cell j at
//   x = s/2 - W/2 + gap + (s + gap) * j.
// - A cell click: no entry, nothing; `canSelect` false: `OnSelect(entry, cell, button, false)` with no selection; a
//   locked cell: `OnSelect(..., true)` and no selection; otherwise the group deselects every row (its
//   `OnDeselectAll` clears the marks of rows off screen too), the cell is marked and `OnSelect(..., false)` runs.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "game/social/profile/widgets/ui_list_view.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/widgets/infinite_scroll_rect.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Plexa {

class SelectableGroup;

class SelectingItem : public engine::Cloneable<SelectingItem> {
  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    std::vector<engine::Ref<engine::GameObject>> SelectingObjects;
    engine::Ref<engine::GameObject> LockedObject;
    bool IsSelecting = false;
    bool IsLocking = false;

    SelectingItem() = default;
    // A copy finds its own marks (children "Selected" and "Lock"), never the original's.
    SelectingItem(const SelectingItem& o) : Cloneable(o), IsSelecting(o.IsSelecting), IsLocking(o.IsLocking) {}

    engine::Vector3 LockPosition() const;
    virtual void Refresh();
    virtual void Select();
    virtual void Deselect();
    virtual void SetLockedItem(bool isLock);

  private:
    void BindMarks();
};

// One entry of a row: an empty `std::any` is an empty cell.
struct SelectableGridItemData {
    std::vector<std::any> Items;
    int SelectingIndex = -1;
    std::function<void(const std::any&, SelectingItem*)> OnInit;
    std::function<void(const std::any&, SelectingItem*, engine::Button*)> OnUpdate;
    std::function<void(const std::any&, SelectingItem*, engine::Button*, bool isLocking)> OnSelect;
    std::function<void()> OnSave;
    std::function<bool(const std::any&)> canSelect = [](const std::any&) { return true; };
};

class SelectableItem : public engine::Cloneable<SelectableItem>, public InfinityScrollview::IInfiniteScrollItem {
  public:
    engine::Ref<SelectableGroup> Group;
    engine::Ref<engine::Button> _selectButton;
    engine::Ref<SelectingItem> _selectingItem;
    bool IsInitialized = false;

    bool IsSelecting() const { return _selectingItem && _selectingItem->IsSelecting; }
    void Start() override;
    void OnDestroy() override;
    void Hide() override;
    void UpdateItemData(const InfinityScrollview::ItemData& data) override;
    virtual void Init();
    virtual void Refresh();
    virtual void Select();
    virtual void Deselect();
};

class SelectableGridItem : public engine::Cloneable<SelectableGridItem, SelectableItem> {
  public:
    std::shared_ptr<SelectableGridItemData> _gridItemData;
    std::vector<engine::Ref<engine::Button>> _selectButtons;
    std::vector<engine::Ref<SelectingItem>> _selectingItems;

    void Hide() override;
    void UpdateItemData(const InfinityScrollview::ItemData& data) override;
    void Init() override;
    void Refresh() override;
    void Select() override;
    void Deselect() override;
    // A cell's click (also the buttons' listener).
    void OnClickCell(int j);
    // Where cell j of n sits in a row of width `rowWidth` for cells of width `cellWidth`.
    static float CellX(float rowWidth, float cellWidth, int n, int j);
};

// A grid row as a row of a simple list view: the list's data for it is its `SelectableGridItemData`
// (`std::shared_ptr`), handed to the `SelectableGridItem` on the same object.
class ItemSelectableGridRow : public engine::Cloneable<ItemSelectableGridRow, UIListViewItem> {
  public:
    void updateUI(const std::any& data) override;
    // Fields: "id" (the template id), "cell" (the row's cell template: a button with a `SelectingItem`).
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class SelectableGroup : public engine::Cloneable<SelectableGroup> {
  public:
    std::vector<engine::Ref<SelectableItem>> Items;
    std::function<void()> OnDeselectAll;

    void Init();
    void Register(SelectableItem* item);
    void Unregister(SelectableItem* item);
    void DeselectAll();
    void Refresh();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// The layout component types "SelectingItem", "ItemSelectableGridRow" and "SelectableGroup".
void RegisterSelectableGrids();

}  // namespace Plexa
