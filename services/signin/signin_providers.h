#pragma once
// The outside sign-in providers (Facebook, Apple, Game Center, Google) as the game's provider managers reach them.
//
// Contract:
// - `SignInAsync` runs the provider's interactive sign-in and completes on the main thread, never inside the call,
//   with success (the provider's user and a signed provider token, see provider_credential.h), a cancel or a
//   failure. `nonceHash` is the SHA-256 hex of the raw nonce the game made (Apple); the token carries it.
// - The local stand-in answers as services.json "signin" says, per provider: {"answer": "success" | "cancel" |
//   "failure" | "unavailable", "userId", "email", "givenName", "familyName", "nickname", "keyFile"}, after
//   "delaySeconds" (default 0.2) of real time. It signs its tokens with the provider's private key, read from the
//   stand-in's own key file ("keyFile": a file of one line, the key's hex, see provider_credential.h), never from
//   the game's settings; the back end holds the matching public key ("providerKeys"). Without a key file sign-in
//   fails. The key and the tokens are never logged.
// - `FetchPictureAsync` answers the bytes of a user's picture (a generated image) or none.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "engine/io/json_record.h"

namespace services::signin {

enum class Provider { Facebook, Apple, GameCenter, Google };

// The authentication service's provider id of each provider.
const char* ProviderId(Provider provider);

struct ProviderAnswer {
    enum class Status { Success, Cancelled, Failed };
    Status status = Status::Failed;
    std::string error;
    std::string userId;
    std::string email;
    std::string givenName, familyName, nickname;
    std::string idToken;      // the signed provider token
    std::string accessToken;  // Facebook and Google: the access token (also signed, the back end accepts either)
};

class ISignInProviders {
  public:
    virtual ~ISignInProviders() = default;
    virtual engine::Task<ProviderAnswer> SignInAsync(Provider provider, std::string nonceHash) = 0;
    // Forgets the provider's session; `revoke` also ends its tokens at the provider.
    virtual void SignOut(Provider provider, bool revoke) = 0;
    virtual bool IsSignedIn(Provider provider) const = 0;
    virtual engine::Task<std::optional<std::vector<uint8_t>>> FetchPictureAsync(std::string userId, int width,
                                                                                int height) = 0;

    static std::shared_ptr<ISignInProviders> CreateLocal();
};

struct ProviderAccountSettings {
    std::string answer = "success";
    std::string userId;
    std::string email;
    std::string givenName, familyName, nickname;
    std::string keyFile;  // the stand-in provider's own private key file
    static const engine::RecordFields<ProviderAccountSettings>& Fields();
};

struct SignInSettings {
    double delaySeconds = 0.2;
    int64_t tokenSeconds = 3600;
    ProviderAccountSettings facebook, apple, gameCenter, google;
    static const engine::RecordFields<SignInSettings>& Fields();
};

class LocalSignInProviders : public ISignInProviders {
  public:
    LocalSignInProviders();
    explicit LocalSignInProviders(SignInSettings settings);
    engine::Task<ProviderAnswer> SignInAsync(Provider provider, std::string nonceHash) override;
    void SignOut(Provider provider, bool revoke) override;
    bool IsSignedIn(Provider provider) const override;
    engine::Task<std::optional<std::vector<uint8_t>>> FetchPictureAsync(std::string userId, int width,
                                                                        int height) override;
    SignInSettings& settings() { return settings_; }
    // How many pictures were downloaded (tests check the coalescing of requests).
    int pictureDownloads() const { return pictureDownloads_; }

  private:
    const ProviderAccountSettings& Account(Provider provider) const;
    SignInSettings settings_;
    bool signedIn_[4] = {false, false, false, false};
    int pictureDownloads_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services::signin
