/*
 * Plays a granted reward as a chain of steps on an animation queue. StartAnimation either parks
 * the record, when a sequence is already running, or passes it to Play, which blocks touches and
 * queues the coin, heart, booster and final steps. The heart and booster steps hold
 * `_innerAnimationStatus` true until their icons have landed, and that flag is what the queue is
 * given as their running state. FinalStep runs the callback, lifts the block and plays the next
 * parked record. The instance, the playing flag and the coin counters are static state shared by
 * all controllers.
 */
#include "game/ui/resources_animation_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/screen.h"
#include "game/data/heart_events.h"
#include "game/ui/rewards/coin_counter.h"
#include "game/ui/screens/screen_shield.h"
#include "game/ui/screens/view_manager.h"

using engine::Vector3;

namespace {

constexpr float kCoinMinimum = 0.7f;
constexpr int kLargeKinds = 5;
constexpr int kLargePieces = 15;
constexpr int kLayouts = 6;

// The references do not keep their objects alive, so each use tests them. `coinTarget` is the one
// counter fly-ins land on, while `counters` holds all that were bound, so that they can be
// refreshed together.
struct FlyInState {
    engine::Ref<ResourcesAnimationController> instance;
    bool isPlaying = false;
    engine::Ref<game::CoinCounter> coinTarget;
    std::vector<engine::Ref<game::CoinCounter>> counters;
};
// Built on first use, so it does not depend on the order in which static objects are initialised.
FlyInState& S() {
    static FlyInState s;
    return s;
}

// This event belongs to HeartEvents, so listeners registered there and through this controller
// share one list; the other three events live here.
engine::Event<>& HeartHit() { return game::HeartEvents::OnHeartHitAnimTarget(); }
engine::Event<>& HeartAppear() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& BoosterAppear() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& BoosterHit() {
    static engine::Event<> e;
    return e;
}

// A new static event or shared field has to be covered here too, or its listeners and values
// outlive a reset.
engine::StaticReset reset{[] {
    HeartHit().Clear();
    HeartAppear().Clear();
    BoosterAppear().Clear();
    BoosterHit().Clear();
    S() = FlyInState{};
}};

// Accepts null, so an icon template may lack any of its parts.
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Images of a layout: its own and its descendants', inactive ones included, in hierarchy order.
void CollectImages(engine::Transform* t, std::vector<engine::Image*>& out) {
    if (auto* img = t->gameObject()->GetComponent<engine::Image>()) out.push_back(img);
    for (int i = 0; i < t->childCount(); ++i) CollectImages(t->GetChild(i), out);
}

}  // namespace

namespace game {

// ---- IconRewardDisplayController ----

IconRewardDisplayController::IconRewardDisplayController(const IconRewardDisplayController& o)
    : Cloneable(o), notCenterPos(o.notCenterPos) {
    // Each part is copied along with its old owner and then rebound to the clone in Awake; a new
    // part needs a line in both places.
    icon.CopyFrom(o.icon, &o);
    ribbon.CopyFrom(o.ribbon, &o);
    timer.CopyFrom(o.timer, &o);
    amount.CopyFrom(o.amount, &o);
}

void IconRewardDisplayController::Awake() {
    icon.Rebind(this);
    ribbon.Rebind(this);
    timer.Rebind(this);
    amount.Rebind(this);
}

std::string IconRewardDisplayController::TimerText(int minutes) {
    if (minutes <= 60) return std::to_string(minutes) + "m";
    // Adding 0.5 before the floor rounds to the nearest hour: 89 minutes give 1.98 and "1h", 90
    // give 2.0 and "2h". Exactly 60 is still "60m".
    return std::to_string(static_cast<int>(std::floor(minutes / 60.0 + 0.5))) + "h";
}

bool IconRewardDisplayController::SetData(engine::SpritePtr rewardIcon, int rewardAmount, bool isMinute,
                                          bool centerNormalAmount, bool useRibbon, bool showAmount) {
    if (rewardAmount < 1) return false;
    if (icon) icon->sprite = std::move(rewardIcon);
    if (amount) {
        // A centred amount reads "+3" in the middle of the icon, any other "x3" at `notCenterPos`.
        amount->SetText((centerNormalAmount ? "+" : "x") + std::to_string(rewardAmount));
        amount->transform()->SetLocalPosition(centerNormalAmount ? Vector3{} : notCenterPos);
    }
    if (!isMinute) {
        SetActive(ribbon.get(), false);
        SetActive(timer.get(), false);
        SetActive(amount.get(), showAmount);
        // A single piece shows no number, whichever prefix was set above.
        if (amount && rewardAmount == 1) amount->SetText("");
        return true;
    }
    SetActive(ribbon.get(), useRibbon);
    SetActive(amount.get(), false);
    // For a timed reward `showAmount` governs the timer, because the plain amount is always
    // hidden. HeartStep passes false for both ribbon and timer, so its timed heart is the bare
    // sprite.
    SetActive(timer.get(), showAmount);
    if (timer) timer->SetText(TimerText(rewardAmount));
    return true;
}

}  // namespace game

// ---- ResourcesAnimationController: statics ----

ResourcesAnimationController* ResourcesAnimationController::Instance() { return S().instance.get(); }
bool ResourcesAnimationController::IsPlaying() { return S().isPlaying; }
engine::Event<>& ResourcesAnimationController::OnHeartHitAnimTarget() { return HeartHit(); }
engine::Event<>& ResourcesAnimationController::OnHeartAppear() { return HeartAppear(); }
engine::Event<>& ResourcesAnimationController::OnBoosterAppear() { return BoosterAppear(); }
engine::Event<>& ResourcesAnimationController::OnBoosterHitAnimTarget() { return BoosterHit(); }

void ResourcesAnimationController::SetCoinDisplayController(game::CoinCounter* c) {
    // Null only clears the landing target; counters bound earlier stay in the list and are still
    // refreshed.
    S().coinTarget = c;
    if (!c) return;
    auto& all = S().counters;
    // Destroyed counters are removed first, so the list does not grow as views come and go, and
    // binding the same counter again adds no second entry.
    all.erase(std::remove_if(all.begin(), all.end(), [](auto& r) { return !r; }), all.end());
    if (std::none_of(all.begin(), all.end(), [c](auto& r) { return r.get() == c; })) all.emplace_back(c);
}

game::CoinCounter* ResourcesAnimationController::CoinDisplayController() { return S().coinTarget.get(); }

void ResourcesAnimationController::RequestUpdateCoinQuantity() {
    if (auto* i = Instance()) i->UpdateCoinQuantity();
}

// ---- ResourcesAnimationController: instance ----

void ResourcesAnimationController::Awake() {
    // The first live controller keeps the place; a later one does not replace it.
    if (!S().instance) S().instance = this;
    if (!animationQueueController) {
        animationQueueController = gameObject()->GetComponent<game::AnimationQueueController>();
        // Play needs a queue, so a template without one gets it here.
        if (!animationQueueController)
            animationQueueController = gameObject()->AddComponent<game::AnimationQueueController>();
    }
}

void ResourcesAnimationController::OnDestroy() {
    if (S().instance.get() == this) {
        S().instance = nullptr;
        // Once the controller is gone its queued steps do nothing and FinalStep cannot run. The
        // flag and the touch block are therefore released here, or later rewards would wait
        // forever behind a blocked screen.
        if (S().isPlaying) {
            S().isPlaying = false;
            if (auto* shield = game::ScreenShield::instance()) shield->DisableShield(gameObject());
        }
    }
}

void ResourcesAnimationController::UpdateCoinQuantity() {
    for (auto& c : S().counters)
        if (c) c->UpdateCoinQuantity();
}

void ResourcesAnimationController::SetCoinQuantity(int amount) {
    if (auto* c = CoinDisplayController()) c->SetCoinQuantity(amount);
}

void ResourcesAnimationController::SetResourceToAnimateAccordingToCurrentState(const AnimateResource& resource) {
    auto* views = game::ViewManager::instance();
    // Inside a level the record is dropped, so a following StartAnimation finds it empty and
    // returns. Without a view manager the record is accepted.
    if (views && views->IsInGameView())
        _resource = {};
    else
        _resource = resource;
}

void ResourcesAnimationController::AnimChangeCoinNumber(int amount, float duration, std::function<void()> callback) {
    engine::Ref<ResourcesAnimationController> self(this);
    // The caller's callback comes first and the refresh of all counters second, so they also pick
    // up what the callback changed. The controller is held weakly because it may be destroyed
    // before the count ends.
    auto done = [self, callback] {
        if (callback) callback();
        if (self) self->UpdateCoinQuantity();
    };
    if (auto* c = CoinDisplayController())
        c->AnimChangeCoinNumber(amount, duration, done);
    else
        done();
}

void ResourcesAnimationController::AnimIncreaseCoinWithEfx(int amount, std::function<void()> callback) {
    engine::Ref<ResourcesAnimationController> self(this);
    auto done = [self, callback] {
        if (callback) callback();
        if (self) self->UpdateCoinQuantity();
    };
    // With no live counter there is nothing to count up, so the completion runs immediately.
    if (auto* c = CoinDisplayController())
        c->AnimIncreaseCoinWithEfx(amount, done);
    else
        done();
}

void ResourcesAnimationController::StartAnimation() {
    if (_resource.IsDefault()) return;
    if (S().isPlaying) {
        // The running sequence owns the queue: this record plays after it.
        waiting_.push_back({_resource, std::move(_callBack)});
        // A moved-from std::function has an unspecified value, so it is cleared explicitly;
        // otherwise the next record could inherit this callback.
        _callBack = nullptr;
        _resource = {};
        return;
    }
    Play(_resource);
}

void ResourcesAnimationController::Play(const AnimateResource& resource) {
    // The steps run later, when `_resource` may already hold another record, so they read this
    // copy.
    playing_ = resource;
    runningCallback_ = std::move(_callBack);
    _callBack = nullptr;
    // Set before any step is queued, so a start requested from within a step waits instead of
    // queueing its steps among these.
    S().isPlaying = true;
    if (auto* shield = game::ScreenShield::instance()) shield->EnableShield(gameObject());
    game::AnimationQueueController* queue = animationQueueController.get();
    if (!queue) {
        engine::Log::Error("ResourcesAnimationController: no animation queue; the reward shows at once");
        // FinalStep is called directly so that the callback still runs and the touch block just
        // set is lifted again.
        FinalStep();
        return;
    }
    engine::Ref<ResourcesAnimationController> self(this);
    if (resource.Coin > 0) {
        engine::Ref<game::CoinCounter> counter = CoinDisplayController();
        const int coins = resource.Coin;
        // A counter destroyed while counting reports that it is not animating, so it cannot hold
        // up the queue.
        queue->AddAnimation([counter] { return counter && counter->IsAnimating(); },
                            [self, coins] {
                                if (self) self->AnimIncreaseCoinWithEfx(coins, nullptr);
                            },
                            kCoinMinimum);
    }
    // Hearts and heart minutes share one step and one icon.
    if (resource.Heart > 0 || resource.HeartMinute > 0)
        queue->AddAnimation([self] { return self && self->_innerAnimationStatus; },
                            [self] {
                                if (self) self->HeartStep();
                            },
                            0);
    // Queued even when the record has no boosters: the step then builds no icons and clears its
    // flag before it returns.
    queue->AddAnimation([self] { return self && self->_innerAnimationStatus; },
                        [self] {
                            if (self) self->BoosterStep();
                        },
                        0);
    queue->AddAnimation(
        nullptr,
        [self] {
            if (self) self->FinalStep();
        },
        0);
    queue->StartAnimation();
}

engine::GameObject* ResourcesAnimationController::MakeIcon() {
    if (!iconRewardPrefab) return nullptr;
    // Without a set parent, icons are created under the controller itself.
    engine::Transform* parent = instantiateParent ? instantiateParent.get() : transform();
    return engine::Instantiate(iconRewardPrefab.get(), parent, true);
}

void ResourcesAnimationController::HeartStep() {
    // Every way out of this step has to set the flag back to false, or the queue goes on seeing
    // the heart as running.
    _innerAnimationStatus = true;
    engine::GameObject* iconGo = MakeIcon();
    auto* display = iconGo ? iconGo->GetComponent<game::IconRewardDisplayController>() : nullptr;
    // Four way points must be listed, but only the start and the end have to be alive; a missing
    // control point is replaced by the end point below.
    if (!iconGo || heartWayPoints.size() < 4 || !heartWayPoints[0] || !heartWayPoints[1]) {
        // Nothing to fly: the lives still land.
        if (iconGo) engine::Destroy(iconGo);
        // Both events are raised even without a flight, so listeners waiting for the lives to land
        // are still told.
        HeartAppear().Raise();
        HeartHit().Raise();
        _innerAnimationStatus = false;
        return;
    }
    iconGo->SetActive(true);
    if (display) {
        // Minutes win over the count: a record with 2 hearts and 30 heart minutes shows the timed
        // heart.
        if (playing_.HeartMinute >= 1)
            display->SetData(heartMinute, playing_.HeartMinute, true, false, false, false);
        else
            display->SetData(heart, playing_.Heart, false, true, false, true);
    }
    engine::Transform* t = iconGo->transform();
    t->SetPosition(heartWayPoints[0]->position());
    t->SetLocalScale(2);
    HeartAppear().Raise();
    // Bezier order: the end point first, then the control near the start, then the control near
    // the end.
    std::vector<Vector3> path{heartWayPoints[1]->position(),
                              heartWayPoints[2] ? heartWayPoints[2]->position() : heartWayPoints[1]->position(),
                              heartWayPoints[3] ? heartWayPoints[3]->position() : heartWayPoints[1]->position()};
    engine::Ref<ResourcesAnimationController> self(this);
    engine::Ref<engine::GameObject> icon(iconGo);
    // The landing is registered both as the last callback and as the kill handler, so it can be
    // called twice. The lambda is copied into each, and the shared flag lets just the first call
    // through.
    auto landed = std::make_shared<bool>(false);
    auto land = [self, icon, landed] {
        if (*landed) return;
        *landed = true;
        HeartHit().Raise();
        if (icon) engine::Destroy(icon.get());
        if (!self) return;
        if (auto* rect = self->heartRect.get()) {
            // The step ends after the 0.2 s bump of the lives counter. The kill handler clears the
            // flag as well, in case the bump is cut short.
            auto bump = engine::Sequence::Create();
            bump.Append(engine::DOScale(rect, 0.85f, 0.1f));
            bump.Append(engine::DOScale(rect, 1.0f, 0.1f));
            bump.AppendCallback([self] {
                if (self) self->_innerAnimationStatus = false;
            });
            bump.OnKill([self] {
                if (self) self->_innerAnimationStatus = false;
            });
        } else {
            self->_innerAnimationStatus = false;
        }
    };
    // Punch 0.3 s, pause 0.15 s, flight 0.4 s: the heart lands after 0.85 s. The joined shrink
    // ends 0.1 s before that.
    auto seq = engine::Sequence::Create();
    seq.Append(engine::DOPunchScale(t, {0.3f, 0.3f, 0.3f}, 0.3f, 10, 1));
    seq.AppendInterval(0.15f);
    seq.Append(engine::DOPath(t, path, 0.4f, engine::PathType::CubicBezier).SetEase(engine::Ease::InQuad));
    seq.Join(engine::DOScale(t, 0.7f, 0.3f));
    seq.AppendCallback(land);
    seq.OnKill(land);
    // Targeted at the controller: an icon destroyed mid-flight stops only its own tweens, the landing still runs.
    seq.SetTarget(this);
}

// Builds all icons first, because their number picks the layout and sets the timing, then gives
// each icon its own sequence. The step is over when the last of them has landed.
void ResourcesAnimationController::BoosterStep() {
    _innerAnimationStatus = true;
    _anchorIndex = 0;
    // Decided for the whole record, so one very large kind also reduces the other kinds to a
    // single icon each.
    const bool large = playing_.GetCountType() > kLargeKinds || playing_.GetTotalCount() > kLargePieces;
    struct Kind {
        int amount;
        engine::SpritePtr sprite;
        bool timed;
    };
    // The order of this table is the order in which icons take their slots, appear and fly. Timed
    // kinds reuse the sprite of their counted kind.
    const Kind kinds[] = {{playing_.Growth, growth, false},
                          {playing_.Freeze, freeze, false},
                          {playing_.Compass, undo, false},
                          {playing_.Magnet, magnet, false},
                          {playing_.Shield, shield, false},
                          {playing_.Lightning, lightning, false},
                          {playing_.ExtraTime, extraTime, false},
                          {playing_.LightningMinute, lightning, true},
                          {playing_.ExtraTimeMinute, extraTime, true}};
    std::vector<engine::Ref<engine::GameObject>> icons;
    auto add = [&](const Kind& k, int amount) {
        engine::GameObject* go = MakeIcon();
        if (!go) return;
        go->SetActive(true);
        if (auto* d = go->GetComponent<game::IconRewardDisplayController>())
            d->SetData(k.sprite, amount, k.timed, false, true, true);
        icons.emplace_back(go);
        ++_anchorIndex;
    };
    for (const Kind& k : kinds) {
        if (k.amount <= 0) continue;
        // A timed amount is in minutes and must not be split: 30 minutes are one icon.
        if (k.timed || large) {
            add(k, k.amount);
        } else if (k.amount <= 3) {
            for (int i = 0; i < k.amount; ++i) add(k, 1);
        } else {
            // The rest goes to the second icon, so nothing is lost on odd amounts: 7 becomes 3 and
            // 4.
            add(k, k.amount / 2);
            add(k, k.amount - k.amount / 2);
        }
    }
    const int n = static_cast<int>(icons.size());
    // Icons without a destination are removed again and the step ends without raising any booster
    // event.
    if (n == 0 || !boosterAnimationDestination) {
        for (auto& go : icons)
            if (go) engine::Destroy(go.get());
        _innerAnimationStatus = false;
        return;
    }
    std::vector<engine::Image*> slots;
    if (!anchorList.empty()) {
        // Layout i is meant for i + 1 icons, and the last usable one serves all larger numbers:
        // with six layouts, 3 icons take index 2 and 8 icons take index 5. A shorter list lowers
        // the cap.
        auto* layout = anchorList[static_cast<size_t>(
                                      std::min(n - 1, std::min(kLayouts, static_cast<int>(anchorList.size())) - 1))]
                           .get();
        if (layout) CollectImages(layout, slots);
    }
    const float z = anchorRect ? anchorRect->position().z : 0;
    const Vector3 d = boosterAnimationDestination->position();
    const float centreX = static_cast<float>(engine::Screen::width()) / 2;
    // Shared by the landings of all icons; the one that brings it to `n` ends the step.
    auto ended = std::make_shared<int>(0);
    engine::Ref<ResourcesAnimationController> self(this);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = icons[static_cast<size_t>(i)].get();
        Vector3 slot{0, 0, z};
        if (i < static_cast<int>(slots.size())) {
            slot = {slots[static_cast<size_t>(i)]->transform()->position().x,
                    slots[static_cast<size_t>(i)]->transform()->position().y, z};
        } else if (!slots.empty()) {
            // Icons beyond the layout's slots scatter around the first slot, wider with each
            // index: icon 7 lands within 0.7 units on either axis. With no slots at all the
            // position stays at the origin.
            const float r = 0.1f * static_cast<float>(i);
            const Vector3 p0 = slots[0]->transform()->position();
            slot = {p0.x + engine::Random::Range(-r, r), p0.y + engine::Random::Range(-r, r), z};
        }
        engine::Transform* t = go->transform();
        engine::GameObject* effect =
            appearEffectPrefab ? engine::Instantiate(appearEffectPrefab.get(), t->parent(), true) : nullptr;
        if (effect) {
            effect->transform()->SetPosition(slot);
            effect->SetActive(false);
        }
        t->SetPosition(slot);
        t->SetLocalScale(0);
        // Each icon is moved to the front of the sibling list and its effect then before it. Where
        // siblings are drawn in order, the effect lies behind its icon and later icons lie behind
        // earlier ones.
        t->SetAsFirstSibling();
        if (effect) effect->transform()->SetAsFirstSibling();
        go->SetActive(false);
        // The first control point is nudged one unit towards the screen centre: on a width of
        // 1080, a slot at x 300 gives 301 and one at 700 gives 699.
        const float x1 = slot.x == centreX ? slot.x : slot.x + (slot.x < centreX ? 1.0f : -1.0f);
        // Bezier order again, destination first. The second control sits above or below the
        // destination, a quarter of the way to the slot's height: from 500 down to 100 it is at
        // 200.
        std::vector<Vector3> path{d, {x1, slot.y + 1.5f, 0}, {d.x, d.y + (slot.y - d.y) / 4, 0}};
        engine::Ref<engine::GameObject> icon(go), fx(effect);
        auto landed = std::make_shared<bool>(false);
        // Runs once per icon, on arrival or when its sequence is killed. Both must count in
        // `ended`, since a single uncounted icon would leave the step running.
        auto land = [self, icon, fx, landed, ended, n] {
            if (*landed) return;
            *landed = true;
            if (self && self->onHitTargetPrefab && self->boosterAnimationDestination) {
                auto* dest = self->boosterAnimationDestination.get();
                engine::GameObject* hit = engine::Instantiate(self->onHitTargetPrefab.get(), dest->parent(), true);
                hit->transform()->SetPosition(dest->position());
                hit->transform()->SetLocalScale(1);
                hit->SetActive(true);
                engine::Destroy(hit, 1.0f);
            }
            BoosterHit().Raise();
            if (icon) engine::Destroy(icon.get());
            if (fx) engine::Destroy(fx.get(), 0.5f);
            if (++*ended == n && self) self->_innerAnimationStatus = false;
        };
        auto seq = engine::Sequence::Create();
        // Icon i appears at 0.15i and leaves at 0.15n + 0.1 + 0.1i seconds. For three icons that
        // is 0, 0.15, 0.3 and then 0.55, 0.65, 0.75, with landings at 0.9, 1.05 and 1.2. The last
        // pop-up ends at 0.5, just before the first icon leaves.
        seq.AppendInterval(0.15f * static_cast<float>(i));
        seq.AppendCallback([icon, fx] {
            BoosterAppear().Raise();
            if (icon) {
                icon->SetActive(true);
                // The pop-up is a tween of its own, so it plays during the wait that follows and
                // does not lengthen the sequence.
                engine::DOScale(icon->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
            }
            if (fx) fx->SetActive(true);
        });
        seq.AppendInterval(0.15f * static_cast<float>(n) + 0.1f - 0.05f * static_cast<float>(i));
        seq.Append(engine::DOPath(t, path, 0.35f + 0.05f * static_cast<float>(i), engine::PathType::CubicBezier)
                       .SetEase(engine::Ease::InQuad));
        seq.AppendCallback(land);
        seq.OnKill(land);
        seq.SetTarget(this);
    }
    for (auto& m : appearLocations)
        if (m) m->gameObject()->SetActive(false);
}

void ResourcesAnimationController::FinalStep() {
    auto callback = std::move(runningCallback_);
    runningCallback_ = nullptr;
    // Runs while `isPlaying` is still true: a reward the callback starts is parked in `waiting_`
    // and picked up below.
    if (callback) callback();
    // Clears whatever record is pending; one set during the sequence is kept only if
    // StartAnimation has already parked it.
    _resource = {};
    if (auto* shield = game::ScreenShield::instance()) shield->DisableShield(gameObject());
    S().isPlaying = false;
    if (!waiting_.empty()) {
        Waiting next = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        auto later = std::move(_callBack);  // a callback set meanwhile stays for the sequence after
        // Play takes its callback from `_callBack`, so the parked one is put there for the call
        // and the newer one is restored afterwards.
        _callBack = std::move(next.callback);
        Play(next.resource);
        _callBack = std::move(later);
    }
}
