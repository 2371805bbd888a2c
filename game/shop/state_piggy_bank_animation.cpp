/*
 * Flies the won coins into the piggy button and counts the amount up with them. `OnEnter` applies
 * the pending gain, sets the text back by one win and starts a routine that walks a time-sorted
 * list of coin starts and landings. `CoinToPiggy` moves a pooled coin with tweens, while `Land`
 * bumps the button on the routine's own clock. Skipping only sets a flag, which the routine reads
 * around its waits.
 */
#include "game/shop/state_piggy_bank_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/level/game_ref_manager.h"
#include "game/shop/piggy_bank_controller.h"
#include "game/shop/shop_ports.h"
#include "game/ui/screens/layout_builder.h"

namespace game {

namespace {
constexpr int kCoins = 5;
constexpr double kCoinStagger = 0.2;  // seconds between two coins
constexpr double kCoinFlight = 0.9;   // seconds from a coin's start to its landing
constexpr double kFullCheck = 2.9;    // seconds until the fullness is read again
constexpr float kCoinStartScale = 2.2f, kCoinEndScale = 1.2f;
constexpr float kCoinSideStep = 10;  // each coin starts this much right of the one before
constexpr float kFadeInSeconds = 0.5f, kSquashSeconds = 0.15f, kPathDelay = 0.1f, kPathSeconds = 0.8f;
constexpr float kPunch = 0.06f, kPunchSeconds = 0.15f;
constexpr const char* kCoinLayout = "Layouts/PiggyCoin";

// Durations are divided by this, so a missing level controller or a speed of zero or less counts
// as 1.
float Speed() {
    auto* level = GameRefManager::I();
    return level && level->speed > 0 ? level->speed : 1.0f;
}
}  // namespace

// The fields are filled only when the component is first added; a later call returns it unchanged,
// even with another `quantity`. Without a button the one that woke last is returned.
StatePiggyBankAnimation* StatePiggyBankAnimation::PlaceOn(engine::RectTransform* button, engine::Text* quantity) {
    if (!button) return instance();
    auto* anim = button->gameObject()->GetComponent<StatePiggyBankAnimation>();
    if (!anim) {
        anim = button->gameObject()->AddComponent<StatePiggyBankAnimation>();
        anim->PiggyQuantity = quantity;
        anim->CoinTextHolder = quantity ? dynamic_cast<engine::RectTransform*>(quantity->transform()) : nullptr;
        anim->Front = button;
        anim->CoinEffectParent = button;
        anim->orgImageScale_ = button->localScale();
    }
    return anim;
}

void StatePiggyBankAnimation::SetText(const std::string& text) {
    if (PiggyQuantity) PiggyQuantity->SetText(text);
}

std::string StatePiggyBankAnimation::ShownText() const { return PiggyQuantity ? PiggyQuantity->text() : ""; }

int StatePiggyBankAnimation::FlyingCoins() const {
    int n = 0;
    // An active pool object is a coin in the air; an inactive one waits for reuse.
    for (const auto& c : coinPool_) n += c && c->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

void StatePiggyBankAnimation::OnEnable() {
    if (Front) orgImageScale_ = Front->localScale();
    if (PiggyBankController::IsFull()) {
        SetText("FULL");
        isCoinAnim = false;
        return;
    }
    quantityFrom = PiggyBankController::GetPiggybankProgress();
    SetText(quantityFrom < 1 ? "Piggy Bank" : std::to_string(quantityFrom));
}

void StatePiggyBankAnimation::OnEnter(bool isAnim, bool isSlide) {
    (void)isAnim;
    (void)isSlide;
    skipped = false;
    inAfterAnimation = false;
    // Read before the pending gain is applied: a bank that this gain fills still gets its flight,
    // and the text turns to "FULL" at the end of the routine. A bank already full skips the gain
    // and the coins.
    const bool full = PiggyBankController::IsFull();
    if (full) {
        SetText("FULL");
    } else {
        PiggyBankController::ApplyTempProgress();
        // The gain is already in the progress, so the text starts one win lower. With 500 per win
        // and a progress of 1500 it starts at 1000 and the landings bring it back to 1500.
        quantityFrom = PiggyBankController::GetPiggybankProgress() - PiggyBankController::kPerWin;
        SetText(std::to_string(quantityFrom));
    }
    StartAnimation(full);
}

void StatePiggyBankAnimation::StartAnimation(bool isFull) {
    if (isFull || ShopHomePort::Get().EnterHomeCount() <= 0) {
        // The first entry of a run only applies the gain and shows it.
        if (!isFull) SetText(std::to_string(PiggyBankController::GetPiggybankProgress()));
        return;
    }
    // A second entry stops the running count first; two routines would write the same text in
    // turns.
    StopRoutine(_routine);
    _routine = StartRoutine(C_CoinToPiggy());
}

// Reuses the first inactive coin and builds another only when none is free, so the pool grows to
// the largest number in the air at once. Returns null without a parent or when the layout builds
// no rectangle.
engine::RectTransform* StatePiggyBankAnimation::TakeCoin() {
    for (auto& c : coinPool_)
        if (c && !c->gameObject()->activeSelf()) {
            c->gameObject()->SetActive(true);
            return c.get();
        }
    if (!CoinEffectParent) return nullptr;
    engine::GameObject* built = LayoutBuilder::Build(kCoinLayout, CoinEffectParent.get());
    auto* rect = built ? built->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) coinPool_.emplace_back(rect);
    return rect;
}

void StatePiggyBankAnimation::CoinToPiggy(int index) {
    engine::RectTransform* coin = TakeCoin();
    if (!coin) return;
    const float s = Speed();
    const engine::Vector3 from = LeftBorder, to = InsidePB;
    // Half the horizontal distance times the slope. From x -110 to 0 that is 55 * 0.7748, about
    // 42.6, so the arc's middle point lies at (-55, 152.6), above the straight line's 110.
    const float height = ((to.x + from.x) / 2 - from.x) * tanAlpha;
    // A pooled coin still has the place, scale and alpha of its last flight, so all three are set
    // again here. The starts run from x -110 to -70, while the arc's middle point is the same for
    // the five coins.
    coin->SetLocalPosition({from.x + index * kCoinSideStep, from.y, from.z});
    coin->SetLocalScale({kCoinStartScale, kCoinStartScale, 1});
    isCoinAnim = true;
    ShopHomePort::Get().StopPiggyBankAnim();
    if (auto* image = coin->gameObject()->GetComponent<engine::Image>()) {
        image->SetAlpha(0);
        engine::DOFade(image, 1, kFadeInSeconds / s);
    }
    // The callbacks run later, when the coin or this component may be gone, so they hold
    // references they can test.
    engine::Ref<engine::RectTransform> ref(coin);
    engine::Ref<StatePiggyBankAnimation> self(this);
    engine::Sequence::Create()
        .Append(engine::DOScale(coin, engine::Vector3{0.6f, 1.4f, 1} * kCoinStartScale, kSquashSeconds / s)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(2, engine::LoopType::Yoyo))
        .AppendInterval(kPathDelay / s)
        .AppendCallback([ref, self, from, to, height, s, index] {
            if (!ref) return;
            const engine::Vector3 mid{(from.x + to.x) / 2, (from.y + to.y) / 2 + height, (from.z + to.z) / 2};
            engine::DOLocalPath(ref.get(), {mid, to}, kPathSeconds / s, engine::PathType::CatmullRom)
                .SetEase(engine::Ease::OutSine);
            engine::DOScale(ref.get(), kCoinEndScale, kPathSeconds / s)
                .SetEase(engine::Ease::OutSine)
                .OnComplete([ref, self, index] {
                    if (ref) ref->gameObject()->SetActive(false);
                    if (self && index >= kCoins - 1) self->isCoinAnim = false;
                });
        })
        .SetTarget(coin);
}

void StatePiggyBankAnimation::Land() {
    const float s = Speed();
    for (engine::RectTransform* rect : {Front.get(), CoinTextHolder.get()}) {
        if (!rect) continue;
        // Ends a tween still running on the rectangle, so the new punch does not start from a
        // half-bumped scale.
        engine::Tweens::Complete(rect);
        // The button may rest at a scale other than one, so its recorded scale is the base; the
        // text is taken to rest at one.
        const engine::Vector3 base = rect == Front.get() ? orgImageScale_ : engine::Vector3{1, 1, 1};
        engine::DOPunchScale(rect, base * kPunch, kPunchSeconds / s, 1, 1);
    }
    if (GamePlayStateManager::CurrentGamePlayState() != GamePlayState::Play) {
        AudioSystem::PlaySFX("Pick Coin 3", 0.7f);
        if (auto* haptics = VibrateManager::I()) haptics->Haptic(engine::HapticTypes::LightImpact);
    }
}

engine::Routine StatePiggyBankAnimation::C_CoinToPiggy() {
    const double s = Speed();
    ShopHomePort::Get().StopPiggyBankAnim();
    isCoinAnim = true;
    // Start and landing times of the five coins, in order.
    struct Step {
        double at;
        int coin;
        bool landing;
    };
    std::vector<Step> steps;
    for (int i = 0; i < kCoins; ++i) {
        steps.push_back({i * kCoinStagger / s, i, false});
        steps.push_back({(i * kCoinStagger + kCoinFlight) / s, i, true});
    }
    // At speed 1 the starts fall at 0 to 0.8 s and the landings at 0.9 to 1.7 s. Sorting them into
    // one list lets a single loop wait from one step to the next.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    double elapsed = 0;
    int landed = 0;
    for (const Step& step : steps) {
        if (skipped) break;
        if (step.at > elapsed) co_await engine::Wait::Seconds(static_cast<float>(step.at - elapsed));
        // The planned time of the last step, not a measured one; each wait is the difference
        // between two planned times.
        elapsed = step.at;
        // Tested again because the skip can come during the wait.
        if (skipped) break;
        if (!step.landing) {
            CoinToPiggy(step.coin);
            continue;
        }
        ++landed;
        // Multiplied before the division to keep whole numbers exact: from 1000, the second
        // landing shows 1000 + 2 * 500 / 5 = 1200.
        SetText(std::to_string(quantityFrom + landed * PiggyBankController::kPerWin / kCoins));
        Land();
    }
    if (skipped) {
        for (auto& c : coinPool_)
            if (c) c->gameObject()->SetActive(false);
        SetText(std::to_string(PiggyBankController::GetPiggybankProgress()));
    }
    isCoinAnim = false;
    // Counted from the routine's start: after a full flight at speed 1, 1.2 s remain of the 2.9. A
    // skipped flight waits for the rest too.
    if (kFullCheck / s > elapsed) co_await engine::Wait::Seconds(static_cast<float>(kFullCheck / s - elapsed));
    if (PiggyBankController::IsFull()) SetText("FULL");
}

void StatePiggyBankAnimation::SkipAnimation() {
    engine::Log::Info("StatePiggyBankAnimation: skip");
    if (!inAfterAnimation) skipped = true;
}

}  // namespace game
