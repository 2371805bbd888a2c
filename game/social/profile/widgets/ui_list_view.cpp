/*
 * Keeps an ordered list of row widgets under a container and creates, moves and removes them as
 * the caller asks. Adding a row runs the one-time `Init`, picks a template, makes a copy, fills it
 * through `updateUI` and appends it to `m_ListUIItems`, which the lookup, reorder and clear
 * methods share. `UIListView` instantiates and destroys copies of one prefab, while the pooled
 * variants choose a template by id and hand rows back to `GPoolManager`. The custom and mail
 * variants differ from the pooled one in how the template list is prepared.
 */
#include "game/social/profile/widgets/ui_list_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/social/profile/widgets/social_pools.h"

namespace Plexa {

// A null `item` would match an entry whose reference is empty, so callers here test for null
// before asking.
int UIListViewBase::getOrder(const UIListViewItem* item) const {
    for (size_t i = 0; i < m_ListUIItems.size(); ++i)
        if (m_ListUIItems[i].get() == item) return static_cast<int>(i);
    return -1;
}

UIListViewItem* UIListViewBase::getItem(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return m_ListUIItems[index].get();
}

// `newOrder` is the index the row ends up at: moving A to 2 in A B C D first leaves B C D, then
// gives B C A D. Negative values go to the front and values past the end to the back.
void UIListViewBase::reOrder(UIListViewItem* item, int newOrder) {
    int at = item ? getOrder(item) : -1;
    if (at < 0) return;
    const int n = Count();
    engine::Ref<UIListViewItem> row = m_ListUIItems[at];
    m_ListUIItems.erase(m_ListUIItems.begin() + at);
    if (newOrder < 0)
        m_ListUIItems.insert(m_ListUIItems.begin(), row);
    else if (newOrder < n)
        m_ListUIItems.insert(m_ListUIItems.begin() + std::min(newOrder, Count()), row);
    else
        m_ListUIItems.push_back(row);
    // Sending each row to the end in list order makes the sibling order follow the list; other
    // children of the container end up before the rows.
    for (const auto& r : m_ListUIItems)
        if (r) r->transform()->SetAsLastSibling();
}

void UIListViewBase::ActiveObj(engine::GameObject* obj, bool active) {
    if (obj && obj->activeSelf() != active) obj->SetActive(active);
}

// ---- UIListView ----

void UIListView::Init() {
    if (m_IsInitialized) return;
    // Set before the lookup, so a missing prefab is not looked up again and `addItem` keeps
    // returning null.
    m_IsInitialized = true;
    m_PrefabUIItem = PlxSetting::I().GuildSetting.GetItemPrefab(ItemType);
    if (m_PrefabUIItem && Container()->childCount() > 0) ActiveObj(m_PrefabUIItem.get(), false);
}

UIListViewItem* UIListView::addItem(const std::any& item) {
    Init();
    if (!m_PrefabUIItem) return nullptr;
    engine::GameObject* go = engine::Instantiate(m_PrefabUIItem.get(), Container());
    // `Init` may have switched the prefab itself off, and a copy would then start inactive.
    go->SetActive(true);
    auto* row = go->GetComponent<UIListViewItem>();
    if (!row) {
        engine::Destroy(go);
        return nullptr;
    }
    // The row joins the list only afterwards, so `getOrder` still gives -1 for it while `updateUI`
    // runs.
    row->updateUI(item);
    m_ListUIItems.emplace_back(row);
    return row;
}

void UIListView::removeItem(UIListViewItem* uiItem) {
    int at = uiItem ? getOrder(uiItem) : -1;
    if (at < 0) return;
    m_ListUIItems.erase(m_ListUIItems.begin() + at);
    engine::Destroy(uiItem->gameObject());
}

void UIListView::clearAll() {
    for (const auto& r : m_ListUIItems)
        if (r) engine::Destroy(r->gameObject());
    m_ListUIItems.clear();
}

// ---- pooled list views ----

void UIListViewPooled::Init() {
    if (m_IsInitialized) return;
    m_IsInitialized = true;
    SwitchTemplatesOffIfContainerHasRows();
}

void UIListViewPooled::SwitchTemplatesOffIfContainerHasRows() {
    if (Container()->childCount() == 0) return;
    for (const auto& t : _listPrefabUIItem)
        if (t) ActiveObj(t.get(), false);
}

// The first template whose row component reports `id` wins; empty entries and templates without a
// row are skipped.
engine::GameObject* UIListViewPooled::getPrefabs(int id) {
    for (const auto& t : _listPrefabUIItem) {
        if (!t) continue;
        auto* row = t->GetComponent<UIListViewItem>();
        if (row && row->ID() == id) return t.get();
    }
    return nullptr;
}

UIListViewItem* UIListViewPooled::addItem(const std::any& item, int id) {
    Init();
    engine::GameObject* prefab = getPrefabs(id);
    if (!prefab) return nullptr;
    engine::GameObject* go = Riroruz::GPoolManager::instance()->Spawn(prefab, Container());
    if (!go) return nullptr;
    // A copy reused from the pool can carry scale and enabled state from its last use, so both are
    // reset before it is filled.
    go->transform()->SetLocalScale(1.0f);
    auto* row = go->GetComponent<UIListViewItem>();
    if (!row) {
        Riroruz::GPoolManager::instance()->Despawn(go);
        return nullptr;
    }
    row->SetEnabled(true);
    row->updateUI(item);
    m_ListUIItems.emplace_back(row);
    return row;
}

void UIListViewPooled::removeItem(UIListViewItem* uiItem) {
    int at = uiItem ? getOrder(uiItem) : -1;
    if (at < 0) return;
    m_ListUIItems.erase(m_ListUIItems.begin() + at);
    Riroruz::GPoolManager::instance()->Despawn(uiItem->gameObject());
}

void UIListViewPooled::clearAll() {
    for (const auto& r : m_ListUIItems)
        if (r) Riroruz::GPoolManager::instance()->Despawn(r->gameObject());
    m_ListUIItems.clear();
}

// Keeps the first `index` rows: with 5 rows, `clearFrom(3)` returns rows 3 and 4 to the pool. A
// negative index clears the whole list.
void UIListViewPooled::clearFrom(int index) {
    index = std::max(index, 0);
    if (index >= Count()) return;
    for (int i = index; i < Count(); ++i)
        if (m_ListUIItems[i]) Riroruz::GPoolManager::instance()->Despawn(m_ListUIItems[i]->gameObject());
    m_ListUIItems.erase(m_ListUIItems.begin() + index, m_ListUIItems.end());
}

// The setting's prefabs go after the templates already listed, so a listed one wins when ids are
// equal. The flag is left to the base `Init`, which would return early if it were set here.
void UIListViewCustom::Init() {
    if (m_IsInitialized) return;
    std::erase_if(_listPrefabUIItem, [](const auto& t) { return !t; });
    for (GuildItemType t : ItemTypes) _listPrefabUIItem.emplace_back(PlxSetting::I().GuildSetting.GetItemPrefab(t));
    UIListViewPooled::Init();
}

void UIListViewCustom::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* list = go->AddComponent<UIListViewCustom>();
    ctx.Part<engine::Transform>(f, "container", list, [list](engine::Transform* t) { list->m_Container = t; });
    auto templates = f.find("templates");
    if (templates == f.end()) return;
    if (!templates->is_array()) return ctx.FieldError("templates", "a list of paths");
    for (const auto& path : *templates) {
        if (!path.is_string()) {
            ctx.FieldError("templates", "a list of paths");
            continue;
        }
        // `Part` looks a path up by field name, so each array element is wrapped in an object of
        // its own.
        nlohmann::json one = {{"template", path}};
        ctx.Part<engine::GameObject>(one, "template", list, [list](engine::GameObject* t) {
            // A template waits switched off; its copies are switched on as they are spawned.
            t->SetActive(false);
            list->_listPrefabUIItem.emplace_back(t);
        });
    }
}

// Drops templates listed before the first `Init`; `getPrefabs` finds only those added after it.
void UIListViewMail::Init() {
    if (m_IsInitialized) return;
    _listPrefabUIItem.clear();
    UIListViewPooled::Init();
}

}  // namespace Plexa
