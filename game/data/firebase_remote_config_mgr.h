#pragma once
// The remote configuration of the game: installs the built-in defaults of every key, fetches the remote values once
// per run, copies them into the static fields the rest of the game reads, hands the JSON-valued keys to their
// parsers, and answers typed and JSON reads by key with a fallback to the default table.
//
// The built-in default table and `IsForceUsingRemoteDefault` come from assets/Settings/FirebaseRemoteConfigMgr.json.
#include <map>
#include <optional>
#include <string>

#include "engine/core/task.h"
#include "engine/io/json_record.h"
#include "game/core/config/data_table.h"
#include "game/core/singletons/singleton_mono.h"

namespace game {

class FirebaseRemoteConfigMgr : public Korvane::SingletonMono<FirebaseRemoteConfigMgr> {
  public:
    // ---- static fields, with their built-in defaults ----
    static inline bool enableBanner = false;
    static inline bool handleNoInternet = false;
    static inline bool enableSplashAds = true;
    static inline int TimeBetweenTwoInterAds = 30;
    static inline int LevelStartShowInter = 20;
    static inline bool getBoosterByVideo = false;
    static inline bool getHeartByVideo = false;
    static inline bool musicOn = true;
    static inline bool musicEatPropOn = false;
    static inline int levelCRUFO = 20;
    static inline int LevelShowLeaderBoard = 400;
    static inline int _forceUpdate = 0;
    static inline std::string gameEvent;
    static inline bool FakeReview = false;
    static inline bool piggyBanner = true;
    static inline bool doubleBanner = false;
    static inline std::string _rawHardLevelLabel;
    static inline bool InterstitialCompliment = false;
    static inline bool DoubleChestReward = false;
    static inline std::string _rawHardLevelReward = R"({"from10":{"ExtraHard":[0,0],"SuperHard":[0,0]}})";
    static inline std::string MoreOffer;
    static inline bool WelcomeBackGift = true;
    static inline std::string _rawBoosterPrice;
    static inline bool _consentiOS = false;
    static inline int _musicOpt = 0;
    static inline std::string TeamOfferJson =
        R"({"enable":false,"startDate":"2023-09-01","endDate":"2029-12-30","loop":{"type":"hour","delay":0,"value":12},"levelRequired":25,"purchaseLimit":2})";
    static inline std::string TeamChestJson = R"({"enable":false})";
    static inline int CheatLevelMax = 500;
    static inline bool magnetNoBoom = true;
    static inline int ThemeIdx = 0;

    // Defaults registered; the fetch may start.
    static inline bool _canStarFetch = false;
    // The crown-rush level threshold may be used.
    static inline bool CRUFOEnable = false;
    // The fetch finished, successfully or not.
    static inline bool fetchComplete = false;

    // Display level from which clearing a level advances the crown rush (at least 20).
    static int LevelCRUFO() { return levelCRUFO < 20 ? 20 : levelCRUFO; }
    static int ForceUpdate() { return _forceUpdate; }
    // The music choice, 0..2.
    static int MusicOpt() { return _musicOpt < 0 ? 0 : (_musicOpt > 2 ? 2 : _musicOpt); }

    // ---- key names ----
    static inline const std::string ENABLE_BANNER = "EnableBanner", HANDLE_NO_INTERNET = "HandleNoInternet",
                                    ENABLE_SPLASH_ADS = "EnableSplashAd",
                                    TIME_BETWEEN_INTER = "TimeBetweenInterGeneral",
                                    LEVEL_START_SHOW_INTER = "LevelStartShowInter",
                                    GET_BOOSTER_BY_VIDEO = "GetBoosterByVideo", MUSIC_ON = "MusicOn",
                                    MUSIC_EATPROP_ON = "MusicEatPropOn", LEVEL_CRUFO = "LevelShowCRUFO",
                                    LEVEL_SHOW_LEADERBOARD = "LevelShowLeaderboard", FORCE_UPDATE = "ForceUpdate",
                                    GAME_EVENT = "GameEvent", FAKE_REVIEW = "FakeReview", PIGGY_BANNER = "PiggyBanner",
                                    DOUBLE_BANNER = "DoubleBanner", LEVEL_TAG = "LevelTag",
                                    INTERSTITIAL_COMPLIMENT = "InterstitialCompliment",
                                    DOUBLE_CHEST_REWARD = "DoubleChestReward", HARD_LEVEL_REWARD = "HardLevelReward",
                                    MORE_OFFER = "MoreOffer", WELCOME_BACK_GIFT = "WelcomeBackGift",
                                    BOOSTER_PRICE = "BoosterPrice", CONSENT_IOS = "ConsentiOS", MUSIC_OPT = "MusicOpt",
                                    TEAM_OFFER = "TeamOffer", TEAM_CHEST = "TeamChest",
                                    CHEAT_LEVEL_MAX = "CheatLevelMax", GET_HEART_BY_VIDEO = "GetHeartByVideo",
                                    BONUS_LEVEL = "BonusLevel", MAGNET_NO_BOOM = "MagnetNoBoom", THEME_IDX = "ThemeId",
                                    CONTINUE_CONFIG = "ContinueConfig";

    // ---- instance state ----
    Yondo::DataTable _dataConfigDefault;
    bool IsForceUsingRemoteDefault = false;
    bool IsCheckFireBaseCompleted = false;

    FirebaseRemoteConfigMgr();

    // Registers the defaults (after the analytics back end reports it is initialised).
    void Init();
    // The single fetch of the run.
    engine::Task<void> FetchRemoteConfigAsync();

    int GetInt(const std::string& key);
    int GetIntDefault(const std::string& key) const { return _dataConfigDefault.GetInt(key); }
    double GetDouble(const std::string& key);
    double GetDoubleDefault(const std::string& key) const { return _dataConfigDefault.GetDouble(key); }
    int GetUnsignedInt(const std::string& key);
    std::string GetString(const std::string& key);
    bool GetBool(const std::string& key);
    // JSON reads (the parsed object, null as none), cached per key for the run.
    std::optional<engine::OrderedJson> GetValue(const std::string& key);
    std::optional<engine::OrderedJson> GetValueDefault(const std::string& key);
    template <typename T>
    std::optional<T> GetValue(const std::string& key) {
        auto j = GetValue(key);
        T value{};
        if (!j || !engine::Json::FromValue(*j, value)) return std::nullopt;
        return value;
    }

    void LoadLevelLabel();
    void LoadHardLevelReward();
    // Local override of five flags.
    void ModifyConfigValue();
    static int GetValidatedValue(int rawValue, int defaultValue) { return rawValue >= 0 ? rawValue : defaultValue; }
    void LogRemoteConfigValues();
    void ShowLogs();

    void Awake() override;
    void Start() override;

  private:
    bool UseDefaults() const { return !IsCheckFireBaseCompleted || IsForceUsingRemoteDefault; }
    void CopyFetchedValues();
    std::optional<engine::OrderedJson> ParseFrom(const std::string& key, const std::string& text, bool fromDefaults);
    engine::Routine C_Start();

    std::map<std::string, std::optional<engine::OrderedJson>> _dataDefaultCache;
    std::map<std::string, std::optional<engine::OrderedJson>> _dataCache;
};

}  // namespace game
