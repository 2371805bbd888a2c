// UI layout cost: a scroll list whose content holds 500 rows (image + label each) in a vertical layout group sized
// by a content-size fitter; one full layout pass per frame, as the frame loop runs it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

RectTransform* Rect(const std::string& name, Transform* parent, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

ScrollRect* BuildList(int rows) {
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    canvasGo->AddComponent<GraphicRaycaster>();
    RectTransform* view = Rect("Scroll", canvasGo->transform(), {900, 1400});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = Rect("Content", view, {0, 0});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 5;
    v->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    for (int i = 0; i < rows; ++i) {
        RectTransform* row = Rect("Row", content, {0, 120});
        row->gameObject()->AddComponent<Image>();
        row->gameObject()->AddComponent<LayoutElement>()->preferredHeightValue = 120;
        RectTransform* label = Rect("Label", row, {600, 80});
        label->gameObject()->AddComponent<Text>()->SetText("Player " + std::to_string(i) +
                                                           " <color=#FFD700>1234</color>");
    }
    ui::UpdateCanvases();
    return scroll;
}

void BM_LayoutPass500Rows(benchmark::State& state) {
    Engine::Reset();
    BuildList(static_cast<int>(state.range(0)));
    for (auto _ : state) ui::UpdateCanvases();
    state.SetLabel(std::to_string(state.range(0)) + " rows, one layout pass per frame");
    Engine::Reset();
}
BENCHMARK(BM_LayoutPass500Rows)->Arg(500)->Unit(benchmark::kMicrosecond);

// The same list while it scrolls: the content moves every frame and the frame loop runs whole.
void BM_ScrollingFrame500Rows(benchmark::State& state) {
    Engine::Reset();
    ScrollRect* scroll = BuildList(static_cast<int>(state.range(0)));
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        scroll->SetVerticalNormalizedPosition(0.5f + 0.5f * std::sin(t));
        Engine::Tick(1.0f / 60.0f);
    }
    state.SetLabel(std::to_string(state.range(0)) + " rows, full frame while scrolling");
    Engine::Reset();
}
BENCHMARK(BM_ScrollingFrame500Rows)->Arg(500)->Unit(benchmark::kMicrosecond);

// What a renderer pays to walk the list each frame.
void BM_DrawList500Rows(benchmark::State& state) {
    Engine::Reset();
    BuildList(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ui::CollectDrawList());
    Engine::Reset();
}
BENCHMARK(BM_DrawList500Rows)->Arg(500)->Unit(benchmark::kMicrosecond);

// One hit test over the list (each pointer change pays this).
void BM_HitTest500Rows(benchmark::State& state) {
    Engine::Reset();
    BuildList(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastTop({540, 960}));
    Engine::Reset();
}
BENCHMARK(BM_HitTest500Rows)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
