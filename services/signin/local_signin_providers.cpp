#include <array>
#include <fstream>

#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "services/core/delayed_calls.h"
#include "services/core/service_settings.h"
#include "services/signin/provider_credential.h"
#include "services/signin/signin_providers.h"

namespace services::signin {

namespace {

// The stand-in provider's own private key: the first line of its key file (none: no sign-in).
std::string ReadKeyFile(const std::string& path) {
    if (path.empty()) return "";
    std::ifstream in(path);
    std::string key;
    std::getline(in, key);
    while (!key.empty() && (key.back() == '\r' || key.back() == ' ')) key.pop_back();
    return key;
}

}  // namespace

const char* ProviderId(Provider provider) {
    switch (provider) {
        case Provider::Facebook:
            return "facebook.com";
        case Provider::Apple:
            return "apple.com";
        case Provider::GameCenter:
            return "gc.apple.com";
        case Provider::Google:
            return "google.com";
    }
    return "";
}

const engine::RecordFields<ProviderAccountSettings>& ProviderAccountSettings::Fields() {
    using S = ProviderAccountSettings;
    static const engine::RecordFields<S> f{
        engine::Field("answer", &S::answer),         engine::Field("userId", &S::userId),
        engine::Field("email", &S::email),           engine::Field("givenName", &S::givenName),
        engine::Field("familyName", &S::familyName), engine::Field("nickname", &S::nickname),
        engine::Field("keyFile", &S::keyFile)};
    return f;
}

const engine::RecordFields<SignInSettings>& SignInSettings::Fields() {
    using S = SignInSettings;
    static const engine::RecordFields<S> f{
        engine::Field("delaySeconds", &S::delaySeconds), engine::Field("tokenSeconds", &S::tokenSeconds),
        engine::Field("facebook", &S::facebook),         engine::Field("apple", &S::apple),
        engine::Field("gameCenter", &S::gameCenter),     engine::Field("google", &S::google)};
    return f;
}

std::shared_ptr<ISignInProviders> ISignInProviders::CreateLocal() { return std::make_shared<LocalSignInProviders>(); }

LocalSignInProviders::LocalSignInProviders() : LocalSignInProviders(ServiceSettings::Read<SignInSettings>("signin")) {}

LocalSignInProviders::LocalSignInProviders(SignInSettings settings) : settings_(std::move(settings)) {}

const ProviderAccountSettings& LocalSignInProviders::Account(Provider provider) const {
    switch (provider) {
        case Provider::Facebook:
            return settings_.facebook;
        case Provider::Apple:
            return settings_.apple;
        case Provider::GameCenter:
            return settings_.gameCenter;
        case Provider::Google:
            return settings_.google;
    }
    return settings_.facebook;
}

engine::Task<ProviderAnswer> LocalSignInProviders::SignInAsync(Provider provider, std::string nonceHash) {
    engine::TaskCompletionSource<ProviderAnswer> done;
    const ProviderAccountSettings& account = Account(provider);
    ProviderAnswer answer;
    if (account.answer == "cancel") {
        answer.status = ProviderAnswer::Status::Cancelled;
    } else if (account.answer != "success") {
        answer.error = account.answer == "unavailable" ? "The provider is not available on this device."
                                                       : "The provider refused the sign-in.";
    } else if (std::string key = ReadKeyFile(account.keyFile);
               account.userId.empty() || ProviderPublicKey(key).empty()) {
        engine::Log::Warning(std::string("SignInProviders: ") + ProviderId(provider) +
                             " has no user id in services.json or no private key in its key file");
        answer.error = "The provider is not configured.";
    } else {
        ProviderClaims claims{ProviderId(provider), account.userId, account.email, nonceHash,
                              engine::Clock::UtcNow().ToUnixSeconds() + settings_.tokenSeconds};
        answer.status = ProviderAnswer::Status::Success;
        answer.userId = account.userId;
        answer.email = account.email;
        answer.givenName = account.givenName;
        answer.familyName = account.familyName;
        answer.nickname = account.nickname;
        answer.idToken = IssueProviderToken(key, claims);
        if (provider == Provider::Facebook || provider == Provider::Google) answer.accessToken = answer.idToken;
    }
    std::weak_ptr<int> alive = alive_;
    int slot = static_cast<int>(provider);
    DelayedCalls::After(settings_.delaySeconds, [this, alive, slot, done, answer]() mutable {
        if (!alive.expired() && answer.status == ProviderAnswer::Status::Success) signedIn_[slot] = true;
        done.TrySetResult(answer);
    });
    return done.task();
}

void LocalSignInProviders::SignOut(Provider provider, bool) { signedIn_[static_cast<int>(provider)] = false; }

bool LocalSignInProviders::IsSignedIn(Provider provider) const { return signedIn_[static_cast<int>(provider)]; }

engine::Task<std::optional<std::vector<uint8_t>>> LocalSignInProviders::FetchPictureAsync(std::string userId, int width,
                                                                                          int height) {
    engine::TaskCompletionSource<std::optional<std::vector<uint8_t>>> done;
    ++pictureDownloads_;
    std::optional<std::vector<uint8_t>> bytes;
    if (!userId.empty() && width > 0 && height > 0) {
        // A plain grey image in the PPM form: enough for a view to show something of the asked size.
        std::string header = "P6 " + std::to_string(width) + " " + std::to_string(height) + " 255\n";
        bytes.emplace(header.begin(), header.end());
        bytes->resize(header.size() + static_cast<size_t>(width) * height * 3, 0x80);
    }
    DelayedCalls::After(settings_.delaySeconds, [done, bytes]() mutable { done.TrySetResult(bytes); });
    return done.task();
}

}  // namespace services::signin
