#pragma once
// The components a pass draws, as `FindObjectsOfType` gives them (active objects, tree order), gathered again only
// when the scene tree's shape changed (`Transform::structureVersion`: objects made, destroyed, activated, components
// added, removed, enabled or disabled). A level's hundreds of idle props then cost no tree walk and no casts a frame.
// The pointers are valid until the tree changes, which the next `Get` sees before anyone reads them.
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

template <typename T>
class SceneObjects {
  public:
    // The components of type T on active objects, refreshed when the tree changed since the last call.
    const std::vector<T*>& Get() {
        const uint64_t structure = Transform::structureVersion();
        if (!valid_ || structure != structure_) {
            list_ = FindObjectsOfType<T>();
            structure_ = structure;
            valid_ = true;
        }
        return list_;
    }
    // The tree's version the list was gathered at (a cache built from the list compares it).
    uint64_t structure() const { return structure_; }

  private:
    std::vector<T*> list_;
    uint64_t structure_ = 0;
    bool valid_ = false;
};

}  // namespace engine
