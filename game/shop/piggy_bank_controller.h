#pragma once
// `PiggyBankController`: the piggy bank's two stored numbers. Every won level from level 7 on leaves a pending
// gain of 500 ("PiggyBankTempProgress"; set, not added: two wins without an application in between leave one 500),
// applied at the next home animation or start, capped at 6000. From 3000 on the bank can be bought: the "Piggy Bank"
// pack pays out the coins it holds at the grant and empties the bank (every grant, popup or banner), clears the two
// auto-show marks and tells the home button (`OnPiggyBankChanged`).
#include <string>

#include "engine/core/event.h"

namespace game {

class PiggyBankController {
  public:
    static constexpr const char* PROGRESS = "PiggyBankProgress";
    static constexpr const char* TEMP_PROGRESS = "PiggyBankTempProgress";
    static constexpr const char* kProductKey = "Piggy Bank";
    static constexpr int kCapacity = 6000;
    static constexpr int kMinBuy = 3000;
    static constexpr int kPerWin = 500;

    static int GetPiggybankProgress();
    // Pending gain = 500 (set, not added).
    static void IncreaseTempProgress();
    // Adds a pending gain above 0 and deletes it.
    static void ApplyTempProgress();
    // progress = min(progress + amount, 6000).
    static void IncreaseProgress(int amount);
    static bool CanBuy() { return GetPiggybankProgress() >= kMinBuy; }
    static bool IsFull() { return GetPiggybankProgress() == kCapacity; }
    static bool CanBuyIfWin_MIN(bool isWinBackHome);
    static bool CanBuyIfWin_MAX(bool isWinBackHome);
    static void OnBought() { Reset(); }
    // Deletes both keys (also on account deletion).
    static void Reset();
    static std::string ProgressText();
    // The popup's explanation for the current progress (two lines).
    static std::string ContentText();

    // Registers the "Piggy Bank" pack's grant with the store manager.
    static void RegisterGrant();
    // Coins the last piggy-bank grant paid out (the fly-in shows them).
    static int LastGrantedCoins();
    // Raised after the bank changed by a grant (the home button refreshes).
    static engine::Event<>& OnPiggyBankChanged();
};

}  // namespace game
