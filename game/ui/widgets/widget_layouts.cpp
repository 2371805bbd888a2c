#include "game/ui/widgets/widget_layouts.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/selectable.h"
#include "game/ui/effects/effect_layouts.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/widgets/auto_slide_scroll_snap.h"
#include "game/ui/widgets/custom_grid_layout_group.h"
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
template <typename List>
void ReadScrollBase(List* list, const json& f, LayoutContext& ctx) {
    list->horizontal = false;
    ctx.Require(f, {"content"});
    ctx.Read(f, "inertia", list->inertia);
    ctx.Part<engine::RectTransform>(f, "content", list, [list](engine::RectTransform* c) { list->content = c; });
}
}  // namespace

void RegisterWidgetLayouts() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEffectLayouts();
    RegisterLayoutComponent<OfferBannerPlace>("OfferBannerPlace");
    LayoutBuilder::RegisterComponent("InfiniteScrollRect",
                                     [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
                                         auto* list = go->AddComponent<InfiniteScrollRect>();
                                         ReadScrollBase(list, f, ctx);
                                         ctx.Read(f, "itemSpacing", list->itemSpacing);
                                         ctx.Read(f, "topSpacing", list->topSpacing);
                                         ctx.Read(f, "botSpacing", list->botSpacing);
                                         ctx.Read(f, "isScaleWidth", list->isScaleWidth);
                                     });
    LayoutBuilder::RegisterComponent("GridViewScrollRect",
                                     [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
                                         auto* grid = go->AddComponent<GridViewScrollRect>();
                                         ReadScrollBase(grid, f, ctx);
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
            if (ctx.Read(f, "columns", columns)) {
                grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
                grid->constraintCount = columns;
            }
            std::string alignment;
            if (ctx.Read(f, "childAlignment", alignment)) {
                static const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                              "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
                bool found = false;
                for (int i = 0; i < 9; ++i)
                    if (alignment == names[i]) grid->childAlignment = static_cast<engine::TextAnchor>(i), found = true;
                if (!found) ctx.FieldError("childAlignment", "an alignment name");
            }
        });
    // The paged banner strip: a horizontal scroll that snaps to pages, turned by itself, with page dots.
    LayoutBuilder::RegisterComponent("ScrollSnap", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* snap = go->AddComponent<engine::ScrollSnap>();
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
            std::string on = "Dot_On", off = "Dot_Off";
            ctx.Read(f, "enabledDotSprite", on);
            ctx.Read(f, "disabledDotSprite", off);
            dots->enabledDotSprite = ctx.Sprite(on, {24, 24});
            dots->disabledDotSprite = ctx.Sprite(off, {24, 24});
            ctx.Part<engine::GameObject>(f, "paginationPrefab", dots,
                                         [dots](engine::GameObject* g) { dots->paginationPrefab = g; });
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
        auto* button = go->GetComponent<engine::Button>();
        if (!button) {
            ctx.FieldError("ToolTipInfo", "a Button on the same node");
            return;
        }
        engine::Ref<engine::GameObject> self(go);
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
        ctx.Require(f, {"panel"});
        ctx.Read(f, "notSafeAreaBottom", s->NotSafeAreaBottom);
        ctx.Part<engine::RectTransform>(f, "panel", s, [s](engine::RectTransform* p) { s->m_panel = p; });
    });
}

}  // namespace game
