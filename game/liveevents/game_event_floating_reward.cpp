/*
 * Grants a list of rewards and shows them as items that pop up, rise and fade over a shared
 * canvas. A burst first commits its rewards, raises the running count and turns the canvas on,
 * then a coroutine launches the items one after another. Items come from a pool and are prepared
 * while inactive; activating one starts its tween chain, and deactivating it at the end returns it
 * to the pool. The last item's completion callback fades the overlay and closes the burst, and the
 * canvas goes off when the count reaches zero.
 */
#include "game/liveevents/game_event_floating_reward.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/static_reset.h"
#include "engine/math/mathf.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/liveevents/game_event_claim_all_reward.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/ui/screens/layout_builder.h"

namespace game {

namespace {

// Timing of a burst and its items, seconds.
constexpr float kOverlayFade = 0.2f;
constexpr float kLaunchStep = 0.15f;
// Without a bonus an item runs 0.3 + 0.3 + 1.2 = 1.8 s from activation: pop, hold, then rise and
// fade together.
constexpr float kPopIn = 0.3f;
constexpr float kPopScale = 0.9f;
constexpr float kHold = 0.3f;
constexpr float kRise = 1.2f;
constexpr float kRiseBy = 200;
constexpr float kBonusDelay = 0.2f;
constexpr float kBonusPulse = 0.12f;
constexpr float kBonusScale = 1.2f;
// Widens the circle when positions are in world space: the default radius of 60 becomes 108.
constexpr float kWorldRadiusFactor = 1.8f;

engine::Ref<GameEventFloatingReward> s_instance;
engine::StaticReset s_reset{[] { s_instance = nullptr; }};

}  // namespace

// ---- item ----

bool GameEventFloatingRewardItem::Timed() const { return loopIcon && loopIcon->gameObject()->activeSelf(); }

// Covers the decor images too, because a finished run leaves them faded to 0 and a pooled item
// must come back fully visible.
void GameEventFloatingRewardItem::SetAlphaAll(float alpha) {
    Utitlities::SetAlpha(_imageIcon.get(), alpha);
    Utitlities::SetAlpha(_textQuantity.get(), alpha);
    Utitlities::SetAlpha(loopIcon.get(), alpha);
    Utitlities::SetAlpha(tagIcon.get(), alpha);
    for (auto& d : decorImages) Utitlities::SetAlpha(d.get(), alpha);
}

void GameEventFloatingRewardItem::Init(const RewardData& line, engine::Vector3 showPosition, int bonus,
                                       bool useLocalPosition, const GameEventRewardTypeList& table) {
    // Must run before the object is activated, since activation plays the animation at once from
    // the values stored here. Alpha and scale go to 0 so that a reused item starts its pop from
    // nothing.
    _useLocalPosition = useLocalPosition;
    _showPosition = showPosition;
    SetAlphaAll(0);
    transform()->SetLocalScale(0.0f);
    if (_imageIcon) _imageIcon->sprite = RewardIcon(line, table);
    _quantity = line.Quantity;
    const bool timed = DynamicReward::IsTimedReward(line.RewardName);
    // Shows the amount before the bonus; the multiplied amount replaces it during the pulse. A
    // timed line's quantity is in minutes and is shown as a time.
    if (_textQuantity)
        _textQuantity->SetText("+" + (timed ? GetFormatTime(line.Quantity) : std::to_string(line.Quantity)));
    // A timed line shows exactly one of the two icons, chosen by `DoubleCollect`; an untimed line
    // shows neither. `Timed` later reads the active state of `loopIcon`.
    if (loopIcon) loopIcon->gameObject()->SetActive(timed && !line.DoubleCollect);
    if (tagIcon) tagIcon->gameObject()->SetActive(timed && line.DoubleCollect);
    _bonus = bonus;
    // Arms one run: `PlayAnimation` does nothing without this flag and clears it when it starts.
    _ready = true;
}

void GameEventFloatingRewardItem::FadeOutThenComplete() {
    engine::Ref<GameEventFloatingRewardItem> self(this);
    for (engine::Graphic* g :
         {static_cast<engine::Graphic*>(_imageIcon.get()), static_cast<engine::Graphic*>(loopIcon.get()),
          static_cast<engine::Graphic*>(tagIcon.get())})
        if (g) engine::DOFade(g, 0, kRise).SetEase(engine::Ease::InQuad);
    for (auto& d : decorImages)
        if (d) engine::DOFade(d.get(), 0, kRise).SetEase(engine::Ease::InQuad);
    // The callback is moved out and cleared before it runs, so it cannot fire twice or survive
    // into the item's next use. The item is deactivated last, which keeps the pool from handing it
    // out while its callback is still running.
    auto finish = [self] {
        if (!self) return;
        auto done = std::move(self->OnAnimationComplete);
        self->OnAnimationComplete = nullptr;
        if (done) done();
        self->gameObject()->SetActive(false);
    };
    // Completion hangs on the text's fade; an item without a text waits the same 1.2 s, so its
    // burst still gets closed.
    if (_textQuantity)
        engine::DOFade(_textQuantity.get(), 0, kRise).SetEase(engine::Ease::InQuad).OnComplete(finish);
    else
        engine::Tweens::DelayedCall(kRise, finish);
}

void GameEventFloatingRewardItem::PlayAnimation() {
    // Activation without a preceding `Init`, as when a prefab is first instantiated, must not play
    // anything.
    if (!_ready) return;
    _ready = false;
    if (_useLocalPosition)
        transform()->SetLocalPosition(_showPosition);
    else
        transform()->SetPosition(_showPosition);
    SetAlphaAll(1);
    if (GameEventManager* m = GameEventManager::I())
        if (GameEventAudioManager* audio = m->AudioSystem()) audio->PlaySound("FloatingReward_GetItem");
    engine::Ref<GameEventFloatingRewardItem> self(this);
    engine::DOScale(transform(), kPopScale, kPopIn).SetEase(engine::Ease::OutBack).OnComplete([self] {
        engine::Tweens::DelayedCall(
            kHold,
            [self] {
                if (!self) return;
                // The rise is relative to the local height the item has now, even if it was placed
                // in world space: from y = 100 it ends at 300.
                const float y = self->transform()->localPosition().y + kRiseBy;
                engine::DOLocalMoveY(self->transform(), y, kRise)
                    .SetEase(engine::Ease::InQuad)
                    .SetDelay(self->_bonus == 1 ? 0 : kBonusDelay);
                if (self->_bonus == 1) {
                    self->FadeOutThenComplete();
                    return;
                }
                // Runs at the end of both pulse loops: the first call, at the peak scale, swaps
                // the text, and the second writes the same value again. Quantity 20 with bonus 3
                // goes from "+20" to "+60".
                auto showProduct = [self] {
                    if (!self || !self->_textQuantity) return;
                    const int product = self->_quantity * self->_bonus;
                    self->_textQuantity->SetText("+" +
                                                 (self->Timed() ? GetFormatTime(product) : std::to_string(product)));
                };
                engine::DOScale(self->transform(), kBonusScale, kBonusPulse)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(2, engine::LoopType::Yoyo)
                    .OnStepComplete(showProduct)
                    .OnComplete([self] {
                        if (self) self->FadeOutThenComplete();
                    });
            },
            true);
    });
}

void GameEventFloatingRewardItem::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    // `decorImages` is not filled from the layout here.
    auto* r = go->AddComponent<GameEventFloatingRewardItem>();
    ctx.Part<engine::Image>(fields, "_imageIcon", r, [r](engine::Image* p) { r->_imageIcon = p; });
    ctx.Part<engine::Text>(fields, "_textQuantity", r, [r](engine::Text* p) { r->_textQuantity = p; });
    ctx.Part<engine::Image>(fields, "loopIcon", r, [r](engine::Image* p) { r->loopIcon = p; });
    ctx.Part<engine::Image>(fields, "tagIcon", r, [r](engine::Image* p) { r->tagIcon = p; });
}

// ---- screen ----

GameEventFloatingReward* GameEventFloatingReward::Instance() {
    // Looks the screen up when none is registered yet; the result is null if none is found, so
    // callers must check it.
    if (!s_instance) s_instance = engine::FindObjectOfType<GameEventFloatingReward>();
    return s_instance.get();
}

void GameEventFloatingReward::Awake() {
    // The first screen to awake stays registered. The canvas and raycaster start disabled, so an
    // idle screen neither draws nor takes touches.
    if (!s_instance) s_instance = this;
    if (!_canvas) _canvas = gameObject()->GetComponent<engine::Canvas>();
    if (!_graphicRaycaster) _graphicRaycaster = gameObject()->GetComponent<engine::GraphicRaycaster>();
    if (_canvas) _canvas->SetEnabled(false);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(false);
}

void GameEventFloatingReward::OnDestroy() {
    // Destroying another instance must not unregister the current one.
    if (s_instance.get() == this) s_instance = nullptr;
}

const GameEventRewardTypeList& GameEventFloatingReward::RewardTypeList() {
    if (!_tableLoaded) {
        // Set before loading, so the table is fetched once even if it turns out empty.
        _tableLoaded = true;
        _rewardTypeList = SystemRewardTypeList(*this);
    }
    return _rewardTypeList;
}

engine::Vector3 GameEventFloatingReward::GetPositionInCircle(engine::Vector3 center, float radius, float angle) {
    // Angle 0 points straight up and growing angles turn counterclockwise: 90 degrees with radius
    // 60 around (0, 100) gives (-60, 100).
    const float rad = -angle * engine::Mathf::Deg2Rad;
    return {center.x + std::sin(rad) * radius, center.y + std::cos(rad) * radius, center.z};
}

std::vector<engine::Vector3> GameEventFloatingReward::ItemPositions(int n, engine::Vector3 position,
                                                                    bool useLocalPosition) const {
    // Returns at least n points, because `Launch` indexes the result by line number; if custom
    // positions supply fewer, the rest fall on `position` itself.
    std::vector<engine::Vector3> points;
    if (customPosition.IsEnable) {
        for (const auto& p : customPosition.GetCases(n))
            points.push_back({p.x + position.x, p.y + position.y, position.z});
    } else if (n == 1) {
        points.push_back({position.x, position.y + _yOffset, position.z});
    } else if (n >= 2) {
        // Two items sit left and right of the centre and four sit on the diagonals; other counts
        // start at the top.
        const int startAngle = n == 2 ? 90 : n == 4 ? 45 : 0;
        const float r = useLocalPosition ? _radius : _radius * kWorldRadiusFactor;
        const engine::Vector3 center{position.x, position.y + _yOffset, position.z};
        // The step is an integer division: 7 items are 51 degrees apart, which leaves 54 between
        // the last and the first.
        for (int i = 0; i < n; ++i)
            points.push_back(GetPositionInCircle(center, r, static_cast<float>(i * (360 / n) + startAngle)));
    }
    while (static_cast<int>(points.size()) < n) points.push_back(position);
    return points;
}

GameEventFloatingRewardItem* GameEventFloatingReward::SpawnPrefab() {
    const std::string path = VariantPrefabPath("GE_FloatingRewardItem");
    if (!engine::Prefabs::Has(path)) {
        engine::Log::Error("No prefab GE_FloatingRewardItem to load.");
        return nullptr;
    }
    engine::GameObject* go = engine::InstantiatePrefab(path, transform());
    if (!go) return nullptr;
    // Kept inactive so that the later activation, after `Init`, is what triggers `OnEnable`.
    go->SetActive(false);
    go->transform()->SetPosition({0, 0, 0});
    return go->GetComponent<GameEventFloatingRewardItem>();
}

GameEventFloatingRewardItem* GameEventFloatingReward::GetPrefab() {
    // An inactive item has finished its run and is free. The pool grows only when all its items
    // are in flight, and new ones are kept for later bursts.
    for (auto& item : _floatingRewards)
        if (item && !item->gameObject()->activeSelf()) return item.get();
    GameEventFloatingRewardItem* item = SpawnPrefab();
    if (item) _floatingRewards.emplace_back(item);
    return item;
}

GameEventFloatingRewardItem* GameEventFloatingReward::SpawnFloatingReward(const RewardData& line,
                                                                          engine::Vector3 position, bool setAction,
                                                                          int bonus, bool useLocalPosition) {
    GameEventFloatingRewardItem* item = GetPrefab();
    if (!item) return nullptr;
    // Order matters: the values and the completion callback must be in place before
    // `SetActive(true)`, which starts the animation immediately.
    item->Init(line, position, bonus, useLocalPosition, RewardTypeList());
    if (setAction) {
        engine::Ref<GameEventFloatingReward> self(this);
        item->OnAnimationComplete = [self] {
            if (self) self->HideAnimation();
        };
    }
    item->gameObject()->SetActive(true);
    return item;
}

void GameEventFloatingReward::PlayAnimation(GameEvent* gameEvent, const std::vector<RewardData>& rewards,
                                            engine::Vector3 position, bool hasOverlay, int bonus, bool useLocalPosition,
                                            bool addData) {
    // The lines are granted and committed before the first item flies; the burst only shows them.
    if (addData) {
        GameEventRewardList grant;
        for (const RewardData& line : rewards) grant.emplace_back(line.RewardName, line.Quantity * bonus);
        // The key is taken and cleared before granting, so it applies to this one grant and cannot
        // reach a later burst.
        const std::string key = std::move(_claimKey);
        _claimKey.clear();
        GameEventExtensions::GrantRewards(gameEvent, grant, key);
    }
    // A burst that grants nothing also drops a pending key.
    _claimKey.clear();
    // Each increment is paired with one `CloseBurst`, reached through the last item or directly
    // from `Launch`.
    ++_animationCount;
    if (_imageOverlay) {
        if (hasOverlay)
            engine::DOFade(_imageOverlay.get(), 1, kOverlayFade).SetEase(engine::Ease::Linear);
        else
            Utitlities::SetAlpha(_imageOverlay.get(), 0);
    }
    if (_canvas) _canvas->SetEnabled(true);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(hasOverlay);
    StartRoutine(Launch(gameEvent, rewards, position, bonus, useLocalPosition));
    engine::Log::Info("PanelFloatingReward - PlayAnimation 2");
}

// The rewards are taken by value and the event as a `Ref` because the coroutine runs on after
// `PlayAnimation` has returned; a reference to the caller's list could dangle after the first
// wait.
engine::Routine GameEventFloatingReward::Launch(engine::Ref<GameEvent> /*gameEvent*/, std::vector<RewardData> rewards,
                                                engine::Vector3 position, int bonus, bool useLocalPosition) {
    const int n = static_cast<int>(rewards.size());
    const auto points = ItemPositions(n, position, useLocalPosition);
    const bool canFly = engine::Prefabs::Has(VariantPrefabPath("GE_FloatingRewardItem"));
    if (!canFly && n > 0) engine::Log::Error("No prefab GE_FloatingRewardItem to load.");
    bool closerLaunched = false;
    nlohmann::json trace = nlohmann::json::array();
    for (int i = 0; i < n; ++i) {
        const RewardData& line = rewards[static_cast<size_t>(i)];
        trace.push_back({{"name", line.RewardName}, {"quantity", line.Quantity * bonus}});
        // Items of one burst all run equally long, so the last one launched finishes last and can
        // carry the close. With three lines and no bonus it starts at 0.30 s and ends at 2.10 s.
        const bool last = i == n - 1;
        if (canFly && SpawnFloatingReward(line, points[static_cast<size_t>(i)], last, bonus, useLocalPosition) && last)
            closerLaunched = true;
        // A single line skips the wait; otherwise it also follows the last item, so three lines
        // emit the trace after 0.45 s.
        if (n > 1) co_await engine::Wait::Seconds(kLaunchStep);
    }
    engine::GameTrace::Emit("live_event_rewards_flying", {{"rewards", trace}});
    // Nothing in flight carries the close (no lines, no template): close now, or the overlay would stay.
    if (!closerLaunched) CloseBurst();
}

void GameEventFloatingReward::HideAnimation() {
    if (!_imageOverlay) {
        CloseBurst();
        return;
    }
    engine::Ref<GameEventFloatingReward> self(this);
    // The canvas must stay on until the overlay has faded, so the close waits for the tween.
    engine::DOFade(_imageOverlay.get(), 0, kOverlayFade).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (self) self->CloseBurst();
    });
}

void GameEventFloatingReward::CloseBurst() {
    // With two bursts running, the first close takes the count from 2 to 1 and leaves the canvas
    // on; the second reaches 0 and turns it off. The count never drops below zero.
    if (_animationCount > 0) --_animationCount;
    if (_animationCount > 0) return;
    if (_canvas) _canvas->SetEnabled(false);
    if (_graphicRaycaster) _graphicRaycaster->SetEnabled(false);
}

void GameEventFloatingReward::PlayTestAnimation() {
    // `addData` is true, so this really grants the three lines, with no event and under whatever
    // claim key is pending.
    PlayAnimation(
        nullptr,
        {{"C", 200, true, "YourCustomName"}, {"MTime", 200, true, "YourCustomName"}, {"E", 20, true, "YourCustomName"}},
        {0, 0, 0}, true, 1, true, true);
}

void GameEventFloatingReward::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* f = go->AddComponent<GameEventFloatingReward>();
    // The canvas and raycaster are not read from the layout; `Awake` takes them from the same
    // object.
    ctx.Read(fields, "_radius", f->_radius);
    ctx.Read(fields, "_yOffset", f->_yOffset);
    ctx.Part<engine::Image>(fields, "_imageOverlay", f, [f](engine::Image* p) { f->_imageOverlay = p; });
}

}  // namespace game
