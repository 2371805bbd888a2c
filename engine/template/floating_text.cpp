/*
 * Pools floating texts per kind and animates them. The controller picks an inactive text of the
 * kind or makes one, fills it in, places it and starts it; from then on the text moves itself on
 * each update. At the end it deactivates its own object, and that inactive state is the only mark
 * of being idle, so nothing has to hand a text back.
 */
#include "engine/template/floating_text.h"

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
Ref<FloatingTextController> g_instance;
StaticReset g_reset{[] { g_instance = nullptr; }};
}  // namespace

void FloatingText::Play() {
    elapsed_ = 0;
    alpha = 1;
    // The start height is read here, so the object must be placed before this call, as Show does.
    startY_ = transform()->position().y;
    playing_ = true;
}

void FloatingText::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime;
    // Progress from 0 to 1; a lifetime of 0 or less ends on the first update instead of dividing
    // by it. With lifetime 1 and riseHeight 1.5, 0.4 s gives a rise of 0.6 and an alpha of 0.6.
    float t = lifetime > 0 ? elapsed_ / lifetime : 1.0f;
    if (t >= 1.0f) {
        playing_ = false;
        alpha = 0;
        gameObject()->SetActive(false);
        return;
    }
    Vector3 p = transform()->position();
    // Computed from the start height, not added up per frame, so the frame rate does not alter the
    // rise. Only y is replaced; x and z keep their current values.
    p.y = startY_ + riseHeight * t;
    transform()->SetPosition(p);
    alpha = 1.0f - t;
}

int FloatingTextController::GetHash(const std::string& kindName) {
    // Unsigned, so that the multiplication wraps on overflow as the hash requires; a signed
    // overflow would be undefined.
    uint32_t h = 2166136261u;
    for (unsigned char c : kindName) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

FloatingTextController* FloatingTextController::instance() { return g_instance.get(); }

void FloatingTextController::Awake() {
    // The first controller to awake stays the instance; a later one does not replace it.
    if (!g_instance) g_instance = this;
}

void FloatingTextController::OnDestroy() {
    if (g_instance.get() == this) g_instance = nullptr;
}

FloatingText* FloatingTextController::Make(int kindHash) {
    GameObject* go = GameObject::Create("FloatingText", transform());
    // Inactive from the start, so that Show finds a preloaded text as idle.
    go->SetActive(false);
    FloatingText* text = go->AddComponent<FloatingText>();
    text->kind = kindHash;
    texts_[kindHash].emplace_back(text);
    return text;
}

void FloatingTextController::PreLoad(int kindHash, int count) {
    auto& list = texts_[kindHash];
    // Destroyed texts are dropped first, so the count covers living ones, playing or idle.
    std::erase_if(list, [](const Ref<FloatingText>& r) { return !r; });
    while (static_cast<int>(list.size()) < count) Make(kindHash);
}

FloatingText* FloatingTextController::Show(int kindHash, const std::string& text, Vector3 position, Quaternion rotation,
                                           float scale, const std::string& icon, bool isGoal) {
    FloatingText* item = nullptr;
    auto& list = texts_[kindHash];
    // The loop below dereferences each entry unchecked, which relies on this removal of destroyed
    // texts.
    std::erase_if(list, [](const Ref<FloatingText>& r) { return !r; });
    for (auto& ref : list)
        if (!ref->gameObject()->activeSelf()) {
            item = ref.get();
            break;
        }
    if (!item) item = Make(kindHash);
    item->text = text;
    item->icon = icon;
    item->isGoal = isGoal;
    Transform* t = item->transform();
    t->SetPosition(position);
    t->SetRotation(rotation);
    t->SetLocalScale({scale, scale, scale});
    item->gameObject()->SetActive(true);
    item->Play();
    ++shown_;
    return item;
}

int FloatingTextController::PlayingCount(int kindHash) const {
    auto it = texts_.find(kindHash);
    if (it == texts_.end()) return 0;
    int n = 0;
    for (const auto& ref : it->second)
        if (ref && ref->playing()) ++n;
    return n;
}

}  // namespace engine
