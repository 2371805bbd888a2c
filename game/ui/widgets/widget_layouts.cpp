/*
 * Teaches the layout builder how to turn JSON nodes into the shared widgets. Each registered
 * builder works on the node's game object, the node's fields and a context that reads plain
 * values, loads sprites, resolves paths to other parts and reports bad fields. The usual course is
 * to add the component, name the mandatory fields, copy the plain values and bind the parts
 * through callbacks. `RegisterWidgetLayouts` is the single entry point and has to run before a
 * layout that uses these type names is built.
 */
#include "game/ui/widgets/widget_layouts.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/selectable.h"
#include "game/ui/effects/effect_layouts.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/widgets/auto_slide_scroll_snap.h"
#include "game/ui/widgets/custom_grid_layout_group.h"
#include "game/ui/widgets/device_scaling.h"
#include "game/ui/widgets/grid_view_scroll_rect.h"
#include "game/ui/widgets/infinite_scroll_rect.h"
#include "game/ui/widgets/offer_banner_place.h"
#include "game/ui/widgets/screen_fitting.h"
#include "game/ui/widgets/text_behaviours.h"
#include "game/ui/widgets/tool_tip_control.h"

namespace game {

using nlohmann::json;
using Plexa::InfinityScrollview::GridViewScrollRect;
using Plexa::InfinityScrollview::InfiniteScrollRect;

namespace {
// Binds every path of the list `fields[name]`, in order.
template <typename T>
void PartList(const json& f, const char* name, engine::Component* owner, LayoutContext& ctx,
              std::function<void(T*)> add) {
    // A missing list is accepted silently here; a caller that needs the list names it in
    // `Require`. A field that is present but not a list is reported and binds nothing.
    if (!f.contains(name)) return;
    if (!f[name].is_array()) {
        ctx.FieldError(name, "a list of part paths");
        return;
    }
    // `Part` looks a path up by field name, so each list entry is wrapped in a small object of its
    // own. For example `["a", "b"]` gives two calls, with `{"part": "a"}` and then `{"part":
    // "b"}`. `add` should therefore append, not assign, or the last part would replace the earlier
    // ones.
    for (const auto& path : f[name]) ctx.Part<T>(json{{"part", path}}, "part", owner, add);
}

// The device-fitting helpers and the small layout behaviours.
void RegisterFittingLayouts() {
    // The fields of this builder and the next are optional: neither calls `Require`, so a node may
    // name the type alone.
    LayoutBuilder::RegisterComponent("ScaleWithIpad", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* s = go->AddComponent<ScaleWithIpad>();
        ctx.Read(f, "scaleIfIpadTablet", s->scaleIfIpadTablet);
        ctx.Read(f, "scaleIfPhone", s->scaleIfPhone);
    });
    LayoutBuilder::RegisterComponent("MoveWithIpad", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* m = go->AddComponent<MoveWithIpad>();
        ctx.Read(f, "isMoveUp", m->isMoveUp);
        ctx.Read(f, "moveDistance", m->moveDistance);
    });
    LayoutBuilder::RegisterComponent(
        "HorizontalLayoutAutoSpacing", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
            auto* row = go->AddComponent<HorizontalLayoutAutoSpacing>();
            ctx.Require(f, {"childElements"});
            ctx.Read(f, "isModifyPadding", row->isModifyPadding);
            // The parts are appended to `_childElements`, so the order in the layout file is the
            // order the row is given them.
            PartList<engine::GameObject>(f, "childElements", row, ctx,
                                         [row](engine::GameObject* b) { row->_childElements.emplace_back(b); });
        });
    // Takes no fields, so the JSON and the context are left unnamed and whatever the node holds is
    // ignored.
    LayoutBuilder::RegisterComponent("AutoSetImageSize", [](engine::GameObject* go, const json&, LayoutContext&) {
        go->AddComponent<AutoSetImageSize>();
    });
    LayoutBuilder::RegisterComponent(
        "LockItemController", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
            auto* lock = go->AddComponent<LockItemController>();
            ctx.Require(f, {"icon"});
            ctx.Part<engine::Image>(f, "icon", lock, [lock](engine::Image* i) { lock->icon = i; });
            // Pairs each field name with the sprite slot it fills, so one loop serves all three.
            // The slots are pointers into the component just added and are used only within this
            // call.
            const std::pair<const char*, engine::SpritePtr*> sprites[] = {
                {"bombImg", &lock->bombImg}, {"extraTimeImg", &lock->extraTimeImg}, {"batteryImg", &lock->batteryImg}};
            for (const auto& [name, out] : sprites) {
                std::string sprite;
                // The slot is written only when the field was read; a node that leaves out
                // `bombImg` keeps the component's own value for it.
                if (ctx.Read(f, name, sprite)) *out = ctx.Sprite(sprite, {128, 128});
            }
            // Unlike the three sprites above, this field goes straight into `startSprite` without
            // passing through `ctx.Sprite`.
            ctx.Read(f, "sprite", lock->startSprite);
        });
    LayoutBuilder::RegisterComponent("ScaleView", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* v = go->AddComponent<ScaleView>();
        ctx.Require(f, {"rectTrans"});
        ctx.Part<engine::RectTransform>(f, "rectTrans", v, [v](engine::RectTransform* r) { v->rectTrans = r; });
    });
    LayoutBuilder::RegisterComponent(
        "RectTopAndBottomIdentifier", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
            auto* m = go->AddComponent<RectTopAndBottomIdentifier>();
            ctx.Require(f, {"rectTrans"});
            ctx.Part<engine::RectTransform>(f, "rectTrans", m, [m](engine::RectTransform* r) { m->rectTrans = r; });
            // `canvas` is not among the required fields, so a layout may leave it out, and
            // `RectTopAndBottomIdentifier` has to cope without one.
            ctx.Part<engine::Canvas>(f, "canvas", m, [m](engine::Canvas* c) { m->canvas = c; });
        });
    LayoutBuilder::RegisterComponent("AutoOnOffLayout", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* a = go->AddComponent<AutoOnOffLayout>();
        ctx.Require(f, {"layoutElement"});
        ctx.Part<engine::LayoutElement>(f, "layoutElement", a, [a](engine::LayoutElement* e) { a->layoutElement = e; });
    });
    LayoutBuilder::RegisterComponent("AutoSetLastSibIndex", [](engine::GameObject* go, const json&, LayoutContext&) {
        go->AddComponent<AutoSetLastSibIndex>();
    });
    LayoutBuilder::RegisterComponent("FollowingControl", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* follow = go->AddComponent<FollowingControl>();
        ctx.Require(f, {"target"});
        ctx.Part<engine::Transform>(f, "target", follow, [follow](engine::Transform* t) { follow->target = t; });
    });
    LayoutBuilder::RegisterComponent("ScrollViewHelper", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* h = go->AddComponent<ScrollViewHelper>();
        ctx.Require(f, {"scrollRect"});
        ctx.Part<engine::ScrollRect>(f, "scrollRect", h, [h](engine::ScrollRect* r) { h->scrollRect = r; });
    });
}

// Shared by the two recycled lists. It is a template, so a list type needs only `horizontal`,
// `inertia` and `content` members and must be a component that can own a part binding. Horizontal
// scrolling is switched off in code and no field here turns it back on, so these lists scroll
// vertically.
template <typename List>
void ReadScrollBase(List* list, const json& f, LayoutContext& ctx) {
    list->horizontal = false;
    ctx.Require(f, {"content"});
    ctx.Read(f, "inertia", list->inertia);
    ctx.Part<engine::RectTransform>(f, "content", list, [list](engine::RectTransform* c) { list->content = c; });
}
}  // namespace

void RegisterWidgetLayouts() {
    // The flag lives as long as the process and is set before any registration, so a nested call
    // made from one of the steps below returns at once instead of registering again.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEffectLayouts();
    RegisterFittingLayouts();
    RegisterLayoutComponent<OfferBannerPlace>("OfferBannerPlace");
    LayoutBuilder::RegisterComponent("InfiniteScrollRect",
                                     [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
                                         auto* list = go->AddComponent<InfiniteScrollRect>();
                                         ReadScrollBase(list, f, ctx);
                                         // `itemSpacing` is a single value here, while the grid
                                         // below reads a pair [x, y] under the same name; the
                                         // member's type decides which form is read, so the two
                                         // nodes cannot swap this field unchanged.
                                         ctx.Read(f, "itemSpacing", list->itemSpacing);
                                         ctx.Read(f, "topSpacing", list->topSpacing);
                                         ctx.Read(f, "botSpacing", list->botSpacing);
                                         ctx.Read(f, "isScaleWidth", list->isScaleWidth);
                                     });
    LayoutBuilder::RegisterComponent("GridViewScrollRect",
                                     [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
                                         auto* grid = go->AddComponent<GridViewScrollRect>();
                                         ReadScrollBase(grid, f, ctx);
                                         // The JSON names start in lower case while `Columns` and
                                         // `ItemSize` do not. Layout files depend on the JSON
                                         // spelling, so renaming a member must leave these strings
                                         // alone.
                                         ctx.Read(f, "columns", grid->Columns);
                                         ctx.Read(f, "itemSize", grid->ItemSize);
                                         ctx.Read(f, "itemSpacing", grid->itemSpacing);
                                         ctx.Read(f, "topSpacing", grid->topSpacing);
                                         ctx.Read(f, "botSpacing", grid->botSpacing);
                                     });
    LayoutBuilder::RegisterComponent(
        "CustomGridLayoutGroup", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
            auto* grid = go->AddComponent<CustomGridLayoutGroup>();
            ctx.Read(f, "cellSize", grid->cellSize);
            ctx.Read(f, "spacing", grid->spacing);
            int columns = 0;
            // The constraint is changed only when `columns` is given: a value of 3 fixes the grid
            // at three columns, while no value leaves the constraint the component started with.
            // The number is passed on as read, with no range check.
            if (ctx.Read(f, "columns", columns)) {
                grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
                grid->constraintCount = columns;
            }
            std::string alignment;
            if (ctx.Read(f, "childAlignment", alignment)) {
                // The position in this table is cast straight to `engine::TextAnchor`, so the
                // order must match the enum: rows from upper to lower, and left, center, right
                // within a row. "MiddleCenter", for example, is found at index 4 and becomes the
                // anchor with value 4. The comparison is exact, including case.
                static const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                              "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
                bool found = false;
                for (int i = 0; i < 9; ++i)
                    if (alignment == names[i]) grid->childAlignment = static_cast<engine::TextAnchor>(i), found = true;
                // An unknown name is reported and the grid keeps the alignment it had.
                if (!found) ctx.FieldError("childAlignment", "an alignment name");
            }
        });
    // The paged banner strip: a horizontal scroll that snaps to pages, turned by itself, with page dots.
    LayoutBuilder::RegisterComponent("ScrollSnap", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* snap = go->AddComponent<engine::ScrollSnap>();
        // Pages turn sideways only. Both `content` and `viewport` are required, unlike in the
        // recycled lists above, where `content` is enough.
        snap->vertical = false;
        ctx.Require(f, {"content", "viewport"});
        ctx.Read(f, "transitionDuration", snap->transitionDuration);
        ctx.Part<engine::RectTransform>(f, "content", snap, [snap](engine::RectTransform* c) { snap->content = c; });
        ctx.Part<engine::RectTransform>(f, "viewport", snap, [snap](engine::RectTransform* v) { snap->viewport = v; });
    });
    LayoutBuilder::RegisterComponent(
        "PaginationDotReactor", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
            auto* dots = go->AddComponent<PaginationDotReactor>();
            ctx.Require(f, {"paginationContainer"});
            // These names are used when the layout gives none. Both sprites are loaded in either
            // case, at a size of 24 by 24.
            std::string on = "Dot_On", off = "Dot_Off";
            ctx.Read(f, "enabledDotSprite", on);
            ctx.Read(f, "disabledDotSprite", off);
            dots->enabledDotSprite = ctx.Sprite(on, {24, 24});
            dots->disabledDotSprite = ctx.Sprite(off, {24, 24});
            ctx.Part<engine::GameObject>(f, "paginationPrefab", dots,
                                         [dots](engine::GameObject* g) { dots->paginationPrefab = g; });
            // The dots are collected inside the callback because they can be read only once the
            // container is known. Children without an `Image` are passed over, so an index into
            // `dots` equals the child index only when every child has one.
            ctx.Part<engine::Transform>(f, "paginationContainer", dots, [dots](engine::Transform* t) {
                dots->paginationContainerTrans = t;
                // The dots laid out with the banner, one per page.
                for (int i = 0; i < t->childCount(); ++i)
                    if (auto* dot = t->GetChild(i)->gameObject()->GetComponent<engine::Image>())
                        dots->dots.emplace_back(dot);
            });
            ctx.Part<engine::Transform>(f, "bannerContainer", dots,
                                        [dots](engine::Transform* t) { dots->bannerContainerTrans = t; });
        });
    LayoutBuilder::RegisterComponent("AutoSlideScrollSnap", [](engine::GameObject* go, const json& f,
                                                               LayoutContext& ctx) {
        auto* slide = go->AddComponent<AutoSlideScrollSnap>();
        ctx.Require(f, {"scrollSnap"});
        ctx.Read(f, "autoSlideTime", slide->autoSlideTime);
        ctx.Read(f, "hideOutSideRect", slide->hideOutSideRect);
        // Only the scroll is required. The dots and the layout group are optional parts, so a
        // strip can turn by itself without page dots.
        ctx.Part<engine::ScrollSnap>(f, "scrollSnap", slide, [slide](engine::ScrollSnap* s) { slide->scrollSnap = s; });
        ctx.Part<PaginationDotReactor>(f, "pageDotReactor", slide,
                                       [slide](PaginationDotReactor* d) { slide->pageDotReactor = d; });
        ctx.Part<engine::HorizontalOrVerticalLayoutGroup>(
            f, "layoutGroup", slide, [slide](engine::HorizontalOrVerticalLayoutGroup* l) { slide->layoutGroup = l; });
    });
    // A button that shows the game's tooltip with its text beside itself (a second tap hides it).
    LayoutBuilder::RegisterComponent("ToolTipInfo", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        std::string message;
        ctx.Require(f, {"message"});
        ctx.Read(f, "message", message);
        // No component is added for this type; it only hooks the button already on the node. The
        // button must therefore exist by the time this builder runs, or the error is reported and
        // no tooltip is attached.
        auto* button = go->GetComponent<engine::Button>();
        if (!button) {
            ctx.FieldError("ToolTipInfo", "a Button on the same node");
            return;
        }
        engine::Ref<engine::GameObject> self(go);
        // The tooltip is looked up at the tap, not while building, so it may be created after this
        // layout. The message is copied into the listener because the local string ends with the
        // builder, and the node is held by a reference that is tested before use.
        button->onClick.AddListener([self, message] {
            if (auto* tip = ToolTipControl::instance(); tip && self)
                tip->ShowMessage(self->transform(), message, true, false);
        });
    });
    LayoutBuilder::RegisterComponent("TextShorterHelper",
                                     [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
                                         auto* t = go->AddComponent<TextShorterHelper>();
                                         ctx.Read(f, "maxLength", t->maxLength);
                                         ctx.Read(f, "suffix", t->suffix);
                                     });
    LayoutBuilder::RegisterComponent("SafeAreaPanel", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* s = go->AddComponent<SafeAreaPanel>();
        // The panel to fit is named by path and may be a different object from the node that
        // carries the component.
        ctx.Require(f, {"panel"});
        ctx.Read(f, "notSafeAreaBottom", s->NotSafeAreaBottom);
        ctx.Part<engine::RectTransform>(f, "panel", s, [s](engine::RectTransform* p) { s->m_panel = p; });
    });
}

}  // namespace game
