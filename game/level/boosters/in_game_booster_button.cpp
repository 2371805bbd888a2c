/*
 * Drives a booster button from press to effect, cooldown and purchase, while small subclasses
 * supply the count, price and effect. PressBtn sorts a press into a locked shake, nothing, a use
 * or a purchase, judging by the cached quantity_ that UpdateUI refreshes. A use starts the effect,
 * takes one booster and starts the CCountDown routine. isCounting_ and isBuying_ block further
 * presses, and isCounting_ also tells ReactOnState whether a cooldown must go on after a pause.
 * Callbacks that outlive a call hold a Ref to the button and test it before touching it.
 */
#include "game/level/boosters/in_game_booster_button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/heart_tracking_helper.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/analytics/tracking_manager.h"
#include "game/audio/audio_system.h"
#include "game/data/game_data.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/hole/player_fx_component.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_controller.h"
#include "game/level/booster_manager.h"
#include "game/level/booster_price_controller.h"
#include "game/level/boosters/state_booster_popups.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/state_game.h"
#include "game/ui/screens/popup_manager.h"

namespace game {
namespace {
constexpr float kFreezeDelay = 0.25f;  // seconds (unscaled) between the freeze effect and the clock's freeze
// Does nothing when there is no hole or it has no effects component, so callers need no check of
// their own.
void PlayHoleFx(BoosterType type) {
    PlayerBehavior* hole = PlayerBehavior::Player();
    if (auto* fx = hole ? hole->gameObject()->GetComponent<PlayerFxComponent>() : nullptr) fx->PlayerBoosterFx(type);
}
}  // namespace

void BaseInGameBoosterButton::Awake() {
    info_ = BoosterCatalogue::Find(Type());
    // Replaces the field's initial 5 with the concrete type's own time, for example 10 for growth
    // and 15 for freeze.
    defaultCooldown = Cooldown();
    auto find = [this](const char* path) { return LayoutContext::FindIn<engine::GameObject>(gameObject(), path); };
    quantityTxt_ = LayoutContext::FindIn<engine::Text>(gameObject(), "Count/Text");
    symbolTxt_ = LayoutContext::FindIn<engine::Text>(gameObject(), "Symbol");
    lockLevelTxt_ = LayoutContext::FindIn<engine::Text>(gameObject(), "Lock/Level");
    cooldownFill_ = LayoutContext::FindIn<engine::Image>(gameObject(), "Cooldown");
    lockTransform_ = find("Lock");
    boosterIcon_ = find("Icon");
    engine::Ref<BaseInGameBoosterButton> self(this);
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            if (self) self->PressBtn();
        });
    auto refresh = [self] {
        if (self) self->UpdateUI();
    };
    // These three subscriptions sit on sources outside the button, so their tokens are kept and
    // OnDestroy hands them back.
    enterToken_ = StateGame::OnStateEnter().Subscribe(refresh);
    resourceToken_ = GameData::OnIngameResourceChange().Subscribe(refresh);
    stateToken_ = GamePlayStateManager::Subscribe([self](GamePlayState prev, GamePlayState curr) {
        if (self) self->ReactOnState(prev, curr);
    });
    BoosterButtonManager::I().AddButton(Type(), this);
    UpdateUI();
}

void BaseInGameBoosterButton::OnDestroy() {
    StateGame::OnStateEnter().Unsubscribe(enterToken_);
    GameData::OnIngameResourceChange().Unsubscribe(resourceToken_);
    GamePlayStateManager::Unsubscribe(stateToken_);
}

// Refreshes quantity_ as well as the texts, so it must run after a count change or PressBtn
// decides on an old number. At 0 the "+" replaces the count; the text's parent is switched, which
// hides the whole "Count" object.
void BaseInGameBoosterButton::UpdateUI() {
    quantity_ = Count();
    if (quantity_ < 1) {
        if (symbolTxt_) {
            symbolTxt_->SetText("+");
            symbolTxt_->gameObject()->SetActive(true);
        }
        if (quantityTxt_) quantityTxt_->transform()->parent()->gameObject()->SetActive(false);
    } else {
        if (symbolTxt_) symbolTxt_->gameObject()->SetActive(false);
        if (quantityTxt_) {
            quantityTxt_->SetText(std::to_string(quantity_));
            quantityTxt_->transform()->parent()->gameObject()->SetActive(true);
        }
    }
}

void BaseInGameBoosterButton::CheckUnlockUI() {
    bool unlocked = IsUnlockable();
    if (lockTransform_) lockTransform_->SetActive(!unlocked);
    if (boosterIcon_) boosterIcon_->SetActive(unlocked);
    // The lock's cover is see-through: a count under it would show through. The next refresh brings it back.
    if (!unlocked && quantityTxt_) quantityTxt_->transform()->parent()->gameObject()->SetActive(false);
    // The text is emptied when the button is unlocked, and also when the catalogue gave no info_,
    // since there is no level to show.
    if (lockLevelTxt_) lockLevelTxt_->SetText(unlocked || !info_ ? "" : "Lvl " + std::to_string(info_->unlockLvl));
    fill_ = 0;
    if (cooldownFill_) cooldownFill_->SetFillAmount(0);
}

bool BaseInGameBoosterButton::IsActuallyDisabled() const {
    GameRefManager* flow = GameRefManager::I();
    return isCounting_ || isBuying_ || flow->isComplete || flow->isSpawning ||
           (flow->cardController && flow->cardController->IsCardAnimationActive()) || flow->IsPreventBooster ||
           flow->IsCardRemoveAll();
}

// The lock is tested first, so a locked button answers with a shake even at times when an unlocked
// one would ignore the press.
void BaseInGameBoosterButton::PressBtn() {
    if (!IsUnlockable()) {
        if (lockTransform_) {
            engine::Transform* t = lockTransform_->transform();
            // A quick second press would otherwise start from a half-tilted lock; killing the
            // running shake and zeroing the angles gives each shake the same rest position.
            engine::Tweens::Kill(t);
            t->SetLocalEulerAngles({0, 0, 0});
            engine::DOShakeRotation(t, 1, {0, 0, 15}, 8, 10, true).SetEase(engine::Ease::InQuad);
        }
        return;
    }
    if (IsActuallyDisabled()) return;
    // A tutorial press goes to the use path even with a count of 0, because that use takes nothing
    // from the stock.
    if (quantity_ > 0 || onTutorial)
        OnUseBooster();
    else
        TryBuyBooster();
}

void BaseInGameBoosterButton::OnUseBooster() {
    StartEffect();
    if (!onTutorial) {
        ModifyCount(-1);
        EventTracking::ResourceChangeTracking::TrackSinkUse(EventTracking::ItemIDSink::Gameplay, UseItem(), 1,
                                                            GameData::GetCurrentDisplayLevel(), false);
    }
    // Emitted after ModifyCount so that "left" is the count after this use: 3 boosters before a
    // normal use report 2, a tutorial use still reports 3.
    engine::GameTrace::Emit(
        "booster_used",
        {{"booster", BoosterTypeExtensions::GetString(Type())}, {"free", onTutorial}, {"left", Count()}});
    UpdateUI();
    StartCooldown();
    // Raised last, so listeners find the count updated and the button already cooling down.
    OnUseSuccess.Raise();
}

void BaseInGameBoosterButton::StartCooldown() {
    // Keeps a second routine from running beside the first, which would advance currentCooldown_
    // twice a frame.
    if (isCounting_) return;
    currentCooldown_ = 0;
    isCounting_ = true;
    countdown_ = StartRoutine(CCountDown());
}

// Does not reset currentCooldown_, so a new routine continues from the stored time. Stopped 4 s
// into a 10 s cooldown, it has 6 s left when started again.
engine::Routine BaseInGameBoosterButton::CCountDown() {
    while (currentCooldown_ < defaultCooldown) {
        currentCooldown_ += engine::Time::deltaTime;
        // The last frame may step past the end, hence the clamp. The image shows what remains: 2.5
        // s of 10 s makes fill_ 0.25 and the cover 0.75.
        fill_ = std::clamp(currentCooldown_ / defaultCooldown, 0.0f, 1.0f);
        if (cooldownFill_) cooldownFill_->SetFillAmount(1 - fill_);
        co_await engine::Wait::NextFrame();
    }
    OnCooldownDone(true);
}

// Ends a cooldown from any point, whether it ran out, a purchase arrived or the level was left.
// The 1 left in currentCooldown_ does not shorten the next cooldown, since StartCooldown sets it
// to 0.
void BaseInGameBoosterButton::OnCooldownDone(bool punch) {
    isCounting_ = false;
    if (countdown_.IsRunning()) StopRoutine(countdown_);
    currentCooldown_ = 1;
    fill_ = 1;
    if (cooldownFill_) cooldownFill_->SetFillAmount(0);
    if (punch) engine::DOPunchScale(transform(), {0.3f, 0.3f, 0.3f}, 0.3f, 5, 1);
}

void BaseInGameBoosterButton::ReactOnState(GamePlayState prev, GamePlayState curr) {
    if (prev == GamePlayState::Play && curr == GamePlayState::Pause) {
        // Only the routine stops; isCounting_ stays true, which keeps presses blocked and makes
        // the return to Play start the routine again.
        if (countdown_.IsRunning()) StopRoutine(countdown_);
    } else if (prev == GamePlayState::Pause && curr == GamePlayState::Play) {
        if (isCounting_) countdown_ = StartRoutine(CCountDown());  // goes on from currentCooldown_
    } else if (curr == GamePlayState::Null) {
        // No punch here, and clearing both flags lets the button start the next level ready even
        // if it was left during a cooldown or a purchase.
        OnCooldownDone(false);
        isBuying_ = false;
        ClearEffect();
    }
}

void BaseInGameBoosterButton::TryBuyBooster() {
    StateGame* view = StateGame::instance();
    // The popup opens only over a paused level, so a refused pause ends the attempt before
    // isBuying_ is set.
    if (!view || !view->OnPause()) return;
    TrackingManager::IAPSource = PurchaseSource();
    PopupManager* popups = PopupManager::instance();
    if (!popups || !info_ || !popups->EnsureRegistered(PopupID::BuyBooster)) return;
    auto* buy = popups->GetPopup<StateBuyBooster>(PopupID::BuyBooster);
    if (!buy) return;
    isBuying_ = true;
    engine::Ref<BaseInGameBoosterButton> self(this);
    buy->SetUpData(
        Price(), 3, *info_,
        [self](float, int amount, EventTracking::ItemTypeSource source) {
            if (!self) return;
            // The boosters are credited at once, before the flight, so they are not lost if the
            // button goes away during the animation.
            self->ModifyCount(amount);
            self->DoAfterBoughtAnimation(amount, [self] {
                if (self) self->UpdateUI();
            });
            EventTracking::BoosterTrackingHelper::TrackBuy(EventTracking::ItemIDSource::Gameplay,
                                                           EventTracking::ItemIDSink::Gameplay, source, self->BuyItem(),
                                                           amount, self->Price(), GameData::GetCurrentDisplayLevel());
        },
        [self] {
            if (self) self->isBuying_ = false;
        },
        Type());
    popups->LoadPopup(PopupID::BuyBooster);
}

// Waits 1.7 s for the flight, then plays the sound, runs `callback` and frees the button with a
// punch. The final `true` makes the delay use unscaled time, so it does not depend on the game's
// time scale.
void BaseInGameBoosterButton::DoAfterBoughtAnimation(int amount, std::function<void()> callback) {
    engine::GameTrace::Emit("booster_bought", {{"booster", BoosterTypeExtensions::GetString(Type())},
                                               {"text", "x" + std::to_string(amount)}});
    engine::Ref<BaseInGameBoosterButton> self(this);
    engine::Tweens::DelayedCall(
        kBoughtFlight,
        [self, callback = std::move(callback)] {
            AudioSystem::PlaySFX("Game Collect", 1);
            // Runs before the test of `self`, so it is called even when the button is gone and
            // must guard its own captures.
            if (callback) callback();
            if (!self) return;
            self->isBuying_ = false;
            self->OnCooldownDone(true);
        },
        true);
}

// ---- the five buttons ----

int GrowthButton::Count() const { return GameData::GetGrowth(); }
void GrowthButton::ModifyCount(int amount) const { GameData::ModifyGrowth(amount); }
int GrowthButton::Price() const { return BoosterPriceController::GrowthPrice; }
// Punches the button itself and plays the hole's effect besides starting the power-up; magnet,
// compass and shield only start theirs.
void GrowthButton::StartEffect() {
    engine::DOPunchScale(transform(), {0.3f, 0.4f, 0.3f}, 0.8f, 2, 0.225f);
    PlayHoleFx(BoosterType::Growth);
    BoosterManager::ActivatePowerUp(BoosterType::Growth);
}

int MagnetButton::Count() const { return GameData::GetMagnet(); }
void MagnetButton::ModifyCount(int amount) const { GameData::ModifyMagnet(amount); }
int MagnetButton::Price() const { return BoosterPriceController::MagnetPrice; }
void MagnetButton::StartEffect() { BoosterManager::ActivatePowerUp(BoosterType::Magnet); }

int CompassButton::Count() const { return GameData::GetCompass(); }
void CompassButton::ModifyCount(int amount) const { GameData::ModifyCompass(amount); }
int CompassButton::Price() const { return BoosterPriceController::CompassPrice; }
void CompassButton::StartEffect() { BoosterManager::ActivatePowerUp(BoosterType::Compass); }

int ShieldButton::Count() const { return GameData::GetShield(); }
void ShieldButton::ModifyCount(int amount) const { GameData::ModifyShield(amount); }
int ShieldButton::Price() const { return BoosterPriceController::ShieldPrice; }
void ShieldButton::StartEffect() { BoosterManager::ActivatePowerUp(BoosterType::Shield); }

int FreezeButton::Count() const { return GameData::GetFreeze(); }
void FreezeButton::ModifyCount(int amount) const { GameData::ModifyFreeze(amount); }
int FreezeButton::Price() const { return BoosterPriceController::FreezePrice; }
// Goes through OnFreeze because ActivatePowerUp does nothing for this type. The delayed call
// captures nothing, so the clock still freezes if the button is destroyed within the 0.25 s.
void FreezeButton::StartEffect() {
    PlayHoleFx(BoosterType::Freeze);
    engine::Tweens::DelayedCall(
        kFreezeDelay, [] { BoosterManager::OnFreeze(); }, true);
}

}  // namespace game
