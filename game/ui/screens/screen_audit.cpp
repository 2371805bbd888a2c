#include "game/ui/screens/screen_audit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tools/game_trace.h"
#include "engine/tools/screen_probe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "game/ui/screens/overlay_popups.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_shield.h"
#include "game/ui/screens/view_manager.h"
#include "services/ads/ad_overlay.h"

namespace game {
namespace {

// A button less of which shows is cut by the screen's edge.
constexpr float kMinShownShare = 0.8f;

std::string PathOf(const engine::GameObject* go) {
    std::string path = go->name;
    for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

// Drawn: every canvas above it is switched on.
bool Drawn(engine::GameObject* go) {
    for (engine::Transform* t = go->transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<engine::Canvas>(); c && !c->enabled()) return false;
    return true;
}

// A point that a mask above the button cuts away (a row scrolled out of its list) is no tap the player can make.
bool Clipped(engine::GameObject* go, engine::Vector2 point) {
    for (engine::Transform* t = go->transform()->parent(); t; t = t->parent()) {
        engine::GameObject* g = t->gameObject();
        if (!g->GetComponent<engine::RectMask2D>() && !g->GetComponent<engine::Mask>()) continue;
        auto* rt = dynamic_cast<engine::RectTransform*>(t);
        auto* canvas = g->GetComponentInParent<engine::Canvas>();
        if (rt && !engine::ui::RectangleContainsScreenPoint(rt, point, canvas ? canvas->eventCamera() : nullptr))
            return true;
    }
    return false;
}

bool InMask(engine::GameObject* go) {
    for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<engine::RectMask2D>() || t->gameObject()->GetComponent<engine::Mask>())
            return true;
    return false;
}

std::string ScreenKey() {
    std::string key;
    if (auto* popups = PopupManager::I())
        for (PopupID id : popups->StackIds()) key += ToString(id) + ">";
    if (auto* views = ViewManager::I())
        if (auto id = views->CurrentViewID()) key += ToString(*id);
    return engine::ScreenProbe::CurrentPopup() + "|" + OverlayPopups::Front() + "|" + key;
}

}  // namespace

std::vector<ScreenAudit::Miss> ScreenAudit::CoveredButtons() {
    engine::Canvas::ForceUpdateCanvases();
    auto* popups = PopupManager::I();
    engine::GameObject* front = OverlayPopups::FrontRoot();
    if (!front && popups && popups->CurrentFrontPopup()) front = popups->CurrentFrontPopup()->gameObject();
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    std::vector<Miss> misses;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        if (!b->isActiveAndEnabled() || !b->IsInteractable() || !Drawn(b->gameObject())) continue;
        if (front && !b->transform()->IsChildOf(front->transform())) continue;
        if (!front && b->gameObject()->GetComponentInParent<GamePopup>()) continue;
        auto* rt = dynamic_cast<engine::RectTransform*>(b->transform());
        if (!rt || rt->rect().width <= 0 || rt->rect().height <= 0) continue;
        // The share of the button on the screen: none is a view slid aside (not shown), a part is a button cut by
        // the screen's edge.
        const engine::Rect r = rt->rect();
        auto* canvas = b->gameObject()->GetComponentInParent<engine::Canvas>();
        const engine::ScreenCamera* camera = canvas ? canvas->eventCamera() : nullptr;
        const engine::Vector2 lo = engine::ui::WorldToScreenPoint(camera, rt->TransformPoint({r.x, r.y, 0}));
        const engine::Vector2 hi = engine::ui::WorldToScreenPoint(camera, rt->TransformPoint({r.xMax(), r.yMax(), 0}));
        const float x0 = std::min(lo.x, hi.x), x1 = std::max(lo.x, hi.x), y0 = std::min(lo.y, hi.y),
                    y1 = std::max(lo.y, hi.y);
        const float area = (x1 - x0) * (y1 - y0);
        const float shown =
            std::max(0.0f, std::min(x1, w) - std::max(x0, 0.0f)) * std::max(0.0f, std::min(y1, h) - std::max(y0, 0.0f));
        if (area <= 0 || shown <= 0) continue;
        // A row cut by the edge of its scrolled list is not a fault: the list scrolls.
        if (shown < kMinShownShare * area && !InMask(b->gameObject())) {
            misses.push_back({PathOf(b->gameObject()), "partly off the screen"});
            continue;
        }
        const engine::Vector2 c = engine::ui::ScreenCenterOf(b);
        if (Clipped(b->gameObject(), c)) continue;
        engine::GameObject* top = engine::EventSystem::RaycastTop(c);
        engine::GameObject* handler = engine::EventSystem::GetEventHandler<engine::IPointerClickHandler>(top);
        if (handler != b->gameObject()) misses.push_back({PathOf(b->gameObject()), top ? PathOf(top) : "nothing"});
    }
    return misses;
}

void ScreenAudit::Update() {
    const std::string key = ScreenKey();
    if (key != lastKey_) {
        lastKey_ = key;
        settled_ = 0;
        audited_ = false;
    }
    auto* shield = ScreenShield::I();
    if (shield && (shield->openRequestCount() > 0 || shield->eventRequestCount() > 0)) {
        settled_ = 0;
        return;
    }
    if (audited_) return;
    settled_ += engine::Time::unscaledDeltaTime;
    if (settled_ < settleSeconds) return;
    // A popup on top whose root is not known here (a social pop-up) is not audited.
    if (!engine::ScreenProbe::CurrentPopup().empty() && !OverlayPopups::FrontRoot()) {
        auto* popups = PopupManager::I();
        if (!(popups && popups->CurrentFrontPopup())) return;
    }
    // An ad covers every screen while it shows: the screen below is audited once it has gone.
    if (auto* ad = engine::FindObjectOfType<services::AdOverlay>(); ad && ad->shown()) {
        settled_ = 0;
        return;
    }
    audited_ = true;
    for (const Miss& m : CoveredButtons()) {
        engine::Log::Warning("ScreenAudit: on " + key + " the button " + m.button +
                             " takes no tap at its centre: " + m.meets);
        engine::GameTrace::Emit("button_covered", {{"screen", key}, {"button", m.button}, {"meets", m.meets}});
    }
}

}  // namespace game
