#include "engine/ui/draw_list.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace engine {
namespace ui {
namespace {

struct GroupState {
    float alpha = 1;
    bool blocks = true;
};

struct MaskStack {
    std::vector<RectTransform*> masks;
    std::vector<Rect> clips;  // clips[i]: intersection of masks[0..i]
    void Push(RectTransform* rt) {
        Rect r = rt->worldRect();
        clips.push_back(clips.empty() ? r : clips.back().Intersect(r));
        masks.push_back(rt);
    }
    void Pop() {
        masks.pop_back();
        clips.pop_back();
    }
    const Rect* clip() const { return clips.empty() ? nullptr : &clips.back(); }
};

void Walk(Transform* t, Canvas* canvas, bool isLayerRoot, GroupState groups, MaskStack& stack,
          const std::function<void(const WalkItem&)>& visit) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    // One cast per component: sort this object's UI parts first.
    Graphic* graphics[4];
    int graphicCount = 0;
    std::vector<Graphic*> moreGraphics;  // beyond four on one object (rare)
    Mask* mask = nullptr;
    bool clips = false;
    for (auto& c : go->components()) {
        auto* node = dynamic_cast<UINode*>(c.get());
        if (!node) continue;
        switch (node->uiNodeKind()) {
            case UINode::Kind::Graphic:
                if (!c->enabled()) break;
                if (graphicCount < 4) graphics[graphicCount++] = static_cast<Graphic*>(node);
                else moreGraphics.push_back(static_cast<Graphic*>(node));
                break;
            case UINode::Kind::Canvas:
                if (!isLayerRoot) {
                    auto* k = static_cast<Canvas*>(node);
                    if (!k->enabled() || k->overrideSorting) return;  // hidden, or drawn as its own layer
                }
                break;
            case UINode::Kind::Mask:
                if (c->enabled()) {
                    mask = static_cast<Mask*>(node);
                    clips = true;
                }
                break;
            case UINode::Kind::RectMask:
                if (c->enabled()) clips = true;
                break;
            case UINode::Kind::CanvasGroup:
                if (c->enabled()) {
                    auto* g = static_cast<CanvasGroup*>(node);
                    if (g->ignoreParentGroups) groups = GroupState{};
                    groups.alpha *= g->alpha;
                    groups.blocks = groups.blocks && g->blocksRaycasts;
                }
                break;
        }
    }
    bool drawn = !(mask && !mask->showMaskGraphic);
    for (int i = 0; i < graphicCount; ++i)
        visit(WalkItem{graphics[i], canvas, &stack.masks, drawn, groups.alpha, groups.blocks, stack.clip()});
    for (Graphic* g : moreGraphics)
        visit(WalkItem{g, canvas, &stack.masks, drawn, groups.alpha, groups.blocks, stack.clip()});
    bool pushed = false;
    if (clips)
        if (auto* rt = dynamic_cast<RectTransform*>(t)) {
            stack.Push(rt);
            pushed = true;
        }
    for (Transform* child : t->children()) Walk(child, canvas, false, groups, stack, visit);
    if (pushed) stack.Pop();
}

}  // namespace

void WalkCanvas(Canvas* canvas, const std::function<void(const WalkItem&)>& visit) {
    if (!canvas || !canvas->enabled() || !canvas->gameObject()->activeInHierarchy()) return;
    GroupState groups;
    // What lies above a nested layer still applies: masks clip it, groups fade and block it.
    if (Transform* p = canvas->transform()->parent()) {
        groups.alpha = CanvasGroup::EffectiveAlpha(p->gameObject());
        groups.blocks = CanvasGroup::BlocksRaycasts(p->gameObject());
    }
    std::vector<RectTransform*> above;
    for (Transform* t = canvas->transform()->parent(); t; t = t->parent()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        GameObject* go = t->gameObject();
        if (!rt) continue;
        auto* m = go->GetComponent<Mask>();
        auto* rm = go->GetComponent<RectMask2D>();
        if ((m && m->enabled()) || (rm && rm->enabled())) above.insert(above.begin(), rt);
    }
    MaskStack stack;
    for (RectTransform* rt : above) stack.Push(rt);
    Walk(canvas->transform(), canvas, true, groups, stack, visit);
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
            item.alpha = w.graphic->color.a * w.groupAlpha * w.graphic->tint.a;
            item.color = w.graphic->color * w.graphic->tint;
            item.color.a = item.alpha;
            if (w.graphic->maskable && w.clipRect) {
                item.clipped = true;
                item.clipRect = *w.clipRect;
            }
            out.push_back(item);
        });
    }
    return out;
}

}  // namespace ui
}  // namespace engine
