/*
 * Keeps the piggy bank's savings in Prefs and pays them out when its product is bought. A win
 * first parks its coins under TEMP_PROGRESS, and ApplyTempProgress later moves them into PROGRESS,
 * held between 0 and kCapacity. RegisterGrant must have run for a purchase to pay out through the
 * handler here; that handler also records the amount for LastGrantedCoins.
 */
#include "game/shop/piggy_bank_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "game/core/config/animate_resource.h"
#include "game/data/game_data.h"
#include "game/data/social_account_data.h"
#include "game/shop/iap_manager.h"
#include "game/shop/shop_content_controller.h"
#include "game/shop/shop_ports.h"

namespace game {

namespace {
int g_lastGranted = 0;
engine::StaticReset reset{[] {
    g_lastGranted = 0;
    PiggyBankController::OnPiggyBankChanged().Clear();
}};
}  // namespace

engine::Event<>& PiggyBankController::OnPiggyBankChanged() {
    static engine::Event<> e;
    return e;
}

int PiggyBankController::GetPiggybankProgress() { return engine::Prefs::GetInt(PROGRESS, 0); }

// Sets the pending amount instead of adding to it, so repeated calls before ApplyTempProgress
// still leave one kPerWin waiting.
void PiggyBankController::IncreaseTempProgress() { engine::Prefs::SetInt(TEMP_PROGRESS, kPerWin); }

void PiggyBankController::ApplyTempProgress() {
    const int pending = engine::Prefs::GetInt(TEMP_PROGRESS, 0);
    if (pending <= 0) return;
    // Deleted before the coins are credited, so a second call finds nothing pending and cannot add
    // them again.
    engine::Prefs::DeleteKey(TEMP_PROGRESS);
    IncreaseProgress(pending);
}

void PiggyBankController::IncreaseProgress(int amount) {
    // Summed in long long so that a large amount cannot overflow int before the clamp; anything
    // above kCapacity is dropped.
    const long long sum = static_cast<long long>(GetPiggybankProgress()) + amount;
    const int progress = static_cast<int>(std::clamp<long long>(sum, 0, kCapacity));
    engine::Log::Warning("PiggyBankController: progress " + std::to_string(progress));
    engine::Prefs::SetInt(PROGRESS, progress);
}

bool PiggyBankController::CanBuyIfWin_MIN(bool isWinBackHome) {
    // Counts the win's coins before they are in the bank: kMinBuy is reached early if the current
    // progress plus kPerWin gets there.
    return GetPiggybankProgress() + (isWinBackHome ? kPerWin : 0) >= kMinBuy;
}

bool PiggyBankController::CanBuyIfWin_MAX(bool isWinBackHome) {
    return GetPiggybankProgress() + (isWinBackHome ? kPerWin : 0) >= kCapacity;
}

void PiggyBankController::Reset() {
    engine::Prefs::DeleteKey(PROGRESS);
    engine::Prefs::DeleteKey(TEMP_PROGRESS);
}

std::string PiggyBankController::ProgressText() {
    return std::to_string(GetPiggybankProgress()) + "/" + std::to_string(kCapacity);
}

std::string PiggyBankController::ContentText() {
    // The full case is tested first, as the plain CanBuy test below would also match it.
    if (CanBuy() && IsFull()) return "Piggy Bank is full\nBreak it now for best deal!";
    if (CanBuy()) return "Break Piggy Bank to collect golds\nor save more golds for best deal!";
    return "Add at least " + std::to_string(kMinBuy) + " golds to the\nPiggy Bank to buy it at a great deal!";
}

int PiggyBankController::LastGrantedCoins() { return g_lastGranted; }

void PiggyBankController::RegisterGrant() {
    TamselLibs::IAPManager::RegisterGrant(kProductKey, [] {
        AnimateResource coins;
        // Must be read before OnBought empties the bank, or the player would be paid nothing.
        coins.Coin = GetPiggybankProgress();
        g_lastGranted = coins.Coin;
        GameData::IncreaseResources(coins);
        ShopContentController::TrackResourceIAPByCatalogID(coins, kProductKey);
        GameData::SetEver_AutoShow_PiggyBank_CanBuyMin(0);
        GameData::SetEver_AutoShow_PiggyBank_CanBuyMax(0);
        // Paid out, so emptied: the same coins are never paid twice.
        OnBought();
        SocialAccountData::PushPlayerDataToServer();
        // Raised after the payout and the emptying, so listeners that read the progress see the
        // new state.
        OnPiggyBankChanged().Raise();
        ShopHomePort::Get().UpdatePiggyBankUI();
    });
}

}  // namespace game
