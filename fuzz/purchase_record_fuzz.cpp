// A damaged store_purchases.json: the salvage of its legible entries and held claims, which must hold only whole,
// plain ids.
#include "fuzz_support.h"
#include "services/store/local_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> owned;
    std::vector<services::PurchaseResult> unfinished;
    services::SalvagePurchaseRecord(fuzz::Text(data, size), owned, unfinished);
    // Plain means 1 to 257 bytes with no quote or backslash, the two characters that JSON text
    // must escape inside a string.
    auto plain = [](const std::string& id) {
        return !id.empty() && id.size() <= 257 && id.find('"') == std::string::npos &&
               id.find('\\') == std::string::npos;
    };
    for (const std::string& id : owned)
        if (!plain(id)) fuzz::Broken("owned ids are plain", id);
    for (size_t i = 0; i < unfinished.size(); ++i) {
        // Either id can break the rule, but the report names the transaction id in both cases.
        if (!plain(unfinished[i].transactionId) || !plain(unfinished[i].storeId))
            fuzz::Broken("transactions are plain", unfinished[i].transactionId);
        // Comparing with earlier entries only still meets each pair once: the entry at index 2 is
        // checked against 0 and 1.
        for (size_t j = 0; j < i; ++j)
            if (unfinished[j].transactionId == unfinished[i].transactionId)
                fuzz::Broken("each transaction once", unfinished[i].transactionId);
    }
    // The held claims are salvaged from the same bytes in a separate pass, grouped by transaction
    // and then by kind.
    for (const auto& [txn, claims] : services::SalvageHeldClaims(fuzz::Text(data, size))) {
        if (!plain(txn)) fuzz::Broken("held transactions are plain", txn);
        for (const auto& [kind, claim] : claims) {
            if (!plain(kind)) fuzz::Broken("held kinds are plain", kind);
            // Both ends of the range, 0 and 9999, are accepted.
            if (claim.failures < 0 || claim.failures > 9999) fuzz::Broken("failures are a small count", kind);
        }
    }
    return 0;
}
