#pragma once
// The game template's currencies: an amount per currency id, kept in the preference store ("TemplateCurrency_<id>"),
// its icon sprite's name, and the change event the shop buttons listen to.
//
// Contract:
// - `Add` changes the amount (never below 0) and raises `OnChanged(id, difference)` when it changed.
// - `Spend` takes the amount only when it is there; false (nothing taken) otherwise.
#include <string>

#include "engine/core/event.h"

namespace engine {

class Currencies {
  public:
    static int Amount(int currency);
    static void Add(int currency, int amount);
    static bool Spend(int currency, int amount);
    static std::string IconName(int currency);
    // (currency, amount difference) after every change.
    static Event<int, int>& OnChanged();
};

}  // namespace engine
