#pragma once
// What the recycled list and the recycled grid share: the entries, the templates, the pool of live views and the
// window of entries in view. A subclass places its entries (`UpdateContents`, `UpdateBinders`); this keeps the
// pool: views are made from their entry's template on demand, reused only for entries of the same template, hidden
// when their entry leaves the window and renumbered when an entry before them is removed.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/widgets/infinite_scroll_binder.h"

namespace Plexa::InfinityScrollview {

template <typename Element>
class RecycledScrollRect : public NestedScrollRect {
  public:
    RecycledScrollRect(const char* kind, const char* entry) : kind_(kind), entry_(entry) {}
    RecycledScrollRect(const RecycledScrollRect& other)
        : NestedScrollRect(other), kind_(other.kind_), entry_(other.entry_) {}

    const std::vector<Element>& ListItemElement() const { return _listItemElement; }
    int ListItemElementCount() const { return static_cast<int>(_listItemElement.size()); }
    // Every view made so far, in order of creation.
    const std::vector<engine::Ref<InfiniteScrollBinderBase>>& Pool() const { return _listPoolItem; }
    // The window last bound (first, last entry).
    int TopIndex() const { return _topIndex; }
    int BotIndex() const { return _botIndex; }
    void ResetTopBotIndex() { _topIndex = _botIndex = -1; }

    engine::RectTransform* GetPrefab(int id) const {
        if (id < 0 || id >= static_cast<int>(_itemBases.size())) {
            engine::Log::Error(std::string(kind_) + ": " + entry_ + " template " + std::to_string(id) +
                               " is out of range");
            return nullptr;
        }
        return _itemBases[static_cast<size_t>(id)].get();
    }

    ItemData GetItemData(int index) const {
        if (index < 0 || index >= ListItemElementCount()) {
            engine::Log::Error(std::string(kind_) + ": GetItemData index " + std::to_string(index) +
                               " is out of range");
            return nullptr;
        }
        return _listItemElement[static_cast<size_t>(index)].Data;
    }

    int GetIndexByData(const ItemData& data) const {
        for (size_t i = 0; i < _listItemElement.size(); ++i)
            if (_listItemElement[i].Data == data) return static_cast<int>(i);
        return -1;
    }

    void RemoveItemByIndex(int index) {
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
    void RemoveItemByData(const ItemData& data) { RemoveItemByIndex(GetIndexByData(data)); }

    void DOVerticalNormalized(float endValue, float time) {
        engine::Tweens::Kill(this);
        engine::DOVerticalNormalizedPos(this, endValue, time);
    }
    void ResetContent() { DOVerticalNormalized(1, 0); }
    void DestroyAllItem() { Clear(true); }
    void DeactiveAllItem() { Clear(false); }

    void Start() override {
        if (subscribed_) return;
        subscribed_ = true;
        onValueChanged.AddListener(this, &RecycledScrollRect::OnScrollMove);
    }

  protected:
    static constexpr int kNoRemoval = -10;

    // Sizes the content to its entries, then rebinds the window.
    virtual void UpdateContents() = 0;
    // Binds the entries in view to views.
    virtual void UpdateBinders() = 0;
    // Called before the entries are cleared.
    virtual void OnClearing() {}
    // Called once for each new view.
    virtual void OnViewMade(InfiniteScrollBinderBase*) {}

    // Once only: keeps the templates and anchors the content at its parent's top (false when done already).
    bool TakeTemplates(const std::vector<engine::RectTransform*>& itemBases) {
        if (_isInit) return false;
        _isInit = true;
        _itemBases.clear();
        for (auto* b : itemBases) _itemBases.emplace_back(b);
        if (content) {
            content->SetAnchors({0, 1}, {1, 1});
            content->SetPivot({0.5f, 1});
        }
        return true;
    }

    // Takes [top, bot] as the window and hides the views outside it; false when the window has not changed.
    bool MoveWindow(int top, int bot) {
        if (top == _topIndex && bot == _botIndex) return false;
        _topIndex = top;
        _botIndex = bot;
        for (auto& v : _listPoolItem)
            if (v && (v->ItemIndex < top || v->ItemIndex > bot)) v->Hide();
        return true;
    }

    // The view bound to entry `index`, else a hidden one of the same template, else a new one.
    InfiniteScrollBinderBase* GetItemBinderBase(int id, int index) {
        InfiniteScrollBinderBase* spare = nullptr;
        for (auto& v : _listPoolItem) {
            if (!v || v->itemID != id) continue;
            if (v->ItemIndex == index) return v.get();
            if (!v->gameObject()->activeSelf()) spare = v.get();
        }
        if (spare) return spare;
        engine::RectTransform* templ = GetPrefab(id);
        if (!templ || !content) return nullptr;
        engine::GameObject* go = engine::Instantiate(templ->gameObject(), content.get(), false);
        auto* view = go->GetComponent<InfiniteScrollBinderBase>();
        if (!view) view = go->AddComponent<InfiniteScrollBinderBase>();
        OnViewMade(view);
        view->itemID = id;
        view->SetItemPosition({0, 0}, false);
        _listPoolItem.emplace_back(view);
        return view;
    }

    std::vector<Element> _listItemElement;
    std::vector<engine::Ref<engine::RectTransform>> _itemBases;
    std::vector<engine::Ref<InfiniteScrollBinderBase>> _listPoolItem;
    int removeIndex = kNoRemoval;

  private:
    static constexpr float kScrollThreshold = 0.001f;  // normalised movement that refreshes the window
    static constexpr float kViewportShare = 0.02f;     // a move of this share of the viewport also refreshes

    void OnScrollMove(engine::Vector2) {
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

    void Clear(bool destroyViews) {
        OnClearing();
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

    const char* kind_;
    const char* entry_;
    bool _isInit = false;
    float _lastVertical = 2;
    float _lastScrollY = 0;
    int _topIndex = -1, _botIndex = -1;
    bool subscribed_ = false;
};

}  // namespace Plexa::InfinityScrollview
