#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    uint32_t generation = 1;
    bool alive = false;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<uint32_t> freeList;
    int nextInstanceId = 1;
};

// Never destroyed: objects still alive at exit free their slots after every other static is gone.
HandleTable& Table() {
    static HandleTable* t = new HandleTable;
    return *t;
}

}  // namespace

Object::Object() {
    HandleTable& t = Table();
    instanceId_ = t.nextInstanceId++;
    if (!t.freeList.empty()) {
        slot_ = t.freeList.back();
        t.freeList.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    Slot& s = t.slots[slot_];
    s.alive = true;
    generation_ = s.generation;
}

Object::~Object() {
    HandleTable& t = Table();
    Slot& s = t.slots[slot_];
    s.alive = false;
    ++s.generation;
    t.freeList.push_back(slot_);
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
    const HandleTable& t = Table();
    return slot < t.slots.size() && t.slots[slot].alive && t.slots[slot].generation == generation;
}

}  // namespace engine
