#pragma once
// The template's pool service by name: one pool per template object, found by the template's object name.
//
// Contract:
// - `RegisterPool` makes `initialSize` inactive copies under `parent` (named like the template); registering a
//   template whose name already has a pool answers that pool unchanged, unless that pool's template was destroyed
//   (a scene built again): then a new pool of the new template replaces it.
// - `Take` hands out an idle copy (the last one returned first), activated; when none is idle a new copy is made if
//   the pool may grow, else null with a log line. Copies destroyed elsewhere are skipped and forgotten.
// - `ReturnAll` deactivates every handed-out copy and puts it back under the pool's parent (local placement kept).
// - The registry is cleared by `Engine::Reset`.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {

class TemplatePool {
  public:
    TemplatePool(GameObject* templateObject, bool canGrow, Transform* parent);

    // The pool's name: the template object's name.
    const std::string& name() const { return name_; }
    // An active copy, or null when the pool may not grow and none is idle.
    GameObject* Take();
    // Puts one handed-out copy back (ignored when this pool did not hand it out).
    void Return(GameObject* copy);
    // Puts every handed-out copy back.
    void ReturnAll();
    // Makes idle copies until `count` exist in all.
    void Prewarm(int count);

    int idleCount() const { return static_cast<int>(idle_.size()); }
    int takenCount() const { return static_cast<int>(taken_.size()); }
    int createdCount() const { return created_; }
    // False once the template object was destroyed.
    bool hasTemplate() const { return static_cast<bool>(template_); }

  private:
    GameObject* MakeCopy();
    void Park(GameObject* copy);

    std::string name_;
    Ref<GameObject> template_;
    Ref<Transform> parent_;
    bool canGrow_ = true;
    int created_ = 0;
    std::vector<Ref<GameObject>> idle_;
    std::vector<Ref<GameObject>> taken_;
};

class ObjectPoolManager {
  public:
    // The pool of the template (created with `initialSize` copies on first registration).
    static TemplatePool* RegisterPool(GameObject* templateObject, int initialSize, bool canGrow, Transform* parent);
    // The pool with that name, or null.
    static TemplatePool* GetPool(const std::string& name);
    // Every copy of every pool back.
    static void ReturnAll();
    // Drops every pool (the copies stay where they are).
    static void Clear();
};

}  // namespace engine
