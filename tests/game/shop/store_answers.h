#pragma once
// Store answers as the purchase handler receives them, for the shop tests.
#include <string>

#include "services/store/store.h"

namespace game::test {

inline services::PurchaseResult Paid(const std::string& storeId, const std::string& transactionId,
                                     bool success = true) {
    services::PurchaseResult r;
    r.success = success;
    r.storeId = storeId;
    r.transactionId = transactionId;
    return r;
}

}  // namespace game::test
