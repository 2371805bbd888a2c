/*
 * Builds rows of clickable cells, marks the chosen one and reports clicks through the callbacks in
 * the row's data. UpdateItemData binds data to a row, the first bind creates the cells through
 * Init, and later binds reuse them. The selection lives in SelectingIndex of the data, and Refresh
 * copies it to the marks, so a row that is recycled shows the state of its new data. A click goes
 * to OnClickCell, which clears the old selection through the SelectableGroup, or in its own row
 * when there is none, before it sets the new one.
 */
#include "game/social/profile/widgets/selectable_grid.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace Plexa {

// ---- SelectingItem ----

engine::Vector3 SelectingItem::LockPosition() const {
    // Falls back to the cell's own position while LockedObject is unset. It does not search for
    // the "Lock" child itself; BindMarks does that.
    return LockedObject ? LockedObject->transform()->position() : transform()->position();
}

// Looks up only what is still unset, so marks assigned beforehand are kept. Refresh and
// SetLockedItem call it first because a copied item starts with no marks.
void SelectingItem::BindMarks() {
    if (SelectingObjects.empty())
        if (engine::Transform* t = transform()->Find("Selected")) SelectingObjects.emplace_back(t->gameObject());
    if (!LockedObject)
        if (engine::Transform* t = transform()->Find("Lock")) LockedObject = t->gameObject();
}

void SelectingItem::Refresh() {
    BindMarks();
    for (auto& o : SelectingObjects)
        if (o) o->SetActive(IsSelecting);
}

void SelectingItem::Select() {
    IsSelecting = true;
    Refresh();
}

void SelectingItem::Deselect() {
    IsSelecting = false;
    Refresh();
}

void SelectingItem::SetLockedItem(bool isLock) {
    BindMarks();
    // Without a lock mark IsLocking keeps its old value, so this method can't lock such a cell.
    if (!LockedObject) return;
    IsLocking = isLock;
    LockedObject->SetActive(isLock);
}

// ---- SelectableItem ----

void SelectableItem::Start() {
    // Climbs from the parent to the nearest group. Register sets Group, which ends the loop; an
    // item already registered by the group's Init skips it.
    for (engine::Transform* t = transform()->parent(); t && !Group; t = t->parent())
        if (auto* g = t->gameObject()->GetComponent<SelectableGroup>()) g->Register(this);
}

void SelectableItem::OnDestroy() {
    if (Group) Group->Unregister(this);
}

void SelectableItem::Hide() { gameObject()->SetActive(false); }

void SelectableItem::UpdateItemData(const InfinityScrollview::ItemData&) {}

void SelectableItem::Init() {
    if (IsInitialized) return;
    if (_selectButton) _selectingItem = _selectButton->gameObject()->GetComponentInChildren<SelectingItem>(true);
    Refresh();
    IsInitialized = true;
}

void SelectableItem::Refresh() {
    if (_selectingItem) _selectingItem->Refresh();
}

void SelectableItem::Select() {
    if (_selectingItem) _selectingItem->Select();
}

void SelectableItem::Deselect() {
    if (_selectingItem) _selectingItem->Deselect();
}

// ---- SelectableGridItem ----

float SelectableGridItem::CellX(float rowWidth, float cellWidth, int n, int j) {
    const float gap = (rowWidth - cellWidth * static_cast<float>(n)) / static_cast<float>(n + 1);
    return cellWidth / 2 - rowWidth / 2 + gap + (cellWidth + gap) * static_cast<float>(j);
}

void SelectableGridItem::Init() {
    // Without a button or data it returns with IsInitialized still false, so a later bind tries
    // again.
    if (IsInitialized || !_selectButton || !_gridItemData) return;
    // The row places its cells itself.
    if (auto* layout = gameObject()->GetComponent<engine::LayoutGroup>()) layout->SetEnabled(false);
    auto* image = _selectButton->gameObject()->GetComponent<engine::RectTransform>();
    if (image) {
        // CellX counts from centre to centre, so anchors and pivot must be centred. This is done
        // before the copying, so the copies have it too.
        image->SetAnchorMin({0.5f, 0.5f});
        image->SetAnchorMax({0.5f, 0.5f});
        image->SetPivot({0.5f, 0.5f});
    }
    // The number of cells is fixed by the first data. If that has 3 entries, later data with 5
    // shows only its first 3, and data with 2 hides the third cell.
    const int n = static_cast<int>(_gridItemData->Items.size());
    _selectButtons.clear();
    _selectingItems.clear();
    // All copies are made before any cell gets its OnInit call or listener, so each starts from
    // the authored button. Both lists get an entry for every j, null if need be, to keep their
    // indices equal.
    for (int j = 0; j < n; ++j) {
        engine::Button* b = _selectButton.get();
        if (j > 0)
            b = engine::Instantiate(_selectButton->gameObject(), _selectButton->transform()->parent())
                    ->GetComponent<engine::Button>();
        _selectButtons.emplace_back(b);
        _selectingItems.emplace_back(b ? b->gameObject()->GetComponentInChildren<SelectingItem>(true) : nullptr);
    }
    auto* row = gameObject()->GetComponent<engine::RectTransform>();
    const float w = row ? row->rect().width : 0, s = image ? image->sizeDelta().x : 0;
    engine::Ref<SelectableGridItem> self(this);
    for (int j = 0; j < n; ++j) {
        engine::Button* b = _selectButtons[j].get();
        if (!b) continue;
        if (auto* rt = b->gameObject()->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({CellX(w, s, n, j), 0});
        // OnInit runs once per cell, with the entry of the first data; what depends on the current
        // entry belongs in OnUpdate.
        if (_gridItemData->Items[j].has_value() && _gridItemData->OnInit)
            _gridItemData->OnInit(_gridItemData->Items[j], _selectingItems[j].get());
        // Only the index is captured. OnClickCell looks the entry up in the data bound at the time
        // of the click, so a recycled row needs no new listener.
        b->onClick.AddListener([self, j] {
            if (self) self->OnClickCell(j);
        });
    }
    IsInitialized = true;
    Refresh();
}

void SelectableGridItem::UpdateItemData(const InfinityScrollview::ItemData& data) {
    // The cast is not checked at run time: the caller must pass a SelectableGridItemData. Null
    // data hides the row.
    _gridItemData = std::static_pointer_cast<SelectableGridItemData>(data);
    if (!_gridItemData) return Hide();
    gameObject()->SetActive(true);
    // Has to run before the loop, since the first bind creates the buttons there; once initialized
    // it returns at once.
    Init();
    for (size_t j = 0; j < _selectButtons.size(); ++j) {
        engine::Button* b = _selectButtons[j].get();
        if (!b) continue;
        const bool has = j < _gridItemData->Items.size() && _gridItemData->Items[j].has_value();
        b->gameObject()->SetActive(has);
    }
    Refresh();
}

void SelectableGridItem::Refresh() {
    if (!_gridItemData) return;
    for (size_t j = 0; j < _selectButtons.size() && j < _gridItemData->Items.size(); ++j) {
        const std::any& entry = _gridItemData->Items[j];
        if (!entry.has_value()) continue;
        SelectingItem* cell = _selectingItems[j].get();
        if (cell) {
            // With SelectingIndex 2 the third cell is marked and the others cleared; -1 clears
            // them all.
            if (static_cast<int>(j) == _gridItemData->SelectingIndex)
                cell->Select();
            else
                cell->Deselect();
        }
        // Called after the mark is set, so the callback sees the current IsSelecting.
        if (_gridItemData->OnUpdate) _gridItemData->OnUpdate(entry, cell, _selectButtons[j].get());
    }
}

void SelectableGridItem::Select() {
    // Marks the cells without touching SelectingIndex, so the next Refresh goes back to what the
    // data says.
    for (auto& c : _selectingItems)
        if (c) c->Select();
}

void SelectableGridItem::Deselect() {
    for (auto& c : _selectingItems)
        if (c) c->Deselect();
    // The index in the data is cleared as well; otherwise the next Refresh would bring the mark
    // back.
    if (_gridItemData) _gridItemData->SelectingIndex = -1;
}

void SelectableGridItem::Hide() { gameObject()->SetActive(false); }

void SelectableGridItem::OnClickCell(int j) {
    if (!_gridItemData || j < 0 || j >= static_cast<int>(_gridItemData->Items.size())) return;
    const std::any& entry = _gridItemData->Items[j];
    if (!entry.has_value()) return;
    SelectingItem* cell = j < static_cast<int>(_selectingItems.size()) ? _selectingItems[j].get() : nullptr;
    engine::Button* button = j < static_cast<int>(_selectButtons.size()) ? _selectButtons[j].get() : nullptr;
    // Holding the pointer also keeps entry valid, as it refers into this data's Items.
    auto data = _gridItemData;  // a callback may rebind the row
    // An empty canSelect refuses like one that returns false. This test comes before the lock
    // test, so a cell that is both refused and locked reports false.
    if (!data->canSelect || !data->canSelect(entry)) {
        if (data->OnSelect) data->OnSelect(entry, cell, button, false);
        return;
    }
    if (cell && cell->IsLocking) {
        if (data->OnSelect) data->OnSelect(entry, cell, button, true);
        return;
    }
    // Must come before SelectingIndex is set: Deselect writes -1 to this row's data and would wipe
    // the new index.
    if (Group)
        Group->DeselectAll();
    else
        Deselect();
    data->SelectingIndex = j;
    if (cell) cell->Select();
    if (data->OnSelect) data->OnSelect(entry, cell, button, false);
}

// ---- SelectableGroup ----

void SelectableGroup::Init() {
    // Rebuilds the list from the whole subtree, this object included. The stack takes the last
    // child first, so for children A and B, B's items are listed before A's.
    Items.clear();
    std::vector<engine::Transform*> stack{transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        if (auto* item = t->gameObject()->GetComponent<SelectableItem>()) Register(item);
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
}

void SelectableGroup::Register(SelectableItem* item) {
    // Init and an item's Start can both register the same item, so a second call is ignored.
    if (!item || std::any_of(Items.begin(), Items.end(), [item](const auto& r) { return r.get() == item; })) return;
    Items.emplace_back(item);
    item->Group = this;
}

void SelectableGroup::Unregister(SelectableItem* item) {
    Items.erase(std::remove_if(Items.begin(), Items.end(), [item](const auto& r) { return r.get() == item; }),
                Items.end());
}

void SelectableGroup::DeselectAll() {
    for (auto& item : Items)
        if (item) item->Deselect();
    // Runs after the rows, for data that is not bound to any row at the moment and so was not
    // reached by Deselect.
    if (OnDeselectAll) OnDeselectAll();
}

void SelectableGroup::Refresh() {
    for (auto& item : Items)
        if (item) item->Refresh();
}

void SelectableGroup::ReadLayout(engine::GameObject* go, const nlohmann::json&, game::LayoutContext&) {
    go->AddComponent<SelectableGroup>();
}

void SelectingItem::ReadLayout(engine::GameObject* go, const nlohmann::json&, game::LayoutContext&) {
    go->AddComponent<SelectingItem>();
}

// ---- ItemSelectableGridRow ----

void ItemSelectableGridRow::updateUI(const std::any& data) {
    // The pointer form of any_cast gives null instead of throwing when the type differs. Only
    // exactly this shared_ptr type matches; anything else ends up as null data, which hides the
    // row.
    const auto* row = std::any_cast<std::shared_ptr<SelectableGridItemData>>(&data);
    if (auto* grid = gameObject()->GetComponent<SelectableGridItem>())
        grid->UpdateItemData(row ? *row : std::shared_ptr<SelectableGridItemData>());
}

void ItemSelectableGridRow::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* row = go->AddComponent<ItemSelectableGridRow>();
    ctx.Read(f, "id", row->_id);
    auto* grid = go->GetComponent<SelectableGridItem>();
    // SelectableGridItem has no layout name of its own below, so the row adds it unless the object
    // already has one.
    if (!grid) grid = go->AddComponent<SelectableGridItem>();
    ctx.Part<engine::Button>(f, "cell", row, [grid](engine::Button* b) { grid->_selectButton = b; });
}

void RegisterSelectableGrids() {
    game::RegisterLayoutComponent<SelectingItem>("SelectingItem");
    game::RegisterLayoutComponent<ItemSelectableGridRow>("ItemSelectableGridRow");
    game::RegisterLayoutComponent<SelectableGroup>("SelectableGroup");
}

}  // namespace Plexa
