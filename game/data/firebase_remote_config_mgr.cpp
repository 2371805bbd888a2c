/*
 * Loads the remote configuration into static fields and serves further values by key. Start
 * launches a routine in which Init registers defaults with the service and opens the way for the
 * fetch; the fetched values are then copied, or the built-in ones stay. In both cases the
 * dependent configurations are loaded before fetchComplete is raised. The keyed getters choose
 * between the service and a bundled default table, and parsed JSON is cached per key, separately
 * for remote and default data.
 */
#include "game/data/firebase_remote_config_mgr.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"
#include "game/core/config/remote_config_utils.h"
#include "game/core/services/asset_bundle_manager.h"
#include "game/core/services/connectivity_manager.h"
#include "game/core/services/firebase_instance.h"
#include "game/data/booster_price_controller.h"
#include "game/data/data_ports.h"
#include "game/data/level_difficulty_reward_ctrl.h"
#include "game/data/remote_json_configs.h"
#include "services/core/service_port.h"
#include "services/remote_config/remote_config.h"

namespace game {

using engine::Log;
using engine::OrderedJson;
using Mgr = FirebaseRemoteConfigMgr;

namespace {

services::IRemoteConfig& Service() { return services::ServicePort<services::IRemoteConfig>::Get(); }

// Settings record of the manager; DataConfigDefault is the resource path of the default table, and
// an empty path means that no table is loaded.
struct MgrSettings {
    bool IsForceUsingRemoteDefault = false;
    std::string DataConfigDefault;
    static const engine::RecordFields<MgrSettings>& Fields() {
        static const engine::RecordFields<MgrSettings> f{
            engine::Field("IsForceUsingRemoteDefault", &MgrSettings::IsForceUsingRemoteDefault),
            engine::Field("DataConfigDefault", &MgrSettings::DataConfigDefault)};
        return f;
    }
};

// The built-in values of every static field, for the test reset.
void ResetStatics() {
    Mgr::enableBanner = false;
    Mgr::handleNoInternet = false;
    Mgr::enableSplashAds = true;
    Mgr::TimeBetweenTwoInterAds = 30;
    Mgr::LevelStartShowInter = 20;
    Mgr::getBoosterByVideo = false;
    Mgr::getHeartByVideo = false;
    Mgr::musicOn = true;
    Mgr::musicEatPropOn = false;
    Mgr::levelCRUFO = 20;
    Mgr::LevelShowLeaderBoard = 400;
    Mgr::_forceUpdate = 0;
    Mgr::gameEvent.clear();
    Mgr::FakeReview = false;
    Mgr::piggyBanner = true;
    Mgr::doubleBanner = false;
    Mgr::_rawHardLevelLabel.clear();
    Mgr::InterstitialCompliment = false;
    Mgr::DoubleChestReward = false;
    Mgr::_rawHardLevelReward = R"({"from10":{"ExtraHard":[0,0],"SuperHard":[0,0]}})";
    Mgr::MoreOffer.clear();
    Mgr::WelcomeBackGift = true;
    Mgr::_rawBoosterPrice.clear();
    Mgr::_consentiOS = false;
    Mgr::_musicOpt = 0;
    Mgr::TeamOfferJson =
        R"({"enable":false,"startDate":"2023-09-01","endDate":"2029-12-30","loop":{"type":"hour","delay":0,"value":12},"levelRequired":25,"purchaseLimit":2})";
    Mgr::TeamChestJson = R"({"enable":false})";
    Mgr::CheatLevelMax = 500;
    Mgr::magnetNoBoom = true;
    Mgr::ThemeIdx = 0;
    // With _canStarFetch cleared, a later fetch waits again until Init has registered its
    // defaults.
    Mgr::_canStarFetch = Mgr::CRUFOEnable = Mgr::fetchComplete = false;
}

engine::StaticReset reset{ResetStatics};

// The JSON reads of the core's typed readers go through this manager.
class Reader : public Yondo::IRemoteConfigReader {
  public:
    // Without a manager in the slot a read gives no value instead of reaching through an empty
    // instance.
    std::optional<OrderedJson> GetValue(const std::string& key) override {
        return Mgr::IsInstanceValid() ? Mgr::I()->GetValue(key) : std::nullopt;
    }
    std::optional<OrderedJson> GetValueDefault(const std::string& key) override {
        return Mgr::IsInstanceValid() ? Mgr::I()->GetValueDefault(key) : std::nullopt;
    }
};

}  // namespace

FirebaseRemoteConfigMgr::FirebaseRemoteConfigMgr() {
    std::shared_ptr<MgrSettings> settings;
    // Without the settings resource the manager keeps its initial settings and the table stays as
    // constructed. A table that is named but not found is logged, and construction goes on.
    if (!engine::Resources::TryLoad("Settings/FirebaseRemoteConfigMgr", settings)) return;
    IsForceUsingRemoteDefault = settings->IsForceUsingRemoteDefault;
    if (!settings->DataConfigDefault.empty()) {
        std::shared_ptr<Yondo::DataTable> table;
        if (engine::Resources::TryLoad(settings->DataConfigDefault, table))
            _dataConfigDefault = *table;
        else
            Log::Error("FirebaseRemoteConfigMgr: default table " + settings->DataConfigDefault + " not found");
    }
}

void FirebaseRemoteConfigMgr::Awake() {
    // The typed readers reach the manager through its slot: a scene-placed manager takes the slot when it wakes,
    // else every read before the first `I()` would find an empty slot and fall back to the record's initial values.
    if (!IsInstanceValid()) singleton = this;
    Yondo::RemoteConfigUtils::SetReader(std::make_shared<Reader>());
}

void FirebaseRemoteConfigMgr::Start() { StartRoutine(C_Start()); }

engine::Routine FirebaseRemoteConfigMgr::C_Start() {
    // Init runs as a callback, possibly after the next line has started; the fetch waits for the
    // flag that Init sets, so either order works.
    FirebaseInstance::CheckAndTryInit([this] { Init(); });
    co_await FetchRemoteConfigAsync();
}

// The defaults are taken from the current static fields, so this has to run before a fetch
// overwrites them. A setting added here also needs a line in CopyFetchedValues if its field is to
// follow the remote value.
void FirebaseRemoteConfigMgr::Init() {
    OrderedJson defaults = OrderedJson::object();
    defaults[ENABLE_BANNER] = enableBanner;
    defaults[HANDLE_NO_INTERNET] = handleNoInternet;
    defaults[LEVEL_CRUFO] = levelCRUFO;
    defaults[MUSIC_ON] = musicOn;
    defaults[MUSIC_EATPROP_ON] = musicEatPropOn;
    defaults[ENABLE_SPLASH_ADS] = enableSplashAds;
    defaults[LEVEL_SHOW_LEADERBOARD] = LevelShowLeaderBoard;
    defaults[FORCE_UPDATE] = _forceUpdate;
    defaults[GAME_EVENT] = gameEvent;
    defaults[FAKE_REVIEW] = FakeReview;
    defaults[PIGGY_BANNER] = piggyBanner;
    defaults[DOUBLE_BANNER] = doubleBanner;
    defaults[INTERSTITIAL_COMPLIMENT] = InterstitialCompliment;
    defaults[DOUBLE_CHEST_REWARD] = DoubleChestReward;
    defaults[HARD_LEVEL_REWARD] = _rawHardLevelReward;
    defaults[LEVEL_TAG] = _rawHardLevelLabel;
    defaults[MORE_OFFER] = MoreOffer;
    defaults[WELCOME_BACK_GIFT] = WelcomeBackGift;
    defaults[BOOSTER_PRICE] = _rawBoosterPrice;
    defaults[CONSENT_IOS] = _consentiOS;
    defaults[MUSIC_OPT] = _musicOpt;
    defaults[TIME_BETWEEN_INTER] = TimeBetweenTwoInterAds;
    defaults[LEVEL_START_SHOW_INTER] = LevelStartShowInter;
    defaults[TEAM_OFFER] = TeamOfferJson;
    defaults[TEAM_CHEST] = TeamChestJson;
    defaults[CHEAT_LEVEL_MAX] = CheatLevelMax;
    defaults[GET_BOOSTER_BY_VIDEO] = getBoosterByVideo;
    defaults[GET_HEART_BY_VIDEO] = getHeartByVideo;
    defaults[CONTINUE_CONFIG] = ContinueConfigConstant::DefaultValue;
    defaults[BONUS_LEVEL] = BonusLevelConfigConstant::DefaultValue;
    defaults[MAGNET_NO_BOOM] = magnetNoBoom;
    defaults[THEME_IDX] = ThemeIdx;
    // The table goes in last, so for a key in both places the service gets the table's value. The
    // static field keeps its own value until a successful fetch copies the service's.
    for (auto& entry : _dataConfigDefault.GetAllValue()) {
        // Named through the pair: clang 14 cannot capture a structured binding in a lambda.
        const auto& key = entry.first;
        std::visit([&](auto&& v) { defaults[key] = v; }, entry.second);
    }
    Service().SetDefaultsAsync(defaults);
    // Set after the defaults have been handed over, because it releases the loop at the top of
    // FetchRemoteConfigAsync.
    _canStarFetch = true;
}

engine::Task<void> FirebaseRemoteConfigMgr::FetchRemoteConfigAsync() {
    while (!_canStarFetch) co_await engine::Wait::NextFrame();
    services::ConfigSettings settings;
    // The fetch may take three seconds at most. The zero interval below lets every fetch go to the
    // server instead of reusing recently fetched values.
    settings.fetchTimeoutInMilliseconds = 3000;
    settings.minimumFetchIntervalInMilliseconds = 0;
    co_await Service().SetConfigSettingsAsync(settings);
    // An exception is only logged. The status read below decides what happens next, and the method
    // still reaches the loads and flags at its end, so code waiting for completion is not held up
    // by a failed fetch.
    try {
        co_await Service().FetchAndActivateAsync();
    } catch (const std::exception& e) {
        Log::Error(std::string("Remote config fetch encountered an error: ") + e.what());
    }
    if (Service().GetLastFetchStatus() != services::LastFetchStatus::Success) {
        ConnectivityManager* probe = ConnectivityManager::Instance();
        Log::Info(std::string("Remote config fetch failed. IsConnected: ") +
                  (probe && probe->IsConnected() ? "True" : "False"));
        Log::Warning("Load Config Failed.");
        // The failed path parses the texts the fields already hold, so level labels and rewards
        // are set up without a connection too. The other path does the same inside
        // CopyFetchedValues.
        LoadLevelLabel();
        LoadHardLevelReward();
    } else {
        IsCheckFireBaseCompleted = true;
        Log::Warning("Remote config fetch completed successfully.");
        CopyFetchedValues();
    }
    // These loads run after success and failure alike. They come after the copy because LoadPrice,
    // for one, takes the raw text the copy has just replaced.
    ContinueCondition::LoadConfig();
    BonusLevelConfig::LoadConfig();
    BoosterPriceController::LoadPrice(_rawBoosterPrice);
    CRUFOEnable = true;
    // Means that the attempt is over, not that it succeeded. It is raised after the copy and the
    // loads, so code that sees it finds the final values.
    fetchComplete = true;
    IsCheckFireBaseCompleted = true;
}

// Each kind of setting treats bad input in its own way: booleans and numbers keep the field's
// current value when the remote one cannot be read, while texts are overwritten with whatever the
// service returns.
void FirebaseRemoteConfigMgr::CopyFetchedValues() {
    auto& s = Service();
    auto b = [&](const std::string& k, bool& field) {
        if (auto v = s.GetValue(k).TryBoolean()) field = *v;
    };
    auto i = [&](const std::string& k, int& field) {
        if (auto v = s.GetValue(k).TryLong()) field = static_cast<int>(*v);
    };
    auto nonNegative = [&](const std::string& k, int& field) {
        // A negative number is ignored: a remote -5 for TIME_BETWEEN_INTER leaves the field at its
        // built-in 30.
        if (auto v = s.GetValue(k).TryLong(); v && *v >= 0) field = static_cast<int>(*v);
    };
    // There is no failed reading for a text, so an empty one replaces the built-in value.
    // LoadLevelLabel, LoadHardLevelReward and LoadPrice each have their own answer to that.
    auto str = [&](const std::string& k, std::string& field) { field = s.GetValue(k).StringValue(); };
    b(ENABLE_BANNER, enableBanner);
    b(HANDLE_NO_INTERNET, handleNoInternet);
    b(ENABLE_SPLASH_ADS, enableSplashAds);
    b(MUSIC_ON, musicOn);
    b(MUSIC_EATPROP_ON, musicEatPropOn);
    i(LEVEL_SHOW_LEADERBOARD, LevelShowLeaderBoard);
    i(LEVEL_CRUFO, levelCRUFO);
    i(FORCE_UPDATE, _forceUpdate);
    b(PIGGY_BANNER, piggyBanner);
    b(DOUBLE_BANNER, doubleBanner);
    str(GAME_EVENT, gameEvent);
    b(FAKE_REVIEW, FakeReview);
    b(CONSENT_IOS, _consentiOS);
    b(INTERSTITIAL_COMPLIMENT, InterstitialCompliment);
    b(DOUBLE_CHEST_REWARD, DoubleChestReward);
    str(LEVEL_TAG, _rawHardLevelLabel);
    nonNegative(TIME_BETWEEN_INTER, TimeBetweenTwoInterAds);
    nonNegative(LEVEL_START_SHOW_INTER, LevelStartShowInter);
    str(HARD_LEVEL_REWARD, _rawHardLevelReward);
    str(BOOSTER_PRICE, _rawBoosterPrice);
    str(MORE_OFFER, MoreOffer);
    b(WELCOME_BACK_GIFT, WelcomeBackGift);
    i(MUSIC_OPT, _musicOpt);
    str(TEAM_OFFER, TeamOfferJson);
    i(CHEAT_LEVEL_MAX, CheatLevelMax);
    b(GET_BOOSTER_BY_VIDEO, getBoosterByVideo);
    b(GET_HEART_BY_VIDEO, getHeartByVideo);
    // Stored here ahead of the ContinueCondition and BonusLevelConfig loads, which
    // FetchRemoteConfigAsync starts after the copy.
    str(CONTINUE_CONFIG, ContinueConfigConstant::FirebaseValue);
    str(BONUS_LEVEL, BonusLevelConfigConstant::FirebaseValue);
    // Both loaders parse the raw texts copied above, so they have to stay below those copies.
    LoadLevelLabel();
    LoadHardLevelReward();
    // Listeners run once the fields above are current. ThemeIdx is copied further down, so during
    // this call it still has its earlier value.
    RemoteConfigFetchedPort::Get().OnFetchedValuesCopied();
    // The level design is optional: without a value, or without an asset bundle manager, nothing
    // is updated.
    if (auto bundle = GetValue<LevelDesignBundle>(Yondo::RemoteDefines::LEVEL_DESIGN)) {
        if (AssetBundleManager* abm = AssetBundleManager::Ins()) abm->UpdateData(bundle->GetBundle());
    }
    i(THEME_IDX, ThemeIdx);
}

// The table answers in two cases: when UseDefaults holds, and when the service's value does not
// read as a whole number. GetDouble and GetBool follow the same pattern with their own types.
int FirebaseRemoteConfigMgr::GetInt(const std::string& key) {
    if (UseDefaults()) {
        Log::Info("Yondo: Get int default value key:" + key);
        return _dataConfigDefault.GetInt(key);
    }
    if (auto v = Service().GetValue(key).TryLong()) return static_cast<int>(*v);
    return _dataConfigDefault.GetInt(key);
}

double FirebaseRemoteConfigMgr::GetDouble(const std::string& key) {
    if (UseDefaults()) {
        Log::Info("Yondo: Get double default value key:" + key);
        return _dataConfigDefault.GetDouble(key);
    }
    if (auto v = Service().GetValue(key).TryDouble()) return *v;
    return _dataConfigDefault.GetDouble(key);
}

int FirebaseRemoteConfigMgr::GetUnsignedInt(const std::string& key) {
    if (UseDefaults()) {
        Log::Info("Yondo: Get unsignInt default value key:" + key);
        return _dataConfigDefault.GetInt(key);
    }
    // A negative remote value counts as unusable, so a remote -1 gives the table's number. That
    // number is returned without a check of its sign.
    if (auto v = Service().GetValue(key).TryLong(); v && *v >= 0) return static_cast<int>(*v);
    return _dataConfigDefault.GetInt(key);
}

std::string FirebaseRemoteConfigMgr::GetString(const std::string& key) {
    if (UseDefaults()) {
        Log::Info("Yondo: Get default value");
        return _dataConfigDefault.GetString(key);
    }
    // Unlike the number getters, this has no second source: the service's text is returned as it
    // is. For JSON, ParseFrom adds the fallback to the default table.
    return Service().GetValue(key).StringValue();
}

bool FirebaseRemoteConfigMgr::GetBool(const std::string& key) {
    if (UseDefaults()) {
        Log::Info("Yondo: Get default value");
        return _dataConfigDefault.GetBool(key);
    }
    if (auto v = Service().GetValue(key).TryBoolean()) return *v;
    return _dataConfigDefault.GetBool(key);
}

// Parses a text and files the result in the cache of its source. Remote text that is broken or the
// JSON word null falls back to GetValueDefault and is not cached, so the next read tries the
// service again. Default text has nothing further to fall back to and gives no value.
std::optional<OrderedJson> FirebaseRemoteConfigMgr::ParseFrom(const std::string& key, const std::string& text,
                                                              bool fromDefaults) {
    Log::Info("[remote] dataJson:" + text);
    auto parsed = engine::Json::Parse(text);
    if (!parsed) {
        Log::Info("[remote] data from key=" + key + " is null Wrong format!!! Using default");
        // Default text must not go on to GetValueDefault, which would only parse the same table
        // entry again.
        return fromDefaults ? std::nullopt : GetValueDefault(key);
    }
    std::optional<OrderedJson> result;
    if (!parsed->is_null()) result = std::move(*parsed);
    if (fromDefaults) {
        // An empty result is stored too, so a default that is JSON null is parsed once and then
        // answered from the cache.
        _dataDefaultCache[key] = result;
        return result;
    }
    if (!result) {
        Log::Info("[remote] data from key=" + key + " is null!!! Using default");
        return GetValueDefault(key);
    }
    // GetValue looks here first, so once a key has parsed well, later reads return this value
    // without asking the service.
    _dataCache[key] = result;
    return result;
}

// Each mode looks only in its own cache, so a default stored earlier is not mistaken for the
// remote value once UseDefaults stops holding.
std::optional<OrderedJson> FirebaseRemoteConfigMgr::GetValue(const std::string& key) {
    if (UseDefaults()) {
        if (auto it = _dataDefaultCache.find(key); it != _dataDefaultCache.end()) return it->second;
        return ParseFrom(key, _dataConfigDefault.GetString(key), true);
    }
    if (auto it = _dataCache.find(key); it != _dataCache.end()) return it->second;
    return ParseFrom(key, GetString(key), false);
}

// Serves both as a public read and as the fallback of ParseFrom, and shares the default cache with
// GetValue. It parses the text itself instead of calling ParseFrom, so the fallback cannot loop.
std::optional<OrderedJson> FirebaseRemoteConfigMgr::GetValueDefault(const std::string& key) {
    if (auto it = _dataDefaultCache.find(key); it != _dataDefaultCache.end()) return it->second;
    auto parsed = engine::Json::Parse(_dataConfigDefault.GetString(key));
    std::optional<OrderedJson> result;
    if (parsed && !parsed->is_null())
        result = std::move(*parsed);
    else if (!parsed)
        Log::Error("[remote] default of key=" + key + " is not JSON");
    // A failed parse is cached as no value, so the error above is logged once for a key and not on
    // every read.
    _dataDefaultCache[key] = result;
    return result;
}

namespace {
// The text of a resource file, or none when it is missing.
std::optional<std::string> ResourceText(const std::string& path) { return engine::Resources::LoadText(path); }
}  // namespace

// The bundled LevelTag file is used only when the raw text is empty. A text that is present but
// not valid JSON does not lead to the file; the label list is then left as it is.
void FirebaseRemoteConfigMgr::LoadLevelLabel() {
    std::string text = _rawHardLevelLabel;
    // The word at the end of the message tells whether the text was empty, and so whether the file
    // is about to be tried.
    Log::Info("LevelTag json: " + text + " " + (text.empty() ? "True" : "False"));
    if (text.empty()) {
        auto file = ResourceText("LevelTag");
        if (!file) return;
        text = *file;
    }
    if (auto root = engine::Json::Parse(text); root && !root->is_null())
        LevelDifficultyRewardCtrl::InitLevelLabelDataList(*root);
}

void FirebaseRemoteConfigMgr::LoadHardLevelReward() {
    std::string text = _rawHardLevelReward;
    // The built-in reward is itself a JSON text, so the file comes into play only after an empty
    // text has replaced it, for example through a fetch.
    if (text.empty()) {
        auto file = ResourceText("HardLevelReward");
        if (!file) return;
        text = *file;
    }
    if (auto root = engine::Json::Parse(text); root && !root->is_null())
        LevelDifficultyRewardCtrl::InitHardRewardDataList(*root);
}

// Forces five switches to fixed values in the static fields only; the service is not told. A later
// CopyFetchedValues overwrites them again wherever the service has a readable boolean.
void FirebaseRemoteConfigMgr::ModifyConfigValue() {
    getBoosterByVideo = false;
    getHeartByVideo = true;
    enableBanner = false;
    DoubleChestReward = false;
    musicEatPropOn = true;
}

void FirebaseRemoteConfigMgr::LogRemoteConfigValues() {
    Log::Info("----- Firebase Remote Config Values -----");
    // Prints what the service holds for each key, which can differ from the static fields when a
    // value was refused during the copy or changed by ModifyConfigValue.
    for (const std::string& key : Service().Keys()) Log::Info(key + ": " + Service().GetValue(key).StringValue());
    Log::Info("----- End Firebase Remote Config Values -----");
}

void FirebaseRemoteConfigMgr::ShowLogs() {
    // Prints the bundled default table, the counterpart to the service's values logged above.
    for (const auto& entry : _dataConfigDefault.entries) entry.ShowLog();
}

}  // namespace game
