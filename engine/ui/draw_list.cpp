/*
 * Flattens the tree under a canvas into a list of graphics with their corners, clip and alpha, and
 * keeps it between calls. CanvasLayer hands a visible canvas to Refresh, which lets Build and
 * Record walk the tree again only if its shape changed, then updates the moved corners and fills
 * the items. Nodes, groups and masks are stored parent before child, so one forward pass can
 * derive each value from its parent's. The items point into the cached layer and share its
 * lifetime. CollectDrawList joins the layers in sorting order.
 */
#include "engine/ui/draw_list.h"

#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace engine {
namespace ui {
namespace {

// The walk of one canvas layer, recorded: the transforms met (parent before child), the graphics, the canvas groups
// and masks with the ones enclosing them. Plain fields (alpha, showMaskGraphic, overrideSorting...) are read again
// at every refresh; only the shape of the tree is kept.
struct Layer {
    // The versions are those seen at the last refresh; a difference means the transform moved or
    // resized. `parent` is an index into `nodes`, -1 for the layer's own canvas.
    struct Node {
        Transform* t;
        RectTransform* rt;
        int parent;
        uint64_t version = 0, rectVersion = 0;
    };
    struct Entry {
        Graphic* graphic;
        RectTransform* rt;
        Mask* ownMask;  // an enabled Mask on the graphic's own object
        // Indices into the layer's lists, with -1 for no group or no mask. `mask` is the nearest
        // mask above the graphic, not one on its own object.
        int node, group, mask;
        Vector3 corners[4];
        Rect world;
    };
    struct Group {
        CanvasGroup* group;
        int parent;
    };
    struct MaskNode {
        RectTransform* rt;
        int parent;
    };

    uint64_t structure = 0;
    // Key of the transforms above the canvas, which have no nodes here but still move what is
    // inside.
    uint64_t aboveKey = 0;
    bool fresh = true;  // corners not computed yet
    std::vector<Node> nodes;
    std::vector<Entry> entries;
    std::vector<Group> groups;
    std::vector<MaskNode> masks;
    std::vector<std::vector<RectTransform*>> maskChains;  // masks[0..i] enclosing mask node i, outermost first
    std::vector<std::pair<Canvas*, bool>> nested;         // nested canvases met, with overrideSorting as met
    // Refreshed each call.
    std::vector<char> dirty;
    std::vector<float> groupAlpha;
    std::vector<char> groupBlocks;
    std::vector<Rect> clips;
    // Holds pointers into `entries`, `clips` and `maskChains`, so it is filled after those have
    // their final size.
    std::vector<WalkItem> items;
};

struct Cache {
    // Layers are held by pointer so that their addresses survive a rehash of the map.
    std::unordered_map<const Canvas*, std::unique_ptr<Layer>> layers;
};

Cache& C() {
    static Cache c;
    return c;
}

StaticReset reset_{[] { C().layers.clear(); }};

const std::vector<RectTransform*> kNoMasks;

// Folds the versions of `t` and its ancestors into one number, so a move anywhere above a layer
// shows as a changed key without storing the chain. A null transform yields the starting value.
uint64_t ChainKeyOf(const Transform* t) {
    uint64_t h = 1469598103934665603ull;
    for (; t; t = t->parent()) {
        h = (h ^ t->version()) * 1099511628211ull + 0x9E37u;
        if (auto* rt = dynamic_cast<const RectTransform*>(t)) h = (h ^ rt->rectVersion()) * 1099511628211ull;
    }
    return h;
}

// A mask inside `parent` (-1: none); returns its index.
int PushMask(Layer& L, RectTransform* rt, int parent) {
    L.masks.push_back({rt, parent});
    std::vector<RectTransform*> chain;
    // The parent's chain is copied and extended: mask B inside mask A gives the chains {A} and {A,
    // B}. The parent must therefore have been pushed already.
    if (parent >= 0) chain = L.maskChains[static_cast<size_t>(parent)];
    chain.push_back(rt);
    L.maskChains.push_back(std::move(chain));
    return static_cast<int>(L.masks.size()) - 1;
}

// Goes depth first and appends an object before its children, which gives both the drawing order
// and the parent-first order Refresh needs. `group` and `mask` are passed by value, so what one
// child adds doesn't reach its siblings.
void Record(Layer& L, Transform* t, bool isLayerRoot, int parentNode, int group, int mask) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    const int firstGroup = static_cast<int>(L.groups.size());
    Graphic* graphics[4];
    int graphicCount = 0;
    std::vector<Graphic*> moreGraphics;  // beyond four on one object (rare)
    Mask* ownMask = nullptr;
    bool clips = false;
    // Graphics are only collected in this loop and added after it, because a group or mask may
    // come later in the component list and must still apply to them.
    for (auto& c : go->components()) {
        auto* node = dynamic_cast<UINode*>(c.get());
        if (!node) continue;
        switch (node->uiNodeKind()) {
            case UINode::Kind::Graphic:
                if (!c->enabled()) break;
                if (graphicCount < 4)
                    graphics[graphicCount++] = static_cast<Graphic*>(node);
                else
                    moreGraphics.push_back(static_cast<Graphic*>(node));
                break;
            case UINode::Kind::Canvas:
                // The layer's own canvas is skipped; otherwise an overriding one would end its own
                // walk here.
                if (!isLayerRoot) {
                    auto* k = static_cast<Canvas*>(node);
                    // Noted before the test below, so that Refresh also notices when a canvas left
                    // out now stops overriding.
                    L.nested.emplace_back(k, k->overrideSorting);
                    if (!k->enabled() || k->overrideSorting) {
                        // Groups listed before the canvas component were already pushed; they are
                        // taken back because nothing in this layer uses them.
                        L.groups.resize(static_cast<size_t>(firstGroup));
                        return;  // hidden, or drawn as its own layer
                    }
                }
                break;
            case UINode::Kind::Mask:
                if (c->enabled()) {
                    ownMask = static_cast<Mask*>(node);
                    clips = true;
                }
                break;
            case UINode::Kind::RectMask:
                if (c->enabled()) clips = true;
                break;
            case UINode::Kind::CanvasGroup:
                if (c->enabled()) {
                    // Two groups on one object form a chain, the second having the first as its
                    // parent, so both alphas count.
                    L.groups.push_back({static_cast<CanvasGroup*>(node), group});
                    group = static_cast<int>(L.groups.size()) - 1;
                }
                break;
        }
    }
    auto* rt = dynamic_cast<RectTransform*>(t);
    const int self = static_cast<int>(L.nodes.size());
    L.nodes.push_back({t, rt, parentNode});
    auto add = [&](Graphic* g) {
        Layer::Entry e{};
        e.graphic = g;
        e.rt = g->rectTransform();
        e.ownMask = ownMask;
        e.node = self;
        e.group = group;
        e.mask = mask;
        L.entries.push_back(e);
    };
    for (int i = 0; i < graphicCount; ++i) add(graphics[i]);
    for (Graphic* g : moreGraphics) add(g);
    // Done after the object's own graphics were added: a mask clips its children but not its own
    // graphic. Without a RectTransform there is nothing to clip to.
    if (clips && rt) mask = PushMask(L, rt, mask);
    for (Transform* child : t->children()) Record(L, child, false, self, group, mask);
}

void Build(Layer& L, Canvas* canvas) {
    L.nodes.clear();
    L.entries.clear();
    L.groups.clear();
    L.masks.clear();
    L.maskChains.clear();
    L.nested.clear();
    L.fresh = true;
    // What lies above a nested layer still applies: masks clip it.
    std::vector<RectTransform*> above;
    for (Transform* t = canvas->transform()->parent(); t; t = t->parent()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        GameObject* go = t->gameObject();
        if (!rt) continue;
        auto* m = go->GetComponent<Mask>();
        auto* rm = go->GetComponent<RectMask2D>();
        // The walk goes upwards, so inserting at the front leaves the outermost mask first, the
        // order in which the loop below nests them.
        if ((m && m->enabled()) || (rm && rm->enabled())) above.insert(above.begin(), rt);
    }
    int mask = -1;
    for (RectTransform* rt : above) mask = PushMask(L, rt, mask);
    // Starts without a group: those above the canvas enter through the base values in Refresh.
    Record(L, canvas->transform(), true, -1, -1, mask);
    L.structure = Transform::structureVersion();
}

// The order of steps matters: the shape first, then which nodes moved, then corners, groups and
// clips, and last the items that point at them.
Layer& Refresh(Canvas* canvas) {
    Cache& cache = C();
    const uint64_t structure = Transform::structureVersion();
    auto& slot = cache.layers[canvas];
    if (!slot) {
        // Layers of canvases that may be gone are dropped when a new one is made (their tree changed since).
        for (auto it = cache.layers.begin(); it != cache.layers.end();)
            if (it->second && it->second->structure != structure)
                it = cache.layers.erase(it);
            else
                ++it;
        slot = std::make_unique<Layer>();
        // The complement never equals the current version, so the first refresh builds.
        slot->structure = ~structure;
    }
    Layer& L = *slot;
    bool rebuild = L.structure != structure;
    if (!rebuild)  // (the nested canvases are all alive while the tree is unchanged)
        for (auto& [k, overriding] : L.nested)
            if (k->overrideSorting != overriding) rebuild = true;
    if (rebuild) Build(L, canvas);

    // Which transforms moved or resized since the last call, parents first.
    const Transform* above = canvas->transform()->parent();
    const uint64_t aboveKey = ChainKeyOf(above);
    // A freshly built layer counts as moved, which passes down to its nodes.
    const bool aboveMoved = L.fresh || aboveKey != L.aboveKey;
    L.aboveKey = aboveKey;
    L.dirty.resize(L.nodes.size());
    for (size_t i = 0; i < L.nodes.size(); ++i) {
        Layer::Node& n = L.nodes[i];
        // A move is inherited: if node 0 moved, its child node 1 is dirty even with unchanged
        // versions of its own, and so is a child of node 1.
        bool moved = n.parent >= 0 ? L.dirty[static_cast<size_t>(n.parent)] != 0 : aboveMoved;
        const uint64_t v = n.t->version();
        const uint64_t rv = n.rt ? n.rt->rectVersion() : 0;
        if (v != n.version || rv != n.rectVersion) moved = true;
        n.version = v;
        n.rectVersion = rv;
        L.dirty[i] = moved ? 1 : 0;
    }
    for (Layer::Entry& e : L.entries) {
        if (!e.rt || !(L.fresh || L.dirty[static_cast<size_t>(e.node)])) continue;
        e.rt->GetWorldCorners(e.corners);
        // The bounds stay upright even for a turned rectangle: corners (0,1), (1,2), (2,1) and
        // (1,0) give the box from (0,0) to (2,2).
        float x0 = e.corners[0].x, x1 = x0, y0 = e.corners[0].y, y1 = y0;
        for (int i = 1; i < 4; ++i) {
            x0 = std::fmin(x0, e.corners[i].x);
            x1 = std::fmax(x1, e.corners[i].x);
            y0 = std::fmin(y0, e.corners[i].y);
            y1 = std::fmax(y1, e.corners[i].y);
        }
        e.world = Rect::MinMax(x0, y0, x1, y1);
    }
    L.fresh = false;

    // Groups and masks, read afresh (their fields are plain values).
    float baseAlpha = 1;
    bool baseBlocks = true;
    // Starts at the parent because groups on the canvas's own object are in `groups` already and
    // would count twice.
    if (Transform* p = canvas->transform()->parent()) {
        baseAlpha = CanvasGroup::EffectiveAlpha(p->gameObject());
        baseBlocks = CanvasGroup::BlocksRaycasts(p->gameObject());
    }
    L.groupAlpha.resize(L.groups.size());
    L.groupBlocks.resize(L.groups.size());
    // With a base alpha of 0.5, an outer group of 0.5 gets 0.25 and a group of 0.4 inside it gets
    // 0.1. If the inner one ignores its parents, it starts from 1 again and gets 0.4.
    for (size_t i = 0; i < L.groups.size(); ++i) {
        const Layer::Group& g = L.groups[i];
        float a = baseAlpha;
        bool b = baseBlocks;
        if (g.group->ignoreParentGroups) {
            a = 1;
            b = true;
        } else if (g.parent >= 0) {
            a = L.groupAlpha[static_cast<size_t>(g.parent)];
            b = L.groupBlocks[static_cast<size_t>(g.parent)] != 0;
        }
        L.groupAlpha[i] = a * g.group->alpha;
        L.groupBlocks[i] = b && g.group->blocksRaycasts;
    }
    L.clips.resize(L.masks.size());
    // Each mask narrows the clip of the one around it, so the innermost rectangle already includes
    // the outer ones.
    for (size_t i = 0; i < L.masks.size(); ++i) {
        const Layer::MaskNode& m = L.masks[i];
        Rect r = m.rt->worldRect();
        L.clips[i] = m.parent >= 0 ? L.clips[static_cast<size_t>(m.parent)].Intersect(r) : r;
    }

    // The value only fills new slots; the loop below overwrites every field of each item.
    L.items.resize(L.entries.size(),
                   WalkItem{nullptr, nullptr, nullptr, false, 1, true, nullptr, nullptr, nullptr, Rect{}});
    for (size_t i = 0; i < L.entries.size(); ++i) {
        const Layer::Entry& e = L.entries[i];
        WalkItem& w = L.items[i];
        w.graphic = e.graphic;
        w.canvas = canvas;
        // Graphics without a mask share one empty list, so `masks` is never null.
        w.masks = e.mask >= 0 ? &L.maskChains[static_cast<size_t>(e.mask)] : &kNoMasks;
        // Read at each refresh, so switching `showMaskGraphic` needs no rebuild.
        w.drawn = !(e.ownMask && !e.ownMask->showMaskGraphic);
        w.groupAlpha = e.group >= 0 ? L.groupAlpha[static_cast<size_t>(e.group)] : baseAlpha;
        w.blocksRaycasts = e.group >= 0 ? L.groupBlocks[static_cast<size_t>(e.group)] != 0 : baseBlocks;
        w.clipRect = e.mask >= 0 ? &L.clips[static_cast<size_t>(e.mask)] : nullptr;
        w.rect = e.rt;
        w.corners = e.rt ? e.corners : nullptr;
        w.worldRect = e.world;
    }
    return L;
}

}  // namespace

const std::vector<WalkItem>& CanvasLayer(Canvas* canvas) {
    static const std::vector<WalkItem> none;
    // Null, disabled and inactive canvases share one empty list and leave the cache untouched.
    if (!canvas || !canvas->enabled() || !canvas->gameObject()->activeInHierarchy()) return none;
    return Refresh(canvas).items;
}

void WalkCanvas(Canvas* canvas, const std::function<void(const WalkItem&)>& visit) {
    // A copy: the visitor may walk other canvases (or change the tree) while this one is visited.
    std::vector<WalkItem> items = CanvasLayer(canvas);
    for (const WalkItem& w : items) visit(w);
}

std::vector<UIDrawItem> CollectDrawList() {
    std::vector<UIDrawItem> out;
    for (Canvas* canvas : Canvas::SortedCanvases()) {
        int order = canvas->effectiveSortingOrder();
        // The reference is used up before the next canvas is asked for, as that call may refresh
        // or drop cached layers.
        const std::vector<WalkItem>& items = CanvasLayer(canvas);
        out.reserve(out.size() + items.size());
        for (const WalkItem& w : items) {
            // An item without a rectangle has null corners, which the copy below would read.
            if (!w.drawn || !w.rect) continue;
            UIDrawItem item;
            item.graphic = w.graphic;
            item.canvas = canvas;
            item.sortingOrder = order;
            for (int i = 0; i < 4; ++i) item.corners[i] = w.corners[i];
            // A colour alpha of 0.8, a group alpha of 0.5 and a tint alpha of 0.5 give 0.2. This
            // replaces the alpha of the colour product below, which lacks the groups.
            item.alpha = w.graphic->color.a * w.groupAlpha * w.graphic->tint.a;
            item.color = w.graphic->color * w.graphic->tint;
            item.color.a = item.alpha;
            // A graphic that isn't maskable is drawn whole even below a mask.
            if (w.graphic->maskable && w.clipRect) {
                item.clipped = true;
                item.clipRect = *w.clipRect;
            }
            out.push_back(item);
        }
    }
    return out;
}

}  // namespace ui
}  // namespace engine
