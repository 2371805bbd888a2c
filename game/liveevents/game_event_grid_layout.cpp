/*
 * Runs the toolkit's grid layout for each axis and then moves the cells of an incomplete last
 * line, so that this line is centred or end-aligned on its own. The move is relative to where the
 * cells already stand, so it has to follow the base call. The layout reader builds the component
 * from screen data and sets the fields that both steps use.
 */
#include "game/liveevents/game_event_grid_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/screens/layout_builder.h"

namespace game {

void GameEventGridLayoutGroup::SetLayoutHorizontal() {
    engine::GridLayoutGroup::SetLayoutHorizontal();
    AlignLastLine();
}

void GameEventGridLayoutGroup::SetLayoutVertical() {
    engine::GridLayoutGroup::SetLayoutVertical();
    AlignLastLine();
}

// With 10 cells, 4 to a line and a step of 110, the last line holds 2 cells and lacks 2. Centre
// alignment moves them by 2 * 110 * 0.5 = 110, end alignment by 220.
void GameEventGridLayoutGroup::AlignLastLine() {
    const auto& children = rectChildren();
    const int n = static_cast<int>(children.size());
    int countX = 0, countY = 0;
    GetCellCounts(countX, countY);
    const bool horizontal = startAxis == Axis::Horizontal;
    int perLine = horizontal ? countX : countY;
    // A fixed count along the start axis replaces the count from GetCellCounts. A fixed count
    // across it does not tell how long a line is, so it is not used.
    if (constraint == Constraint::FixedColumnCount && horizontal) perLine = constraintCount;
    if (constraint == Constraint::FixedRowCount && !horizontal) perLine = constraintCount;
    // A single line, full or not, stays as the base class aligned it. The test for 0 also protects
    // the modulo below.
    if (perLine <= 0 || n <= perLine) return;
    const int rem = n % perLine;
    if (rem == 0) return;
    // The alignment number is row * 3 + column, so 4 gives 4 % 3 = 1 and 4 / 3 = 1, the centre
    // both ways, while 1 is centred only for horizontal lines.
    const int a = static_cast<int>(childAlignment);
    // Column (or row) of the alignment: 0 start, 1 centre, 2 end.
    const int along = horizontal ? a % 3 : a / 3;
    if (along == 0) return;
    const float step = horizontal ? cellSize.x + spacing.x : cellSize.y + spacing.y;
    const float shift = static_cast<float>(perLine - rem) * step * (along == 1 ? 0.5f : 1.0f);
    for (int i = n - rem; i < n; ++i) {
        engine::Vector2 p = children[static_cast<size_t>(i)]->anchoredPosition();
        // Anchored y grows upwards, so moving a column towards its end means subtracting.
        if (horizontal)
            p.x += shift;
        else
            p.y -= shift;
        children[static_cast<size_t>(i)]->SetAnchoredPosition(p);
    }
}

void GameEventGridLayoutGroup::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* g = go->AddComponent<GameEventGridLayoutGroup>();
    ctx.Read(fields, "cellSize", g->cellSize);
    ctx.Read(fields, "spacing", g->spacing);
    int count = 0;
    // Reading a count also switches the grid to fixed columns; without one the component keeps its
    // own constraint.
    if (ctx.Read(fields, "constraintCount", count)) {
        g->constraint = Constraint::FixedColumnCount;
        g->constraintCount = count;
    }
    std::string alignment;
    // Two alignment names are recognised; other text leaves the component's own alignment in
    // place.
    if (ctx.Read(fields, "childAlignment", alignment) && alignment == "UpperCenter")
        g->childAlignment = engine::TextAnchor::UpperCenter;
    else if (alignment == "MiddleCenter")
        g->childAlignment = engine::TextAnchor::MiddleCenter;
}

}  // namespace game
