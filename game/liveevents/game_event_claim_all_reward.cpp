/*
 * Runs the claim-all screen from opening to completion. Show merges the incoming lines, grants
 * them, then fades the panel in and starts the routine that builds and flies in the rows. A tap
 * leads through OnClick to Hide, which plays the flights, fades out and schedules the caller's
 * callback. Hide works on the merged lines left by the last Show, so the two belong together as a
 * pair. The animating flag and the showing counter live in file-level state shared by successive
 * showings.
 */
#include "game/liveevents/game_event_claim_all_reward.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/static_reset.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/home/state_home.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_floating_reward.h"
#include "game/liveevents/game_event_grid_layout.h"
#include "game/liveevents/game_event_object_pool.h"
#include "game/liveevents/game_event_tooltip.h"
#include "game/liveevents/reward_item.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/layout_builder.h"

namespace game {

namespace {

// Timing of the screen, seconds.
constexpr float kFade = 0.2f;
constexpr float kTitleDelay = 0.2f;
constexpr float kTitlePop = 0.3f;
constexpr float kRowsDelay = 0.15f;
constexpr float kRowsFlyIn = 0.2f;
constexpr float kRowStagger = 0.05f;
constexpr float kCoinWait = 2.5f;
constexpr float kOtherWait = 1.0f;

// Kept outside the component so that the delayed calls made by Hide can clear the flag without
// touching a screen that may be gone by then.
struct ClaimState {
    engine::Ref<GameEventClaimAllReward> instance;
    bool isAnimating = false;
    // Counts the showings: a showing's late clear leaves a newer showing's flag alone.
    int showing = 0;
};

ClaimState& S() {
    static ClaimState state;
    return state;
}
engine::StaticReset s_reset{[] { S() = ClaimState{}; }};

}  // namespace

// The found screen is remembered, and the scene is searched again only while the reference is
// empty. Callers that can do without a screen pass false to keep the log quiet.
GameEventClaimAllReward* GameEventClaimAllReward::Instance(bool logMissing) {
    if (!S().instance) S().instance = engine::FindObjectOfType<GameEventClaimAllReward>();
    if (!S().instance && logMissing)
        engine::Log::Error("NullReceiptException: Please check class GameEventClaimAllReward");
    return S().instance.get();
}

bool GameEventClaimAllReward::IsAnimating() { return S().isAnimating; }

// Returned by value, so the caller's table does not depend on the screen staying alive. The quiet
// lookup is used because a missing screen is an expected case here, answered by the element's own
// configuration.
GameEventRewardTypeList SystemRewardTypeList(const GameEventElement& element) {
    if (auto* claim = GameEventClaimAllReward::Instance(false)) return claim->RewardTypeList;
    return GameEventRewardTypeList::Load(element.ConfigFilePath("GameEventRewardTypeList"));
}

void GameEventClaimAllReward::Awake() {
    if (!S().instance) S().instance = this;
    // A table that is already filled is kept; the configuration file is read only when there are
    // no types yet.
    if (RewardTypeList.DynamicRewards.empty())
        RewardTypeList = GameEventRewardTypeList::Load(ConfigFilePath("GameEventRewardTypeList"));
    if (_canvas) _canvas->SetEnabled(false);
    if (button) {
        // The listener holds a reference it can test, not a bare this, so a click arriving after
        // the screen is destroyed does nothing.
        engine::Ref<GameEventClaimAllReward> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
}

void GameEventClaimAllReward::OnDestroy() {
    // Only the registered screen clears the reference; destroying a second one must not unregister
    // the first.
    if (S().instance.get() == this) S().instance = nullptr;
}

// The merge first fixes the order with zero quantities, then adds up, then drops what is left at
// zero or below. With a table of Coin, Heart and lines Heart 2, Coin 100, Heart 3, the result is
// Coin 100, Heart 5. Lines with a name found in neither source have no slot to add to and vanish.
std::vector<RewardData> GameEventClaimAllReward::MergeLines(const std::vector<RewardData>& lines,
                                                            const GameEventRewardTypeList& table) {
    std::vector<RewardData> merged;
    // The returned pointer goes straight into the vector, so it must be used before the next
    // push_back, which may move the elements.
    auto find = [&](const std::string& name) -> RewardData* {
        for (auto& m : merged)
            if (m.RewardName == name) return &m;
        return nullptr;
    };
    // An event's own item takes its DoubleCollect and CustomName from its first line; later lines
    // of that name contribute only their quantity. Types added from the table below start with
    // neither.
    for (const auto& line : lines)
        if (!find(line.RewardName) && GameEventExtensions::GetInternalItemSprite(line.RewardName))
            merged.push_back({line.RewardName, 0, line.DoubleCollect, line.CustomName});
    for (const auto& type : table.DynamicRewards)
        if (!find(type.RewardName)) merged.push_back({type.RewardName, 0, false, ""});
    for (const auto& line : lines)
        if (RewardData* m = find(line.RewardName)) m->Quantity += line.Quantity;
    // Removal has to wait until all lines are added, since a negative line may be balanced by a
    // later one: -5 and then 8 leaves 3.
    std::erase_if(merged, [](const RewardData& m) { return m.Quantity <= 0; });
    return merged;
}

void GameEventClaimAllReward::SetRewardData(const std::vector<RewardData>& lines) {
    _rewardData = MergeLines(lines, RewardTypeList);
}

void GameEventClaimAllReward::Show(GameEvent* fromGameEvent, const std::vector<std::pair<std::string, int>>& rewardData,
                                   const std::string& description, std::function<void()> onCompletedAction) {
    std::vector<RewardData> lines;
    for (const auto& [name, amount] : rewardData) lines.push_back({name, amount, false, ""});
    Show(fromGameEvent, lines, description, std::move(onCompletedAction));
}

void GameEventClaimAllReward::Show(GameEvent* fromGameEvent, const std::vector<RewardData>& rewardData,
                                   const std::string& description, std::function<void()> onCompletedAction) {
    // The screen takes the whole view: a tooltip over it would hide its rows.
    if (GameEventToolTip* tip = GameEventToolTip::Existing()) tip->Hide();
    showFromGameEvent = fromGameEvent;
    _onCompletedAction = std::move(onCompletedAction);
    // The merge must come before the grant, which is built from its result, so the player receives
    // exactly the lines that the rows show.
    SetRewardData(rewardData);
    // The lines are the player's from here: granted and committed before anything animates, so a kill at any
    // instant of the screen neither loses them nor lets the claim be made again.
    GameEventRewardList grant;
    for (const auto& m : _rewardData) grant.emplace_back(m.RewardName, m.Quantity);
    // The key is taken out of the member before granting, so it serves this showing alone and a
    // later Show without SetClaimKey cannot reuse it.
    const std::string key = std::move(_claimKey);
    _claimKey.clear();
    S().isAnimating = true;  // the host keeps the counters' fly-in for the tap
    _granted = GameEventExtensions::GrantRewards(fromGameEvent, grant, key);
    if (_canvas) _canvas->SetEnabled(true);
    transform()->SetAsLastSibling();
    Init();
    if (GameEventManager* m = GameEventManager::I())
        if (GameEventAudioManager* audio = m->AudioSystem()) audio->PlaySound("ClaimAllReward_GetItem");
    if (canvasGroup) {
        engine::Ref<engine::CanvasGroup> group = canvasGroup;
        engine::DOFade(group.get(), 1, kFade).SetUpdate(true).OnComplete([group] {
            if (!group) return;
            group->interactable = true;
            group->blocksRaycasts = true;
        });
    }
    if (_description) {
        _description->SetText(description);
        _description->gameObject()->SetActive(!description.empty());
    }
    if (congratulationTitle) congratulationTitle->SetLocalScale(0.0f);
    // The button stays locked until the title delay of 0.2 s has passed, when the delayed call
    // below unlocks it and pops the title.
    if (button) button->SetInteractable(false);
    engine::Ref<GameEventClaimAllReward> self(this);
    engine::Tweens::DelayedCall(
        kTitleDelay,
        [self] {
            if (!self) return;
            if (self->button) self->button->SetInteractable(true);
            if (self->congratulationTitle)
                engine::DOScale(self->congratulationTitle.get(), 1.0f, kTitlePop).SetEase(engine::Ease::OutBack);
        },
        true);
    PlayAnimation();
    S().isAnimating = true;
    // Each showing gets its own number, which Hide captures and compares when its delayed call
    // fires.
    ++S().showing;
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& m : _rewardData) lines.push_back({{"name", m.RewardName}, {"quantity", m.Quantity}});
    engine::GameTrace::Emit("live_event_claim_all",
                            {{"id", fromGameEvent ? fromGameEvent->GameEventType().Id : ""}, {"rewards", lines}});
}

// The layout components are switched on for the new rows to be arranged, and a build still running
// from an earlier showing is stopped so that two routines never fill the same row list.
void GameEventClaimAllReward::Init() {
    if (rectTransformRewardParent) SetActiveAllComponent(rectTransformRewardParent.get(), true);
    if (_initUI) StopRoutine(_initUI);
    _initUI = StartRoutine(InitUI());
}

// Builds the rows in three steps: old rows go back to the pool at once, new ones are spawned and
// laid out after 0.15 s, and they fly in 0.2 s later. The lines are read after the first wait,
// from the member and not from a copy.
engine::Routine GameEventClaimAllReward::InitUI() {
    GameEventObjectPool* pool = GameEventObjectPool::Instance();
    for (auto& row : rewardItems)
        if (row) pool->Despawn(row->gameObject());
    rewardItems.clear();
    co_await engine::Wait::RealSeconds(kRowsDelay);
    if (!engine::Prefabs::Has(RowTemplate())) {
        engine::Log::Error("No prefab GE_RewardItem to load.");
        co_return;
    }
    for (const RewardData& line : _rewardData) {
        engine::GameObject* go = pool->Spawn(RowTemplate());
        RewardItem* row = go ? go->GetComponent<RewardItem>() : nullptr;
        if (!row) continue;
        row->InitUI(line);
        rewardItems.emplace_back(row);
        if (rectTransformRewardParent) go->transform()->SetParent(rectTransformRewardParent.get(), false);
        // Rows are scaled to zero so that they stay unseen while the layout settles and until
        // their own animation starts.
        go->transform()->SetLocalScale(0.0f);
    }
    if (customPosition.IsEnable) {
        const auto points = customPosition.GetCases(static_cast<int>(rewardItems.size()));
        // Both bounds are checked because the number of configured points may differ from the
        // number of rows; rows beyond the last point keep the position they have.
        for (size_t i = 0; i < points.size() && i < rewardItems.size(); ++i)
            if (rewardItems[i]) rewardItems[i]->transform()->SetLocalPosition({points[i].x, points[i].y, 0});
    }
    if (rectTransformRewardParent)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransformRewardParent.get());
    co_await engine::Wait::RealSeconds(kRowsFlyIn);
    // The fitters and the grid are switched off before the flights, so that they do not rearrange
    // rows that are being animated.
    if (rectTransformRewardParent) SetActiveAllComponent(rectTransformRewardParent.get(), false);
    const engine::Vector3 start = button ? button->transform()->position() : transform()->position();
    for (size_t i = 0; i < rewardItems.size(); ++i) {
        if (!rewardItems[i]) continue;
        // Rows start from the button's position, or the screen's own without a button, each 0.05 s
        // after the one before: the third row, with i = 2, starts at 0.1 s.
        rewardItems[i]->InitAnimation(start, static_cast<float>(i) * kRowStagger);
        rewardItems[i]->PlayAnimation();
    }
}

void GameEventClaimAllReward::OnClick() {
    // Locked before hiding so that a second tap during the fade cannot run Hide again.
    if (button) button->SetInteractable(false);
    Hide();
}

// Coins and other rewards each add their own share. Coin alone waits 2.5 s; Coin, Freeze and
// Magnet wait 2.5 + 1.0 + 2 * 0.05 = 3.6 s. An empty list gives 0, and the size() - 1 is reached
// only when there is at least one line, so it cannot wrap.
float GameEventClaimAllReward::CompletionWait(const std::vector<RewardData>& merged) {
    float wait = 0;
    bool coin = false, other = false;
    for (const auto& m : merged) (m.RewardName == "Coin" ? coin : other) = true;
    if (coin) wait += kCoinWait;
    if (other) wait += kOtherWait + static_cast<float>(merged.size() - 1) * kRowStagger;
    return wait;
}

void GameEventClaimAllReward::Hide() {
    GameEvent* event = showFromGameEvent.get();
    // The counters' fly-in of what the opening granted, held by the host while the screen was up.
    if (_granted)
        if (StateHome* home = StateHome::instance(); home && home->isHome)
            if (auto* fly = ResourcesAnimationController::Instance()) fly->StartAnimation();
    if (ShowFloatingRewardAnimationsAfterClaimed) {
        engine::Vector3 start;
        if (rewardTransform)
            start =
                ShowFloatingReward_UseLocalPosition ? rewardTransform->localPosition() : rewardTransform->position();
        // Granted when the screen opened: the flight only shows them.
        if (GameEventFloatingReward* floating = GameEventFloatingReward::Instance())
            floating->PlayAnimation(event, _rewardData, start, false, 1, ShowFloatingReward_UseLocalPosition, false);
    }
    if (canvasGroup) {
        engine::Ref<GameEventClaimAllReward> self(this);
        engine::DOFade(canvasGroup.get(), 0, kFade).SetUpdate(true).OnComplete([self] {
            if (!self) return;
            if (self->button) self->button->SetInteractable(true);
            if (self->canvasGroup) {
                self->canvasGroup->interactable = false;
                self->canvasGroup->blocksRaycasts = false;
            }
            if (self->_canvas) self->_canvas->SetEnabled(false);
        });
    } else if (_canvas) {
        _canvas->SetEnabled(false);
    }
    const float wait = CompletionWait(_rewardData);
    engine::Log::Info("---ClaimAllReward delayTime: " + std::to_string(wait));
    // The callback is moved out first, so it runs once for this claim and a Show made from inside
    // it can store a new one undisturbed.
    auto done = std::move(_onCompletedAction);
    _onCompletedAction = nullptr;
    // The tournament gets its callback at once and only the animating flag waits; for the others,
    // including a null event, both wait.
    const bool tournament = event && event->GameEventType().Id == GameEventConstant::TOURNAMENT.Id;
    if (tournament) {
        if (done) done();
        engine::Tweens::DelayedCall(
            wait,
            [showing = S().showing] {
                if (S().showing == showing) S().isAnimating = false;
            },
            true);
    } else {
        engine::Tweens::DelayedCall(
            wait,
            [done, showing = S().showing] {
                // The callback runs before the comparison on purpose: if it opens the screen
                // again, the counter goes from, say, 1 to 2, the captured 1 no longer matches and
                // the new showing keeps its flag.
                if (done) done();
                if (S().showing == showing) S().isAnimating = false;
            },
            true);
    }
    StopAnimation();
}

// This goes through the ordinary Show, so the amounts are really granted and not just displayed.
// Names that neither the table nor an event knows drop out in the merge.
void GameEventClaimAllReward::TestFunction() {
    std::vector<RewardData> lines{{"Coin", 1000, false, ""}};
    for (const char* name : {"Freeze", "Magnet", "Heart", "ExtraTime", "HeartMinutes", "Lightning", "LightningMinute",
                             "Growth", "FrameGold", "FrameSilver", "FrameBronze", "ExtraTimeMinute"})
        lines.push_back({name, 10, false, ""});
    Show(nullptr, lines, "", [] { engine::Log::Info("---ClaimAllReward onCompletedAction"); });
}

// Acts only on components of the given object itself, not on its children.
void GameEventClaimAllReward::SetActiveAllComponent(engine::Component* component, bool isActive) {
    if (!component) return;
    for (auto* fitter : component->gameObject()->GetComponents<engine::ContentSizeFitter>())
        fitter->SetEnabled(isActive);
    for (auto* grid : component->gameObject()->GetComponents<GameEventGridLayoutGroup>()) grid->SetEnabled(isActive);
}

void GameEventClaimAllReward::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* c = go->AddComponent<GameEventClaimAllReward>();
    ctx.Read(fields, "ShowFloatingRewardAnimationsAfterClaimed", c->ShowFloatingRewardAnimationsAfterClaimed);
    ctx.Read(fields, "ShowFloatingReward_UseLocalPosition", c->ShowFloatingReward_UseLocalPosition);
    // The canvas is taken from the screen's own object, while the parts below are named in the
    // layout fields and stored by their callbacks.
    c->_canvas = go->GetComponent<engine::Canvas>();
    ctx.Part<engine::RectTransform>(fields, "congratulationTitle", c,
                                    [c](engine::RectTransform* p) { c->congratulationTitle = p; });
    ctx.Part<engine::Button>(fields, "button", c, [c](engine::Button* p) { c->button = p; });
    ctx.Part<engine::RectTransform>(fields, "rectTransformRewardParent", c,
                                    [c](engine::RectTransform* p) { c->rectTransformRewardParent = p; });
    ctx.Part<engine::RectTransform>(fields, "rewardTransform", c,
                                    [c](engine::RectTransform* p) { c->rewardTransform = p; });
    ctx.Part<engine::CanvasGroup>(fields, "canvasGroup", c, [c](engine::CanvasGroup* p) { c->canvasGroup = p; });
    ctx.Part<engine::Text>(fields, "_description", c, [c](engine::Text* p) { c->_description = p; });
}

}  // namespace game
