#pragma once
// `PollingPool<T>`: base of reuse pools whose items finish by themselves (a sound that stops, an effect that ends).
// Nobody hands items back; instead `Get()` polls the items in use at most once per frame and takes back every item
// whose `IsActive` is false (its object deactivated, queued for reuse). The pool has no upper bound and never
// destroys an item; list nodes are recycled so a warmed-up pool allocates nothing per hand-out.
#include <list>
#include <queue>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace game {

template <typename T>
class PollingPool {
  public:
    // A pool that clones `templateItem` whenever no free item exists.
    explicit PollingPool(T* templateItem) : template_(templateItem) {}
    virtual ~PollingPool() = default;
    PollingPool(const PollingPool&) = delete;
    PollingPool& operator=(const PollingPool&) = delete;

    // An item ready for use, its object active; null only when the template is gone.
    T* Get() {
        if (lastCheckFrame != engine::Time::frameCount) {
            lastCheckFrame = engine::Time::frameCount;
            CheckInUse();
        }
        T* item = nullptr;
        while (!item && !pool.empty()) {
            item = pool.front().get();  // an item destroyed by someone else is dropped
            pool.pop();
        }
        if (!item) item = CloneTemplate();
        if (!item) return nullptr;
        if (nodePool.empty()) {
            inuse.emplace_back(item);
        } else {
            nodePool.front() = item;
            inuse.splice(inuse.end(), nodePool, nodePool.begin());
        }
        item->gameObject()->SetActive(true);
        return item;
    }

    // Takes back every item in use that is no longer active, oldest first.
    void CheckInUse() {
        for (auto it = inuse.begin(); it != inuse.end();) {
            auto next = std::next(it);
            T* item = it->get();
            if (!item) {
                nodePool.splice(nodePool.end(), inuse, it);
            } else if (!IsActive(item)) {
                item->gameObject()->SetActive(false);
                pool.push(*it);
                nodePool.splice(nodePool.end(), inuse, it);
            }
            it = next;
        }
    }

    // Number of free items and of items in use (for tools and tests).
    size_t FreeCount() const { return pool.size(); }
    size_t InUseCount() const { return inuse.size(); }

  protected:
    // True while the item is still busy.
    virtual bool IsActive(T* component) = 0;

    engine::Ref<T> template_;
    std::queue<engine::Ref<T>> pool;
    std::list<engine::Ref<T>> inuse;
    std::list<engine::Ref<T>> nodePool;  // spare nodes of `inuse`
    int lastCheckFrame = -1;

  private:
    T* CloneTemplate() {
        if (!template_) return nullptr;
        engine::GameObject* copy = engine::Instantiate(template_->gameObject());
        return copy ? copy->template GetComponent<T>() : nullptr;
    }
};

}  // namespace game
