#pragma once
// The game's fixed numbers, keys and short texts, grouped by theme.
//
// Contract:
// - Everything is read-only except `Level::LEVEL_CLOUD_QUEST_START`, which the home screen overwrites from the
//   win-streak configuration; it starts at 46 in every process and is not saved.
// - The cost-class tables hold the classes 1 to 11. Decided: `GetPropIncomeValue` / `GetInGameCoinReceiveValue` of a
//   class outside that range answer 0 (nothing earned) and log "Constant: no value for prop cost " + the class.
// - The wait objects are shared: any number of routines may await one at the same time (scaled game time).
#include <map>
#include <string>

#include "engine/core/routine.h"
#include "game/core/config/animate_resource.h"

namespace game {

struct Constant {
    static inline const std::string LB_LEVEL_COMPLETE = "com.tamsel.sandlow.leaderboard.level";
    // Store page of the app on Android; {0} is the application id.
    static inline const std::string ANDROID_RATING_URI = "https://play.google.com/store/apps/details?id={0}";
    // Store page of the app on iOS; {0} is the store app id.
    static inline const std::string IOS_RATING_URI = "itms-apps://itunes.apple.com/app/id{0}?action=write-review";
    // The app's numeric App Store id.
    static inline const std::string IOS_APP_ID = "1600000000";
    // App Store lookup service; {0} is the store app id.
    static inline const std::string IOS_INFO_URI = "https://itunes.apple.com/lookup?id={0}";
    static inline const std::string PROP_TAG = "Prop";
    static constexpr int LEVEL_CHEST_REWARD_TIME = 10;
    static constexpr int STAR_CHEST_REWARD_TIME = 20;
    static constexpr float DELAY_SHOW_TEXT_CHEST = 0.2f;
    static constexpr float PROGRESS_BAR = 0.4f;
    static constexpr float BLACK_SCREEN_FADE_OUT = 0.9f;
    static constexpr int COIN_TO_CLEAR_BOX = 900;
    static constexpr int MAX_HEART = 5;  // lives cap
    static constexpr int MAX_INCREASED_HEART = 8;
    // Score of eating a prop, by its cost class (1 to 11).
    static inline const std::map<int, int> PropIncomeValue = {{1, 1},  {2, 2},  {3, 3},  {4, 9},   {5, 11}, {6, 13},
                                                              {7, 18}, {8, 20}, {9, 22}, {10, 25}, {11, 27}};
    // Coins of eating a coin prop, by its cost class (1 to 11).
    static inline const std::map<int, int> InGameCoinReceiveValue = {
        {1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 5}, {6, 10}, {7, 10}, {8, 20}, {9, 300}, {10, 300}, {11, 300}};
    static constexpr int LEVEL_UNLOCK_CHEST_CASE3 = 29;
    static constexpr int BufferSceneIndex = 1;  // the loading scene the splash opens
    static constexpr int HomeSceneIndex = 2;    // the home scene
    static constexpr int GameSceneIndex = 3;    // the gameplay scene, loaded on top of the home scene
    static constexpr int LEVEL_TO_CONTINUE_PLAY = 1;
    static constexpr float DEFAULT_UI_ANIMATION_DURATION = 0.4f;
    static constexpr float DEFAULT_BACKGROUND_OPACITY = 1.0f;
    static constexpr float SETTING_ANIM_IN_DURATION = 0.6f;
    static constexpr float SETTIMG_ANIM_OUT_DURATION = 0.3f;
    static constexpr int COMPLETE_LEVEL_REWARD = 15;
    static constexpr int MUNLTIPLE_REWARD_TIME = 3;
    static constexpr float MIN_TORQUE_FORCE = 1.0f;
    static constexpr float MAX_TORQUE_FORCE = 1.5f;
    static constexpr float SCREEN_LOADING_MIN_TIME_OUT = 4.0f;
    static constexpr int TEAM_OFFER_ACTIVATED_REWARD_COIN_FOR_MEMBERS = 50;
    static constexpr int TEAM_OFFER_ACTIVATED_REWARD_BRONZE_FOR_MEMBERS = 15;
    static constexpr int TEAM_OFFER_ACTIVATED_REWARD_SILVER_FOR_MEMBERS = 30;
    static constexpr int TEAM_OFFER_ACTIVATED_REWARD_GOLD_FOR_MEMBERS = 60;
    static inline const std::string TEAM_OFFER_DESPT_YOU = "have activated a Rizi Zezi!";
    static inline const std::string TEAM_OFFER_DESPT_YOURMATE_CLAIM = "have activated a Rizi Zezi!";
    static inline const std::string TEAM_OFFER_DESPT_YOURMATE = "got a Rizi Zezi!";
    static inline const std::string TEAM_OFFER_DESPT_YOU_BRONZE = "got a Bronze Team Gift!";
    static inline const std::string TEAM_OFFER_DESPT_YOU_SILVER = "got a Silver Team Gift!";
    static inline const std::string TEAM_OFFER_DESPT_YOU_GOLD = "got a Gold Team Gift!";
    static inline const std::string TEAM_OFFER_DESPT_YOURMATE_BRONZE = "got a Bronze Team Gift!";
    static inline const std::string TEAM_OFFER_DESPT_YOURMATE_SILVER = "got a Silver Team Gift!";
    static inline const std::string TEAM_OFFER_DESPT_YOURMATE_GOLD = "got a Gold Team Gift!";

    // `PropIncomeValue[cost]`, or 0 (logged) for a class outside 1 to 11.
    static int GetPropIncomeValue(int cost);
    // `InGameCoinReceiveValue[cost]`, or 0 (logged) for a class outside 1 to 11.
    static int GetInGameCoinReceiveValue(int cost);

    // Contents of the shop's packs and the booster prices.
    struct ShopBundle {
        static constexpr int DOUBLE_PACK_COIN = 2000;
        static constexpr int HAPPY_COIN = 2000;
        static constexpr int HAPPY_LIGHT = 3;
        static constexpr int HAPPY_TIME = 3;
        static constexpr int BEGINNER_COIN = 5000, BEGINNER_UNDO = 1, BEGINNER_LIGHT = 1, BEGINNER_FAN = 1,
                             BEGINNER_TIME = 1, BEGINNER_MAGNET = 1, BEGINNER_FREEZE = 1;
        static constexpr int FIND_COIN = 5000, FIND_UNDO = 1, FIND_LIGHT = 1, FIND_FAN = 1, FIND_TIME = 1,
                             FIND_MAGNET = 1, FIND_FREEZE = 1;
        static constexpr int EXTRA_COIN = 10000, EXTRA_UNDO = 2, EXTRA_LIGHT = 2, EXTRA_FAN = 2, EXTRA_TIME = 2,
                             EXTRA_MAGNET = 2, EXTRA_FREEZE = 2;
        static constexpr int PRO_COIN = 25000, PRO_UNDO = 6, PRO_LIGHT = 6, PRO_FAN = 6, PRO_TIME = 6, PRO_MAGNET = 6,
                             PRO_FREEZE = 6;
        static constexpr int ULTRA_COIN = 50000, ULTRA_UNDO = 12, ULTRA_LIGHT = 12, ULTRA_FAN = 12, ULTRA_TIME = 12,
                             ULTRA_MAGNET = 12, ULTRA_FREEZE = 12;
        static constexpr int LEGEND_COIN = 65000, LEGEND_UNDO = 24, LEGEND_LIGHT = 24, LEGEND_FAN = 24,
                             LEGEND_TIME = 24, LEGEND_MAGNET = 24, LEGEND_FREEZE = 24;
        static constexpr int PACK1_COIN = 1000;
        static constexpr int PACK2_COIN = 5000;
        static constexpr int PACK3_COIN = 10000;
        static constexpr int PACK4_COIN = 25000;
        static constexpr int PACK5_COIN = 50000;
        static constexpr int PACK6_COIN = 100000;
        static constexpr int MAGNET_PRICE = 3750;
        static constexpr int COMPASS_PRICE = 1900;
        static constexpr int FREEZE_PRICE = 900;
        static constexpr int LIGHTNING_PRICE = 1900;
        static constexpr int EXTRA_PRICE = 1900;
        static constexpr int GROWTH_PRICE = 1500;
        static constexpr int SPECIAL_COIN = 2000;
        static constexpr int SHIELD_PRICE = 1000;
        static inline const std::string BEGINNER_KEY = "beginner";  // key of the bought beginner pack
        static constexpr int FREE_COIN = 100;
        static constexpr int VIDEO_COIN = 100;

        // A new reward record of the double pack: 2000 coins and one each of growth, freeze, compass and magnet.
        static AnimateResource ShopDoublePack();
    };

    // Fallback values of tunable settings.
    struct ConfigDefault {
        static constexpr int MUSIC_OPT = 0;
        static constexpr int FAN_COOLDOWN = 30;
        static constexpr bool CONT_WITH_2_OPT = true;
        static constexpr bool WELCOME_BACK_GIFT = true;
        static constexpr bool FAKE_REVIEW = false;
        static constexpr bool PIGGY_BANNER = true;
        static constexpr int PIGGY_MAX_bUY = 6000;
        static constexpr int PIGGY_MIN_BUY = 3000;
        static constexpr int PIGGY_PER_INCREASE = 500;
        static constexpr int COIN_LIVES_NO_HEART = 1000;
        static constexpr int COIN_LIVES_MORE_HEART = 250;
        static constexpr int COIN_RWD_WEEKLY_OFFER = 2000;
        static constexpr int HEART_UNL_RWD_WEEKLY_OFFER = 60;
        static constexpr int BOOSTER_MIN_RWD_WEEKLY_OFFER = 60;
        static constexpr int MAX_MAIL_LIVE_REQUEST = 10;
        static constexpr float OFFSET_STAR_LEVEL_PROGRESS = 0.09f;
    };

    // Shared waits for timed routines (scaled game time).
    struct WaitTime {
        static inline const engine::WaitForSeconds wait10ms{0.01};
        static inline const engine::WaitForSeconds wait100ms{0.1};
        static inline const engine::WaitForSeconds wait150ms{0.15};
        static inline const engine::WaitForSeconds wait200ms{0.2};
        static inline const engine::WaitForSeconds wait250ms{0.25};
        static inline const engine::WaitForSeconds wait300ms{0.3};
        static inline const engine::WaitForSeconds wait500ms{0.5};
        static inline const engine::WaitForSeconds wait750ms{0.75};
        static inline const engine::WaitForSeconds wait1000ms{1};
        static inline const engine::WaitForSeconds wait2000ms{2};
        static inline const engine::WaitForSeconds wait3000ms{3};
        static inline const engine::WaitForSeconds wait5000ms{5};
        static inline const engine::WaitForSeconds wait30000ms{30};
        static inline const engine::WaitForSeconds waitBetweenSpawnObjects{0.0015};
    };

    // Level thresholds and tutorial levels.
    struct Level {
        static constexpr int goalCat = 1;
        static constexpr int goalObjAppInterval = 4;
        static constexpr int catAppInterval = 4;
        static constexpr int FROM_LEVEL_TO_SHOW_SPECIAL = 1;
        static constexpr int FROM_LEVEL_TO_SHOW_STARTER_PACK = 24;
        static constexpr int TUTORIAL_ENERGY = 18;
        static constexpr int TUTORIAL_CLOCK = 19;
        static constexpr int LEVEL_CONTINUE_DEAL = 19;
        static constexpr int WEEKLY_START_LVL = 12;
        static constexpr int WEEKLY_OFFER_LVL = 25;
        static constexpr int TEAM_OFFER_LVL = 25;
        static constexpr int LEVEL_SHOW_CROWN_RUSH = 20;
        static constexpr int LEVEL_TO_SHOW_LEADERBOARD = 400;
        static constexpr int LEVEL_TO_SHOW_TUTORIAL_PROFILE = 18;
        static constexpr int LEVEL_TO_SHOW_RATING = 14;
        static constexpr int LEVEL_SHOW_PIGGY = 7;
        // Level from which win-streak content shows; copied from the win-streak configuration by the home screen.
        static inline int LEVEL_CLOUD_QUEST_START = 46;
    };

    // Resource folders of the level objects.
    struct Path {
        static inline const std::string ICON_PATH = "_dragobjects/goalcards";
        static inline const std::string OBJECT_PATH = "_dragobjects/main";
        static inline const std::string MINI_BOOSTER_PATH = "_dragobjects/minibooster";
    };

    // Power-up durations in seconds, and the lightning value.
    struct Booster {
        static constexpr float GROWTH_DURATION = 10.0f;
        static constexpr float MAGNET_DURATION = 10.0f;
        static constexpr float COMPASS_DURATION = 15.0f;
        static constexpr float FREEZEE_DURATION = 15.0f;
        static constexpr float SHIELD_DURATION = 15.0f;
        static constexpr int LIGHTNING_VALUE = 10;
    };

    // Pack names reported to analytics and used in pack bookkeeping.
    struct BundleTracking {
        static inline const std::string STARTER_BUNDLE = "starter_pack";
        static inline const std::string PIGGY_BUNDLE = "piggy_bank";
        static inline const std::string WEEKLY_BUNDLE = "buzzing";
        static inline const std::string MAGICAL_BUNDLE = "magical";
        static inline const std::string CRAZY_BUNDLE = "crazy";
        static inline const std::string DOUBLEPACK_BUNDLE = "doublepack";
        static inline const std::string TEAM_OFFER = "teamoffer";
        static inline const std::string MISSION_PASS = "rizi_zezi";
        static inline const std::string FERROW = "ferrow";
        static inline const std::string TOURNAMENT = "tournament";
    };

    // Tutorial captions (rich text).
    struct TutorialString {
        static inline const std::string BOMB_TUT_DES =
            "Gather <color=#D60400>Flying Bomb</color> to clear the junk items!";
        static inline const std::string CLOCK_DES = "Collect <color=#D60400>Mini-Clocks</color> to extend time!";
        static inline const std::string LV1_TUT_BELOW_1 = "Drag around to move\nthe hole.";
        static inline const std::string LV1_TUT_BELOW_2 = "Collect all goal items to win!";
        static inline const std::string LV1_TUT_CARD = "Collect items shown on goal bar!";
        static inline const std::string WEEKLY = "Collect shiny specials for rewards.";
    };

    // Keys of the player-profile statistics.
    struct SocialProfile {
        static inline const std::string LongestWinningStreak = "LWS";
        static inline const std::string FirstTryWin = "FTW";
        static inline const std::string ThreeStarsWin = "TSW";
        static inline const std::string HelpMade = "HM";
        static inline const std::string HelpReceived = "HR";
        static inline const std::string LoginDays = "LD";
        static inline const std::string LatestTimeLoggedInKey = "LatestTimeLoggedIn";
        static inline const std::string KEY_TUTORIAL_PROFILE = "Plx_TutProf";
    };
};

}  // namespace game
