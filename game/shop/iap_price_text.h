#pragma once
// `IAPPriceText`: the price of one catalogue key on screen, refreshed by the store manager.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class IAPPriceText : public engine::Component {
  public:
    double Price = 0;  // the store's price, once it answered
    std::string PricePrefix;
    engine::Ref<engine::Text> TextPrice;  // the text written; the object's own Text when unset
    std::string Id;                       // the catalogue key
    std::string DefaultPrice;
    int choiceIndex = 0;

    void Awake() override;
    void SetChoices(std::vector<std::string> choices) { _choices = std::move(choices); }
    const std::vector<std::string>& GetChoices() const { return _choices; }
    // The i-th choice, or "NULL" without choices; `i` must index the list.
    std::string GetChoice(int i) const { return _choices.empty() ? "NULL" : _choices.at(i); }

  private:
    std::vector<std::string> _choices;
};

namespace TamselLibs {

class IAPUtilities {
  public:
    // Refreshes one price text with a prefix; the store's price lands in its `Price`.
    static void UpdateLocalizePrice(IAPPriceText* iapPriceText, const std::string& additionText);
};

}  // namespace TamselLibs
