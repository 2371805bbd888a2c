#include "game/ui/widgets/widget_layouts.h"

#include "engine/ui/rect_transform.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/widgets/custom_grid_layout_group.h"
#include "game/ui/widgets/grid_view_scroll_rect.h"
#include "game/ui/widgets/infinite_scroll_rect.h"
#include "game/ui/widgets/screen_fitting.h"
#include "game/ui/widgets/text_behaviours.h"

namespace game {

using nlohmann::json;
using Plexa::InfinityScrollview::GridViewScrollRect;
using Plexa::InfinityScrollview::InfiniteScrollRect;

namespace {
template <typename List>
void ReadScrollBase(List* list, const json& f, LayoutContext& ctx) {
    list->horizontal = false;
    ctx.Read(f, "inertia", list->inertia);
    ctx.Part<engine::RectTransform>(f, "content", list, [list](engine::RectTransform* c) { list->content = c; });
}
}  // namespace

void RegisterWidgetLayouts() {
    static bool done = false;
    if (done) return;
    done = true;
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
    LayoutBuilder::RegisterComponent("TextShorterHelper",
                                     [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
                                         auto* t = go->AddComponent<TextShorterHelper>();
                                         ctx.Read(f, "maxLength", t->maxLength);
                                         ctx.Read(f, "suffix", t->suffix);
                                     });
    LayoutBuilder::RegisterComponent("SafeAreaPanel", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* s = go->AddComponent<SafeAreaPanel>();
        ctx.Read(f, "notSafeAreaBottom", s->NotSafeAreaBottom);
        ctx.Part<engine::RectTransform>(f, "panel", s, [s](engine::RectTransform* p) { s->m_panel = p; });
    });
}

}  // namespace game
