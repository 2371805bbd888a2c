#pragma once
// Layout component types of the shared widgets, so screen layouts can carry recycled lists and the rest:
//   InfiniteScrollRect {content, itemSpacing, topSpacing, botSpacing, isScaleWidth, inertia}
//   GridViewScrollRect {content, columns, itemSize [w, h], itemSpacing [x, y], topSpacing, botSpacing}
//   CustomGridLayoutGroup {cellSize, spacing, columns, childAlignment}
//   TextShorterHelper {maxLength, suffix}   SafeAreaPanel {panel, notSafeAreaBottom}
// `content` and `panel` are part paths below the node.
namespace game {

// Registers the widget component types with the layout builder (once; later calls do nothing).
void RegisterWidgetLayouts();

}  // namespace game
