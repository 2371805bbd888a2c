#pragma once
// Multicast event with subscribe, unsubscribe and raise.
//
// Contract:
// - Listeners run in subscription order.
// - A raise iterates the listener list as it was when the raise began: a listener removed during the raise is still
//   called in that raise, one added is not.
// - The same handler added twice is called twice; one removal removes one copy (the last one added).
// - Handlers are identified by the token `Subscribe` returns, or by (object, member function) for the member form.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using EventToken = uint64_t;

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) { return Add(std::move(handler), nullptr, {}); }

    // Member form: `ev.Subscribe(this, &Foo::OnBar)`; removed with `ev.Unsubscribe(this, &Foo::OnBar)`.
    template <typename T, typename M>
    EventToken Subscribe(T* obj, M method) {
        return Add([obj, method](Args... a) { (obj->*method)(std::forward<Args>(a)...); }, obj, KeyOf(method));
    }
    template <typename T, typename M>
    void Unsubscribe(T* obj, M method) {
        RemoveWhere([&](const Entry& e) { return e.owner == obj && e.key == KeyOf(method); });
    }
    void Unsubscribe(EventToken token) {
        RemoveWhere([&](const Entry& e) { return e.token == token; });
    }
    // Removes every handler subscribed through the member form for this object.
    void UnsubscribeAll(const void* owner) {
        auto next = std::make_shared<std::vector<Entry>>();
        for (auto& e : *list_)
            if (e.owner != owner) next->push_back(e);
        list_ = next;
    }
    void Clear() { list_ = std::make_shared<std::vector<Entry>>(); }

    void Raise(Args... args) const {
        auto snapshot = list_;  // a raise sees the list as it was when it began
        for (auto& e : *snapshot) e.handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasListeners() const { return !list_->empty(); }
    size_t Count() const { return list_->size(); }

  private:
    using Key = std::vector<unsigned char>;
    struct Entry {
        EventToken token;
        Handler handler;
        const void* owner;
        Key key;
    };
    template <typename M>
    static Key KeyOf(M method) {
        Key k(sizeof(M));
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    EventToken Add(Handler h, const void* owner, Key key) {
        auto next = std::make_shared<std::vector<Entry>>(*list_);
        EventToken t = ++nextToken_;
        next->push_back(Entry{t, std::move(h), owner, std::move(key)});
        list_ = next;
        return t;
    }
    template <typename Pred>
    void RemoveWhere(Pred pred) {
        for (size_t i = list_->size(); i-- > 0;) {
            if (pred((*list_)[i])) {
                auto next = std::make_shared<std::vector<Entry>>(*list_);
                next->erase(next->begin() + static_cast<long>(i));
                list_ = next;
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Entry>> list_ = std::make_shared<std::vector<Entry>>();
    EventToken nextToken_ = 0;
};

}  // namespace engine
