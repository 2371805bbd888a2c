/*
 * Keeps pools in a map by template name; each pool tracks its copies in two lists, idle and handed
 * out. Take moves a copy from the first to the second, and the return methods move it back through
 * Park, which deactivates it. The map owns the pools, so a pool pointer held by a caller ends with
 * a clear, an engine reset or the pool's replacement.
 */
#include "engine/template/object_pool_manager.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<TemplatePool>>& Pools() {
    static std::map<std::string, std::unique_ptr<TemplatePool>> pools;
    return pools;
}
StaticReset g_reset{[] { Pools().clear(); }};
}  // namespace

// The name is copied because the template may be destroyed before the pool, and the error log
// still needs it.
TemplatePool::TemplatePool(GameObject* templateObject, bool canGrow, Transform* parent)
    : name_(templateObject ? templateObject->name : std::string()),
      template_(templateObject),
      parent_(parent),
      canGrow_(canGrow) {}

GameObject* TemplatePool::MakeCopy() {
    if (!template_) {
        Log::Error("Pool " + name_ + ": template is gone");
        return nullptr;
    }
    GameObject* copy = Instantiate(template_.get(), parent_.get(), false);
    copy->name = name_;
    ++created_;
    return copy;
}

void TemplatePool::Park(GameObject* copy) {
    copy->SetActive(false);
    // A caller may have moved the copy under another parent while it was out; it is brought back
    // only then.
    if (copy->transform()->parent() != parent_.get()) copy->transform()->SetParent(parent_.get(), false);
    idle_.emplace_back(copy);
}

void TemplatePool::Prewarm(int count) {
    // The count covers all copies made so far, handed out or idle: with 3 made, a request for 5
    // adds 2. A failed copy does not raise it, so the loop has to return then or it would never
    // end.
    while (created_ < count) {
        GameObject* copy = MakeCopy();
        if (!copy) return;
        Park(copy);
    }
}

GameObject* TemplatePool::Take() {
    GameObject* copy = nullptr;
    // Entries whose copy was destroyed come out null and are dropped, and the loop goes on to the
    // next.
    while (!idle_.empty() && !copy) {
        copy = idle_.back().get();
        idle_.pop_back();
    }
    if (!copy) {
        // A pool that may not grow still makes one copy if it has made none, as when it was
        // registered with an initial size of 0.
        if (!canGrow_ && created_ > 0) {
            Log::Warning("Pool " + name_ + " is empty and may not grow");
            return nullptr;
        }
        copy = MakeCopy();
        if (!copy) return nullptr;
    }
    copy->SetActive(true);
    taken_.emplace_back(copy);
    return copy;
}

void TemplatePool::Return(GameObject* copy) {
    auto it = std::find_if(taken_.begin(), taken_.end(), [&](const Ref<GameObject>& r) { return r.get() == copy; });
    // A copy returned twice is no longer in the list, so it cannot become idle twice. Null needs
    // its own test, since it would match the entry of a destroyed copy.
    if (it == taken_.end() || !copy) return;
    taken_.erase(it);
    Park(copy);
}

void TemplatePool::ReturnAll() {
    std::vector<Ref<GameObject>> taken;
    // The list is emptied before parking, so a Return triggered by a copy's deactivation finds
    // nothing to erase while the loop runs.
    taken.swap(taken_);
    for (auto& ref : taken)
        if (ref) Park(ref.get());
}

TemplatePool* ObjectPoolManager::RegisterPool(GameObject* templateObject, int initialSize, bool canGrow,
                                              Transform* parent) {
    if (!templateObject) {
        Log::Error("ObjectPoolManager: no template to register");
        return nullptr;
    }
    // The lookup inserts an empty slot for a new name, which the null test below then fills.
    auto& slot = Pools()[templateObject->name];
    // A pool whose template is gone (its scene was unloaded) could only hand out nothing: the new template's pool
    // takes its place.
    if (!slot || !slot->hasTemplate()) {
        slot = std::make_unique<TemplatePool>(templateObject, canGrow, parent);
        slot->Prewarm(initialSize);
    }
    return slot.get();
}

TemplatePool* ObjectPoolManager::GetPool(const std::string& name) {
    auto it = Pools().find(name);
    return it == Pools().end() ? nullptr : it->second.get();
}

void ObjectPoolManager::ReturnAll() {
    for (auto& [name, pool] : Pools()) pool->ReturnAll();
}

void ObjectPoolManager::Clear() { Pools().clear(); }

}  // namespace engine
