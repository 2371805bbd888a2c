/*
 * Plays an app store on the player's machine: it lists products, takes purchases that end as the
 * settings say, and keeps paid transactions in a JSON file until they are confirmed. A payment is
 * written to the file first, then reported to the back end where that is possible, then delivered
 * to the handler. Methods that change the file read it anew, edit that copy and write it back
 * whole, so nothing else may write between the two steps. Failed reports go out again after
 * growing delays or at the next sign-in. Held claims wait in the same file until their transaction
 * is recorded and a player is signed in.
 */
#include "services/store/local_store.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "services/backend/backend_client.h"
#include "services/core/delayed_calls.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"
#include "services/core/stored_id.h"

namespace services {

namespace {

// Indexed by the value of PurchaseFailureReason, so the order must follow the enum, and the loop
// bound in PurchaseFailureReasonFromString must follow the count.
constexpr const char* kReasons[] = {
    "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
    "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};

// USD puts its sign in front, other currencies put their code behind: 4.99 gives "$4.99" for USD
// and "4.99 EUR" for EUR.
std::string PriceText(double price, const std::string& currency) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", price);
    return currency == "USD" ? "$" + std::string(buf) : std::string(buf) + " " + currency;
}

}  // namespace

const char* ToString(PurchaseFailureReason reason) { return kReasons[static_cast<int>(reason)]; }

// The match is exact, case included; other text becomes Unknown.
PurchaseFailureReason PurchaseFailureReasonFromString(const std::string& text) {
    for (int i = 0; i < 8; ++i)
        if (text == kReasons[i]) return static_cast<PurchaseFailureReason>(i);
    return PurchaseFailureReason::Unknown;
}

const engine::RecordFields<StoreProductSetting>& StoreProductSetting::Fields() {
    static const engine::RecordFields<StoreProductSetting> f{
        engine::Field("storeId", &StoreProductSetting::storeId), engine::Field("price", &StoreProductSetting::price),
        engine::Field("priceText", &StoreProductSetting::priceText),
        engine::Field("title", &StoreProductSetting::title)};
    return f;
}

// These names are the keys looked up in the "store" settings, so renaming one here cuts off the
// value in existing settings.
const engine::RecordFields<StoreSettings>& StoreSettings::Fields() {
    static const engine::RecordFields<StoreSettings> f{
        engine::Field("init", &StoreSettings::init),
        engine::Field("initDelaySeconds", &StoreSettings::initDelaySeconds),
        engine::Field("purchase", &StoreSettings::purchase),
        engine::Field("failureReason", &StoreSettings::failureReason),
        engine::Field("purchaseDelaySeconds", &StoreSettings::purchaseDelaySeconds),
        engine::Field("pendingSeconds", &StoreSettings::pendingSeconds),
        engine::Field("killAfterPayment", &StoreSettings::killAfterPayment),
        engine::Field("currency", &StoreSettings::currency),
        engine::Field("defaultPrice", &StoreSettings::defaultPrice),
        engine::Field("products", &StoreSettings::products),
        engine::Field("keyFile", &StoreSettings::keyFile)};
    return f;
}

std::shared_ptr<IStore> IStore::CreateLocal() { return std::make_shared<LocalStore>(); }

LocalStore::LocalStore() : LocalStore(ServiceSettings::Read<StoreSettings>("store")) {}

// The subscription and the retry timer are held outside this object and call back into it, so both
// are withdrawn here.
LocalStore::~LocalStore() {
    if (signedIn_) backend::BackendClient::OnSignedIn().Unsubscribe(*signedIn_);
    if (retryCall_) DelayedCalls::Cancel(retryCall_);
}

// The setup runs after the delay. `done` is told first, then unfinished purchases are delivered,
// then reports and held claims start, so the caller knows the store is up before the handler sees
// old transactions. When "init" is not "success" none of this happens, and an earlier product list
// stays as it was.
void LocalStore::Initialize(const std::vector<ProductDefinition>& products,
                            std::function<void(bool, const std::string&)> done) {
    DelayedCalls::After(settings_.initDelaySeconds, Guard(lifetime_, [this, products, done] {
                            if (settings_.init != "success") {
                                if (done) done(false, "PurchasingUnavailable");
                                return;
                            }
                            // Ends the life of the pointers GetProduct has handed out.
                            products_.clear();
                            for (const auto& def : products) {
                                StoreProduct p;
                                p.storeId = def.storeId;
                                p.type = def.type;
                                p.isoCurrencyCode = settings_.currency;
                                // A settings entry for the product wins, then a positive
                                // referencePrice, then defaultPrice. Without an entry, a
                                // referencePrice of 2.99 gives 2.99 and one of 0 gives
                                // defaultPrice.
                                p.localizedPrice = def.referencePrice > 0 ? def.referencePrice : settings_.defaultPrice;
                                p.localizedTitle = def.storeId;
                                for (const auto& s : settings_.products)
                                    if (s.storeId == def.storeId) {
                                        p.localizedPrice = s.price;
                                        if (!s.title.empty()) p.localizedTitle = s.title;
                                        p.localizedPriceString = s.priceText;
                                    }
                                // Formatted last, so that the text follows a price changed by the
                                // settings entry.
                                if (p.localizedPriceString.empty())
                                    p.localizedPriceString = PriceText(p.localizedPrice, p.isoCurrencyCode);
                                products_.push_back(std::move(p));
                            }
                            // Set before `done` runs, so GetProduct and Purchase already work from
                            // inside that callback.
                            initialized_ = true;
                            // A purchase paid while no one was signed in reaches the back end with the next sign-in.
                            if (!signedIn_)
                                signedIn_ = backend::BackendClient::OnSignedIn().Subscribe(
                                    Guard(lifetime_, [this](const backend::BackendUser&) { OnSignedIn(); }));
                            if (done) done(true, "");
                            // Paid before and never confirmed (the app died before the grant): delivered again.
                            for (const PurchaseResult& r : ReadFile().unfinished) {
                                // The loop runs over its own copy of the list, so a handler that
                                // calls ConfirmPurchase during Deliver can rewrite the file
                                // without disturbing it.
                                engine::Log::Info("LocalStore: delivering unfinished transaction " + r.transactionId);
                                Deliver(r);
                            }
                            ReportUnreported();
                            RunHeldClaims();
                        }));
}

// The pointer leads into products_ and holds until the next Initialize rebuilds the list.
const StoreProduct* LocalStore::GetProduct(const std::string& storeId) const {
    if (!initialized_) return nullptr;
    for (const auto& p : products_)
        if (p.storeId == storeId) return &p;
    return nullptr;
}

namespace {

// The first line of a key file ("" when there is none).
std::string ReadKeyFile(const std::string& path) {
    // A file that cannot be opened leaves `key` empty. The loop below strips the '\r' of a CRLF
    // line end and trailing spaces, which would otherwise count as part of the key.
    std::ifstream in(path);
    std::string key;
    std::getline(in, key);
    while (!key.empty() && (key.back() == '\r' || key.back() == ' ')) key.pop_back();
    return key;
}

// The purchase record is small; anything far past this is not ours.
constexpr uint64_t kMaxFileBytes = 4 * 1024 * 1024;
constexpr const char* kFile = "store_purchases.json";
// The record's layout; files without a "version" member are this one. A newer one is set aside, its entries kept.
constexpr int64_t kFileVersion = 1;

// A scanner over text that may be cut or scrambled anywhere: it reads the record's own simple shapes and gives up on
// anything else, so whatever whole entries survive are found.
struct Scan {
    // A view, not a copy: the scanned text must outlive the Scan.
    std::string_view text;
    size_t at = 0;

    void Space() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) ++at;
    }
    // Skips blanks, then takes `c`. On a mismatch just the blanks are consumed, so the caller can
    // try another character at the same place.
    bool Char(char c) {
        Space();
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    }
    // A plain string (no escapes: ids and product names never have them), at most 256 bytes.
    std::optional<std::string> String() {
        if (!Char('"')) return std::nullopt;
        size_t end = at;
        while (end < text.size() && text[end] != '"') {
            unsigned char c = static_cast<unsigned char>(text[end]);
            if (c == '\\' || c < 0x20 || end - at > 256) return std::nullopt;
            ++end;
        }
        // The text ended before the closing quote: a cut name is dropped, since its first half
        // would be a different name.
        if (end >= text.size()) return std::nullopt;
        std::string out(text.substr(at, end - at));
        at = end + 1;
        return out;
    }
    // Takes the quoted name and its colon together or not at all. On a mismatch `at` goes back to
    // the start, because String and Char may have moved it already.
    bool Member(const char* name) {
        size_t start = at;
        auto key = String();
        if (key && *key == name && Char(':')) return true;
        at = start;
        return false;
    }
    // A small count (a claim's failures): up to four digits.
    std::optional<int> Count() {
        Space();
        size_t end = at;
        while (end < text.size() && end - at < 4 && text[end] >= '0' && text[end] <= '9') ++end;
        // A fifth digit refuses the number instead of splitting it: "1234" reads as 1234, "12345"
        // as none. The limit also keeps std::stoi within range.
        if (end == at || (end < text.size() && text[end] >= '0' && text[end] <= '9')) return std::nullopt;
        int n = std::stoi(std::string(text.substr(at, end - at)));
        at = end;
        return n;
    }
};

}  // namespace

// Searches the raw text for the keys instead of following the JSON structure, so damage in one
// place does not hide entries in another. It adds to what the lists already hold and skips ids
// present there, because ReadFile also calls it with lists it has partly filled.
void SalvagePurchaseRecord(std::string_view text, std::vector<std::string>& owned,
                           std::vector<PurchaseResult>& unfinished) {
    for (size_t from = 0; (from = text.find("\"owned\"", from)) != std::string_view::npos; ++from) {
        Scan s{text, from};
        if (!s.Member("owned") || !s.Char('[')) continue;
        // Takes ids up to the first one out of shape: a text cut off at ["a","b","c yields a and
        // b.
        while (auto id = s.String()) {
            if (!id->empty() && std::find(owned.begin(), owned.end(), *id) == owned.end()) owned.push_back(*id);
            if (!s.Char(',')) break;
        }
    }
    for (size_t from = 0; (from = text.find("\"transactionId\"", from)) != std::string_view::npos; ++from) {
        Scan s{text, from};
        PurchaseResult r;
        r.success = true;
        std::optional<std::string> id, product;
        // storeId must come right after transactionId, the order in which WriteFile puts them;
        // another order there would leave this scan nothing to find. A transaction without its
        // product is skipped, as there would be nothing to grant for it.
        if (!s.Member("transactionId") || !(id = s.String()) || !s.Char(',') || !s.Member("storeId") ||
            !(product = s.String()) || id->empty() || product->empty())
            continue;
        bool seen = std::any_of(unfinished.begin(), unfinished.end(),
                                [&](const PurchaseResult& u) { return u.transactionId == *id; });
        if (seen) continue;
        r.transactionId = *id;
        r.storeId = *product;
        unfinished.push_back(std::move(r));
    }
}

namespace {

// One held claim, `kind: {"args": text[, "failures": count]}`, or none where it is out of shape.
std::optional<std::pair<std::string, LocalStore::HeldClaim>> ReadHeldClaim(Scan& s) {
    auto kind = s.String();
    if (!kind || kind->empty() || !s.Char(':') || !s.Char('{') || !s.Member("args")) return std::nullopt;
    auto args = s.String();
    if (!args) return std::nullopt;
    LocalStore::HeldClaim claim;
    claim.args = *args;
    if (s.Char(',')) {
        std::optional<int> failures;
        // A comma promises a failure count. Where that is cut or unreadable the claim is refused
        // as a whole rather than taken with a count of its own making.
        if (!s.Member("failures") || !(failures = s.Count())) return std::nullopt;
        claim.failures = *failures;
    }
    if (!s.Char('}')) return std::nullopt;
    return std::make_pair(*kind, std::move(claim));
}

}  // namespace

LocalStore::HeldClaims SalvageHeldClaims(std::string_view text) {
    LocalStore::HeldClaims held;
    // "held": {transaction: {kind: claim, ...}, ...}, read up to the first thing out of shape; a claim counts once
    // whole.
    for (size_t from = 0; (from = text.find("\"held\"", from)) != std::string_view::npos; ++from) {
        Scan s{text, from};
        if (!s.Member("held") || !s.Char('{')) continue;
        for (bool whole = true; whole;) {
            auto txn = s.String();
            if (!txn || txn->empty() || !s.Char(':') || !s.Char('{')) break;
            while (auto claim = ReadHeldClaim(s)) {
                // emplace keeps the first claim when the same kind turns up twice. The
                // transaction's entry is made here, so a transaction without a whole claim leaves
                // no empty entry.
                held[*txn].emplace(std::move(claim->first), std::move(claim->second));
                if (!s.Char(',')) break;
            }
            // Goes on to another transaction just after a closing brace and a comma; the end of
            // the list or a claim out of shape stops the loop.
            whole = s.Char('}') && s.Char(',');
        }
    }
    return held;
}

namespace {

// What a damaged record held of its reports cannot be told apart: every salvaged transaction is reported again,
// which the back end counts once.
void AddSalvagedToUnreported(const std::vector<PurchaseResult>& unfinished, std::vector<PurchaseResult>& unreported) {
    for (const PurchaseResult& r : unfinished)
        if (std::none_of(unreported.begin(), unreported.end(),
                         [&](const PurchaseResult& u) { return u.transactionId == r.transactionId; }))
            unreported.push_back(r);
}

}  // namespace

// Const, yet it may write: a damaged file is set aside and replaced by what could be saved from
// it, and that same state is returned. No copy stays in memory, so each call sees what the last
// WriteFile left. When there is nothing to read, the state is empty.
LocalStore::FileState LocalStore::ReadFile() const {
    FileState state;
    engine::KeptFile file =
        engine::DataFolder::ReadKept(kFile, kMaxFileBytes, "LocalStore", "no purchase in it could be read");
    if (!file.Read()) return state;
    std::string reason;
    auto j = engine::Json::Parse(file.text, &reason);
    if (!j || !j->is_object()) {
        // Paid transactions may be in there: move the file aside before anything writes over it, and carry on
        // with every whole entry it still holds.
        SalvagePurchaseRecord(file.text, state.owned, state.unfinished);
        AddSalvagedToUnreported(state.unfinished, state.unreported);
        state.held = SalvageHeldClaims(file.text);
        std::string kept = "recovered " + std::to_string(state.unfinished.size()) + " unfinished transaction(s), " +
                           std::to_string(state.owned.size()) + " owned product(s) and " +
                           std::to_string(state.held.size()) + " transaction(s) with held claims";
        std::string aside =
            engine::DataFolder::SetAside(kFile, "LocalStore", reason.empty() ? "not an object" : reason, kept);
        // Writes just when SetAside returned a name and something was recovered. With no name the
        // old file may still be in place, and writing would destroy what it holds.
        if (!aside.empty() && (!state.owned.empty() || !state.unfinished.empty() || !state.held.empty()))
            WriteFile(state);
        return state;
    }
    // Entries of the wrong type are not read as nothing: the file is set aside and every whole entry kept.
    std::string wrong;
    // Keeps the first complaint, which becomes the reason given to SetAside. A non-empty `wrong`
    // is also what leads to the repair at the end of this method.
    auto note = [&wrong](const std::string& what) {
        if (wrong.empty()) wrong = what;
    };
    if (j->contains("version")) {
        const auto& v = (*j)["version"];
        // A version up to kFileVersion passes. With version 2 the entries below are still read,
        // and the file is set aside afterwards.
        if (!v.is_number_integer() || v.get<int64_t>() > kFileVersion)
            note("version " + v.dump() + " is not this game's " + std::to_string(kFileVersion));
    }
    if (j->contains("owned")) {
        const auto& owned = (*j)["owned"];
        if (!owned.is_array()) {
            note("\"owned\" is not a list");
            // A bare name in place of the list is taken as a list of one.
            if (owned.is_string() && !owned.get<std::string>().empty()) state.owned.push_back(owned.get<std::string>());
        } else
            for (const auto& id : owned) {
                if (id.is_string() && !id.get<std::string>().empty())
                    state.owned.push_back(id.get<std::string>());
                else
                    note("an owned product is not a name");
            }
    }
    if (j->contains("unfinished")) {
        if (!(*j)["unfinished"].is_array())
            note("\"unfinished\" is not a list");
        else
            for (const auto& t : (*j)["unfinished"]) {
                if (!t.is_object() || !t.contains("transactionId") || !t["transactionId"].is_string() ||
                    !t.contains("storeId") || !t["storeId"].is_string()) {
                    // One bad entry is noted and skipped; its neighbours are still taken.
                    note("an unfinished transaction is not {transactionId, storeId}");
                    continue;
                }
                PurchaseResult r;
                r.success = true;
                r.transactionId = t["transactionId"].get<std::string>();
                r.storeId = t["storeId"].get<std::string>();
                state.unfinished.push_back(std::move(r));
            }
    }
    if (j->contains("unreported")) {
        if (!(*j)["unreported"].is_object())
            note("\"unreported\" is not an object");
        else
            for (const auto& item : (*j)["unreported"].items()) {
                // Here the transaction id is the key and its product the value, unlike in
                // "unfinished", where each entry is an object with both.
                const std::string& id = item.key();
                const auto& storeId = item.value();
                if (id.empty() || !storeId.is_string() || storeId.get<std::string>().empty()) {
                    note("an unreported transaction does not name its product");
                    continue;
                }
                PurchaseResult r;
                r.success = true;
                r.transactionId = id;
                r.storeId = storeId.get<std::string>();
                state.unreported.push_back(std::move(r));
            }
    }
    if (j->contains("held")) {
        if (!(*j)["held"].is_object())
            note("\"held\" is not an object");
        else
            for (const auto& txn : (*j)["held"].items()) {
                if (txn.key().empty() || !txn.value().is_object()) {
                    note("a held claim is not {kind: claim}");
                    continue;
                }
                for (const auto& claim : txn.value().items()) {
                    const auto& c = claim.value();
                    if (claim.key().empty() || !c.is_object() || !c.contains("args") || !c["args"].is_string()) {
                        note("a held claim has no \"args\" text");
                        continue;
                    }
                    HeldClaim held;
                    held.args = c["args"].get<std::string>();
                    // Clamped before the cast, so that a huge number cannot wrap in an int: -5
                    // becomes 0 and 5000 becomes 1000.
                    if (c.contains("failures") && c["failures"].is_number_integer())
                        held.failures = static_cast<int>(std::clamp<int64_t>(c["failures"].get<int64_t>(), 0, 1000));
                    state.held[txn.key()][claim.key()] = std::move(held);
                }
            }
    }
    if (wrong.empty()) return state;
    // The parse may have passed over transactions in an unexpected place, for example when
    // "unfinished" is an object; the text scan still finds them there. Entries already read are
    // not added twice.
    SalvagePurchaseRecord(file.text, state.owned, state.unfinished);
    AddSalvagedToUnreported(state.unfinished, state.unreported);
    std::string kept = "kept " + std::to_string(state.unfinished.size()) + " unfinished transaction(s) and " +
                       std::to_string(state.owned.size()) + " owned product(s)";
    // Unlike the branch for text that does not parse, this one writes back even an empty state.
    if (!engine::DataFolder::SetAside(kFile, "LocalStore", wrong, kept).empty()) WriteFile(state);
    return state;
}

// Replaces the whole file, so `state` must be a full one from ReadFile with the change made to it;
// a partial one would erase the rest. OrderedJson keeps the member order the salvage scan relies
// on. No "version" is written, which ReadFile takes as the present layout. A failed write is
// logged, but the caller is not told.
void LocalStore::WriteFile(const FileState& state) const {
    engine::OrderedJson j;
    j["owned"] = state.owned;
    j["unfinished"] = engine::OrderedJson::array();
    for (const PurchaseResult& r : state.unfinished)
        j["unfinished"].push_back({{"transactionId", r.transactionId}, {"storeId", r.storeId}});
    // Left out when empty, as is "held" below; ReadFile takes a missing member as none.
    if (!state.unreported.empty()) {
        j["unreported"] = engine::OrderedJson::object();
        for (const PurchaseResult& r : state.unreported) j["unreported"][r.transactionId] = r.storeId;
    }
    if (!state.held.empty()) {
        j["held"] = engine::OrderedJson::object();
        for (const auto& [txn, claims] : state.held)
            for (const auto& [kind, claim] : claims)
                j["held"][txn][kind] = {{"args", claim.args}, {"failures", claim.failures}};
    }
    if (!engine::DataFolder::WriteText(kFile, j.dump()))
        engine::Log::Error("LocalStore: cannot write store_purchases.json");
}

// Puts a payment on file before anyone hears of it. The transaction enters two lists that end
// separately: unfinished until ConfirmPurchase, unreported until Recorded. A non-consumable is
// also listed as owned, which makes Purchase refuse it from then on.
PurchaseResult LocalStore::Pay(const std::string& storeId, bool nonConsumable) {
    PurchaseResult r;
    r.storeId = storeId;
    r.success = true;
    r.transactionId = StoredId::NewUuid();
    FileState state = ReadFile();
    if (nonConsumable) state.owned.push_back(storeId);
    state.unfinished.push_back(r);
    state.unreported.push_back(r);
    WriteFile(state);
    completed_.push_back(r);
    if (settings_.killAfterPayment) {
        engine::Log::Warning("LocalStore: killAfterPayment is set, the process ends after paying " + storeId);
        // _Exit runs no destructors and delivers nothing, so the file written above is what
        // remains, and the next successful Initialize delivers the transaction from it.
        std::_Exit(137);
    }
    return r;
}

// Without a handler the transaction simply stays unfinished in the file, and a later Initialize
// delivers it.
void LocalStore::Deliver(const PurchaseResult& r) const {
    if (handler_) handler_(r);
}

namespace {

// Answers of the back end that a report sent again would get again: the record is refused, not missed.
bool IsFinalRefusal(const std::string& code) {
    return code == "permission-denied" || code == "invalid-argument" || code == "failed-precondition" ||
           code == "not-found" || code == "out-of-range" || code == "unimplemented";
}

}  // namespace

// IsCreated is asked first, so that Get is not reached while there is no back end.
bool LocalStore::SignedIn() const {
    using Backend = ServicePort<backend::BackendClient>;
    return Backend::IsCreated() && Backend::Get().CurrentUser().has_value();
}

// Sends one transaction to the back end and calls `then` once the answer is handled, whether it
// was recorded or not. Where no report can go out, `then` runs at once, inside this call. A
// purchase is thus delivered even with no one signed in, and its entry stays in unreported for a
// later round.
void LocalStore::Report(const PurchaseResult& r, std::function<void()> then) {
    using Backend = ServicePort<backend::BackendClient>;
    // One report at a time per transaction; a refused one waits for the next sign-in.
    if (reporting_.count(r.transactionId) || refused_.count(r.transactionId) || !SignedIn()) return then();
    // The receipt check's own private key: its key file, else the embedded back end's (which then checks it).
    std::string key =
        settings_.keyFile.empty() ? backend::EmbeddedStoreKey().value_or("") : ReadKeyFile(settings_.keyFile);
    if (key.empty()) return then();
    // Marked before the call goes out, so that a retry or a sign-in in the meantime does not send
    // the same transaction twice.
    reporting_.insert(r.transactionId);
    // The player at the time of sending, kept so that ScheduleRetry can tell later whether the
    // same one is still signed in.
    const std::string uid = Backend::Get().CurrentUser()->uid;
    Backend::Get()
        .RecordPurchaseAsync(r.transactionId, r.storeId, key)
        .ContinueWith(Guard(lifetime_, [this, then, r, uid](const engine::Task<backend::BackendResult>& t) {
            reporting_.erase(r.transactionId);
            const backend::BackendResult answer = t.IsFaulted() ? backend::BackendResult{} : t.Result();
            const std::string what = " the purchase of " + r.storeId + " (transaction " + r.transactionId + ")";
            if (answer.ok) {
                retryDelay_ = kFirstRetrySeconds;
                // Comes before `then`: when the handler gets the purchase, the file no longer
                // lists it as unreported, and a claim passed to HoldUntilRecorded need not wait.
                Recorded(r.transactionId);
            } else if (IsFinalRefusal(answer.code)) {
                // Remembered in memory alone. The file still lists the transaction as unreported,
                // so a restart or a sign-in brings it up again.
                refused_.insert(r.transactionId);
                engine::Log::Error("LocalStore: the back end refused to record" + what + ": " + answer.code + " (" +
                                   answer.error + "), reported again at the next sign-in");
            } else {
                engine::Log::Warning("LocalStore: the back end did not record" + what + " (" +
                                     (answer.code.empty() ? std::string("no answer") : answer.code) +
                                     "), reported again in " + std::to_string(static_cast<int>(retryDelay_)) + " s");
                ScheduleRetry(uid);
            }
            then();
        }));
}

// The wait doubles with each round up to kLastRetrySeconds: d, 2d, 4d and so on, where d is
// kFirstRetrySeconds. A recorded purchase or a new sign-in sets it back to d.
void LocalStore::ScheduleRetry(const std::string& uid) {
    if (retryCall_) return;  // one retry round for every failed report
    const double delay = retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2, kLastRetrySeconds);
    retryCall_ = DelayedCalls::After(delay, Guard(lifetime_, [this, uid] {
                                         // Cleared before reporting: the reports below may fail
                                         // again, and ScheduleRetry does nothing while retryCall_
                                         // is set.
                                         retryCall_ = 0;
                                         // Signed out, or another player: the next sign-in reports.
                                         using Backend = ServicePort<backend::BackendClient>;
                                         if (!SignedIn() || Backend::Get().CurrentUser()->uid != uid) return;
                                         ReportUnreported();
                                     }));
}

// Starts afresh for the player now signed in: the shortest wait, no timer left from before, and
// refused transactions get another try. reporting_ is not cleared, because those answers are still
// to come and remove their own entries.
void LocalStore::OnSignedIn() {
    retryDelay_ = kFirstRetrySeconds;
    if (retryCall_) DelayedCalls::Cancel(retryCall_);
    retryCall_ = 0;
    refused_.clear();
    ReportUnreported();
    RunHeldClaims();
}

// Sends reports and delivers nothing, hence the empty callback: delivery belongs to Purchase and
// Initialize. The check made in Report is repeated here to keep passed-over transactions out of
// the log.
void LocalStore::ReportUnreported() {
    for (const PurchaseResult& r : ReadFile().unreported) {
        if (reporting_.count(r.transactionId) || refused_.count(r.transactionId)) continue;
        engine::Log::Info("LocalStore: reporting transaction " + r.transactionId + " of " + r.storeId);
        Report(r, [] {});
    }
}

// Reads the file again, since other purchases may have been written while the answer was on its
// way. Held claims are run even when the entry was already gone.
void LocalStore::Recorded(const std::string& transactionId) {
    FileState state = ReadFile();
    auto it = std::find_if(state.unreported.begin(), state.unreported.end(),
                           [&](const PurchaseResult& u) { return u.transactionId == transactionId; });
    if (it != state.unreported.end()) {
        state.unreported.erase(it);
        WriteFile(state);
    }
    RunHeld(transactionId);
}

// Saves the claim before running it, so that it outlasts the process. There is one claim per
// transaction and kind: a repeated call keeps the first args and the failures counted so far,
// which covers a transaction delivered twice. A transaction that is not listed as unreported
// counts as recorded, and its claim runs now.
void LocalStore::HoldUntilRecorded(const std::string& transactionId, const std::string& kind, const std::string& args) {
    if (transactionId.empty() || kind.empty()) return;
    FileState state = ReadFile();
    auto& claims = state.held[transactionId];
    if (!claims.count(kind)) {
        claims[kind] = HeldClaim{args, 0};
        WriteFile(state);
    }
    const bool waits = std::any_of(state.unreported.begin(), state.unreported.end(),
                                   [&](const PurchaseResult& u) { return u.transactionId == transactionId; });
    if (waits)
        engine::Log::Info("LocalStore: " + kind + " of transaction " + transactionId +
                          " waits for the back end's record");
    else
        RunHeld(transactionId);
}

// Walks a snapshot, because RunHeld may end claims and rewrite the file during the loop. Claims of
// a transaction still unreported are left for Recorded to start.
void LocalStore::RunHeldClaims() {
    FileState state = ReadFile();
    for (const auto& held : state.held) {
        const std::string& txn = held.first;
        if (std::none_of(state.unreported.begin(), state.unreported.end(),
                         [&](const PurchaseResult& u) { return u.transactionId == txn; }))
            RunHeld(txn);
    }
}

// Hands the transaction's claims to the runner. They stay in the file until ClaimDone removes
// them; with no runner or no player signed in they just wait there.
void LocalStore::RunHeld(const std::string& transactionId) {
    if (!runner_ || !SignedIn()) return;
    FileState state = ReadFile();
    auto held = state.held.find(transactionId);
    if (held == state.held.end()) return;
    for (const auto& [kind, claim] : held->second) {
        const std::string key = transactionId + "|" + kind;
        // insert both tests and marks: a claim already under way is not started a second time.
        // Transaction T with kind K has the key "T|K".
        if (!running_.insert(key).second) continue;
        engine::Log::Info("LocalStore: running " + kind + " of transaction " + transactionId);
        // A copy, because `kind` refers into `state`, which is gone when this method returns,
        // while `done` may be called later.
        const std::string claimKind = kind;
        auto done = Guard(lifetime_, [this, transactionId, claimKind, key](bool finished) {
            running_.erase(key);
            ClaimDone(transactionId, claimKind, finished);
        });
        // False means the runner did not take the claim: the mark is removed so that it can be
        // tried again, and no failure is counted.
        if (!runner_(kind, transactionId, claim.args, done)) running_.erase(key);
    }
}

// Settles one run against a fresh read of the file: the claim is either removed or saved with its
// new failure count. A claim that is no longer there is ignored.
void LocalStore::ClaimDone(const std::string& transactionId, const std::string& kind, bool finished) {
    FileState state = ReadFile();
    auto held = state.held.find(transactionId);
    if (held == state.held.end() || !held->second.count(kind)) return;
    HeldClaim& claim = held->second[kind];
    // The count goes up just for an unfinished run. If the limit were 3, the first two failures
    // would be saved as 1 and 2, and the third would drop the claim.
    if (!finished && ++claim.failures < kMaxClaimFailures) {
        engine::Log::Warning("LocalStore: " + kind + " of transaction " + transactionId +
                             " did not finish, run again at the next sign-in");
    } else {
        if (!finished)
            engine::Log::Warning("LocalStore: " + kind + " of transaction " + transactionId + " did not finish in " +
                                 std::to_string(kMaxClaimFailures) + " runs, dropped");
        // `claim` refers to the entry erased here and must not be used after this line.
        held->second.erase(kind);
        if (held->second.empty()) state.held.erase(held);
    }
    WriteFile(state);
}

// Stops Initialize from delivering the transaction again. An unknown or already confirmed id
// changes nothing. The unreported entry stays, as the back end's record does not depend on this
// confirmation.
void LocalStore::ConfirmPurchase(const std::string& transactionId) {
    FileState state = ReadFile();
    auto it = std::find_if(state.unfinished.begin(), state.unfinished.end(),
                           [&](const PurchaseResult& r) { return r.transactionId == transactionId; });
    if (it == state.unfinished.end()) return;
    state.unfinished.erase(it);
    WriteFile(state);
}

// One purchase at a time: pending_ is set once the checks have passed and cleared when the outcome
// is settled, which in "pending" mode is as late as the approval. Refusals before that point leave
// it untouched.
void LocalStore::Purchase(const std::string& storeId, std::function<void(const PurchaseResult&)> done) {
    auto fail = [this, storeId, done](PurchaseFailureReason reason, std::string message) {
        PurchaseResult r;
        r.storeId = storeId;
        r.reason = reason;
        r.message = std::move(message);
        // Refusals also go through DelayedCalls, like the other outcomes, instead of calling
        // `done` directly.
        DelayedCalls::After(0, Guard(lifetime_, [done, r] {
                                if (done) done(r);
                            }));
    };
    if (!initialized_) return fail(PurchaseFailureReason::PurchasingUnavailable, "store not initialised");
    if (pending_) return fail(PurchaseFailureReason::ExistingPurchasePending, "a purchase is pending");
    const StoreProduct* product = GetProduct(storeId);
    if (!product) return fail(PurchaseFailureReason::ProductUnavailable, "unknown product");
    // Read out now because `product` points into products_, which an Initialize may rebuild before
    // the delayed part runs; the callback takes this flag and not the pointer.
    bool nonConsumable = product->type == ProductType::NonConsumable;
    if (nonConsumable) {
        auto owned = ReadFile().owned;
        if (std::find(owned.begin(), owned.end(), storeId) != owned.end())
            return fail(PurchaseFailureReason::DuplicateTransaction, "already owned");
    }
    pending_ = true;
    DelayedCalls::After(settings_.purchaseDelaySeconds, Guard(lifetime_, [this, storeId, nonConsumable, done] {
                            const std::string& mode = settings_.purchase;
                            PurchaseResult r;
                            r.storeId = storeId;
                            if (mode == "success" || mode == "duplicate") {
                                // Cleared before the report goes out, so a slow answer from the
                                // back end does not hold up the next purchase.
                                pending_ = false;
                                r = Pay(storeId, nonConsumable);
                                // The callback captures `this` with no Guard of its own: Report
                                // runs it either at once or from inside its own guarded
                                // continuation.
                                Report(r, [this, r, mode, done] {
                                    Deliver(r);
                                    // The same transaction id reaches the handler a second time,
                                    // so a handler has to recognise an id it has already granted.
                                    if (mode == "duplicate")
                                        DelayedCalls::After(settings_.purchaseDelaySeconds,
                                                            Guard(lifetime_, [this, r] { Deliver(r); }));
                                    if (done) done(r);
                                });
                                return;
                            } else if (mode == "pending") {
                                // Approved later; a second purchase meanwhile is refused as pending.
                                r.pending = true;
                                r.message = "payment pending";
                                DelayedCalls::After(settings_.pendingSeconds,
                                                    Guard(lifetime_, [this, storeId, nonConsumable] {
                                                        // Nothing is on file before this moment. The paid
                                                        // result goes to the handler alone, since `done` has
                                                        // had its answer with `pending` set.
                                                        pending_ = false;
                                                        PurchaseResult paid = Pay(storeId, nonConsumable);
                                                        Report(paid, [this, paid] { Deliver(paid); });
                                                    }));
                            } else if (mode == "cancel") {
                                pending_ = false;
                                r.reason = PurchaseFailureReason::UserCancelled;
                                r.message = "cancelled by the player";
                            } else {
                                pending_ = false;
                                // Modes other than those above end here. A failureReason that
                                // matches no known text gives Unknown.
                                r.reason = PurchaseFailureReasonFromString(settings_.failureReason);
                                r.message = "purchase failed";
                            }
                            if (done) done(r);
                        }));
}

// The flag says whether the store is initialised when the answer is given; the list is read from
// the file either way. Pay lists just non-consumables as owned, so consumables do not come back
// through here.
void LocalStore::RestorePurchases(std::function<void(bool, const std::vector<std::string>&)> done) {
    DelayedCalls::After(settings_.purchaseDelaySeconds, Guard(lifetime_, [this, done] {
                            auto owned = ReadFile().owned;
                            if (done) done(initialized_, owned);
                        }));
}

}  // namespace services
