// The store's receipt check signs what it reports with a private key only it holds; the back end checks the
// signature with the store's public key, so no game client can make a purchase record.
#include "services/backend/backend_client.h"
#include "services/signin/provider_credential.h"

namespace services::backend {

std::string StorePurchaseSignature(const std::string& key, const std::string& uid, const std::string& transactionId,
                                   const std::string& storeId) {
    return services::signin::SignDetached(key, uid + "|" + transactionId + "|" + storeId);
}

std::string StorePublicKey(const std::string& key) { return services::signin::ProviderPublicKey(key); }

}  // namespace services::backend
