// The mail gift table, the cloud record (build, pull of bad input, sync rule, wipe), the reload's level rule, the
// country choice and the provider flow's failure ends on the embedded back end.
#include <gtest/gtest.h>

#include <ctime>

#include "../social_fixture.h"
#include "engine/io/prefs.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/data/minute_booster_data.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/account/gift_grant.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/account/social_login.h"
#include "game/social/profile/account/state_setting_social.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/zv_social_account_data.h"
#include "services/core/service_settings.h"
#include "support/test_engine.h"

namespace {

using namespace Plexa;
using game::GameData;
using game::Heart;
using game::ZvSocialAccountData;
using M = engine::Value::Map;

// Each case: the gifts, the lives before, whether the mail may be claimed, and what its grant gives.
TEST(GiftGrantTable, EveryGiftIsGrantedByOneTableTheLastOfAKindCountsAndAnUnknownNameIsSkipped) {
    // The hook is static, so it is kept here and put back at the end of the test. While it is null
    // every frame gift counts as an unknown name, which the last row of the table relies on.
    auto installed = GiftGrant::unlockFrame;
    GiftGrant::unlockFrame = nullptr;
    struct Case {
        const char* what;
        std::vector<PlxGiftInfo> gifts;
        int lives;
        // Decided apart from the amounts. A mail of three unknown names is still claimable, while
        // a lone frame gift without a hook, or a life at 5 of 5, makes it stay.
        bool claimable;
        // Amounts to add, not totals: with 3 lives, a maximum of 5 and a gift of 4 hearts, the
        // heart column is 2 because only 5 - 3 fit.
        int coin, heart, extraTime, extraTimeMinute;
        std::vector<std::string> skipped;
    } cases[] = {
        {"same kind: the last one counts", {{"coin", 50}, {"coin", 20}}, 5, true, 20, 0, 0, 0, {}},
        {"names of one kind: the last one counts", {{"coin", 50}, {"Coin", 5}}, 5, true, 5, 0, 0, 0, {}},
        {"negative ignored", {{"coin", -5}}, 5, true, 0, 0, 0, 0, {}},
        {"a negative after a count keeps the count", {{"coin", 30}, {"coin", -5}}, 5, true, 30, 0, 0, 0, {}},
        {"booster and timed booster apart", {{"ExtraT", 1}, {"ExtraTime", 30}}, 5, true, 0, 0, 1, 30, {}},
        {"lives full: the mail stays, the rest still granted when claimed",
         {{"live", 1}, {"coin", 100}},
         5,
         false,
         100,
         0,
         0,
         0,
         {}},
        {"lives capped at the maximum", {{"heart", 4}, {"coin", 1}}, 3, true, 1, 2, 0, 0, {}},
        {"an unknown name does not keep the mail", {{"Fan", 1}, {"coin", 10}}, 5, true, 10, 0, 0, 0, {"Fan"}},
        {"other unknown names",
         {{"SuperFanMinute", 5}, {"Undo", 1}, {"bomb", 1}},
         5,
         true,
         0,
         0,
         0,
         0,
         {"SuperFanMinute", "Undo", "bomb"}},
        {"a frame without a frame unlock", {{"FrameGold", 1}}, 5, false, 0, 0, 0, 0, {"FrameGold"}},
    };
    for (const Case& c : cases) {
        // Build does not repeat this answer. In the row with full lives CanClaim is false and
        // Build still returns 100 coins, so the result of Build alone does not tell that the mail
        // has to stay.
        EXPECT_EQ(GiftGrant::CanClaim(c.gifts, c.lives, 5), c.claimable) << c.what;
        GiftGrant::Result r = GiftGrant::Build(c.gifts, c.lives, 5);
        EXPECT_EQ(r.resource.Coin, c.coin) << c.what;
        EXPECT_EQ(r.resource.Heart, c.heart) << c.what;
        EXPECT_EQ(r.resource.ExtraTime, c.extraTime) << c.what;
        EXPECT_EQ(r.resource.ExtraTimeMinute, c.extraTimeMinute) << c.what;
        EXPECT_EQ(r.skipped, c.skipped) << c.what;
    }
    // Reached even when a row fails, since EXPECT checks do not leave the test.
    GiftGrant::unlockFrame = installed;
}

// 2026-12-31 23:00 UTC and the like, as Unix seconds.
int64_t Utc(int y, int mo, int d, int h) {
    // Zeroed first, so the minutes and seconds that the helper does not take are 0.
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so December 2026 goes in as 126 and 11.
    t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d, t.tm_hour = h;
    // timegm reads the fields as UTC. mktime would read them in the zone of the machine and move
    // the expected hours.
    return static_cast<int64_t>(timegm(&t));
}

TEST(GiftGrantTable, TheMonthsFramesLastUntilTheNextMonthAndOtherFramesForGood) {
    auto installed = GiftGrant::unlockFrame;
    // An empty function is enough, because Build only lists the unlocks in its result and the test
    // compares that list. What counts is that a hook is set at all.
    GiftGrant::unlockFrame = [](const std::string&, double, bool) {};
    struct Case {
        int y, mo, d, h;
        // Whole hours to the first midnight of the next month, in UTC. Noon on 28 February 2027
        // leaves 12, midnight on 28 February 2028 leaves 48 because of the leap day, and the first
        // moment of June leaves 30 * 24 = 720, not 0.
        double hours;
    } cases[] = {{2026, 12, 31, 23, 1}, {2027, 2, 28, 12, 12}, {2028, 2, 28, 0, 48}, {2026, 6, 1, 0, 720}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GiftGrant::HoursToNextMonth(Utc(c.y, c.mo, c.d, c.h)), c.hours) << c.y << "-" << c.mo;
    // The time is passed in, so the hours do not depend on the day the test runs. At 23:00 on 31
    // December one hour is left, hence the 1 on the three monthly frames; FrameMP carries 0 hours
    // together with the flag that means for good.
    GiftGrant::Result r = GiftGrant::Build({{"FrameGold", 1}, {"FrameSilver", 1}, {"FrameBronze", 1}, {"FrameMP", 1}},
                                           5, 5, Utc(2026, 12, 31, 23));
    EXPECT_EQ(
        r.frames,
        (std::vector<GiftGrant::FrameUnlock>{
            {"FrameGold", 1, false}, {"FrameSilver", 1, false}, {"FrameBronze", 1, false}, {"FrameMP", 0, true}}));
    // The same single gift is refused in the table above, where no hook is set. Full lives do not
    // matter here, as the mail holds no life.
    EXPECT_TRUE(GiftGrant::CanClaim({{"FrameGold", 1}}, 5, 5));
    GiftGrant::unlockFrame = installed;
}

// Gives each case empty preferences kept in memory, so the expected starting values (level 1, no
// coins, growth 3) do not depend on earlier cases or on the machine.
class CloudRecordTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        engine::Prefs::UseMemory();
        engine::Prefs::DeleteAll();
        // Three timed boosters are registered on purpose: the record is expected to carry the
        // first two and to leave the third out.
        MinuteBoosterData::Init({"extraTimeMinute", "lightningMinute", "doubleCollectMinute"});
    }
};

// The values set here differ from what a wipe leaves behind, so the checks after the pull cannot
// pass on leftovers or defaults.
TEST_F(CloudRecordTest, TheRecordCarriesItsFieldsAndARoundTripRestoresThem) {
    GameData::ForceUpdateLevel(11);
    GameData::SetCoin(420);
    GameData::SetGrowth(7);
    GameData::SetShield(2);
    // Taken before the wipe and used later as the answer of the server.
    M record = ZvSocialAccountData::BuildRecord();
    for (const char* key : {"level",
                            "live",
                            "coin",
                            "compass",
                            "freeze",
                            "lightning",
                            "growth",
                            "magnet",
                            "shield",
                            "extraTime",
                            "StarChestProgress",
                            "LevelChestAvailability",
                            "crownCrushLevel",
                            "notShownInterBefore",
                            "lostFirstHeart",
                            "boughtAnyBundle",
                            "unlimitedHeart",
                            "bearPassData",
                            "extraTimeMinute",
                            "lightningMinute"})
        EXPECT_TRUE(record.count(key)) << key;
    // Being registered as a timed booster is not enough to enter the record; this one stays on the
    // device.
    EXPECT_FALSE(record.count("doubleCollectMinute"));
    // The wipe returns to starting values, which are not all zero: growth goes from 7 to 3, while
    // coins go to 0 and the level to 1.
    ZvSocialAccountData::DeleteDeviceData();
    EXPECT_EQ(GameData::GetCurrentLevel(), 1);
    EXPECT_EQ(GameData::GetCoin(), 0);
    EXPECT_EQ(GameData::GetGrowth(), 3);
    ZvSocialAccountData::PullPlayerDataFromServer(record);
    EXPECT_EQ(GameData::GetCurrentLevel(), 11);
    EXPECT_EQ(GameData::GetCoin(), 420);
    EXPECT_EQ(GameData::GetGrowth(), 7);
    EXPECT_EQ(GameData::GetShield(), 2);
    // An account deletion starts over at the first level.
    ZvSocialAccountData::DeleteDeviceData(true);
    EXPECT_EQ(GameData::GetCurrentDisplayLevel(), 1);
}

TEST_F(CloudRecordTest, ABadPulledRecordKeepsEveryLocalValueItCannotRead) {
    // Each local value set here differs from its starting value, so a bad entry that reset a field
    // instead of leaving it alone would show.
    GameData::ForceUpdateLevel(4);
    GameData::SetCoin(50);
    GameData::SetShield(2);
    GameData::SetFreeze(6);
    Heart::SetLive(3);
    // Entries are judged one by one. The zero level, the three negative numbers, the word and the
    // map are passed over, while magnet and compass in the same record still arrive, the latter as
    // the text "12" read as a number.
    ZvSocialAccountData::PullPlayerDataFromServer(M{{"level", 0},
                                                    {"coin", -5},
                                                    {"shield", -5},
                                                    {"live", -5},
                                                    {"freeze", "lots"},
                                                    {"growth", M{}},
                                                    {"magnet", static_cast<long long>(9)},
                                                    {"compass", "12"}});
    EXPECT_EQ(GameData::GetCurrentLevel(), 4);
    EXPECT_EQ(GameData::GetCoin(), 50);
    EXPECT_EQ(GameData::GetShield(), 2);
    EXPECT_EQ(Heart::GetHeart(), 3);
    EXPECT_EQ(GameData::GetFreeze(), 6);
    // The case never sets growth, so 3 is the starting value and the map given for it left no
    // trace.
    EXPECT_EQ(GameData::GetGrowth(), 3);
    EXPECT_EQ(GameData::GetMagnet(), 9);
    EXPECT_EQ(GameData::GetCompass(), 12);
    // Lives stay within the maximum.
    ZvSocialAccountData::PullPlayerDataFromServer(M{{"live", 99}});
    // Too many lives are cut to the maximum, whereas the -5 above was ignored. The maximum is
    // asked for instead of written as a number because it depends on the mission pass.
    EXPECT_EQ(Heart::GetHeart(), Heart::GetMaxHeartBaseOnMissionPassActivated());
}

// The pass, weekly and win-streak progress ride in the record through the fields their features register; a wipe
// tells each feature to clear its own.
TEST_F(CloudRecordTest, FeatureFieldsRideInTheRecordAndComeBackOnlyAsText) {
    // The setters below hold references to these locals, so both fields have to be cleared before
    // the test returns. A later pull would otherwise write into vectors that no longer exist.
    std::vector<std::string> passSet, weeklySet;
    // A feature field is a pair: the first function supplies the text when a record is built, the
    // second receives the text when a record is pulled.
    ZvSocialAccountData::SetFeatureField(
        ZvSocialAccountData::PassField, [] { return std::string(R"({"currentSeason":3})"); },
        [&](const std::string& t) { passSet.push_back(t); });
    ZvSocialAccountData::SetFeatureField(
        ZvSocialAccountData::WeeklyField, [] { return std::string(); },
        [&](const std::string& t) { weeklySet.push_back(t); });
    M record = ZvSocialAccountData::BuildRecord();
    // Starting from "missing" keeps an absent key apart from a key with empty text. The lambda
    // refers to the variable record, so after the rebuild further down it reads the new one.
    auto text = [&](const char* key) {
        std::string t = "missing";
        if (auto it = record.find(key); it != record.end()) it->second.TryGet(t);
        return t;
    };
    EXPECT_EQ(text("bearPassData"), R"({"currentSeason":3})");
    EXPECT_EQ(text("weeklyData"), "");
    EXPECT_EQ(text("winStreakData"), "");  // no feature registered: empty, still present

    // Only a non-empty text reaches its feature; a number where text belongs is refused with a log line.
    ZvSocialAccountData::PullPlayerDataFromServer(
        M{{"bearPassData", "P2"}, {"weeklyData", ""}, {"winStreakData", "S1"}});
    ZvSocialAccountData::PullPlayerDataFromServer(M{{"bearPassData", 7}});
    // One entry after two pulls: "P2" from the first and nothing from the number 7 in the second.
    EXPECT_EQ(passSet, std::vector<std::string>{"P2"});
    EXPECT_TRUE(weeklySet.empty());

    int wiped = 0;
    auto token = ZvSocialAccountData::CallDeleteAccountDataOnDependencies().Subscribe([&] { ++wiped; });
    ZvSocialAccountData::DeleteDeviceData();
    EXPECT_EQ(wiped, 1);
    // The listener counts into a local variable, so it must be gone before the test ends.
    ZvSocialAccountData::CallDeleteAccountDataOnDependencies().Unsubscribe(token);

    // A feature that went away leaves an empty field and takes nothing.
    ZvSocialAccountData::ClearFeatureField(ZvSocialAccountData::PassField);
    record = ZvSocialAccountData::BuildRecord();
    EXPECT_EQ(text("bearPassData"), "");
    ZvSocialAccountData::PullPlayerDataFromServer(M{{"bearPassData", "P3"}});
    EXPECT_EQ(passSet, std::vector<std::string>{"P2"});
    ZvSocialAccountData::ClearFeatureField(ZvSocialAccountData::WeeklyField);
}

// The sync rule and the gates on a signed-in account with a linked provider.
class AccountFlowTest : public social_test::SocialTest {
  protected:
    void SetUp() override {
        social_test::SocialTest::SetUp();
        // Set before the managers are placed. "XX" is a country code that ChooseCountry treats as
        // unknown, so a detection in these cases goes down the fallback path.
        services::ServiceSettings::Override("geolocation", {{"answer", R"({"countryCode": "XX"})"}});
        managers = PlaceManagers();
        // The client gets ready over several steps, and the cases sign in right away, so they may
        // not start before this holds.
        ASSERT_TRUE(StepUntil([] { return FirebaseManager::IsInitialized(); }));
        settingsObject = engine::GameObject::Create("Settings");
        settings = settingsObject->AddComponent<StateSettingSocial>();
        popups = engine::GameObject::Create("PopUps")->AddComponent<SocialPopUpManager>();
        Step();
    }
    // Turns the sign-in event into a plain result by stepping until it is raised. False means
    // either a refused sign-in or no answer within the wait.
    bool SignIn(SignInType type) {
        bool done = false, ok = false;
        // Subscribed before the sign-in starts, so an answer raised during the call itself is not
        // missed.
        auto t = SocialListener::OnLoggedIn().Subscribe([&](bool r) { done = true, ok = r; });
        LoginManager::instance()->SignIn(type);
        StepUntil([&] { return done; });
        // The listener refers to the two locals above and would outlive them if it stayed
        // subscribed.
        SocialListener::OnLoggedIn().Unsubscribe(t);
        return ok;
    }
    engine::GameObject* managers = nullptr;
    engine::GameObject* settingsObject = nullptr;
    StateSettingSocial* settings = nullptr;
    SocialPopUpManager* popups = nullptr;
};

TEST_F(AccountFlowTest, AHigherCloudLevelPullsTheWholeRecordALowerOnePushesAndAGuestNeverSyncs) {
    // The play state is static and a level in play blocks the sync, so it is set here instead of
    // taken over from an earlier case.
    game::GamePlayStateManager::ChangeGamePlayState(game::GamePlayState::Null);
    ASSERT_TRUE(SignIn(SignInType::Guest));
    // The two classes disagree about a guest: this one wants a linked provider, the next one is
    // content with the guest. Which of them a gate asks decides whether a guest may sync.
    EXPECT_FALSE(SocialAccountData::HaveAnyProvider());
    EXPECT_TRUE(ZvSocialAccountData::HaveAnyProvider());
    int pushes = 0;
    auto count = [&](const std::string& e, const nlohmann::json&) { pushes += e == "cloud_push"; };
    auto token = engine::GameTrace::emitted().Subscribe(count);
    SocialAccountData::SyncDataWithServerData();
    EXPECT_EQ(pushes, 0);
    ASSERT_TRUE(SignIn(SignInType::Facebook));
    ASSERT_TRUE(SocialAccountData::HaveAnyProvider());
    GameData::ForceUpdateLevel(9);
    GameData::SetCoin(5);
    // Server ahead: coins and boosters come with the level (the higher level wins the whole record).
    ZvSocialAccountData::SyncDataWithServerData(M{{"level", "12"}, {"coin", 900}, {"magnet", 1}});
    // (no "gameData" in the document yet: the pull pushes the local record instead)
    GameData::ForceUpdateLevel(9);
    // Lets the pull through; with this flag and the forced one both off, the same call further
    // down is ignored. The level was put back to 9 just before, so that 12 has something to raise.
    settings->SyncLoadingSuccess = true;
    settings->PullPlayerDataFromServer(M{{"level", "12"}, {"coin", 900}, {"magnet", 1}});
    EXPECT_EQ(GameData::GetCurrentLevel(), 12);
    // The local 5 coins are replaced, not added to or compared, because the level alone decides
    // which record wins.
    EXPECT_EQ(GameData::GetCoin(), 900);
    EXPECT_EQ(GameData::GetMagnet(), 1);
    EXPECT_TRUE(ZvSocialAccountData::IsFinishSync);
    // A pull while start-up gave up on the sync and nothing forced it changes nothing.
    settings->SyncLoadingSuccess = false;
    // Also static, so it is cleared by hand. Level 40 is above the local 12 and would be taken if
    // the pull went on.
    ZvSocialAccountData::EnableForcedSync = false;
    settings->PullPlayerDataFromServer(M{{"level", "40"}});
    EXPECT_EQ(GameData::GetCurrentLevel(), 12);
    // During a level nothing syncs.
    game::GamePlayStateManager::ChangeGamePlayState(game::GamePlayState::Play);
    pushes = 0;
    // The same map gives one push a few lines below, so the play state is the only thing that
    // holds it back here.
    ZvSocialAccountData::SyncDataWithServerData(M{{"level", 3}});
    EXPECT_EQ(pushes, 0);
    game::GamePlayStateManager::ChangeGamePlayState(game::GamePlayState::Null);
    // Server behind: the local record is pushed.
    pushes = 0;
    // Cloud level 3 is below the local 12, and the push happens exactly once.
    ZvSocialAccountData::SyncDataWithServerData(M{{"level", 3}});
    EXPECT_EQ(pushes, 1);
    // The listener adds to the local counter and has to be removed before that goes out of scope.
    engine::GameTrace::emitted().Unsubscribe(token);
}

TEST_F(AccountFlowTest, TheLivesMaximumIsEightOnlyWithAnActivePass) {
    // Saved because the hook is static and each row replaces it.
    auto hook = Heart::IsMissionPassActive;
    struct Case {
        // A null function means that no pass feature is hooked in, which has to count as no active
        // pass and not be called.
        std::function<bool()> passActive;
        int max;
    } cases[] = {{nullptr, 5}, {[] { return false; }, 5}, {[] { return true; }, 8}};
    for (const Case& c : cases) {
        Heart::IsMissionPassActive = c.passActive;
        EXPECT_EQ(settings->MaxDonate(), c.max);
    }
    Heart::IsMissionPassActive = hook;
}

TEST_F(AccountFlowTest, SetUpDotsShowUntilTheAccountHasANameAndFollowSignInAndLinkResults) {
    // Two dots, so that the count can tell all on (2) and all off (0) from a state where only one
    // of them followed.
    for (int i = 0; i < 2; ++i) settings->notificationDots.emplace_back(engine::GameObject::Create("Dot"));
    auto shown = [&] {
        int on = 0;
        for (auto& d : settings->notificationDots) on += d->activeSelf();
        return on;
    };
    ASSERT_TRUE(SignIn(SignInType::Guest));
    ASSERT_TRUE(UserManager::CurrentUser());
    // The dots depend on this key being absent, so the rest of the test has no meaning if a guest
    // already has a name.
    ASSERT_FALSE(UserManager::CurrentUser()->count("displayName"));
    EXPECT_EQ(shown(), 2);
    // The events are raised by hand, without a provider flow. A failed link turns the dots off
    // although the name is still missing; the successful one after it looks at the account again
    // and turns them on.
    SocialListener::OnLinked().Raise(false, SignInType::Facebook);
    EXPECT_EQ(shown(), 0);
    SocialListener::OnLinked().Raise(true, SignInType::Facebook);
    EXPECT_EQ(shown(), 2);
    // A failed profile write turns them off; a named account keeps them off.
    SocialListener::OnUpdatedProfile().Raise(false);
    EXPECT_EQ(shown(), 0);
    bool done = false;
    // The outcome is not taken from the callback but from the account itself, which must hold the
    // name before the next events are raised.
    UserManager::instance()->UpdateProfile(M{{"displayName", "Mira"}}, [&](bool) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_TRUE(UserManager::CurrentUser()->count("displayName"));
    SocialListener::OnUpdatedProfile().Raise(true);
    EXPECT_EQ(shown(), 0);
    SocialListener::OnLoggedIn().Raise(true);
    EXPECT_EQ(shown(), 0);
}

TEST_F(AccountFlowTest, TheHomeEntryReloadRunsAtTheFirstThreeLevelsAndEveryFifth) {
    // Levels 5, 10 and 15 come from the rule of five. Below, 4 lies between the two rules, and 9
    // and 11 lie on either side of a multiple.
    for (int level : {1, 2, 3, 5, 10, 15}) EXPECT_TRUE(StateSettingSocial::ReloadsAtLevel(level)) << level;
    for (int level : {4, 6, 9, 11}) EXPECT_FALSE(StateSettingSocial::ReloadsAtLevel(level)) << level;
}

TEST_F(AccountFlowTest, CountryFallsBackToTheRegionThenToOtherRegions) {
    // Only a JSON answer with the key "countryCode" counts. A web page or another key gives an
    // empty text instead of an error.
    EXPECT_EQ(SocialLoginButtonManager::CountryFromAnswer("{\"countryCode\": \"DE\"}"), "DE");
    EXPECT_EQ(SocialLoginButtonManager::CountryFromAnswer("<html>"), "");
    EXPECT_EQ(SocialLoginButtonManager::CountryFromAnswer("{\"country\": \"DE\"}"), "");
    // The detected code wins, then the region, then "OTH". The unknown code "XX" counts as no
    // answer even though it is not empty.
    EXPECT_EQ(SocialLoginButtonManager::ChooseCountry("DE", "FR"), "DE");
    EXPECT_EQ(SocialLoginButtonManager::ChooseCountry("XX", "FR"), "FR");
    EXPECT_EQ(SocialLoginButtonManager::ChooseCountry("XX", ""), "OTH");
    // After a sign-in the unknown answer of the stand-in falls back (the region of this machine, or "OTH").
    ASSERT_TRUE(SignIn(SignInType::Guest));
    SocialLoginButtonManager::Instance()->DetectCountry();
    ASSERT_TRUE(StepUntil([] { return !SocialAccountData::UserCountry().empty(); }));
    // The chosen country depends on the machine, so the test can only ask that it is one from the
    // list.
    EXPECT_TRUE(PlxCountry::IsContainsCode(SocialAccountData::UserCountry()));
}

TEST_F(AccountFlowTest, EveryFailedProviderFlowTakesTheOverlayDownWithFailed) {
    // There has to be a session before the provider flows start, as the loop checks that a failure
    // leaves it in place.
    ASSERT_TRUE(SignIn(SignInType::Guest));
    popups->loading = nullptr;  // no overlay object here: the trace tells the ends
    std::vector<std::string> texts;
    auto token = engine::GameTrace::emitted().Subscribe([&](const std::string& e, const nlohmann::json& f) {
        if (e == "social_loading") texts.push_back(f.value("text", ""));
    });
    auto* loading = engine::GameObject::Create("Loading")->AddComponent<SocialLoading>();
    popups->loading = loading;
    // Game Center has no key and Apple is unavailable in this fixture: both flows fail at the provider.
    for (auto* button : std::initializer_list<SocialBasicLoginButton*>{
             engine::GameObject::Create("GC")->AddComponent<SocialGameCenterLoginButton>(),
             engine::GameObject::Create("Apple")->AddComponent<SocialAppleLoginButton>()}) {
        // Emptied for each button; the "Failed!" of the first flow would otherwise end the wait
        // for the second at once.
        texts.clear();
        SocialLoginButtonManager::Instance()->OnSignInClicked(button);
        ASSERT_TRUE(StepUntil([&] { return !texts.empty() && texts.back() == "Failed!"; }));
        EXPECT_EQ(texts.front(), "Loading...");
        EXPECT_TRUE(LoginManager::IsLoggedIn());  // still the guest, never a new guest sign-in
    }
    // The overlay may stay up for a moment with its last text, so it is only required to be gone
    // 1.2 seconds later.
    AdvanceSeconds(1.2f);
    EXPECT_FALSE(loading->IsShowing());
    engine::GameTrace::emitted().Unsubscribe(token);
}

}  // namespace
