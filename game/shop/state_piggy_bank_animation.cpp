#include "game/shop/state_piggy_bank_animation.h"

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/core/audio/audio_system.h"
#include "game/home/state_home.h"
#include "game/level/game_play_state_manager.h"
#include "game/level/game_ref_manager.h"
#include "game/shop/piggy_bank_controller.h"

namespace game {

namespace {
constexpr int kCoins = 5;
constexpr double kCoinStagger = 0.2;  // seconds between two coins
constexpr double kCoinFlight = 0.9;   // seconds from a coin's start to its landing
constexpr double kFullCheck = 2.9;    // seconds until the fullness is read again

float Speed() {
    auto* level = GameRefManager::I();
    return level && level->speed > 0 ? level->speed : 1.0f;
}
}  // namespace

void StatePiggyBankAnimation::SetText(const std::string& text) {
    if (PiggyQuantity) PiggyQuantity->SetText(text);
}

std::string StatePiggyBankAnimation::ShownText() const { return PiggyQuantity ? PiggyQuantity->text() : ""; }

void StatePiggyBankAnimation::OnEnable() {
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
    const bool full = PiggyBankController::IsFull();
    if (full) {
        SetText("FULL");
    } else {
        PiggyBankController::ApplyTempProgress();
        quantityFrom = PiggyBankController::GetPiggybankProgress() - PiggyBankController::kPerWin;
        SetText(std::to_string(quantityFrom));
    }
    StartAnimation(full);
}

void StatePiggyBankAnimation::StartAnimation(bool isFull) {
    StateHome* home = StateHome::instance();
    if (isFull || !home || home->EnterHomeCount <= 0) {
        // The first entry of a run only applies the gain and shows it.
        if (!isFull) SetText(std::to_string(PiggyBankController::GetPiggybankProgress()));
        return;
    }
    StopRoutine(_routine);
    _routine = StartRoutine(C_CoinToPiggy());
}

engine::Routine StatePiggyBankAnimation::C_CoinToPiggy() {
    const double s = Speed();
    if (StateHome* home = StateHome::instance()) home->StopPiggyBankAnim();
    isCoinAnim = true;
    double elapsed = 0;
    for (int i = 0; i < kCoins && !skipped; ++i) {
        const double landing = (i * kCoinStagger + kCoinFlight) / s;
        co_await engine::Wait::Seconds(landing - elapsed);
        elapsed = landing;
        if (skipped) break;
        SetText(std::to_string(quantityFrom + (i + 1) * PiggyBankController::kPerWin / kCoins));
        if (GamePlayStateManager::CurrentGamePlayState() != GamePlayState::Play)
            AudioSystem::PlaySFX("Pick Coin 3", 0.7f);
    }
    isCoinAnim = false;
    co_await engine::Wait::Seconds(kFullCheck / s - elapsed);
    if (PiggyBankController::IsFull()) SetText("FULL");
}

void StatePiggyBankAnimation::SkipAnimation() {
    engine::Log::Info("StatePiggyBankAnimation: skip");
    if (!inAfterAnimation) skipped = true;
}

}  // namespace game
