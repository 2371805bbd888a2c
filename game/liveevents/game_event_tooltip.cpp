/*
 * Builds the tooltip on demand, fills it with a text or with pooled reward rows, and places it at
 * a point. Both Show overloads set the content and scale the panel to zero at once, then leave the
 * final placement to a routine at the end of the frame. Shows start from the sprites, positions,
 * pivots and padding recorded in Awake, so nothing may change those before Awake has run. The
 * registered tooltip and its loader are held in one static state, which Awake, Instance, OnDestroy
 * and the static reset keep up to date.
 */
#include "game/liveevents/game_event_tooltip.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/liveevents/game_event_grid_layout.h"
#include "game/liveevents/reward_item.h"
#include "game/ui/screens/layout_builder.h"

namespace game {

namespace {

struct TipState {
    engine::Ref<GameEventToolTip> tip;
    engine::Ref<GameEventToolTipLoader> loader;
};

// A function-local static is built on first use, so S() works whatever the order in which statics
// are initialised.
TipState& S() {
    static TipState state;
    return state;
}
// Drops both references, so the next Instance call finds a loader and builds a tooltip anew.
engine::StaticReset s_reset{[] { S() = TipState{}; }};

// The Up kinds say where the point lies, not the box: for them Place hangs the boxes below the
// point.
bool IsUp(GameEventToolTipPosition p) {
    return p == GameEventToolTipPosition::UpLeft || p == GameEventToolTipPosition::UpRight ||
           p == GameEventToolTipPosition::UpCenter;
}

}  // namespace

const char* ToString(GameEventToolTipPosition position) {
    switch (position) {
        case GameEventToolTipPosition::None:
            return "None";
        case GameEventToolTipPosition::UpLeft:
            return "UpLeft";
        case GameEventToolTipPosition::UpRight:
            return "UpRight";
        case GameEventToolTipPosition::UpCenter:
            return "UpCenter";
        case GameEventToolTipPosition::DownLeft:
            return "DownLeft";
        case GameEventToolTipPosition::DownRight:
            return "DownRight";
        case GameEventToolTipPosition::DownCenter:
            return "DownCenter";
    }
    return "None";
}

// ---- loader ----

GameEventToolTipLoader* GameEventToolTipLoader::Instance() {
    // A failed search leaves the reference empty, so the next call searches again; a found loader
    // is kept.
    if (!S().loader) S().loader = engine::FindObjectOfType<GameEventToolTipLoader>();
    return S().loader.get();
}

// Returns null, with an error logged, both when the prefab can't be built and when it lacks the
// component. Instance then stores null and tries again on its next call.
GameEventToolTip* GameEventToolTipLoader::Load() {
    engine::GameObject* go = engine::InstantiatePrefab(VariantPrefabPath("GE_ToolTip"));
    GameEventToolTip* tip = go ? go->GetComponent<GameEventToolTip>() : nullptr;
    if (!tip) engine::Log::Error("GameEventToolTipLoader: the template GE_ToolTip builds no tooltip");
    return tip;
}

// ---- tooltip ----

GameEventToolTip* GameEventToolTip::Existing() { return S().tip.get(); }

GameEventToolTip* GameEventToolTip::Instance() {
    if (S().tip) return S().tip.get();
    GameEventToolTipLoader* loader = GameEventToolTipLoader::Instance();
    if (!loader) {
        engine::Log::Error("GameEventToolTip: no tooltip loader in the scene");
        return nullptr;
    }
    S().tip = loader->Load();
    return S().tip.get();
}

void GameEventToolTip::Awake() {
    // The first tooltip to wake is registered; a later one leaves that reference alone.
    if (!S().tip) S().tip = this;
    Hide();
    if (message) _originalSpriteAsset = message->spriteAsset;
    if (auto* img = rewardBox ? rewardBox->gameObject()->GetComponent<engine::Image>() : nullptr)
        originalBackgroundSprite = img->sprite;
    if (grid)
        originHorizontalPadding = {static_cast<float>(grid->padding.top), static_cast<float>(grid->padding.bottom)};
    if (auto* img = arrow ? arrow->gameObject()->GetComponent<engine::Image>() : nullptr)
        originalArrowSprite = img->sprite;
    // Place derives the mirrored kinds from these values. Read later, they could already be
    // flipped by an earlier placement.
    if (textBox) {
        _textBoxPos = textBox->anchoredPosition();
        _textBoxPivot = textBox->pivot();
    }
    if (rewardBox) {
        _rewardBoxPos = rewardBox->anchoredPosition();
        _rewardBoxPivot = rewardBox->pivot();
        _rewardBoxAuthoredSize = rewardBox->sizeDelta();
    }
}

void GameEventToolTip::OnDestroy() {
    // A tooltip that isn't the registered one must not clear the reference to the one that is.
    if (S().tip.get() == this) S().tip = nullptr;
}

void GameEventToolTip::Update() {
    if (!IsShown()) return;
    // No hit test is made, so a press on the tooltip itself closes it too.
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::anyPointerDown()) Hide();
}

bool GameEventToolTip::IsShown() const { return panel && panel->gameObject()->activeSelf(); }

void GameEventToolTip::Hide() {
    if (!panel) return;
    engine::Tweens::Kill(panel.get());
    panel->gameObject()->SetActive(false);
}

// Scales the panel from its current scale, which both Show overloads have set to zero. OutBack
// runs past the target before it settles. Earlier tweens on the panel are killed first, as two
// would fight over the same scale.
void GameEventToolTip::PopIn(float scale) {
    if (!panel) return;
    engine::Tweens::Kill(panel.get());
    engine::DOScale(panel.get(), scale, kPopIn).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

// Background and arrow fall back separately: a set with only a background leaves the arrow its
// authored sprite. Assigning the fallback also removes what an earlier show had set. The fallback
// background is the one recorded from the reward box, for the text box as well.
void GameEventToolTip::UpdateSprite(engine::Image* box, const GameEventToolTipSprites* sprites) {
    auto* arrowImage = arrow ? arrow->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (box) box->sprite = sprites && sprites->background ? sprites->background : originalBackgroundSprite;
    if (arrowImage) arrowImage->sprite = sprites && sprites->arrow ? sprites->arrow : originalArrowSprite;
}

// The text starts to pop in at once, while the reward overload waits until its rows are placed.
// The panel stands at the bare point until AtEndOfFrame shifts it by yOffset and turns the boxes.
void GameEventToolTip::Show(GameEventToolTipPosition position, engine::Vector3 point, const std::string& text,
                            bool useSpriteAsset, float scale, const GameEventToolTipSprites* backgroundSprite) {
    if (!panel) return;
    if (textBox) textBox->gameObject()->SetActive(true);
    if (rewardBox) rewardBox->gameObject()->SetActive(false);
    if (message) message->spriteAsset = useSpriteAsset ? _originalSpriteAsset : "";
    panel->SetLocalScale(0.0f);
    panel->gameObject()->SetActive(true);
    PopIn(scale);
    panel->SetPosition(point);
    UpdateSprite(textBox ? textBox->gameObject()->GetComponent<engine::Image>() : nullptr, backgroundSprite);
    if (message) {
        message->gameObject()->SetActive(true);
        message->SetText(text);
    }
    // Only the latest show may place the panel: a routine still waiting from an earlier call would
    // move it back to the old point.
    if (_placing) StopRoutine(_placing);
    _placing = StartRoutine(AtEndOfFrame(point, position, false, scale));
}

// Frees the rows and separators for the coming show. Being inactive is what marks an entry as free
// for TakeRow; the entries stay in their pools throughout.
void GameEventToolTip::ReturnPooled() {
    for (auto* pool : {&spawnedRewards, &spawnedSeparators})
        for (auto& [go, s] : *pool)
            if (go) {
                go->SetActive(false);
                if (spawnedPool) go->transform()->SetParent(spawnedPool.get(), false);
            }
}

// Hands out the first inactive entry, or builds a new one and records its x scale to restore on
// reuse. Null means the template is empty, unknown or couldn't be built, and Show goes on without
// that cell. A reused entry comes back inactive: until the caller activates it, the next call
// would hand out the same one.
engine::GameObject* GameEventToolTip::TakeRow(const std::string& templatePath,
                                              std::vector<std::pair<engine::Ref<engine::GameObject>, float>>& pool) {
    engine::Transform* parent = rewardBox ? static_cast<engine::Transform*>(rewardBox.get()) : transform();
    for (auto& [go, s] : pool) {
        if (!go || go->activeSelf()) continue;
        go->transform()->SetParent(parent, false);
        // The grid fills its cells in sibling order, so going last keeps rows and separators in
        // the order Show takes them.
        go->transform()->SetAsLastSibling();
        go->transform()->SetLocalScale(s);
        return go.get();
    }
    if (templatePath.empty() || !engine::Prefabs::Has(templatePath)) return nullptr;
    engine::GameObject* go = engine::InstantiatePrefab(templatePath, parent);
    if (!go) return nullptr;
    pool.emplace_back(go, go->transform()->localScale().x);
    return go;
}

// Below the maximum, the lines stay in one row. At the maximum they split into two rows unless
// half of them is 2 or fewer. Above it, the columns are half the lines, rounded up and capped at
// the maximum. With a maximum of 4, 3 lines give 3 columns, 4 give 4, 5 give 3, and 9 give 4 and
// so three rows. With a maximum of 6, 6 lines give 3.
int GameEventToolTip::ColumnCount(int n, int maxRewardInRow, bool useSeparator) {
    const int h = (n + 1) / 2;
    int c = 0;
    if (n < maxRewardInRow)
        c = n;
    else if (n == maxRewardInRow)
        c = h <= 2 ? n : h;
    else
        c = std::min(h, maxRewardInRow);
    // Separators take cells too. A single row of 3 lines needs 3 + 2 = 5 columns. Otherwise each
    // line is paired with the separator after it: 5 lines get 2 * 3 = 6 columns, so the second row
    // starts with a line and not a separator.
    if (useSeparator) c = n < maxRewardInRow ? 2 * c - 1 : 2 * c;
    // Zero lines with separators would give 2 * 0 - 1 = -1.
    return std::max(1, c);
}

void GameEventToolTip::UpdateGrid(int n) {
    if (!grid) return;
    // Separators change only the horizontal gap. The other branch undoes that, as the grid keeps
    // its spacing between shows.
    if (!rewardSeparatorPrefab.empty() && useSeparator)
        grid->spacing = {gridSpacingForSeparator, grid->spacing.y};
    else
        grid->spacing = originGridLayoutGroupSpacing;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = ColumnCount(n, MaxRewardInRow, useSeparator);
    // The box grows with its lines, never below its authored size: two grid rows stay inside it.
    if (rewardBox) {
        // RewardBoxSize reads spacing and column count from the grid, so both must be set before
        // this call.
        const engine::Vector2 need = RewardBoxSize(n);
        rewardBox->SetSizeDelta(
            {std::max(_rewardBoxAuthoredSize.x, need.x), std::max(_rewardBoxAuthoredSize.y, need.y)});
    }
}

// For 5 lines without separators in 3 columns, the rows are (5 + 3 - 1) / 3 = 2. With cells of 100
// by 80, spacing 10 and padding 5 on each side, the size is 10 + 300 + 20 = 330 by 10 + 160 + 10 =
// 180. Top and bottom padding are only summed, so the swap in Place doesn't change the result.
engine::Vector2 GameEventToolTip::RewardBoxSize(int n) const {
    if (!grid || n <= 0) return {};
    const bool separators = useSeparator && !rewardSeparatorPrefab.empty();
    // The loop in Show puts no separator after the last line, hence n - 1 of them.
    const int cells = separators ? 2 * n - 1 : n;
    const int columns = std::max(1, grid->constraintCount);
    const int rows = (cells + columns - 1) / columns;
    const int used = std::min(cells, columns);
    const auto& pad = grid->padding;
    return {static_cast<float>(pad.left + pad.right) + used * grid->cellSize.x + (used - 1) * grid->spacing.x,
            static_cast<float>(pad.top + pad.bottom) + rows * grid->cellSize.y + (rows - 1) * grid->spacing.y};
}

int GameEventToolTip::ActiveRows() const {
    int n = 0;
    for (const auto& [go, s] : spawnedRewards)
        if (go && go->activeSelf()) ++n;
    return n;
}

void GameEventToolTip::Show(GameEventToolTipPosition position, engine::Vector3 point,
                            const std::vector<RewardData>& rewardItems, float scale, bool enableSeparator,
                            const GameEventToolTipSprites* backgroundSprite) {
    if (!panel) return;
    engine::Log::Info(std::string("gameEventToolTipPosition: ") + ToString(position) +
                      ", enableSeparator: " + (enableSeparator ? "True" : "False"));
    useSeparator = enableSeparator;
    if (!_spacingSaved && grid) {
        // Taken once, before the first UpdateGrid: on a later show the grid may hold the separator
        // spacing, which would then be saved as the original.
        originGridLayoutGroupSpacing = grid->spacing;
        _spacingSaved = true;
    }
    if (textBox) textBox->gameObject()->SetActive(false);
    if (rewardBox) rewardBox->gameObject()->SetActive(true);
    panel->SetLocalScale(0.0f);
    panel->gameObject()->SetActive(true);
    panel->SetPosition(point);
    if (message) message->gameObject()->SetActive(false);
    UpdateSprite(rewardBox ? rewardBox->gameObject()->GetComponent<engine::Image>() : nullptr, backgroundSprite);
    // Must come before rows are taken, since TakeRow passes over active entries and would build
    // new ones beside those of the last show.
    ReturnPooled();
    const std::string rowTemplate = VariantPrefabPath("GE_RewardItem");
    for (size_t i = 0; i < rewardItems.size(); ++i) {
        if (engine::GameObject* row = TakeRow(rowTemplate, spawnedRewards)) {
            if (auto* item = row->GetComponent<RewardItem>()) item->InitUI(rewardItems[i]);
            row->SetActive(true);
        }
        if (useSeparator && i + 1 < rewardItems.size())
            if (engine::GameObject* sep = TakeRow(rewardSeparatorPrefab, spawnedSeparators)) sep->SetActive(true);
    }
    UpdateGrid(static_cast<int>(rewardItems.size()));
    engine::GameTrace::Emit("live_event_tooltip", {{"rows", rewardItems.size()}});
    if (_placing) StopRoutine(_placing);
    _placing = StartRoutine(AtEndOfFrame(point, position, true, scale));
}

// An explicit kind is returned unchanged. With the root at (0, 0), the point (15, 50) gives
// UpCenter, (-20, -5) gives DownLeft because the band excludes its edge, and (20, 0) gives UpRight
// because equal height counts as up.
GameEventToolTipPosition GameEventToolTip::ResolvePosition(GameEventToolTipPosition position,
                                                           engine::Vector3 point) const {
    if (position != GameEventToolTipPosition::None) return position;
    const engine::Vector3 root = transform()->position();
    const bool up = point.y >= root.y;
    if (std::abs(point.x - root.x) < kCenterBand)
        return up ? GameEventToolTipPosition::UpCenter : GameEventToolTipPosition::DownCenter;
    if (point.x < root.x) return up ? GameEventToolTipPosition::UpLeft : GameEventToolTipPosition::DownLeft;
    return up ? GameEventToolTipPosition::UpRight : GameEventToolTipPosition::DownRight;
}

void GameEventToolTip::Place(engine::Vector3 point, GameEventToolTipPosition requested) {
    const GameEventToolTipPosition position = ResolvePosition(requested, point);
    const bool up = IsUp(position);
    panel->SetPosition({point.x, point.y + (up ? -yOffset : yOffset), point.z});
    // Half turns about y and z together equal one about x: top and bottom swap while left and
    // right stay. The message gets the same turn locally, which cancels that of a turned box it
    // lies in and keeps the text upright.
    const engine::Vector3 turn = up ? engine::Vector3{0, 180, 180} : engine::Vector3{0, 0, 0};
    for (auto* r : {textBox.get(), rewardBox.get(), arrow.get()})
        if (r) r->SetEulerAngles(turn);
    if (message) message->transform()->SetLocalEulerAngles(turn);
    if (grid) {
        grid->startCorner =
            up ? engine::GridLayoutGroup::Corner::LowerLeft : engine::GridLayoutGroup::Corner::UpperLeft;
        // Hanging upside down, the grid's top padding lies at the bottom: swapped, it reads as authored.
        const engine::Vector2 pad =
            up ? engine::Vector2{originHorizontalPadding.y, originHorizontalPadding.x} : originHorizontalPadding;
        grid->padding.top = static_cast<int>(pad.x);
        grid->padding.bottom = static_cast<int>(pad.y);
    }
    // Each box is placed by its anchored or its local position, as each kind asks.
    enum class By { Anchored, Local };
    // Take a box 200 wide saved at (30, 40). UpLeft puts it at (30, -40), DownRight at (-30, 40)
    // with its pivot on the right edge, and DownCenter at (-100, 40), which centres it if its
    // saved pivot is on the left edge.
    auto place = [&](engine::RectTransform* box, engine::Vector2 saved, engine::Vector2 pivot, By by) {
        if (!box) return;
        const float w = box->rect().width;
        const float y = up ? -saved.y : saved.y;
        engine::Vector2 at{saved.x, y};
        switch (position) {
            case GameEventToolTipPosition::UpRight:
            case GameEventToolTipPosition::DownRight:
                at.x = -saved.x;
                pivot.x = 1;
                break;
            case GameEventToolTipPosition::UpCenter:
            case GameEventToolTipPosition::DownCenter:
                at.x = -w / 2;
                break;
            default:
                break;
        }
        box->SetPivot(pivot);
        if (by == By::Anchored)
            box->SetAnchoredPosition(at);
        else
            box->SetLocalPosition({at.x, at.y, box->localPosition().z});
    };
    // UpRight and DownLeft keep the local position for both boxes.
    By text = By::Local, reward = By::Local;
    switch (position) {
        case GameEventToolTipPosition::UpLeft:
            text = By::Anchored;
            break;
        case GameEventToolTipPosition::UpCenter:
        case GameEventToolTipPosition::DownCenter:
            text = reward = By::Anchored;
            break;
        case GameEventToolTipPosition::DownRight:
            reward = By::Anchored;
            break;
        default:
            break;
    }
    place(textBox.get(), _textBoxPos, _textBoxPivot, text);
    place(rewardBox.get(), _rewardBoxPos, _rewardBoxPivot, reward);
}

engine::Routine GameEventToolTip::AtEndOfFrame(engine::Vector3 point, GameEventToolTipPosition position, bool rewards,
                                               float scale) {
    co_await engine::Wait::EndOfFrame();
    if (!panel) co_return;
    Place(point, position);
    if (!rewards) co_return;
    // Rows copy the rotation Place has just given the box, so this has to follow Place.
    for (auto& [go, s] : spawnedRewards)
        if (go && go->activeSelf() && rewardBox) go->transform()->SetRotation(rewardBox->rotation());
    PopIn(scale);
}

// The null checks elsewhere let a layout leave parts out, but without a panel both Show overloads
// do nothing. gridSpacingForSeparator isn't read here and keeps its default.
void GameEventToolTip::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* t = go->AddComponent<GameEventToolTip>();
    ctx.Read(fields, "MaxRewardInRow", t->MaxRewardInRow);
    ctx.Read(fields, "yOffset", t->yOffset);
    ctx.Read(fields, "rewardSeparatorPrefab", t->rewardSeparatorPrefab);
    ctx.Part<engine::RectTransform>(fields, "panel", t, [t](engine::RectTransform* p) { t->panel = p; });
    ctx.Part<engine::RectTransform>(fields, "textBox", t, [t](engine::RectTransform* p) { t->textBox = p; });
    ctx.Part<engine::RectTransform>(fields, "rewardBox", t, [t](engine::RectTransform* p) { t->rewardBox = p; });
    ctx.Part<engine::RectTransform>(fields, "arrow", t, [t](engine::RectTransform* p) { t->arrow = p; });
    ctx.Part<engine::RectTransform>(fields, "spawnedPool", t, [t](engine::RectTransform* p) { t->spawnedPool = p; });
    ctx.Part<engine::Text>(fields, "message", t, [t](engine::Text* p) { t->message = p; });
    ctx.Part<GameEventGridLayoutGroup>(fields, "grid", t, [t](GameEventGridLayoutGroup* p) { t->grid = p; });
}

}  // namespace game
