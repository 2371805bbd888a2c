/*
 * Turns a provider's sign-in answer into a credential, hands it to LoginManager and keeps the
 * record of the last sign-in. SignIn and LinkProvider of the four providers both end in
 * ProviderLogin::Run, which takes the data handed in or first gets it through AuthToProvider from
 * the provider's manager. Run builds the credential with the subclass's GetCredential and starts a
 * link or a sign-in; a sign-in also carries a completion that writes the record through
 * LoginUtils::SetLastLoginInfo. There the kind and user id go to Prefs and the provider's items to
 * CredentialStore, and LastLoginInfo joins the two halves again.
 */
#include "game/social/client/login_providers.h"

#include "engine/io/credential_store.h"
#include "engine/io/prefs.h"
#include "game/core/config/social_logger.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/provider_managers.h"

namespace Plexa {
namespace {

std::string PrefKey(const char* name) { return std::string(SignInConst::PLAYER_PREFS_PREFIX) + name; }
std::string ItemKey(const std::string& item) { return std::string(SignInConst::PLAYER_PREFS_PREFIX) + item; }

std::string TextOf(const engine::Value& v) {
    std::string s;
    if (v.TryGet(s)) return s;
    return v.IsNull() ? "" : v.KeyText();
}

// An absent key and a null value both read as "", so callers can't tell them apart.
std::string Entry(const engine::Value& map, const char* key) {
    const engine::Value* v = map.Find(key);
    return v ? TextOf(*v) : "";
}

// A missing entry, one that can't be read as a bool, and false all count as failure.
bool SuccessOf(const engine::Value::Map& m) {
    auto it = m.find("success");
    bool ok = false;
    return it != m.end() && it->second.TryGet(ok) && ok;
}

engine::Value DataOf(const engine::Value::Map& m) {
    auto it = m.find("data");
    return it != m.end() ? it->second : engine::Value();
}

// Writes the record {"signInType": kind} plus the provider's items of the credential map.
std::function<void()> RecordCompletion(SignInType kind, engine::Value::Map items) {
    // Both values are captured by copy, because the completion may run after the provider object
    // is gone. The kind is set last, so it wins over an item of the same name.
    return [kind, items] {
        engine::Value::Map record = items;
        record["signInType"] = static_cast<int32_t>(kind);
        LoginUtils::SetLastLoginInfo(record);
    };
}

// Parse takes text, so a number goes through its decimal form: int32 2 is handed over as "2".
std::optional<SignInType> KindOf(const engine::Value& v) {
    int32_t n = 0;
    if (v.TryGet(n)) return SignInConst::Parse(std::to_string(n));
    std::string s;
    if (v.TryGet(s)) return SignInConst::Parse(s);
    return std::nullopt;
}

// What the provider step needs of each manager's answer: how the step starts (Facebook logs in, the others sign
// in), the tokens its answer carries (identity or access token, and Apple's nonce) and the answer's map form.
template <typename Manager, typename Done>
void StartStep(Manager& manager, Done done) {
    manager.SignIn(std::move(done));
}
// More specialised than the template above, so overload resolution picks it for FacebookManager.
template <typename Done>
void StartStep(FacebookManager& manager, Done done) {
    manager.LogIn(std::move(done));
}
std::pair<std::string, std::string> TokensOf(const AppleCredential& c) { return {c.IdToken, c.RawNonce}; }
// Facebook's access token takes the slot the other kinds fill with an identity token, as in
// FacebookLogin::GetCredential.
std::pair<std::string, std::string> TokensOf(const FacebookAccessToken& t) { return {t.TokenString, ""}; }
std::pair<std::string, std::string> TokensOf(const GoogleCredential& c) { return {c.IdToken, ""}; }
std::pair<std::string, std::string> TokensOf(const engine::Value& c) { return {Entry(c, "idToken"), ""}; }
template <typename Answer>
engine::Value AnswerData(const Answer& answer) {
    return answer.ToValue();
}
// An answer that already is a Value passes unchanged; at an equal match the non-template overload
// wins over the template.
engine::Value AnswerData(const engine::Value& answer) { return answer; }

}  // namespace

template <typename Manager>
void ProviderStandIn<Manager>::AuthToProvider(AuthCallback callback) {
    Manager* manager = Manager::instance();
    if (!manager) {
        Logger::LogError(std::string("Please add ") + traits_.name + "Manager");
        if (callback) callback({{"success", false}});
        return;
    }
    // Copied to a local so that the lambda needs no `this`: the answer may come after this object
    // is gone.
    const SignInType kind = traits_.kind;
    StartStep(*manager, [callback, kind](const auto& answer) {
        if (!callback) return;
        if (!answer) return callback({{"success", false}});
        const auto tokens = TokensOf(*answer);
        // Remembered before the callback runs, so whatever the callback starts already finds this
        // credential. Without a callback the answer is dropped and not remembered.
        LoginManager::RememberProviderCredential({kind, *SignInConst::ProviderKey(kind), tokens.first, tokens.second});
        callback({{"success", true}, {"data", AnswerData(*answer)}});
    });
}

// The header declares these instantiations extern, and the manager types are only forward-declared
// there, so the one copy of each is made here. A new provider needs its line in both places, or
// the link fails.
template class ProviderStandIn<AppleManager>;
template class ProviderStandIn<FacebookManager>;
template class ProviderStandIn<GameCenterManager>;
template class ProviderStandIn<GoogleManager>;

// Writes the record only when the data reports success; neither callback is called from here.
void AnonymousLogin::SignIn(const std::optional<engine::Value::Map>& authData, std::function<void()>,
                            std::function<void()>) {
    if (authData && SuccessOf(*authData))
        LoginUtils::SetLastLoginInfo(engine::Value::Map{{"signInType", static_cast<int32_t>(SignInType::Anonymous)}});
}

void GuestLogin::SignIn(const std::optional<engine::Value::Map>& authData, std::function<void()>,
                        std::function<void()>) {
    if (authData && SuccessOf(*authData))
        LoginUtils::SetLastLoginInfo(engine::Value::Map{{"signInType", static_cast<int32_t>(SignInType::Guest)}});
}

// With data, goes straight to `proceed`. Without data, a fresh provider object runs the
// interactive step and calls Run again with the answer, which is data this time, so the second
// pass can't loop. A failed answer takes the same way and ends in onFail.
void ProviderLogin::Run(const std::optional<engine::Value::Map>& authData, bool link, std::function<void()> onFail) {
    auto proceed = [this, link, onFail](const engine::Value::Map& answer) {
        LoginManager* manager = LoginManager::instance();
        // A missing LoginManager is handled like a failed answer: logged, then onFail if there is
        // one.
        if (!SuccessOf(answer) || !manager) {
            Logger::LogError(std::string(link ? "LinkTo" : "SignInWith") + traits_.name + " encountered an error");
            if (onFail) onFail();
            return;
        }
        CredentialMap credential = GetCredential(DataOf(answer));
        // Linking ends here and gets no completion, so this path doesn't touch the last sign-in
        // record.
        if (link) {
            manager->StartLinkToProvider(traits_.kind, credential.credential);
            return;
        }
        engine::Value::Map items;
        // Picks from the credential's entries what the record keeps, under the item's name. For
        // Facebook the entry "accessToken" becomes the item "FacebookAccessToken", while "userId"
        // is in no recordItems list and is left out.
        for (const auto& [item, entry] : traits_.recordItems) {
            auto it = credential.entries.find(entry);
            if (it != credential.entries.end()) items[item] = it->second;
        }
        manager->SignInWithOtherProvider(traits_.kind, credential.credential, RecordCompletion(traits_.kind, items));
    };
    if (authData) return proceed(*authData);
    // The provider object lives only for this call: the interactive step answers a fresh one.
    std::shared_ptr<ILoginProvider> keep = LoginUtils::GetLoginProvider(traits_.kind);
    // The cast holds because each kind the factory creates derives from ProviderLogin, and only
    // those four kinds reach this point.
    auto* self = static_cast<ProviderLogin*>(keep.get());
    // The lambda shares ownership through `keep`, so `self` stays valid until the manager answers,
    // however late that is.
    keep->AuthToProvider(
        [keep, self, link, onFail](const engine::Value::Map& answer) { self->Run(answer, link, onFail); });
}

void ProviderLogin::SignIn(const std::optional<engine::Value::Map>& authData, std::function<void()>,
                           std::function<void()> onFail) {
    // The data is dropped here and not in Run: if Run did it, the answer of the interactive step
    // would be dropped too and the step would start over without end.
    Run(traits_.alwaysInteractive ? std::nullopt : authData, false, std::move(onFail));
}

void ProviderLogin::LinkProvider(const std::optional<engine::Value::Map>& authData, std::function<void()>,
                                 std::function<void()> onFail) {
    Run(traits_.alwaysInteractive ? std::nullopt : authData, true, std::move(onFail));
}

engine::Value::Map ProviderLogin::LoadInfo() {
    engine::Value::Map info;
    for (const auto& [name, entry] : traits_.recordItems)
        if (auto v = engine::CredentialStore::Load(ItemKey(name))) info[name] = *v;
    return info;
}

// Items missing from `info` keep their stored value; they are not deleted.
void ProviderLogin::SaveInfo(const engine::Value::Map& info) {
    for (const auto& [name, entry] : traits_.recordItems) {
        auto it = info.find(name);
        if (it != info.end()) engine::CredentialStore::Save(ItemKey(name), TextOf(it->second));
    }
}

void ProviderLogin::DeleteInfo() {
    for (const auto& [name, entry] : traits_.recordItems) engine::CredentialStore::Delete(ItemKey(name));
}

// --- Apple ---

AppleLogin::AppleLogin()
    : ProviderStandIn({SignInType::Apple, "Apple", {{ID_TOKEN_KEY, ID_TOKEN_KEY}, {RAW_NONCE_KEY, RAW_NONCE_KEY}}}) {}

// Reads the same names the record saves, so a saved record's items fit as input. Missing entries
// become empty texts and the credential is still built.
CredentialMap AppleLogin::GetCredential(const engine::Value& authData) {
    CredentialMap m;
    std::string userId = Entry(authData, "userId");
    std::string idToken = Entry(authData, ID_TOKEN_KEY);
    std::string rawNonce = Entry(authData, RAW_NONCE_KEY);
    m.credential = {SignInType::Apple, *SignInConst::ProviderKey(SignInType::Apple), idToken, rawNonce};
    m.entries = {{"userId", userId}, {ID_TOKEN_KEY, idToken}, {RAW_NONCE_KEY, rawNonce}};
    return m;
}

// --- Facebook ---

FacebookLogin::FacebookLogin()
    : ProviderStandIn({SignInType::Facebook, "Facebook", {{ACCESS_TOKEN_KEY, "accessToken"}}}) {}

// Accepts two shapes: the map of an interactive answer, or the bare token text, in which case the
// user id stays empty.
CredentialMap FacebookLogin::GetCredential(const engine::Value& authData) {
    CredentialMap m;
    std::string userId, token;
    if (authData.AsMap()) {
        userId = Entry(authData, "userId");
        token = Entry(authData, "accessToken");
    } else {
        token = TextOf(authData);  // the saved "FacebookAccessToken" text
    }
    m.credential = {SignInType::Facebook, *SignInConst::ProviderKey(SignInType::Facebook), token, ""};
    m.entries = {{"userId", userId}, {"accessToken", token}};
    return m;
}

// --- Google ---

GoogleLogin::GoogleLogin()
    : ProviderStandIn(
          {SignInType::Google, "Google", {{ID_TOKEN_KEY, ID_TOKEN_KEY}, {ACCESS_TOKEN_KEY, ACCESS_TOKEN_KEY}}}) {}

CredentialMap GoogleLogin::GetCredential(const engine::Value& authData) {
    CredentialMap m;
    std::string idToken = Entry(authData, ID_TOKEN_KEY);
    std::string accessToken = Entry(authData, ACCESS_TOKEN_KEY);
    // The identity token is what the authentication service checks; the access token rides along.
    m.credential = {SignInType::Google, *SignInConst::ProviderKey(SignInType::Google),
                    idToken.empty() ? accessToken : idToken, ""};
    // Both tokens are kept as they came, even when the access token stood in for an empty identity
    // token in the credential.
    m.entries = {{ID_TOKEN_KEY, idToken}, {ACCESS_TOKEN_KEY, accessToken}};
    return m;
}

// --- Game Center ---

GameCenterLogin::GameCenterLogin() : ProviderStandIn({SignInType::GameCenter, "GameCenter", {}, true}) {}

// Leaves `entries` empty: with no recordItems, the record of this kind holds only the sign-in
// kind.
CredentialMap GameCenterLogin::GetCredential(const engine::Value& authData) {
    CredentialMap m;
    m.credential = {SignInType::GameCenter, *SignInConst::ProviderKey(SignInType::GameCenter),
                    Entry(authData, "idToken"), ""};
    return m;
}

// --- Factory and the last sign-in record ---

std::unique_ptr<ILoginProvider> LoginUtils::GetLoginProvider(SignInType type) {
    switch (type) {
        case SignInType::Facebook:
            return std::make_unique<FacebookLogin>();
        case SignInType::Apple:
            return std::make_unique<AppleLogin>();
        case SignInType::GameCenter:
            return std::make_unique<GameCenterLogin>();
        case SignInType::Google:
            return std::make_unique<GoogleLogin>();
        // Anonymous and Guest have no provider object, so callers that take an arbitrary kind must
        // test for null.
        default:
            return nullptr;
    }
}

std::optional<engine::Value::Map> LoginUtils::LastLoginInfo() {
    std::string kindKey = PrefKey(SignInConst::PLAYER_PREFS_LAST_SIGN_IN_KEY);
    if (!engine::Prefs::HasKey(kindKey)) return std::nullopt;
    // SetLastLoginInfo writes the text of SignInConst::Name, so Parse has to read back each name
    // it gives. A text it can't read counts as no record.
    auto kind = SignInConst::Parse(engine::Prefs::GetString(kindKey));
    if (!kind) return std::nullopt;
    engine::Value::Map record = {
        {"signInType", static_cast<int32_t>(*kind)},
        {"firebaseUserId", engine::Prefs::GetString(PrefKey(SignInConst::PLAYER_PREFS_LAST_FIREBASE_USER_ID), "")}};
    if (auto provider = GetLoginProvider(*kind))
        for (auto& [k, v] : provider->LoadInfo()) record[k] = v;
    return record;
}

// The pointer is used untested, so the list may only hold kinds the factory creates. A new
// provider kind must be added here, or its tokens survive a change of kind and a sign-out.
void LoginUtils::DeleteAllProviderItems() {
    for (SignInType t : {SignInType::Facebook, SignInType::Apple, SignInType::GameCenter, SignInType::Google})
        GetLoginProvider(t)->DeleteInfo();
}

void LoginUtils::SetLastLoginInfo(const std::optional<engine::Value::Map>& record) {
    std::string kindKey = PrefKey(SignInConst::PLAYER_PREFS_LAST_SIGN_IN_KEY);
    std::string uidKey = PrefKey(SignInConst::PLAYER_PREFS_LAST_FIREBASE_USER_ID);
    // Read before anything is written, since the old kind decides below whether the saved items
    // must go.
    std::optional<SignInType> stored =
        engine::Prefs::HasKey(kindKey) ? SignInConst::Parse(engine::Prefs::GetString(kindKey)) : std::nullopt;
    if (!record) {
        if (!engine::Prefs::HasKey(kindKey)) return;
        DeleteAllProviderItems();
        engine::Prefs::DeleteKey(kindKey);
        engine::Prefs::DeleteKey(uidKey);
        engine::Prefs::Save();
        return;
    }
    auto it = record->find("signInType");
    // A record without a kind updates the stored kind's record; with neither, nothing is written.
    std::optional<SignInType> kind = it != record->end() ? KindOf(it->second) : stored;
    if (!kind) return;
    // A new kind leaves no token of the old one behind.
    if (stored && *stored != *kind) DeleteAllProviderItems();
    engine::Prefs::SetString(kindKey, SignInConst::Name(*kind));
    const std::string& uid = LoginManager::UserId();
    // An empty user id leaves the stored one as it is.
    if (!uid.empty()) engine::Prefs::SetString(uidKey, uid);
    // Must follow the deletion above. Going from Facebook to Google first clears the items of all
    // four kinds, then saves Google's; the other way round, the new tokens would be wiped.
    if (auto provider = GetLoginProvider(*kind)) provider->SaveInfo(*record);
    engine::Prefs::Save();
}

}  // namespace Plexa
