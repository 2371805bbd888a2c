/*
 * Fills, places and sizes the reward bubble that opens when a gift box on a leaderboard row is
 * tapped. Start puts a handler in the slot that the rows share,
 * TourParticipantDisplay::PressRewardAction, and that handler runs ShowGiftBoxInfo. There the
 * order matters: the bubble moves to the given height, is filled from the placement's pack, is
 * sized to the reward count, and only then shifts for an up arrow, because the shift uses the new
 * height. Update hides the bubble on a later press, and OnDestroy empties the shared slot.
 */
#include "game/features/tournament/tour_panel_message.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/features/tournament/tournament_board.h"
#include "game/features/tournament/tournament_config.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/features/tournament/tournament_screens.h"
#include "game/liveevents/game_event_grid_layout.h"
#include "game/ui/screens/layout_builder.h"

namespace Tournament {

namespace {

constexpr const char* kSlotVariant = "GameEvent/Default/TournamentRewardItemForMessagePanel_Variant";
// Room around the grid inside the bubble, and the gap between the arrow's tip and the bubble.
constexpr float kPadding = 24;
constexpr float kArrowGap = 34;

}  // namespace

void TourPanelMessage::Start() {
    if (panelParent) panelParent->SetActive(false);
    engine::Ref<TourPanelMessage> self(this);
    TourParticipantDisplay::PressRewardAction = [self](int placement, engine::Vector3 position,
                                                       ArrowDirection direction) {
        if (self) self->ShowGiftBoxInfo(placement, position, direction);
    };
    // One row to begin with; ShowGiftBoxInfo sets the row count again for each pack it shows.
    if (gridLayoutGroup) {
        gridLayoutGroup->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        gridLayoutGroup->constraintCount = 1;
    }
}

void TourPanelMessage::OnDestroy() {
    // The slot is shared by every row: a tooltip gone must not be called.
    TourParticipantDisplay::PressRewardAction = nullptr;
}

void TourPanelMessage::Update() {
    // IsShowing comes first because it also proves panelParent is set, which the next line relies
    // on.
    if (!IsShowing() || engine::Time::frameCount == _openedFrame) return;
    if (engine::Input::GetMouseButtonDown(0)) panelParent->SetActive(false);
}

bool TourPanelMessage::IsShowing() const { return panelParent && panelParent->activeSelf(); }

int TourPanelMessage::ShownSlots() const {
    int n = 0;
    for (const auto& slot : rewardPrefabsList)
        if (slot && slot->gameObject()->activeSelf()) ++n;
    return n;
}

void TourPanelMessage::ShowGiftBoxInfo(int placement, engine::Vector3 desPosition, ArrowDirection direction) {
    if (!panelParent) return;
    engine::Transform* grid = gridLayoutGroup ? gridLayoutGroup->transform() : panelParent->transform();
    // Slots are made only while the list is empty, so later showings reuse them. If the template
    // fails partway, the slots made so far stay and no more are added.
    if (rewardPrefabsList.empty() && amountRewardSpawn > 0) {
        for (int i = 0; i < amountRewardSpawn; ++i) {
            engine::GameObject* go = engine::InstantiatePrefab(kSlotVariant, grid);
            auto* slot = go ? go->GetComponent<TourRewardItem>() : nullptr;
            if (!slot) {
                engine::Log::Error("TourPanelMessage: the reward slot template builds nothing");
                break;
            }
            rewardPrefabsList.emplace_back(slot);
        }
    }
    MovePanelToPosition(desPosition);
    TournamentDataManager* m = TournamentDataManager::I();
    // A missing manager, table or pack counts as zero rewards, so the loop below hides the slots
    // and never reads a null pack.
    const RewardPack* pack = m && m->GetRewardTable() ? m->GetRewardTable()->FindRewardPack(placement) : nullptr;
    const size_t count = pack ? pack->RewardsList.size() : 0;
    // Runs over the slots, not the rewards: with 6 slots and 2 rewards, slots 0 and 1 are filled
    // and 2 to 5 hidden. Rewards beyond the last slot are not shown.
    for (size_t i = 0; i < rewardPrefabsList.size(); ++i) {
        TourRewardItem* slot = rewardPrefabsList[i].get();
        if (!slot) continue;
        slot->gameObject()->SetActive(i < count);
        if (i < count) slot->InitSingleReward(pack->RewardsList[i]);
    }
    const int rows = GridRows(static_cast<int>(count));
    if (gridLayoutGroup) gridLayoutGroup->constraintCount = rows;
    AdjustSizeOfPanelBackground(static_cast<int>(count));
    // Up: the bubble hangs below the point, its arrow reaching up to it.
    if (direction == ArrowDirection::Up && panelRect) {
        // Half the height plus the gap: a bubble 148 high moves down by 74 + 34 = 108. It must
        // follow the resize, or the height of the previous pack would be used.
        engine::Vector2 at = panelRect->anchoredPosition();
        at.y -= panelRect->sizeDelta().y * 0.5f + kArrowGap;
        panelRect->SetAnchoredPosition(at);
    }
    engine::Transform* panel = panelParent->transform();
    // A scale tween left from an earlier showing would go on changing the scale, so it ends before
    // the new one starts from half size.
    engine::Tweens::Kill(panel);
    panel->SetLocalScale(0.5f);
    panelParent->SetActive(true);
    engine::DOScale(panel, 1.0f, 0.1f);
    if (arrowUp) arrowUp->SetActive(direction == ArrowDirection::Up);
    if (arrowRight) arrowRight->SetActive(direction != ArrowDirection::Up);
    _openedFrame = engine::Time::frameCount;
    engine::GameTrace::Emit("tournament_panel_message", {{"placement", placement},
                                                         {"rewards", static_cast<int>(count)},
                                                         {"rows", rows},
                                                         {"arrow", direction == ArrowDirection::Up ? "up" : "right"}});
}

void TourPanelMessage::MovePanelToPosition(engine::Vector3 position) {
    if (!panelRect) return;
    // The distance is measured from where the panel stands now, so the shift left by an earlier up
    // arrow is taken back instead of adding up.
    const engine::Vector3 local = panelRect->InverseTransformVector(position - panelRect->position());
    engine::Vector2 at = panelRect->anchoredPosition();
    at.y += local.y;
    panelRect->SetAnchoredPosition(at);
}

void TourPanelMessage::AdjustSizeOfPanelBackground(int rewardAmount) {
    // With zero rewards the last size stays; the formula would give 0 columns and a negative gap.
    if (!panelRect || !gridLayoutGroup || rewardAmount < 1) return;
    const int rows = GridRows(rewardAmount);
    // Division rounded up, so a partly filled column still gets its width: 5 rewards on 2 rows
    // give (5 + 2 - 1) / 2 = 3 columns, hence 3 cells and 2 gaps across.
    const int columns = (rewardAmount + rows - 1) / rows;
    const engine::Vector2 cell = gridLayoutGroup->cellSize, gap = gridLayoutGroup->spacing;
    const float width = columns * cell.x + (columns - 1) * gap.x + 2 * kPadding;
    const float height = rows * cell.y + (rows - 1) * gap.y + 2 * kPadding;
    panelRect->SetSizeDelta({width, height});
}

void TourPanelMessage::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<TourPanelMessage>();
    ctx.Read(fields, "amountRewardSpawn", p->amountRewardSpawn);
    ctx.Part<engine::GameObject>(fields, "panelParent", p, [p](engine::GameObject* o) { p->panelParent = o; });
    // The same layout field is read twice, so panelRect and panelParent name one object: the one
    // that is shown is also the one moved and sized.
    ctx.Part<engine::RectTransform>(fields, "panelParent", p, [p](engine::RectTransform* o) { p->panelRect = o; });
    ctx.Part<game::GameEventGridLayoutGroup>(fields, "gridLayoutGroup", p,
                                             [p](game::GameEventGridLayoutGroup* o) { p->gridLayoutGroup = o; });
    ctx.Part<engine::GameObject>(fields, "arrowRight", p, [p](engine::GameObject* o) { p->arrowRight = o; });
    ctx.Part<engine::GameObject>(fields, "arrowUp", p, [p](engine::GameObject* o) { p->arrowUp = o; });
}

}  // namespace Tournament
