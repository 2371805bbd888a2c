/*
 * Keeps one shared list of named overlay popups and works out the front one anew on each query.
 * Opened stamps an entry from a rising counter; among entries whose root still exists and whose
 * reader answers shown, the highest stamp wins.
 */
#include "game/ui/screens/overlay_popups.h"

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"

namespace game {
namespace {
unsigned long s_order = 0;
}

std::vector<OverlayPopups::Entry>& OverlayPopups::Entries() {
    static std::vector<Entry> entries;
    static engine::StaticReset reset{[] { entries.clear(); }};
    return entries;
}

void OverlayPopups::Register(const std::string& name, engine::GameObject* root, Shown shown) {
    // Replacing drops the old stamp: a name registered again is back at order 0 until Opened runs
    // for it.
    Unregister(name);
    Entries().push_back({name, engine::Ref<engine::GameObject>(root), std::move(shown), 0});
}

void OverlayPopups::Unregister(const std::string& name) {
    auto& entries = Entries();
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->name == name) {
            entries.erase(it);
            return;
        }
}

void OverlayPopups::Opened(const std::string& name) {
    for (Entry& e : Entries())
        if (e.name == name) e.order = ++s_order;
}

const OverlayPopups::Entry* OverlayPopups::FrontEntry() {
    const Entry* front = nullptr;
    for (const Entry& e : Entries()) {
        if (!e.root || !e.shown || !e.shown()) continue;
        // Strictly greater, so on equal stamps, such as two entries still at 0, the one registered
        // first stays in front.
        if (!front || e.order > front->order) front = &e;
    }
    return front;
}

std::string OverlayPopups::Front() {
    const Entry* e = FrontEntry();
    return e ? e->name : std::string();
}

engine::GameObject* OverlayPopups::FrontRoot() {
    const Entry* e = FrontEntry();
    return e ? e->root.get() : nullptr;
}

}  // namespace game
