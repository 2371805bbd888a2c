/*
 * Hands out floating texts through static spawn calls that reach the one registered controller.
 * Each spawn takes an idle text, places and activates it, then starts its animation. A text's own
 * active flag is the only record of whether it is in use, and the text clears it itself when its
 * rise ends.
 */
#include "game/gameplay/fx/floating_text_controller_custom_pool.h"

#include "engine/core/static_reset.h"

namespace game {

namespace {
engine::Ref<FloatingTextControllerCustomPool> g_controller;
// Empties the static ref on a statics reset, so that a new controller can register.
engine::StaticReset g_reset([] { g_controller = {}; });
}  // namespace

FloatingTextControllerCustomPool* FloatingTextControllerCustomPool::floatingTextController() {
    return g_controller.get();
}

void FloatingTextControllerCustomPool::Awake() {
    // A later controller neither registers nor fills a pool while the first is alive.
    if (g_controller) return;
    g_controller = this;
    floatingTextLink.clear();
    floatingTextPool.clear();
    for (int i = 0; i < kPoolSize; ++i) {
        if (FloatingTextBehaviourNoCanvas* t = MakeText()) floatingTextPool.emplace_back(t);
    }
}

void FloatingTextControllerCustomPool::OnDestroy() {
    // Only the registered controller may clear the ref; another one's end must not unregister it.
    if (g_controller.get() == this) g_controller = {};
}

FloatingTextBehaviourNoCanvas* FloatingTextControllerCustomPool::MakeText() {
    if (!floatingTextPrefab) return nullptr;
    engine::Transform* parent = floatingTextCanvas ? floatingTextCanvas.get() : transform();
    engine::GameObject* go = engine::Instantiate(floatingTextPrefab->gameObject(), parent);
    // Inactive means idle to Take, so a new text has to start switched off.
    go->SetActive(false);
    return go->GetComponent<FloatingTextBehaviourNoCanvas>();
}

FloatingTextBehaviourNoCanvas* FloatingTextControllerCustomPool::Take() {
    // Scans from the front on each call, so the same early texts are reused while they are idle.
    for (auto& t : floatingTextPool)
        if (t && !t->gameObject()->activeSelf()) return t.get();
    FloatingTextBehaviourNoCanvas* extra = MakeText();
    // Counts only texts really made: with all 30 busy, the next spawn raises it to 1, but without
    // a template it stays 0.
    if (extra) ++extras_;
    return extra;
}

FloatingTextBehaviourNoCanvas* FloatingTextControllerCustomPool::Place(engine::Vector3 position,
                                                                       engine::Quaternion rotation) {
    FloatingTextControllerCustomPool* c = floatingTextController();
    if (!c) return nullptr;
    FloatingTextBehaviourNoCanvas* t = c->Take();
    if (!t) return nullptr;
    // The position must be set before the animation starts, because the rise is measured from it:
    // spawned at y 2 with the default offset, the text ends at y 3.5.
    t->transform()->SetPosition(position);
    t->transform()->SetRotation(rotation);
    // Marks the text as busy; until this runs, another Take could return the same one.
    t->gameObject()->SetActive(true);
    return t;
}

FloatingTextBehaviourNoCanvas* FloatingTextControllerCustomPool::SpawnFloatingText(const std::string& text,
                                                                                   engine::Vector3 position,
                                                                                   engine::Quaternion rotation,
                                                                                   float scale, bool isGoal) {
    FloatingTextBehaviourNoCanvas* t = Place(position, rotation);
    if (!t) return nullptr;
    t->Activate(text, "", scale);
    // Must follow Activate, which sets style 1 and would overwrite the goal style 3.
    t->SetDisplayTextIsGoad(isGoal);
    return t;
}

FloatingTextBehaviourNoCanvas* FloatingTextControllerCustomPool::SpawnFloatingText(const std::string& /*name*/,
                                                                                   const std::string& text,
                                                                                   engine::Vector3 position,
                                                                                   engine::Quaternion rotation,
                                                                                   float scale) {
    return SpawnFloatingText(text, position, rotation, scale, false);
}

FloatingTextBehaviourNoCanvas* FloatingTextControllerCustomPool::SpawnSpecialFloatingText(const std::string& text,
                                                                                          engine::Vector3 position,
                                                                                          engine::Quaternion rotation,
                                                                                          float /*scale*/) {
    FloatingTextBehaviourNoCanvas* t = Place(position, rotation);
    if (!t) return nullptr;
    t->ActivateSpecial(text, "", 1);
    return t;
}

}  // namespace game
