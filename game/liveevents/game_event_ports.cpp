/*
 * Carries live-event sounds, purchases, player queries and vibrations to the host implementations
 * bound at the time. An adapter goes through `Bind`, which hands its implementation to the port's
 * `SetDelegate`; the access classes then look the binding up on every call, so a late or vanished
 * host needs no rewiring. One shared state holds the four bindings, the buttons waiting for a
 * price and the tables loaded on demand. Sound records belong to each `GameEventAudioManager`
 * instance instead.
 */
#include "game/liveevents/game_event_ports.h"

#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/io/resources.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/services/local_resource_manager.h"

namespace game {

namespace {

// Read as plain text with one name per line, while the countries asset below is loaded as a
// record.
constexpr const char* kFakeNamesAsset = "Configs/GameEvent/GESocial_FakeNames";
constexpr const char* kCountriesAsset = "Configs/GameEvent/GESocial_CountriesConfig";

// A bound implementation; one that is a scene object reads as none once that object is gone.
template <typename I>
struct BoundPort {
    I* ptr = nullptr;
    engine::Ref<engine::Object> owner;
    // Tells a plain C++ implementation, whose `owner` is always empty, from an engine object that
    // has been destroyed. A plain one is not tracked, so it must be unbound before it is deleted.
    bool owned = false;
    I* get() const { return owned && !owner ? nullptr : ptr; }
    void set(I* p) {
        ptr = p;
        // The cast goes sideways from the interface to the engine base and gives null for a plain
        // object. `set(nullptr)` therefore clears all three fields.
        auto* o = dynamic_cast<engine::Object*>(p);
        owner = o;
        owned = o != nullptr;
    }
};

struct PortState {
    BoundPort<IGameEventAudioManager> audio;
    BoundPort<IGameEventIAPManager> iap;
    BoundPort<IGameEventSocialManager> social;
    BoundPort<IGameEventVibrateManager> vibrate;
    // Buttons that asked for a price while no store was bound, in order of asking; destroyed ones
    // read as none.
    std::vector<engine::Ref<GameEventIAPButton>> waitingButtons;
    std::vector<std::string> fakeNames;
    std::shared_ptr<GESocial_CountriesConfig> countries;
};

PortState& P() {
    static PortState state;
    return state;
}
// Drops the bindings, the queue and the loaded tables together; the tables load again on next use.
engine::StaticReset s_reset{[] { P() = PortState{}; }};

// The binding rule shared by the four ports: a set adapter binds its implementation; at run time an unset one
// leaves the port as it was.
template <typename Adapter, typename Setter>
Adapter* Bind(Adapter* adapter, bool isRunTime, const char* port, Setter set) {
    // An adapter whose `InitDelegate` answers null, as the base audio, store and haptics slots do,
    // clears the port. Only a missing adapter leaves the earlier binding in place.
    if (adapter) {
        set(adapter->InitDelegate());
        engine::Log::Info(std::string("GameEvent: ") + port + " bound to " + adapter->GetTypeName());
        return adapter;
    }
    if (!isRunTime) engine::Log::Info(std::string("GameEvent: ") + port + " has no adapter to bind");
    return nullptr;
}

}  // namespace

// ---- audio ----

const engine::RecordFields<GameEventAudioItem>& GameEventAudioItem::Fields() {
    // The strings are the names the data uses, so "Volumn" has to keep this spelling to match it.
    static const engine::RecordFields<GameEventAudioItem> f{engine::Field("AudioName", &GameEventAudioItem::AudioName),
                                                            engine::Field("RealName", &GameEventAudioItem::RealName),
                                                            engine::Field("Volumn", &GameEventAudioItem::Volumn)};
    return f;
}

const engine::RecordFields<GameEventAudioList>& GameEventAudioList::Fields() {
    static const engine::RecordFields<GameEventAudioList> f{
        engine::Field("GameEventAudioItems", &GameEventAudioList::GameEventAudioItems)};
    return f;
}

const GameEventAudioItem* GameEventAudioList::GetAudioItem(const std::string& itemName) const {
    // The first entry wins when an alias is listed twice. The pointer leads into the list and
    // holds only while the list is unchanged.
    for (const auto& item : GameEventAudioItems)
        if (item.AudioName == itemName) return &item;
    return nullptr;
}

void GameEventAudioManager::SetDelegate(IGameEventAudioManager* d) {
    P().audio.set(d);
    engine::Log::Info("IGameEventAudioManager has set");
}
IGameEventAudioManager* GameEventAudioManager::GetDelegate() { return P().audio.get(); }
GEAudio_Adapter* GameEventAudioManager::InitWithAdapter(GEAudio_Adapter* adapter, engine::Transform*, bool isRunTime) {
    return Bind(adapter, isRunTime, "audio", [](IGameEventAudioManager* d) { SetDelegate(d); });
}

void GameEventAudioManager::PlaySound(const std::string& soundName, bool isLoop) {
    const GameEventAudioItem* item = _gameEventAudioList.GetAudioItem(soundName);
    // An alias missing from the list is never sent to the host under its own name.
    if (!item) {
        engine::Log::Warning("GameEventAudioSystem - PlaySound " + soundName + " not found");
        return;
    }
    IGameEventAudioManager* host = GetDelegate();
    if (isLoop) {
        // The key alone blocks a second loop; `StopSound` erases it, after which the alias can
        // loop again.
        if (_loopSounds.count(soundName)) return;
        _loopSounds[soundName] = host ? host->PlaySoundLoop(item->RealName, item->Volumn) : nullptr;
        return;
    }
    // Must come before the host plays. If the host reused a finished sound's pooled object for the
    // new sound, the old record would look active again and point at a sound that is not its own.
    CheckAndRemoveNoLoopSounds();
    // Without a host an empty record is added, which the next sweep removes.
    _noLoopSounds[soundName].emplace_back(host ? host->PlaySound(item->RealName, item->Volumn) : nullptr);
}

void GameEventAudioManager::StopSound(const std::string& soundName) {
    // A finished sound's object may already serve another sound from the pool: never stop or destroy that one.
    CheckAndRemoveNoLoopSounds();
    IGameEventAudioManager* host = GetDelegate();
    auto drop = [&](engine::GameObject* go) {
        if (!go) return;
        // The host lets go of the object first, while it still exists; destroying it afterwards
        // depends on the manager's setting.
        if (host) host->RemoveEffect(go);
        if (_autoDestroyAudioObject) engine::Destroy(go);
    };
    if (auto it = _loopSounds.find(soundName); it != _loopSounds.end()) {
        drop(it->second.get());
        _loopSounds.erase(it);
    }
    if (auto it = _noLoopSounds.find(soundName); it != _noLoopSounds.end()) {
        for (auto& go : it->second) drop(go.get());
        it->second.clear();
    }
}

size_t GameEventAudioManager::OneShotCount(const std::string& soundName) const {
    // `find` rather than `operator[]`, so asking about an unknown alias adds no entry. Finished
    // sounds still count until the next sweep.
    auto it = _noLoopSounds.find(soundName);
    return it == _noLoopSounds.end() ? 0 : it->second.size();
}

void GameEventAudioManager::CheckAndRemoveNoLoopSounds() {
    for (auto& [alias, list] : _noLoopSounds) {
        // Walks backwards because erasing shifts the later entries down: removing index 1 of 3
        // moves only index 2, which was already checked.
        for (size_t i = list.size(); i-- > 0;) {
            // Gone, or finished and back in the host's pool (inactive there).
            if (list[i] && list[i]->activeSelf()) continue;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            engine::Log::Info("GameEventAudioSystem - remove finished sound " + alias);
        }
    }
}

// ---- store ----

void GameEventIAPManager::SetDelegate(IGameEventIAPManager* d) {
    P().iap.set(d);
    // Unbinding leaves the waiting buttons queued for the next store.
    if (!d) return;
    // The queue is moved out before the loop, so a button that queues itself during these calls
    // does not disturb the iteration. The `clear` then puts the moved-from vector into a known
    // empty state.
    auto waiting = std::move(P().waitingButtons);
    P().waitingButtons.clear();
    for (auto& b : waiting)
        if (b) d->UpdateLocalizationPrice(b->PriceText.get(), b->Id);
}
IGameEventIAPManager* GameEventIAPManager::GetDelegate() { return P().iap.get(); }
GEIAP_Adapter* GameEventIAPManager::InitWithAdapter(GEIAP_Adapter* adapter, engine::Transform*, bool isRunTime) {
    return Bind(adapter, isRunTime, "store", [](IGameEventIAPManager* d) { SetDelegate(d); });
}
void GameEventIAPManager::UpdateLocalizationPrice(GameEventIAPButton* button) {
    if (!button) return;
    if (IGameEventIAPManager* d = GetDelegate())
        d->UpdateLocalizationPrice(button->PriceText.get(), button->Id);
    else
        P().waitingButtons.emplace_back(button);
}
void GameEventIAPManager::PurchaseIAP(GameEventIAPButton* button) {
    IGameEventIAPManager* d = GetDelegate();
    // Without a store the click does nothing; unlike price requests, purchases are not queued.
    if (!button || !d) return;
    // The purchase may finish after the button's screen has closed; the callback then finds the
    // button gone and does nothing.
    engine::Ref<GameEventIAPButton> ref(button);
    d->PurchaseIAP(button->Id, [ref] {
        if (ref) ref->CallBackPurchaseSucceeded();
    });
}

void GameEventIAPButton::Start() {
    // `OnEnable` asks as well; whichever runs first sets the flag, and the other request does
    // nothing.
    AutoFetchLocalizationPrice();
    if (auto* b = gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<GameEventIAPButton> self(this);
        b->onClick.AddListener([self] {
            if (self) self->OnBuyButtonClicked();
        });
    } else {
        engine::Log::Error("GameEventIAPButton: Button Component not found!!! (in  " + gameObject()->name + " node)");
    }
}

void GameEventIAPButton::AutoFetchLocalizationPrice() {
    if (_fetchedLocalizationPrice) return;
    GameEventIAPManager::UpdateLocalizationPrice(this);
    // Marks the price as asked for, not as received: a queued request sets it too, and changing
    // `Id` later asks for nothing new.
    _fetchedLocalizationPrice = true;
}

// ---- social ----

void GameEventSocialManager::SetDelegate(IGameEventSocialManager* d) { P().social.set(d); }
IGameEventSocialManager* GameEventSocialManager::GetDelegate() { return P().social.get(); }
GESocial_Adapter* GameEventSocialManager::InitWithAdapter(GESocial_Adapter* adapter, engine::Transform*,
                                                          bool isRunTime) {
    return Bind(adapter, isRunTime, "social", [](IGameEventSocialManager* d) { SetDelegate(d); });
}
void GameEventSocialManager::GetAroundUsers(const std::string& leaderboardID, int numberOfUser,
                                            GameEventUsersCallback callBack) {
    if (IGameEventSocialManager* d = GetDelegate()) {
        d->GetAroundUsers(leaderboardID, numberOfUser, std::move(callBack));
        return;
    }
    // The callback runs before this returns, so a caller must have its own state ready before
    // asking.
    if (callBack) callBack(GESocial_Adapter::GetFakeUsers(numberOfUser));
}
GameEventUserRecord GameEventSocialManager::GetCurrentUser() {
    if (IGameEventSocialManager* d = GetDelegate()) return d->GetCurrentUser();
    return GESocial_Adapter::GetFakeCurrentUser();
}
engine::SpritePtr GameEventSocialManager::GetFlagSprite(const std::string& countryCode) {
    if (IGameEventSocialManager* d = GetDelegate()) return d->GetFlagSprite(countryCode);
    // Unlike the user queries there is no fake answer here, so callers have to handle a null
    // sprite.
    return nullptr;
}

std::vector<GameEventLeaderboardData> GameEventSocialManager::GetLeaderboardIDs() {
    // The board list is not part of the port interface, hence the cast. A bound host of another
    // type, like no host at all, gives the placeholder entry.
    if (auto* adapter = dynamic_cast<GESocial_Adapter*>(GetDelegate())) return adapter->GetLeaderboardIDs();
    return {{"Nope", "Nope from GESocial_Adapter"}};
}

std::vector<GameEventLeaderboardData> GESocial_Adapter::GetLeaderboardIDs() {
    return {{"Nope", "Nope from GESocial_Adapter"}};
}
GameEventUserRecord GESocial_Adapter::GetCurrentUser() {
    engine::Log::Info("IGameEventSocialManager call GetCurrentUser from GESocial_Adapter");
    return GetFakeCurrentUser();
}
void GESocial_Adapter::GetAroundUsers(const std::string&, int numberOfUser, GameEventUsersCallback callBack) {
    engine::Log::Info("IGameEventSocialManager call GetAroundUsers from GESocial_Adapter");
    // Answers synchronously; the leaderboard id does not influence the fake users.
    if (callBack) callBack(GetFakeUsers(numberOfUser));
}
engine::SpritePtr GESocial_Adapter::GetFlagSprite(const std::string& countryCode) {
    engine::Log::Info("IGameEventSocialManager call GetFlagSprite from GESocial_Adapter");
    return GESocial_CountriesConfig::GetFlagSprite(countryCode);
}

const std::vector<std::string>& GESocial_Adapter::FakeNames() {
    auto& names = P().fakeNames;
    // Only a non-empty table counts as loaded, so a missing asset is looked for and logged again
    // on each call.
    if (!names.empty()) return names;
    auto text = engine::Resources::LoadText(kFakeNamesAsset);
    if (!text) {
        engine::Log::Error(std::string("GESocial_Adapter: the fake-names table ") + kFakeNamesAsset + " is missing");
        return names;
    }
    // Blank lines are skipped and a carriage return is cut off, so both line-ending styles give
    // the same names: "Ann\r\nBob" becomes "Ann " and "Bob".
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) names.push_back(line + " ");
    }
    // Every name but the last carries one trailing space, which stays part of the display name.
    if (!names.empty()) names.back().pop_back();
    return names;
}

const std::vector<std::string>& GESocial_Adapter::FakeCountries() {
    static const std::vector<std::string> table = [] {
        // The literals join into one string, so the space ending each line matters: without it
        // "TD" and "CL" would read as a single code "TDCL".
        std::istringstream in(
            "AF AL DZ AO AI AG AR AM AU AT AZ BS BH BD BB BY BE BZ BJ BM BT BO BA BW BR VG BN BG BF KH CM CA CV KY TD "
            "CL CN CO CG CR HR CZ DK DM DO CD EC EG SV EE SZ FJ FI FR GA GM GE DE GH GR GD GU GT GW GY HT HN HK HU IS "
            "IN ID IQ IE IL IT JM JP JO KZ KE KR XK KW KG LA LV LB LR LY LT LU MO MG MW MY MV ML MT MR MU MX FM MD MC "
            "MN ME MS MA MZ MM NA NR NP NL NZ NI NE NG MK NO OM PK PW PA PG PY PE PH PL PT QA RO RU RW ST SA SN RS SC "
            "SL SG SK SI SB ZA ES LK KN LC VC SR SE CH TW TJ TZ TH TL TO TT TN TR TM TC TV UG UA AE GB US UY UZ VU VE "
            "VN YE ZM ZW OTH");
        std::vector<std::string> codes;
        for (std::string code; in >> code;) codes.push_back(code);
        return codes;
    }();
    return table;
}

GameEventUserRecord GESocial_Adapter::GetFakeCurrentUser() {
    // The country here is a language name, not a code from the table, so a flag lookup that
    // matches nothing ends at the last entry's flag.
    return {{"displayName", "You"}, {"country", engine::Application::systemLanguage}};
}

std::vector<GameEventUserRecord> GESocial_Adapter::GetFakeUsers(int numberOfUser) {
    // A copy, because names are removed from it as they are drawn and the shared table must stay
    // whole.
    std::vector<std::string> pool = FakeNames();
    engine::Log::Info("GetAroundUserName allUserNames: " + std::to_string(FakeNames().size()));
    std::vector<GameEventUserRecord> users;
    const auto& countries = FakeCountries();
    // Caps the request at the names available: with 100 names, asking for 150 gives 100 users.
    // Zero or a negative number skips the loop.
    const int count = std::min<int>(numberOfUser, static_cast<int>(pool.size()));
    for (int i = 0; i < count && !pool.empty(); ++i) {
        // The result is used directly as an index, so the range's upper bound has to be exclusive.
        const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
        const int country = engine::Random::Range(0, static_cast<int>(countries.size()));
        users.push_back(
            {{"displayName", pool[static_cast<size_t>(pick)]}, {"country", countries[static_cast<size_t>(country)]}});
        // Removes the drawn name without shifting the rest: from A, B, C with pick 0, C moves to
        // the front and the pool becomes C, B. The name was copied into the user record before
        // this. Countries are not removed, so they can repeat.
        pool[static_cast<size_t>(pick)] = std::move(pool.back());
        pool.pop_back();
    }
    engine::Log::Info("GetAroundUserName allUserNames: " + std::to_string(FakeNames().size()));
    return users;
}

const engine::RecordFields<GECountry>& GECountry::Fields() {
    static const engine::RecordFields<GECountry> f{engine::Field("Code", &GECountry::Code),
                                                   engine::Field("Name", &GECountry::Name),
                                                   engine::Field("Flag", &GECountry::Flag)};
    return f;
}
const engine::RecordFields<GESocial_CountriesConfig>& GESocial_CountriesConfig::Fields() {
    static const engine::RecordFields<GESocial_CountriesConfig> f{
        engine::Field("Countries", &GESocial_CountriesConfig::Countries)};
    return f;
}
std::shared_ptr<GESocial_CountriesConfig> GESocial_CountriesConfig::Instance() {
    // The loaded config is kept in the shared state, so later lookups share one object.
    if (!P().countries) P().countries = engine::Resources::Load<GESocial_CountriesConfig>(kCountriesAsset);
    if (!P().countries)
        engine::Log::Error(std::string("GESocial_CountriesConfig: the asset ") + kCountriesAsset + " is missing");
    return P().countries;
}
engine::SpritePtr GESocial_CountriesConfig::GetFlagSprite(const std::string& countryCode) {
    auto config = Instance();
    if (!config || config->Countries.empty()) return nullptr;
    // Starts at the fallback and is replaced only by a match: with US, FR and OTH listed, "FR"
    // takes the second entry and "ZZ" keeps OTH. The first of two equal codes wins.
    const GECountry* hit = &config->Countries.back();
    for (const auto& c : config->Countries)
        if (c.Code == countryCode) {
            hit = &c;
            break;
        }
    // `hit` points into the config, which the local shared pointer keeps alive up to here.
    return LocalResourceManager::GetSprite("uicommon", hit->Flag);
}

// ---- haptics ----

void GameEventVibrateManager::SetDelegate(IGameEventVibrateManager* d) { P().vibrate.set(d); }
IGameEventVibrateManager* GameEventVibrateManager::GetDelegate() { return P().vibrate.get(); }
GEVibrate_Adapter* GameEventVibrateManager::InitWithAdapter(GEVibrate_Adapter* adapter, engine::Transform*,
                                                            bool isRunTime) {
    return Bind(adapter, isRunTime, "haptics", [](IGameEventVibrateManager* d) { SetDelegate(d); });
}
// This and the two calls below are dropped when no port is bound; nothing is kept for a later one.
void GameEventVibrateManager::TriggerLightImpact() {
    if (auto* d = GetDelegate()) d->TriggerLightImpact();
}
void GameEventVibrateManager::TriggerMediumImpact() {
    if (auto* d = GetDelegate()) d->TriggerMediumImpact();
}
void GameEventVibrateManager::TriggerHeavyImpact() {
    if (auto* d = GetDelegate()) d->TriggerHeavyImpact();
}

}  // namespace game
