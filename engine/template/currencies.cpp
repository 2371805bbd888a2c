/*
 * Amounts are not cached: every read and write goes to the preference store under a key built from
 * the currency id. Spending runs through adding with a negative amount, so one place clamps,
 * stores and raises the change event.
 */
#include "engine/template/currencies.h"

#include <algorithm>

#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"

namespace engine {
namespace {

std::string Key(int currency) { return "TemplateCurrency_" + std::to_string(currency); }

Event<int, int>& Changed() {
    static Event<int, int> event;
    return event;
}
StaticReset changedReset{[] { Changed().Clear(); }};

}  // namespace

int Currencies::Amount(int currency) { return Prefs::GetInt(Key(currency), 0); }

void Currencies::Add(int currency, int amount) {
    const int before = Amount(currency);
    // The event carries the difference really applied: with 3 stored, adding -5 stores 0 and
    // raises -3.
    const int after = std::max(0, before + amount);
    if (after == before) return;
    Prefs::SetInt(Key(currency), after);
    Changed().Raise(currency, after - before);
}

bool Currencies::Spend(int currency, int amount) {
    // A negative amount is refused because negating it below would add currency.
    if (amount < 0 || Amount(currency) < amount) return false;
    Add(currency, -amount);
    return true;
}

std::string Currencies::IconName(int currency) {
    return currency == 0 ? "Icon_Coin" : "Icon_Currency" + std::to_string(currency);
}

Event<int, int>& Currencies::OnChanged() { return Changed(); }

}  // namespace engine
