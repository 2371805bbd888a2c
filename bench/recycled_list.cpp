// Recycled lists scrolled every frame: 10,000 rows (image + label) in the vertical list and 10,000 cells in the
// grid, a whole frame of the frame loop each iteration. Budget: 0.5 ms a frame, row views alive at most the
// viewport's rows plus two.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/ui/widgets/grid_view_scroll_rect.h"
#include "game/ui/widgets/infinite_scroll_rect.h"

using namespace engine;
using namespace Plexa::InfinityScrollview;

namespace {

constexpr double kBudgetMs = 0.5;

class Row : public Cloneable<Row>, public IInfiniteScrollItem {
  public:
    Row() = default;
    // Only the Cloneable base is copied from the source; the item interface starts afresh.
    Row(const Row& o) : Cloneable(o) {}
    void Hide() override {}
    // The data carries no type, so what the fill adds must point to an int. A row given 42 shows
    // "Player 42".
    void UpdateItemData(const ItemData& data) override {
        if (auto* t = gameObject()->GetComponentInChildren<Text>())
            t->SetText("Player " + std::to_string(*static_cast<int*>(data.get())));
    }
};

RectTransform* Rect(const std::string& name, Transform* parent, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

// Builds the canvas, the list and one row, which comes back through rowTemplate for the caller to
// hand to Init.
template <typename List>
List* Build(RectTransform*& rowTemplate) {
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    canvasGo->AddComponent<GraphicRaycaster>();
    RectTransform* view = Rect("List", canvasGo->transform(), {900, 1400});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    auto* list = view->gameObject()->AddComponent<List>();
    list->horizontal = false;
    // With no limits and no inertia, the scroll position comes from what the timed loop sets.
    list->movementType = ScrollRect::MovementType::Unrestricted;
    list->inertia = false;
    list->content = Rect("Content", view, {0, 0});
    rowTemplate = Rect("Row", canvasGo->transform(), {800, 120});
    rowTemplate->gameObject()->AddComponent<Image>();
    Rect("Label", rowTemplate, {600, 80})->gameObject()->AddComponent<Text>();
    rowTemplate->gameObject()->AddComponent<Row>();
    // The template sits beside the list under the canvas, so it is switched off to keep it from
    // showing as a row of its own.
    rowTemplate->gameObject()->SetActive(false);
    return list;
}

// Google Benchmark may call this several times with growing iteration counts, so each call resets
// the engine and builds its own list. Building, filling and counting stay outside the timed loop.
// The fill is a parameter because the two lists' AddItemData take different arguments.
template <typename List, typename Fill>
void Scroll(benchmark::State& state, Fill fill) {
    Engine::Reset();
    RectTransform* row = nullptr;
    List* list = Build<List>(row);
    list->Init({row});
    Engine::Tick(1.0f / 60.0f);
    fill(list);
    float t = 0;
    int alive = 0;
    for (auto _ : state) {
        t += 0.02f;
        // The sine keeps the position between 0 and 1, and a full sweep takes about 314 frames.
        // Near the middle it moves by about 0.01 a frame, roughly 100 of 10,000 rows, far more
        // than the 1400-high viewport shows, so whole screens of rows are replaced at once.
        list->SetVerticalNormalizedPosition(0.5f + 0.5f * std::sin(t));
        Engine::Tick(1.0f / 60.0f);
    }
    // Counted once, after the last frame. Empty pool slots are skipped here, though views_made
    // includes them.
    for (auto& v : list->Pool())
        if (v && v->gameObject()->activeSelf()) ++alive;
    state.counters["views_made"] = static_cast<double>(list->Pool().size());
    state.counters["views_alive"] = alive;
    // std::to_string gives "0.500000", cut to "0.5"; a budget needing more digits would be
    // shortened too.
    state.SetLabel("budget " + std::to_string(kBudgetMs).substr(0, 3) + " ms a frame");
    Engine::Reset();
}

void BM_RecycledList10000RowsScrolling(benchmark::State& state) {
    Scroll<InfiniteScrollRect>(state, [](InfiniteScrollRect* list) {
        for (int i = 0; i < 10000; ++i) list->AddItemData(std::make_shared<int>(i), 0, 0);
    });
}
BENCHMARK(BM_RecycledList10000RowsScrolling)->Unit(benchmark::kMillisecond);

void BM_GridList10000CellsScrolling(benchmark::State& state) {
    Scroll<GridViewScrollRect>(state, [](GridViewScrollRect* list) {
        for (int i = 0; i < 10000; ++i) list->AddItemData(std::make_shared<int>(i), 0);
    });
}
BENCHMARK(BM_GridList10000CellsScrolling)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
