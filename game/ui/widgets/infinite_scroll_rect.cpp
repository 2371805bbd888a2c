#include "game/ui/widgets/infinite_scroll_rect.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/widgets/grid_view_scroll_rect.h"

namespace Plexa::InfinityScrollview {

using engine::Log;
using engine::RectTransform;
using engine::Vector2;

namespace {
constexpr float kScrollThreshold = 0.001f;  // normalised movement that refreshes the window
constexpr float kViewportShare = 0.02f;     // a move of this share of the viewport also refreshes
constexpr float kMoveDuration = 0.25f;      // slide of the rows after a removal
constexpr int kNoRemoval = -10;
}  // namespace

engine::Component* FindScrollItem(engine::GameObject* go) {
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (dynamic_cast<IInfiniteScrollItem*>(c.get())) return c.get();
    return nullptr;
}

// ---- NestedScrollRect ----

void NestedScrollRect::Awake() {
    routeCrossDragsToParent = IsNestedScroll();
    ScrollRect::Awake();
}

// ---- InfiniteScrollBinderBase ----

InfiniteScrollBinderBase::InfiniteScrollBinderBase(const InfiniteScrollBinderBase& other)
    : Cloneable(other), itemID(other.itemID) {}

RectTransform* InfiniteScrollBinderBase::RectTransform() {
    if (!_rectTransform) _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    return _rectTransform.get();
}

IInfiniteScrollItem* InfiniteScrollBinderBase::InfiniteScrollItem() {
    if (!_infiniteScrollItem) _infiniteScrollItem = FindScrollItem(gameObject());
    auto* item = dynamic_cast<IInfiniteScrollItem*>(_infiniteScrollItem.get());
    if (!item) Log::Error("InfiniteScrollBinderBase: " + gameObject()->name + " has no IInfiniteScrollItem component");
    return item;
}

void InfiniteScrollBinderBase::Hide() {
    if (gameObject()->activeSelf()) {
        gameObject()->SetActive(false);
        if (auto* item = InfiniteScrollItem()) item->Hide();
    }
    IsUpdate = false;
}

void InfiniteScrollBinderBase::UpdateItemData(const ItemData& data, int itemIndex, bool forceUpdate) {
    if (!forceUpdate && itemIndex == ItemIndex && Data == data) return;
    IsUpdate = forceUpdate;
    Data = data;
    ItemIndex = itemIndex;
    if (auto* item = InfiniteScrollItem()) item->UpdateItemData(data);
    IsUpdate = false;
}

void InfiniteScrollBinderBase::SetItemPosition(Vector2 position, bool anim) {
    if (position.y == positionY) return;
    positionY = position.y;
    engine::Tweens::Kill(RectTransform());
    if (!anim) {
        RectTransform()->SetAnchoredPosition(position);
        return;
    }
    _newPosition = position;
    engine::Ref<InfiniteScrollBinderBase> self(this);
    if (auto* item = InfiniteScrollItem())
        item->MoveAnimation(position, [self] {
            if (self) self->MoveAnim(self->_newPosition);
        });
}

void InfiniteScrollBinderBase::MoveAnim(Vector2 position) {
    auto* rt = RectTransform();
    if (rt->anchoredPosition().y > positionY) rt->SetAnchoredPosition({position.x, position.y - rt->height()});
    engine::DOAnchorPosY(rt, positionY, kMoveDuration).SetEase(engine::Ease::OutQuad);
}

void InfiniteScrollBinderBase::SetHeight(float height) {
    auto* rt = RectTransform();
    if (std::fabs(rt->height() - height) <= FLT_TRUE_MIN) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

void InfiniteScrollBinderBase::UpdateHeight(float height) {
    if (ParentInfiniteScrollRect) ParentInfiniteScrollRect->UpdateItemHeight(ItemIndex, height);
}

void InfiniteScrollBinderBase::OnRemove() {
    ItemIndex = -1;
    if (auto* item = InfiniteScrollItem()) item->OnRemove();
}

float InfiniteScrollBinderBase::PositionY() { return RectTransform()->anchoredPosition().y; }

// ---- InfiniteScrollRect ----

InfiniteScrollRect::InfiniteScrollRect(const InfiniteScrollRect& other)
    : Cloneable(other),
      UsingAnchoredItem(other.UsingAnchoredItem),
      isScaleWidth(other.isScaleWidth),
      itemSpacing(other.itemSpacing),
      topSpacing(other.topSpacing),
      botSpacing(other.botSpacing),
      anchoredItemID(other.anchoredItemID) {}

void InfiniteScrollRect::Start() {
    if (subscribed_) return;
    subscribed_ = true;
    onValueChanged.AddListener(this, &InfiniteScrollRect::OnScrollMove);
}

void InfiniteScrollRect::Init(std::vector<RectTransform*> itemBases) {
    if (_isInit) return;
    _isInit = true;
    _itemBases.clear();
    for (auto* b : itemBases) _itemBases.emplace_back(b);
    if (content) {
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
    }
    for (auto& b : _itemBases) {
        if (!b) continue;
        b->SetPivot({0.5f, 1});
        if (isScaleWidth) {
            b->SetAnchors({0, 1}, {1, 1});
            b->SetSizeDelta({0, b->sizeDelta().y});
        } else {
            b->SetAnchors({0.5f, 1}, {0.5f, 1});
        }
    }
    if (UsingAnchoredItem && anchoredInfiniteScroll) anchoredInfiniteScroll->Init();
    UpdateContents();
}

float InfiniteScrollRect::ViewportHeight() const {
    auto* v = viewRect();
    return v ? v->height() : 0;
}

float InfiniteScrollRect::ScrollY() const { return content ? content->anchoredPosition().y : 0; }

RectTransform* InfiniteScrollRect::GetPrefab(int id) const {
    if (id < 0 || id >= static_cast<int>(_itemBases.size())) {
        Log::Error("InfiniteScrollRect: row template " + std::to_string(id) + " is out of range");
        return nullptr;
    }
    return _itemBases[static_cast<size_t>(id)].get();
}

void InfiniteScrollRect::AddItemData(ItemData data, int itemID, float itemHeight) {
    if (!(itemHeight > 0)) {
        auto* t = GetPrefab(itemID);
        itemHeight = t ? t->height() : 0;
    }
    _listItemElement.push_back({itemID, itemHeight, std::move(data)});
    UpdateContents();
}

void InfiniteScrollRect::InsertItemData(int index, ItemData data, int itemID, float itemHeight) {
    if (!(itemHeight > 0)) {
        auto* t = GetPrefab(itemID);
        itemHeight = t ? t->height() : 0;
    }
    index = std::clamp(index, 0, ListItemElementCount());
    _listItemElement.insert(_listItemElement.begin() + index, {itemID, itemHeight, std::move(data)});
    ResetTopBotIndex();
    UpdateContents();
}

void InfiniteScrollRect::UpdateItemData(int itemIndex, ItemData data) {
    if (itemIndex < 0 || itemIndex >= ListItemElementCount()) return;
    _listItemElement[static_cast<size_t>(itemIndex)].Data = std::move(data);
    int top = 0, bot = -1;
    GetTopBotIndex(top, bot);
    if (itemIndex >= top && itemIndex <= bot) UpdateBinderData(itemIndex, true, GetPositionAt(itemIndex));
}

void InfiniteScrollRect::UpdateItemHeight(int index, float height) {
    if (index < 0 || index >= ListItemElementCount()) {
        Log::Error("InfiniteScrollRect: UpdateItemHeight index " + std::to_string(index) + " is out of range");
        return;
    }
    auto& row = _listItemElement[static_cast<size_t>(index)];
    if (std::fabs(row.Height - height) <= FLT_TRUE_MIN) return;
    row.Height = height;
    ResetTopBotIndex();
    UpdateContents();
}

void InfiniteScrollRect::RemoveItemByIndex(int index) {
    if (index < 0 || index >= ListItemElementCount()) return;
    _listItemElement.erase(_listItemElement.begin() + index);
    for (auto& v : _listPoolItem) {
        if (!v) continue;
        if (v->ItemIndex == index) v->OnRemove();
        if (v->ItemIndex > index) --v->ItemIndex;
    }
    removeIndex = index;
    ResetTopBotIndex();
    UpdateContents();
}

void InfiniteScrollRect::RemoveItemByData(const ItemData& data) { RemoveItemByIndex(GetIndexByData(data)); }

int InfiniteScrollRect::GetIndexByData(const ItemData& data) const {
    for (size_t i = 0; i < _listItemElement.size(); ++i)
        if (_listItemElement[i].Data == data) return static_cast<int>(i);
    return -1;
}

ItemData InfiniteScrollRect::GetItemData(int index) const {
    if (index < 0 || index >= ListItemElementCount()) {
        Log::Error("InfiniteScrollRect: GetItemData index " + std::to_string(index) + " is out of range");
        return nullptr;
    }
    return _listItemElement[static_cast<size_t>(index)].Data;
}

float InfiniteScrollRect::GetItemSize(int index) const {
    if (_listItemElement.empty()) {
        Log::Error("InfiniteScrollRect: GetItemSize on an empty list");
        return 0;
    }
    if (index < 0 || index >= ListItemElementCount()) index = 0;
    return _listItemElement[static_cast<size_t>(index)].Height;
}

float InfiniteScrollRect::GetItemSizeRange(int index) const {
    float sum = 0;
    const int end = std::min(index, ListItemElementCount());
    for (int i = 0; i < end; ++i) sum += _listItemElement[static_cast<size_t>(i)].Height;
    return sum;
}

float InfiniteScrollRect::GetPositionAt(int index) const {
    if (index == 0) return topSpacing;
    if (index < 0 || index >= ListItemElementCount()) return 0;
    return topSpacing + GetItemSizeRange(index) + itemSpacing * static_cast<float>(index);
}

void InfiniteScrollRect::GetTopBotIndex(int& top, int& bot) const {
    const int n = ListItemElementCount();
    top = -1;
    bot = n - 1;
    const float scrollY = ScrollY();
    // A viewport not laid out yet (stretched in a parent of no size) can measure negative: it shows nothing more.
    const float v = std::max(0.0f, ViewportHeight());
    float e = topSpacing;
    bool stopped = false;
    for (int i = 0; i < n; ++i) {
        e += _listItemElement[static_cast<size_t>(i)].Height + itemSpacing;
        if (scrollY <= e && top == -1) top = i;
        if (scrollY + v <= e) {
            bot = std::min(n - 1, i);
            stopped = true;
            break;
        }
    }
    if (top == -1) top = stopped ? bot : 0;
}

void InfiniteScrollRect::OnScrollMove(Vector2) {
    const float now = verticalNormalizedPosition();
    const float y = content ? content->anchoredPosition().y : 0;
    auto* view = viewRect();
    // On a very long list 0.001 of the range is more than a screen: a move of 2 % of the viewport also refreshes.
    const float pixels = view ? view->height() * kViewportShare : 0;
    if (std::fabs(_lastVertical - now) <= kScrollThreshold && !(std::fabs(y - _lastScrollY) > pixels)) return;
    _lastVertical = now;
    _lastScrollY = y;
    UpdateBinders();
}

void InfiniteScrollRect::UpdateBinders() {
    int top = 0, bot = -1;
    GetTopBotIndex(top, bot);
    if (top == _topIndex && bot == _botIndex) return;
    _topIndex = top;
    _botIndex = bot;
    for (auto& v : _listPoolItem)
        if (v && (v->ItemIndex < top || v->ItemIndex > bot)) v->Hide();
    // p(i) summed once for the window instead of from the first row for every bound row.
    float position = GetPositionAt(top);
    for (int i = top; i <= bot; ++i) {
        UpdateBinderData(i, false, position);
        position += _listItemElement[static_cast<size_t>(i)].Height + itemSpacing;
    }
    removeIndex = kNoRemoval;
}

void InfiniteScrollRect::UpdateBinderData(int index, bool forceUpdate, float position) {
    if (index < 0 || index >= ListItemElementCount()) return;
    const auto& row = _listItemElement[static_cast<size_t>(index)];
    InfiniteScrollBinderBase* view = GetItemBinderBase(row.ItemID, index);
    if (!view) return;
    const float x = view->RectTransform()->anchoredPosition().x;
    view->gameObject()->SetActive(true);
    view->SetHeight(row.Height);
    view->SetItemPosition({x, -position}, removeIndex >= 0 && index >= removeIndex);
    view->UpdateItemData(row.Data, index, forceUpdate);
}

InfiniteScrollBinderBase* InfiniteScrollRect::GetItemBinderBase(int id, int index) {
    InfiniteScrollBinderBase* spare = nullptr;
    for (auto& v : _listPoolItem) {
        if (!v || v->itemID != id) continue;
        if (v->ItemIndex == index) return v.get();
        if (!v->gameObject()->activeSelf()) spare = v.get();
    }
    if (spare) return spare;
    RectTransform* templ = GetPrefab(id);
    if (!templ || !content) return nullptr;
    engine::GameObject* go = engine::Instantiate(templ->gameObject(), content.get(), false);
    auto* view = go->GetComponent<InfiniteScrollBinderBase>();
    if (!view) view = go->AddComponent<InfiniteScrollBinderBase>();
    view->SetInfiniteScroll(this);
    view->itemID = id;
    view->SetItemPosition({0, 0}, false);
    _listPoolItem.emplace_back(view);
    return view;
}

void InfiniteScrollRect::UpdateContents() {
    const int n = ListItemElementCount();
    float h = topSpacing + botSpacing + GetItemSizeRange(n) + itemSpacing * static_cast<float>(n - 1);
    if (content) content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
    UpdateBinders();
}

void InfiniteScrollRect::ScrollingToIndex(int index, float duration) {
    const int n = ListItemElementCount();
    if (index < 0 || index >= n || !content) return;
    const float v = ViewportHeight();
    float target = GetPositionAt(index) + GetItemSize(index) - 0.5f * v;
    target = std::min(target, GetPositionAt(n - 1) + botSpacing - v);
    target = std::max(target, 0.0f);
    engine::Tweens::Kill(content.get());
    engine::DOAnchorPosY(content.get(), target, duration);
}

void InfiniteScrollRect::DOVerticalNormalized(float endValue, float time) {
    engine::Tweens::Kill(this);
    engine::DOVerticalNormalizedPos(this, endValue, time);
}

void InfiniteScrollRect::ClearRows(bool destroyViews) {
    if (UsingAnchoredItem && anchoredInfiniteScroll) anchoredInfiniteScroll->OnClear();
    _listItemElement.clear();
    _listItemElement.shrink_to_fit();
    if (destroyViews) {
        for (auto& v : _listPoolItem)
            if (v) engine::Destroy(v->gameObject());
        _listPoolItem.clear();
    } else {
        for (auto& v : _listPoolItem)
            if (v) v->Hide();
    }
    ResetTopBotIndex();
    UpdateContents();
    DOVerticalNormalized(1, 0);
}

void InfiniteScrollRect::DestroyAllItem() { ClearRows(true); }

void InfiniteScrollRect::DeactiveAllItem() { ClearRows(false); }

void InfiniteScrollRect::SetAnchoredItemData(ItemData myInfor, int itemID) {
    if (!UsingAnchoredItem) return;
    anchoredItemID = itemID;
    if (anchoredInfiniteScroll) anchoredInfiniteScroll->SetMyItemData(ListItemElementCount() - 1, std::move(myInfor));
}

}  // namespace Plexa::InfinityScrollview
