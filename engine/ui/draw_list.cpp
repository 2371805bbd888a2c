#include "engine/ui/draw_list.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace engine {
namespace ui {
namespace {

void Walk(Transform* t, Canvas* canvas, bool isLayerRoot, std::vector<RectTransform*>& masks,
          const std::function<void(const WalkItem&)>& visit) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (!isLayerRoot) {
        if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;  // own layer
        if (auto* c = go->GetComponent<Canvas>(); c && !c->enabled()) return;
    }
    bool pushed = false;
    auto* rt = dynamic_cast<RectTransform*>(t);
    Mask* mask = go->GetComponent<Mask>();
    bool maskOn = mask && mask->enabled();
    for (auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        visit(WalkItem{g, canvas, &masks, !(maskOn && !mask->showMaskGraphic)});
    }
    if (rt) {
        auto* rm = go->GetComponent<RectMask2D>();
        if (maskOn || (rm && rm->enabled())) {
            masks.push_back(rt);
            pushed = true;
        }
    }
    for (Transform* child : t->children()) Walk(child, canvas, false, masks, visit);
    if (pushed) masks.pop_back();
}

}  // namespace

void WalkCanvas(Canvas* canvas, const std::function<void(const WalkItem&)>& visit) {
    if (!canvas || !canvas->enabled() || !canvas->gameObject()->activeInHierarchy()) return;
    std::vector<RectTransform*> masks;
    // Masks above a nested layer still clip it.
    for (Transform* t = canvas->transform()->parent(); t; t = t->parent()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        GameObject* go = t->gameObject();
        if (!rt) continue;
        auto* m = go->GetComponent<Mask>();
        auto* rm = go->GetComponent<RectMask2D>();
        if ((m && m->enabled()) || (rm && rm->enabled())) masks.insert(masks.begin(), rt);
    }
    Walk(canvas->transform(), canvas, true, masks, visit);
}

std::vector<UIDrawItem> CollectDrawList() {
    std::vector<UIDrawItem> out;
    for (Canvas* canvas : Canvas::SortedCanvases()) {
        int order = canvas->effectiveSortingOrder();
        WalkCanvas(canvas, [&](const WalkItem& w) {
            if (!w.drawn) return;
            RectTransform* rt = w.graphic->rectTransform();
            if (!rt) return;
            UIDrawItem item;
            item.graphic = w.graphic;
            item.canvas = canvas;
            item.sortingOrder = order;
            rt->GetWorldCorners(item.corners);
            item.alpha = w.graphic->EffectiveAlpha() * w.graphic->tint.a;
            item.color = w.graphic->color * w.graphic->tint;
            item.color.a = item.alpha;
            if (w.graphic->maskable && !w.masks->empty()) {
                item.clipped = true;
                item.clipRect = (*w.masks)[0]->worldRect();
                for (size_t i = 1; i < w.masks->size(); ++i)
                    item.clipRect = item.clipRect.Intersect((*w.masks)[i]->worldRect());
            }
            out.push_back(item);
        });
    }
    return out;
}

}  // namespace ui
}  // namespace engine
