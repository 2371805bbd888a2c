/*
 * Measures and places child rectangles in rows, columns and grids, and fits rectangles to their
 * content. Groups and fitters list themselves in a shared registry while enabled, and RunLayout
 * sorts them by depth and drives them through four passes: measure widths, set widths, measure
 * heights, set heights. A group gathers its children and their layout elements in the width
 * measurement, and the three later passes reuse that list and the stored totals, so the order of
 * the calls matters.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Holds plain pointers without owning them; OnDisable has to take a component out before it goes
// away.
struct Registry {
    std::vector<Component*> controllers;
};

// Built on first use, so a call during static initialisation already finds it constructed.
Registry& R() {
    static Registry r;
    return r;
}

StaticReset reset_{[] { R() = Registry{}; }};

// A second registration is ignored, so a component is not laid out twice in a pass. List order is
// registration order, which RunLayout keeps for equal entries.
void Register(Component* c) {
    auto& v = R().controllers;
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

void Unregister(Component* c) {
    auto& v = R().controllers;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Counts the transform itself: a root gives 1, its child 2, null 0.
int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}

// Where a component's layout faces sit, by its class: the pass reads every row's components several times a frame,
// and a cross-cast each time cost more than the layout itself. The offsets of a base are fixed for a class.
constexpr std::ptrdiff_t kNoBase = PTRDIFF_MIN;

// Byte offsets from the Component pointer to each face. Zero is a valid offset, so absence needs
// the separate value `kNoBase`.
struct LayoutCasts {
    const std::type_info* type = nullptr;
    std::ptrdiff_t element = kNoBase;        // ILayoutElement
    std::ptrdiff_t layoutElement = kNoBase;  // LayoutElement
};

// A table of 64 slots picked by the address of the type information. Two classes that share a slot
// overwrite each other, which costs a new cast but never a wrong answer, as the type is compared
// first. A later call may refill the slot, so use the returned reference before calling again. `c`
// must not be null.
const LayoutCasts& CastsOf(Component* c) {
    thread_local LayoutCasts cache[64];
    const std::type_info& type = typeid(*c);
    LayoutCasts& slot = cache[(reinterpret_cast<std::uintptr_t>(&type) >> 4) & 63];
    if (slot.type == &type) return slot;
    auto offset = [c](void* base) { return base ? static_cast<char*>(base) - reinterpret_cast<char*>(c) : kNoBase; };
    auto* e = dynamic_cast<ILayoutElement*>(c);
    slot.type = &type;
    slot.element = offset(e);
    slot.layoutElement = e ? offset(dynamic_cast<LayoutElement*>(e)) : kNoBase;
    return slot;
}

}  // namespace

// ---- LayoutElements / LayoutUtility ----

void LayoutElements::Collect(const RectTransform* rt) {
    // LayoutGroup reuses one object for a row of children, so the results of the previous child
    // must be cleared, even for a null rectangle.
    count = 0;
    ignoreLayout = false;
    if (!rt) return;
    for (auto& c : rt->gameObject()->components()) {
        // A disabled component gives no sizes, and its `ignoreLayout` has no effect either.
        if (!c->enabled()) continue;
        const LayoutCasts& cast = CastsOf(c.get());
        if (cast.element == kNoBase) continue;
        auto* e = reinterpret_cast<ILayoutElement*>(reinterpret_cast<char*>(c.get()) + cast.element);
        if (cast.layoutElement != kNoBase &&
            reinterpret_cast<LayoutElement*>(reinterpret_cast<char*>(c.get()) + cast.layoutElement)->ignoreLayout)
            ignoreLayout = true;
        // Only the first four elements are kept for sizes; `ignoreLayout` is still read from later
        // ones.
        if (count < 4) {
            owner[count] = c.get();
            element[count] = e;
            ++count;
        }
    }
}

namespace {

// The highest priority that gives a value wins, and the larger value wins a tie. Negative means
// not set and is skipped before priorities are compared: -1 at priority 1 with 40 and 60 at
// priority 0 resolves to 60. With nothing set the result is 0.
template <typename Get>
float ResolveIn(const LayoutElements& els, Get get) {
    float best = 0;
    int bestPriority = -1000000;
    for (int i = 0; i < els.count; ++i) {
        float v = get(*els.element[i]);
        if (v < 0) continue;
        int p = els.element[i]->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}

}  // namespace

float LayoutElements::Min(int axis) const {
    return axis == 0 ? ResolveIn(*this, [](ILayoutElement& e) { return e.minWidth(); })
                     : ResolveIn(*this, [](ILayoutElement& e) { return e.minHeight(); });
}

float LayoutElements::Preferred(int axis) const {
    float pref = axis == 0 ? ResolveIn(*this, [](ILayoutElement& e) { return e.preferredWidth(); })
                           : ResolveIn(*this, [](ILayoutElement& e) { return e.preferredHeight(); });
    // Minimum and preferred may come from different components, so the preferred size is raised
    // where needed: minimum 80 and preferred 50 give 80.
    return std::max(pref, Min(axis));
}

float LayoutElements::Flexible(int axis) const {
    return axis == 0 ? ResolveIn(*this, [](ILayoutElement& e) { return e.flexibleWidth(); })
                     : ResolveIn(*this, [](ILayoutElement& e) { return e.flexibleHeight(); });
}

// These lookups collect the components anew on each call; a group reads its stored
// `childElements_` instead.
float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    LayoutElements e;
    e.Collect(rt);
    return e.Min(axis);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    LayoutElements e;
    e.Collect(rt);
    return e.Preferred(axis);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    LayoutElements e;
    e.Collect(rt);
    return e.Flexible(axis);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    LayoutElements e;
    e.Collect(rt);
    return e.ignoreLayout;
}

// ---- LayoutGroup ----

LayoutGroup::LayoutGroup() { ui::Install(); }
// The gathered children and totals are not copied, since they describe the source's children; the
// next width measurement fills them.
LayoutGroup::LayoutGroup(const LayoutGroup& o) : Component(o), padding(o.padding), childAlignment(o.childAlignment) {}

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::Awake() { gameObject()->AddComponent<RectTransform>(); }
void LayoutGroup::OnEnable() { Register(this); }
void LayoutGroup::OnDisable() { Unregister(this); }

// Takes the snapshot of children for the whole pass. Inactive children, those without a
// RectTransform and those that ignore layout are left out. `rectChildren_` and `childElements_`
// grow together, so one index fits both.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    childElements_.clear();
    LayoutElements els;
    for (Transform* t : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
        els.Collect(rt);
        if (els.ignoreLayout) continue;
        rectChildren_.push_back(rt);
        childElements_.push_back(els);
    }
}

// An index past the end gives an empty set, whose sizes all resolve to 0.
const LayoutElements& LayoutGroup::ChildElements(size_t index) const {
    static const LayoutElements none;
    return index < childElements_.size() ? childElements_[index] : none;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    SetChildAlongAxis(child, axis, pos, Axis(child->sizeDelta(), axis));
}

// The position is an inset from the left or top edge, so on the vertical axis larger values lie
// further down.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Splits the leftover space by alignment. Width 200, padding 10 on each side and content 100 leave
// 80; centred, the content starts at 10 + 40 = 50. When the content is too large the surplus is
// negative, and centred content spills over both edges.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    Rect r = rectTransform()->rect();
    float available = axis == 0 ? r.width : r.height;
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(size_t index, int axis, bool control, bool forceExpand, float& min,
                                                    float& pref, float& flex) const {
    // An uncontrolled child's present size serves as both minimum and preferred, so it neither
    // shrinks nor asks for more.
    if (!control) {
        min = Axis(rectChildren_[index]->rect().size(), axis);
        pref = min;
        flex = 0;
    } else {
        const LayoutElements& els = ChildElements(index);
        min = els.Min(axis);
        pref = std::max(min, els.Preferred(axis));
        flex = els.Flexible(axis);
    }
    // Gives the child at least one share of spare space. For an uncontrolled child only its cell
    // grows, not the child.
    if (forceExpand) flex = std::max(flex, 1.0f);
}

// Adds sizes up along the stacking direction and takes the largest across it. With preferred sizes
// 50 and 70, spacing 10 and total padding 20, the preferred total is 20 + 60 + 80 - 10 = 140 along
// and 90 across.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPref = combinedPadding, totalFlex = 0;
    // True when this axis lies across the stacking direction, such as the width of a vertical
    // group.
    bool alongOther = isVertical ^ (axis == 1);
    for (size_t i = 0; i < rectChildren_.size(); ++i) {
        RectTransform* child = rectChildren_[i];
        float min, pref, flex;
        GetChildSizes(i, axis, control, forceExpand, min, pref, flex);
        if (useScale) {
            float s = axis == 0 ? child->localScale().x : child->localScale().y;
            min *= s;
            pref *= s;
            flex *= s;
        }
        if (alongOther) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPref = std::max(pref + combinedPadding, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += min + spacing;
            totalPref += pref + spacing;
            totalFlex += flex;
        }
    }
    // The loop adds a gap after each child, so the one after the last is taken off again.
    if (!alongOther && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    totalPref = std::max(totalMin, totalPref);
    SetLayoutInputForAxis(totalMin, totalPref, totalFlex, axis);
}

// Uses the totals CalcAlongAxis stored for this axis, so that must have run first with the same
// children.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Rect r = rectTransform()->rect();
    float size = axis == 0 ? r.width : r.height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOther = isVertical ^ (axis == 1);
    size_t n = rectChildren_.size();
    // Reversal changes only which child takes each place. Sizes must be fetched through the same
    // mapping, or a child would get another's size.
    auto indexAt = [&](size_t i) { return reverseArrangement ? n - 1 - i : i; };
    auto scaleOf = [&](RectTransform* c) {
        return useScale ? (axis == 0 ? c->localScale().x : c->localScale().y) : 1.0f;
    };
    if (alongOther) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (size_t i = 0; i < n; ++i) {
            RectTransform* child = rectChildren_[indexAt(i)];
            float min, pref, flex;
            GetChildSizes(indexAt(i), axis, control, forceExpand, min, pref, flex);
            float s = scaleOf(child);
            // A flexible child fills the inner space and another stops at its preferred size;
            // neither goes below its minimum. With inner space 180, minimum 20 and preferred 60,
            // the result is 180 if flexible, otherwise 60. A minimum of 200 overflows.
            float required = Mathf::Clamp(inner, min, flex > 0 ? size : pref);
            float start = GetStartOffset(axis, required * s);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within the cell: a cell of 180 and a
                // child of 100, centred, shift it by 40.
                float offsetInCell = (required - Axis(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    // Space beyond the preferred total goes to the flexible children: size 300, preferred 200 and
    // total flexibility 2 give 50 per unit. With none flexible, the children are aligned as one
    // block; padding is subtracted first because GetStartOffset adds it again.
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis,
                                 GetTotalPreferredSize(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            flexMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Says how far the children grow from minimum to preferred: totals 100 and 200 in a size of
    // 150 give 0.5. Below the minimum total it is 0 and the row overflows. Equal totals would
    // divide by zero, so it stays 0.
    float lerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        lerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (size_t i = 0; i < n; ++i) {
        RectTransform* child = rectChildren_[indexAt(i)];
        float min, pref, flex;
        GetChildSizes(indexAt(i), axis, control, forceExpand, min, pref, flex);
        float s = scaleOf(child);
        float childSize = Mathf::Lerp(min, pref, lerp) + flex * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Axis(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // The step uses the scaled size, matching the totals, while the child was given its
        // unscaled size.
        pos += childSize * s + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first, because CalcAlongAxis walks the child list that this call fills.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
// No new gathering here: the vertical measurement relies on the children found by the horizontal
// one.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- GridLayoutGroup ----

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // Seven children in three rows need ceil(2.333) = 3 columns. The small subtraction keeps a
        // rounding error on an exact quotient from adding a column.
        minColumns = preferredColumns = Mathf::CeilToInt(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f);
    } else {
        // With no constraint the grid can shrink to one column but prefers a near square: ten
        // children give ceil(3.16) = 4 columns.
        minColumns = 1;
        preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(n)));
    }
    float pad = static_cast<float>(padding.horizontal());
    // Each column is counted with its gap and the last gap is removed. Flexible size -1 reads as
    // not set in ResolveIn.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = Mathf::CeilToInt(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // The row count depends on the width already set, which is why heights are measured after
        // the widths are placed. Width 320, no padding, cells of 100 and spacing 10 give 330 / 110
        // = 3 columns, so seven children need 3 rows. The added 0.001 keeps an exact fit from
        // rounding down.
        float width = rectTransform()->rect().width;
        int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                                 (cellSize.x + spacing.x))));
        minRows = Mathf::CeilToInt(n / static_cast<float>(cellCountX));
    }
    float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

// With a fixed count the other direction follows from the children: seven in three columns give 2
// full rows plus 1. Otherwise both counts are what the rectangle can hold, at least 1, whatever
// the number of children.
void GridLayoutGroup::GetCellCounts(int& cellCountX, int& cellCountY) const {
    int n = static_cast<int>(rectChildren_.size());
    Rect r = rectTransform()->rect();
    cellCountX = 1;
    cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount);
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount);
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // A cell step of zero or less would make the division meaningless, so the count becomes
        // practically unlimited and the caller clamps it.
        cellCountX =
            cellSize.x + spacing.x <= 0
                ? 1 << 30
                : std::max(1, static_cast<int>(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) /
                                                          (cellSize.x + spacing.x))));
        cellCountY =
            cellSize.y + spacing.y <= 0
                ? 1 << 30
                : std::max(1, static_cast<int>(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) /
                                                          (cellSize.y + spacing.y))));
    }
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(rectChildren_.size());
    // The horizontal pass only sets anchors and size. Places on both axes wait for the vertical
    // pass, as the cell counts may need the final height too.
    if (axis == 0) {
        for (RectTransform* c : rectChildren_) {
            c->SetAnchors({0, 1}, {0, 1});
            c->SetSizeDelta(cellSize);
        }
        return;
    }
    if (n == 0) return;
    int cellCountX, cellCountY;
    GetCellCounts(cellCountX, cellCountY);
    // The corner value holds two flags: odd means right, and 2 or more means bottom, so 3 starts
    // at the bottom right.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the columns and rows in use, so alignment centres what is visible: two
        // children in a grid with room for five columns are aligned as two.
        actualX = Mathf::Clamp(cellCountX, 1, n);
        actualY = Mathf::Clamp(cellCountY, 1, Mathf::CeilToInt(n / static_cast<float>(cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = Mathf::Clamp(cellCountY, 1, n);
        actualX = Mathf::Clamp(cellCountX, 1, Mathf::CeilToInt(n / static_cast<float>(cellsPerMainAxis)));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            // The fill runs along the main axis first: with three cells per row, child 4 lands in
            // column 1 of row 1.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors within the cells in use: with three columns, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(rectChildren_[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * px,
                          cellSize.x);
        SetChildAlongAxis(rectChildren_[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * py,
                          cellSize.y);
    }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::Awake() {
    ui::Install();
    gameObject()->AddComponent<RectTransform>();
}
void ContentSizeFitter::OnEnable() { Register(this); }
void ContentSizeFitter::OnDisable() { Unregister(this); }

// Sizes its own rectangle from the layout elements on the same object. If a group sits there too,
// its totals come from the measuring pass just before.
void ContentSizeFitter::SetLayoutHorizontal() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || horizontalFit == FitMode::Unconstrained) return;
    float v =
        horizontalFit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, 0) : LayoutUtility::GetPreferredSize(rt, 0);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, v);
}

void ContentSizeFitter::SetLayoutVertical() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || verticalFit == FitMode::Unconstrained) return;
    float v =
        verticalFit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, 1) : LayoutUtility::GetPreferredSize(rt, 1);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, v);
}

// ---- passes ----

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    // A null root is stopped here because RunLayout takes null to mean all registered controllers.
    if (root) ui::RunLayout(root);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform*) {}

namespace ui {

// Lays out the active controllers under `root`, or all active ones when it is null. It works on
// its own sorted list, so components that register or unregister meanwhile do not disturb the
// loops.
void RunLayout(Transform* root) {
    // Keeps the casts and depth so the four passes need not repeat them. `el` is null for a
    // controller that has no sizes to measure.
    struct Entry {
        Component* c;
        ILayoutController* ctl;
        ILayoutElement* el;
        int depth;
        bool self;
    };
    std::vector<Entry> list;
    for (Component* c : R().controllers) {
        if (!c->isActiveAndEnabled()) continue;
        if (root && !c->transform()->IsChildOf(root)) continue;
        auto* ctl = dynamic_cast<ILayoutController*>(c);
        if (!ctl || !dynamic_cast<RectTransform*>(c->transform())) continue;
        list.push_back({c, ctl, dynamic_cast<ILayoutElement*>(c), Depth(c->transform()),
                        dynamic_cast<ILayoutSelfController*>(c) != nullptr});
    }
    if (list.empty()) return;
    // Parents come before their children. At equal depth, controllers that size themselves go
    // first, so a fitter sets its rectangle before a group on the same object divides it.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.self && !b.self;
    });
    // Layout calls may run other code, so a Ref to each component is tested before its plain
    // pointers are used, and an entry whose Ref has become empty is skipped.
    std::vector<Ref<Component>> alive;
    alive.reserve(list.size());
    for (auto& e : list) alive.emplace_back(e.c);
    // Deepest first: a parent group's totals are built from those its child groups have just
    // stored.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].el && alive[i]) list[i].el->CalculateLayoutInputHorizontal();
    // Top down: a group divides the width its parent has just given it.
    for (size_t i = 0; i < list.size(); ++i)
        if (alive[i]) list[i].ctl->SetLayoutHorizontal();
    // Heights come after all widths are set, since a height may depend on the width, as a grid's
    // row count does.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].el && alive[i]) list[i].el->CalculateLayoutInputVertical();
    for (size_t i = 0; i < list.size(); ++i)
        if (alive[i]) list[i].ctl->SetLayoutVertical();
}

}  // namespace ui

}  // namespace engine
