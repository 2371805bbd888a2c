/*
 * Places grid cells line by line and aligns a partly filled last line by its own length instead of
 * a full line's. The vertical layout pass sets both coordinates: it turns the child count into
 * lines, trims the block to the cells in use, takes one start offset for full lines and another
 * for the last, then positions each child.
 */
#include "game/ui/widgets/custom_grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace game {

void CustomGridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }

void CustomGridLayoutGroup::SetLayoutVertical() { PlaceCells(); }

void CustomGridLayoutGroup::PlaceCells() {
    const int n = static_cast<int>(rectChildren_.size());
    if (n == 0) return;
    int cellsX = 1, cellsY = 1;
    GetCellCounts(cellsX, cellsY);
    const bool horizontalStart = startAxis == Axis::Horizontal;
    const int perLine = horizontalStart ? cellsX : cellsY;
    // Rounds up: 7 children at 3 per line give (7 + 2) / 3 = 3 lines. The cell counts must be at
    // least 1, since perLine is a divisor.
    const int lines = (n + perLine - 1) / perLine;
    int columns, rows;
    if (horizontalStart) {
        columns = std::clamp(cellsX, 1, n);
        rows = std::clamp(cellsY, 1, lines);
    } else {
        rows = std::clamp(cellsY, 1, n);
        columns = std::clamp(cellsX, 1, lines);
    }
    auto blockSize = [this](int axis, int k) {
        const float cell = axis == 0 ? cellSize.x : cellSize.y;
        const float gap = axis == 0 ? spacing.x : spacing.y;
        return static_cast<float>(k) * cell + static_cast<float>(k - 1) * gap;
    };
    const float sx = GetStartOffset(0, blockSize(0, columns));
    const float sy = GetStartOffset(1, blockSize(1, rows));
    const int lastCount = n % perLine == 0 ? perLine : n % perLine;
    // With 7 children in 3 columns, 100-unit cells and 10-unit gaps, a full row is 320 wide and
    // the last row 100, so centring starts the last one 110 further in.
    const float lx = GetStartOffset(0, blockSize(0, horizontalStart ? lastCount : columns));
    const float ly = GetStartOffset(1, blockSize(1, horizontalStart ? rows : lastCount));
    const int corner = static_cast<int>(startCorner);
    for (int i = 0; i < n; ++i) {
        int px = horizontalStart ? i % perLine : i / perLine;
        int py = horizontalStart ? i / perLine : i % perLine;
        if (corner % 2 == 1) px = columns - 1 - px;
        if (corner >= 2) py = rows - 1 - py;
        const bool last = i >= n - lastCount;
        engine::RectTransform* child = rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, (last ? lx : sx) + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(child, 1, (last ? ly : sy) + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

}  // namespace game
