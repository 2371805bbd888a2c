/*
 * Drives the win-streak rules from pure functions up to saved state. Configurations are built from
 * JSON and turned into a ladder of check points, and that ladder feeds the cloud text, the
 * completion percent and the choice of popup replay. The fixture tests then run a live data
 * manager under a fixed clock: wins and losses move its progress record, claims are noted in the
 * same record, and the record must survive a reload, a kill or a cloud copy. A configuration has
 * to be set before local data is initialised, because progress is measured against its ladder.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "game/core/config/cheat_keys.h"
#include "game/data/game_data.h"
#include "game/features/winstreak/personal_win_streak_button.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/features/winstreak/popup/personal_win_streak_checkpoint.h"
#include "game/features/winstreak/popup/personal_win_streak_checkpoint_marker.h"
#include "game/features/winstreak/popup/personal_win_streak_chest.h"
#include "game/features/winstreak/popup/personal_win_streak_overlay.h"
#include "game/features/winstreak/popup/personal_win_streak_player_avatar.h"
#include "game/features/winstreak/popup/personal_win_streak_popup.h"
#include "game/features/winstreak/popup/personal_win_streak_popup_controller.h"
#include "game/features/winstreak/popup/personal_win_streak_progress_bar.h"
#include "game/features/winstreak/popup/personal_win_streak_scroll_view_animation.h"
#include "game/features/winstreak/popup/personal_win_streak_tutorial.h"
#include "game/features/winstreak/popup/win_streak_replay.h"
#include "game/features/winstreak/user_progress_data.h"
#include "game/features/winstreak/win_streak_config.h"
#include "game/features/winstreak/win_streak_game_hooks.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "kill_point.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace PersonalWinStreak {
namespace {

// A season starting on a Monday with a weekly loop, three lives, reset "checkpoint", ladder 3, 5, 7.
nlohmann::json ConfigJson() {
    // The counts belong to each check point and are not running totals: 3 wins pass the first, 5
    // more the second and 7 more fill the last, 15 in all.
    return nlohmann::json::parse(R"({"enable":true,"startDate":"2024-01-01","loop":{"type":"day","value":7,"delay":0},
        "levelToShow":10,"lives":3,"resetType":"checkpoint","theme":"Default",
        "checkpoints":[{"winStreakCount":3,"rewards":[{"amount":100,"type":"Coin"}]},
                       {"winStreakCount":5,"rewards":[{"amount":1,"type":"Freeze"}]},
                       {"winStreakCount":7,"rewards":[{"amount":500,"type":"Coin"},{"amount":30,"type":"HeartTime"}]}]})");
}

// Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. It checks
// that the JSON can be read, not that the values are acceptable, so tests can also build invalid
// configurations with it.
PersonalWinStreakEventConfig Config(const nlohmann::json& j = ConfigJson()) {
    PersonalWinStreakEventConfig c;
    EXPECT_TRUE(c.FromJson(j));
    return c;
}

TEST(WinStreakConfig, AcceptanceTable) {
    struct Case {
        const char* name;
        nlohmann::json patch;
        bool valid;
    };
    // Each patch is a JSON object of top-level keys. A doubly braced name and value becomes an
    // object, while {nullptr} becomes an array holding one null.
    const std::vector<Case> cases = {
        {"as listed", nlohmann::json::object(), true},
        {"one life", {{"lives", 1}}, true},
        {"two lives", {{"lives", 2}}, false},
        {"no lives", {{"lives", 0}}, false},
        {"four lives", {{"lives", 4}}, false},
        {"event reset", {{"resetType", "event"}}, true},
        {"capitalised reset", {{"resetType", "CheckPoint"}}, false},
        {"unknown reset", {{"resetType", "season"}}, false},
        {"level 0", {{"levelToShow", 0}}, false},
        {"no check points", {{"checkpoints", nlohmann::json::array()}}, false},
        {"a zero win count", {{"checkpoints", {{{"winStreakCount", 0}, {"rewards", nlohmann::json::array()}}}}}, false},
        {"a null check point", {{"checkpoints", {nullptr}}}, false},
        {"a null reward", {{"checkpoints", {{{"winStreakCount", 2}, {"rewards", {nullptr}}}}}}, false},
        {"empty rewards", {{"checkpoints", {{{"winStreakCount", 2}, {"rewards", nlohmann::json::array()}}}}}, true},
        {"bad schedule", {{"startDate", "01/01/2024"}}, false},
    };
    for (const Case& c : cases) {
        nlohmann::json j = ConfigJson();
        // The merge is shallow: a patched key replaces the whole old value, so a "checkpoints"
        // patch leaves only its own entries and none of the 3, 5, 7 ladder.
        j.update(c.patch);
        PersonalWinStreakEventConfig config;
        // Reading and judging are separate steps. Every row must read, even two lives or a null
        // check point; only IsValid turns the bad values down.
        ASSERT_TRUE(config.FromJson(j)) << c.name;
        EXPECT_EQ(config.IsValid(), c.valid) << c.name;
    }
}

TEST(WinStreakConfig, WrongKindsDoNotReadAndTheStoredFormReadsBack) {
    // Here the JSON kinds themselves are wrong: text for a number, an object for an array, a
    // fraction for a count, text for range bounds and a number for a name. FromJson fails on these
    // instead of leaving them to IsValid.
    for (const char* bad : {R"({"lives":"3"})", R"({"checkpoints":{}})", R"({"checkpoints":[{"winStreakCount":1.5}]})",
                            R"({"winstreak_adjustment":[{"effective_range":["a","b"]}]})", R"({"theme":7})"}) {
        PersonalWinStreakEventConfig c;
        EXPECT_FALSE(c.FromJson(nlohmann::json::parse(bad))) << bad;
    }
    PersonalWinStreakEventConfig c = Config();
    c.ConfigKey = "ws1";
    PersonalWinStreakEventConfig back;
    ASSERT_TRUE(back.FromJson(nlohmann::json::parse(c.ToJson().dump(4))));
    // The two are compared through their JSON, so this covers just the fields that ToJson writes.
    EXPECT_EQ(back.ToJson(), c.ToJson());
    EXPECT_TRUE(back.IsValid());
}

TEST(WinStreakConfig, AdjustmentArithmeticInSinglePrecisionHalvesToEvenUnclamped) {
    struct Case {
        int count, percent, expected;
    };
    // The change is rounded on its own and then added: 6 by 25 % is 1.5, to even 2, giving 8. For
    // 15 by 10 %, 10 * 0.01f lies just below 0.1, so the change is just below 1.5 and rounds to 1,
    // giving 16; an exact 1.5 would give 17. Nothing stops the result at zero, as 2 by -200 %
    // shows.
    for (const Case& c : std::vector<Case>{{15, 10, 16},
                                           {5, 10, 5},
                                           {5, 20, 6},
                                           {6, 25, 8},
                                           {2, 25, 2},
                                           {10, -25, 8},
                                           {1, -50, 1},
                                           {3, -50, 1},
                                           {3, -100, 0},
                                           {4, -90, 0},
                                           {2, -200, -2}}) {
        CheckPointData d(CheckPointConfigs{c.count, {}});
        d.ModifyWinStreakCount(static_cast<float>(c.percent) * 0.01f);
        EXPECT_EQ(d.WinStreakCount, c.expected) << c.count << " by " << c.percent << " %";
    }
}

TEST(WinStreakConfig, TheFirstMatchingNonZeroRuleAppliesBoundsIncluded) {
    nlohmann::json j = ConfigJson();
    // The ranges overlap on purpose. At 50 all three match: the first asks for 0 % and is passed
    // over, the second halves, and the third would double the counts to 6, 10, 14 if it were
    // reached.
    j["winstreak_adjustment"] = nlohmann::json::parse(R"([
        {"difficulty_name":"flat","required_winstreak_adjustment":0,"effective_range":[0,100]},
        {"difficulty_name":"easy","required_winstreak_adjustment":-50,"effective_range":[0,50]},
        {"difficulty_name":"also","required_winstreak_adjustment":100,"effective_range":[0,50]}])");
    const auto config = Config(j);
    auto counts = [&](float percent) {
        std::vector<int> out;
        for (const auto& c : BuildCheckPointList(config, percent)) out.push_back(c.WinStreakCount);
        return out;
    };
    EXPECT_EQ(counts(-1), (std::vector<int>{3, 5, 7})) << "never stored: no adjustment";
    EXPECT_EQ(counts(50), (std::vector<int>{1, 3, 3}))
        << "0 % passed over; the bound matches; -1.5, -2.5, -3.5 to even";
    // One past the bound, only the 0 % rule still matches, so the ladder stays as configured.
    EXPECT_EQ(counts(51), (std::vector<int>{3, 5, 7}));
    // The added entry stands last and would not be reached at 50, where "easy" matches first and
    // gives 1. Getting 3 therefore shows that one entry without a name disables the whole list,
    // not just itself.
    j["winstreak_adjustment"].push_back(
        {{"difficulty_name", ""}, {"required_winstreak_adjustment", 10}, {"effective_range", {0, 100}}});
    EXPECT_EQ(BuildCheckPointList(Config(j), 50)[0].WinStreakCount, 3) << "an invalid entry switches it off";
}

TEST(WinStreakConfig, CompletionPercentAndChestSkins) {
    // Earlier check points count in full: two steps into index 1 is (3 + 2) / 15, and seven steps
    // into index 2 is (3 + 5 + 7) / 15.
    EXPECT_FLOAT_EQ(CalculateCompletePercent(Config(), 1, 2), 33.333332f);
    EXPECT_FLOAT_EQ(CalculateCompletePercent(Config(), 2, 7), 100.0f);
    PersonalWinStreakConfigSO so;
    so.chestSkins = {"a", "b", "c", "d", "e"};
    // The last chest takes the last skin whatever the number of skins, so chest 2 of 3 gets "e"
    // and not "c". Chests before it go by index and stop at the last skin but one: chest 3 of 6
    // with three skins gets "b".
    EXPECT_EQ(so.GetChestSkin(0, 3), "a");
    EXPECT_EQ(so.GetChestSkin(1, 3), "b");
    EXPECT_EQ(so.GetChestSkin(2, 3), "e");
    so.chestSkins = {"a", "b", "c"};
    EXPECT_EQ(so.GetChestSkin(3, 6), "b");
    EXPECT_EQ(so.GetChestSkin(5, 6), "c");
    // An index outside the list falls back to the nearest end.
    EXPECT_EQ(PersonalWinStreakConfigSO::Clamped({"x", "y"}, -3), "x");
    EXPECT_EQ(PersonalWinStreakConfigSO::Clamped({"x", "y"}, 9), "y");
}

TEST(WinStreakConfig, ThemeIsAPlainNameOfAnExistingTheme) {
    // The name selects a theme folder, so separators, dots, blanks, an empty name and an overlong
    // one all fall back to Default before any folder is looked for.
    for (const char* bad : {"../Default", "Default/x", "", "a b", "ThemeNameThatIsFarTooLongToBeAccepted12"})
        EXPECT_EQ(SafeTheme(bad), "Default") << bad;
    // This name is well formed; it falls back because the folder itself is checked as well.
    EXPECT_EQ(SafeTheme("Winter"), "Default") << "no such theme folder";
}

// ---- cloud text ----

TEST(WinStreakCloudText, WritesTheSevenSectionsAndAcceptsItsOwnText) {
    // The constructor takes index, step, lives, claimed chests and highest check point. The text
    // puts the claimed list before the lives, so the two orders must not be mixed up.
    const UserProgressData p(1, 2, 2, {0}, 1);
    WinStreakDataSocial social(p, Config());
    const std::string text = social.ConvertToEncryptString();
    // Bars divide the sections: progress, start date, loop, level, lives, reset type, ladder. The
    // last one opens with the number of check points, so "3;3;5;7" is three counts: 3, 5 and 7.
    EXPECT_EQ(text, "1;2;[0];2;1|2024-01-01|day;7;0|10|3|checkpoint|3;3;5;7");
    EXPECT_TRUE(social.CompareFromEncryptString(text));
    EXPECT_EQ(WinStreakDataSocial::ExtractUserProgress(text), p);
    // A new record has three lives and nothing else. Twelve characters reach just past the first
    // bar, so the final 2 is the start of the date.
    EXPECT_EQ(WinStreakDataSocial(UserProgressData(3), Config()).ConvertToEncryptString().substr(0, 12),
              "0;0;[];3;0|2");
}

TEST(WinStreakCloudText, RefusesOtherSeasonsTextsBehindAndMalformedTexts) {
    const std::string own = "1;3;[0];2;1|2024-01-01|day;7;0|10|3|checkpoint|3;3;5;7";
    // The device stands at check point 1, step 3, highest 1. A text is accepted only if its season
    // settings are equal and none of these three numbers is lower.
    WinStreakDataSocial device(UserProgressData(1, 3, 2, {0}, 1), Config());
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // The numbers are compared one by one, not as a position on the ladder: "2;0" is further along
    // than "1;3" but is refused for its lower step. Lives and claimed chests play no part, so
    // fewer of them are still accepted.
    const std::vector<Case> cases = {
        {"own", own, true},
        {"further ahead at a lower step", "2;0;[0];3;2|2024-01-01|day;7;0|10|3|checkpoint|3;3;5;7", false},
        {"further ahead and higher", "2;3;[0];3;2|2024-01-01|day;7;0|10|3|checkpoint|3;3;5;7", true},
        {"fewer lives and chests, same place", "1;3;[];1;1|2024-01-01|day;7;0|10|3|checkpoint|3;3;5;7", true},
        {"a lower step", "1;2;[0];2;1|2024-01-01|day;7;0|10|3|checkpoint|3;3;5;7", false},
        {"a lower highest", "1;3;[0];2;0|2024-01-01|day;7;0|10|3|checkpoint|3;3;5;7", false},
        {"another start", "1;3;[0];2;1|2024-01-08|day;7;0|10|3|checkpoint|3;3;5;7", false},
        {"another loop", "1;3;[0];2;1|2024-01-01|day;6;0|10|3|checkpoint|3;3;5;7", false},
        {"another level", "1;3;[0];2;1|2024-01-01|day;7;0|11|3|checkpoint|3;3;5;7", false},
        {"other lives", "1;3;[0];2;1|2024-01-01|day;7;0|10|1|checkpoint|3;3;5;7", false},
        {"other reset", "1;3;[0];2;1|2024-01-01|day;7;0|10|3|event|3;3;5;7", false},
        {"changed counts", "1;3;[0];2;1|2024-01-01|day;7;0|10|3|checkpoint|3;3;5;8", false},
        {"an extra count", "1;3;[0];2;1|2024-01-01|day;7;0|10|3|checkpoint|3;3;5;7;9", false},
        {"a missing section", "1;3;[0];2;1|2024-01-01|day;7;0|10|3|3;3;5;7", false},
        {"a non-number", "1;x;[0];2;1|2024-01-01|day;7;0|10|3|checkpoint|3;3;5;7", false},
        {"a negative index", "-1;9;[0];2;1|2024-01-01|day;7;0|10|3|checkpoint|3;3;5;7", false},
        {"a broken claimed list", "1;3;[0;2;1|2024-01-01|day;7;0|10|3|checkpoint|3;3;5;7", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(device.CompareFromEncryptString(c.text), c.accepted) << c.name;
    // The negative claimed index is what spoils this text. The short tail does not matter, since
    // extraction reads the progress section without needing a whole season behind it.
    EXPECT_FALSE(WinStreakDataSocial::ExtractUserProgress("1;2;[-1];2;1|x").has_value());
}

TEST(WinStreakCloudText, AdjustedCountsDoNotChangeTheTextAndTheStoredRecordReadsBack) {
    nlohmann::json j = ConfigJson();
    j["winstreak_adjustment"] = {
        {{"difficulty_name", "hard"}, {"required_winstreak_adjustment", 50}, {"effective_range", {0, 100}}}};
    const auto config = Config(j);
    EXPECT_EQ(BuildCheckPointList(config, 10)[0].WinStreakCount, 5) << "3 + 1.5 to even";
    // The text carries the configured counts, not the adjusted ones. Otherwise devices with
    // different percentages would write different ladders for one season and refuse each other's
    // texts.
    EXPECT_NE(WinStreakDataSocial(UserProgressData(3), config).ConvertToEncryptString().find("|3;3;5;7"),
              std::string::npos);
    const UserProgressData p(2, 4, 1, {1, 0}, 2);
    EXPECT_EQ(
        p.ToJson(),
        R"({"CheckPointIndex":2,"ProgressInCheckPoint":4,"Lives":1,"CheckPointHasClaimed":[1,0],"HighestCheckPointReach":2})");
    EXPECT_EQ(UserProgressData::FromJson(p.ToJson()), p);
    // A record that fails to parse, has the wrong kind at the root or in a field, or holds a
    // negative index gives no value at all, not a partly filled record.
    for (const char* bad : {"", "[]", "{\"Lives\":\"3\"}", "{\"CheckPointIndex\":-2}", "not json"})
        EXPECT_FALSE(UserProgressData::FromJson(bad).has_value()) << bad;
}

// ---- countdown ----

TEST(WinStreakCountdown, ConvertTimerKeepsWholeDays) {
    using T = PersonalWinStreakTimeController;
    // At most two units are shown. With no whole hour left after the days, minutes take the second
    // place, so 120 seconds more gives "2d 2m"; with neither, it falls back to "0h".
    EXPECT_EQ(T::ConvertTimer(2 * 86400 + 30, false), "2d 0h");
    EXPECT_EQ(T::ConvertTimer(2 * 86400 + 120, false), "2d 2m");
    EXPECT_EQ(T::ConvertTimer(2 * 86400 + 5 * 3600, false), "2d 5h");
    EXPECT_EQ(T::ConvertTimer(23 * 3600 + 5 * 60, false), "23h 5m");
    EXPECT_EQ(T::ConvertTimer(59 * 60 + 7, false), "59m 7s");
    // The short form keeps only the largest unit and its trailing blank. It never goes down to
    // seconds, so 42 seconds reads "0m ".
    EXPECT_EQ(T::ConvertTimer(2 * 86400 + 5 * 3600, true), "2d ");
    EXPECT_EQ(T::ConvertTimer(3 * 3600, true), "3h ");
    EXPECT_EQ(T::ConvertTimer(42, true), "0m ");
}

// ---- popup rules ----

TEST(WinStreakPopupRules, TheSevenReplays) {
    using U = UserProgressData;
    struct Case {
        const char* name;
        // The first record is the state to replay from, the second the state reached. The lives in
        // the second are already refilled after a reset, so they cannot show that the last life
        // went; the separate flag tells that.
        U s, p;
        bool outOfLives;
        ResetType r;
        Replay expected;
    };
    // With the flag set, the distance decides. From step 2 to step 0 of check point 2 is a fall;
    // from step 0 to step 0 there is nowhere to fall, so the avatar cries; ending on step 1 means
    // a win followed the reset. On check point 0 the start is the base, so both reset types fall
    // to the base there.
    const std::vector<Case> cases = {
        {"a won level", U(0, 1, 3, {}, 0), U(0, 2, 3, {}, 0), false, ResetType::CheckPoint, Replay::Climb},
        {"a lost level with lives left", U(1, 2, 3, {}, 1), U(1, 2, 2, {}, 1), false, ResetType::CheckPoint,
         Replay::LoseHearts},
        {"the last life, reset event", U(1, 2, 1, {}, 1), U(0, 0, 3, {}, 1), true, ResetType::Event,
         Replay::FallToBase},
        {"the last life on the first check point", U(0, 2, 1, {}, 0), U(0, 0, 3, {}, 0), true, ResetType::CheckPoint,
         Replay::FallToBase},
        {"the last life inside check point 2", U(2, 2, 1, {}, 2), U(2, 0, 3, {}, 2), true, ResetType::CheckPoint,
         Replay::FallToCheckPoint},
        {"the last life standing on a check point", U(2, 0, 1, {}, 2), U(2, 0, 3, {}, 2), true, ResetType::CheckPoint,
         Replay::CryAndRefill},
        {"lost the last life, then won", U(2, 2, 1, {}, 2), U(2, 1, 3, {}, 2), true, ResetType::CheckPoint,
         Replay::ResetThenClimb},
        {"nothing changed", U(1, 1, 3, {}, 1), U(1, 1, 3, {}, 1), false, ResetType::CheckPoint, Replay::Nothing},
        {"a loss at the very start", U(0, 0, 3, {}, 0), U(0, 0, 3, {}, 0), false, ResetType::CheckPoint,
         Replay::Nothing},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseReplay(c.s, c.p, c.outOfLives, c.r), c.expected) << c.name;
    EXPECT_EQ(AvatarAnimationFor(Replay::FallToCheckPoint), AvatarAnimation::MoveDown);
    EXPECT_EQ(AvatarAnimationFor(Replay::ResetThenClimb), AvatarAnimation::MoveUp);
}

TEST(WinStreakPopupRules, FlightScheduleSharedByAvatarAndBar) {
    auto durations = [](const std::vector<FlightLeg>& legs) {
        std::vector<float> out;
        for (const auto& l : legs) out.push_back(l.duration);
        return out;
    };
    auto sum = [](const std::vector<FlightLeg>& legs) {
        float d = 0;
        for (const auto& l : legs) d += l.distance;
        return d;
    };
    // A distance of 600 at speed 100 takes 6 seconds, split into half a second at each end and 5
    // between. The distances must add up to the whole way, or the avatar would stop short of its
    // place.
    const auto climb = FlightSchedule(0, 600, 100, false);
    EXPECT_EQ(durations(climb), (std::vector<float>{0.5f, 5, 0.5f}));
    EXPECT_FLOAT_EQ(climb[0].distance, 100);
    EXPECT_FLOAT_EQ(sum(climb), 600);
    // 1500 at speed 100 would take 15 seconds but is held to 12. This fall has no closing leg,
    // leaving 0.5 and 11.5, and its distances are negative.
    const auto fall = FlightSchedule(1500, 0, 100, true);
    EXPECT_EQ(durations(fall), (std::vector<float>{0.5f, 11.5f}));
    EXPECT_FLOAT_EQ(sum(fall), -1500);
    EXPECT_FLOAT_EQ(FlightDuration(2000, 100, false), 12);
    const auto shortClimb = FlightSchedule(0, 300, 100, false);
    // Fatal, because the next line indexes the first leg.
    ASSERT_EQ(shortClimb.size(), 1u);
    EXPECT_EQ(shortClimb[0].ease, static_cast<int>(engine::Ease::InOutSine));
    EXPECT_EQ(FlightSchedule(300, 0, 100, false)[0].ease, static_cast<int>(engine::Ease::Linear));
    // A speed of zero must not be divided by; the schedule is one leg of no duration.
    EXPECT_EQ(durations(FlightSchedule(0, 600, 0, false)), (std::vector<float>{0})) << "no speed: lands at once";
}

TEST(WinStreakPopupRules, MiddleSectionsAndLossPanelHearts) {
    // The second and third arguments are taken off the total and the rest is divided by the
    // fourth, rounded up: 4 - 1 - 2 leaves 1, which still needs a whole section, and 12 leaves 9,
    // which needs three.
    EXPECT_EQ(MiddleSectionCount(3, 1, 2, 3), 0);
    EXPECT_EQ(MiddleSectionCount(4, 1, 2, 3), 1);
    EXPECT_EQ(MiddleSectionCount(6, 1, 2, 3), 1);
    EXPECT_EQ(MiddleSectionCount(12, 1, 2, 3), 3);
    // Hearts lost earlier come first and stay still, then the one being lost now is animated: two
    // lives give one still heart and one moving. At zero all three are gone and none moves.
    EXPECT_EQ(WillLoseObject_CloudQuestItem::AnimatedHearts(3), (std::vector<bool>{true}));
    EXPECT_EQ(WillLoseObject_CloudQuestItem::AnimatedHearts(2), (std::vector<bool>{false, true}));
    EXPECT_EQ(WillLoseObject_CloudQuestItem::AnimatedHearts(0), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(PersonalWinStreakPlayerAvatar::TearAnimationName(3, 3, 0), "tear_RED_BLUE_YELLOW");
    EXPECT_EQ(PersonalWinStreakPlayerAvatar::TearAnimationName(3, 3, 3), "");
    EXPECT_EQ(PersonalWinStreakPlayerAvatar::TearAnimationName(1, 1, 0), "tear_RED");
    EXPECT_EQ(PersonalWinStreakTutorial::SingleLifeRule(ResetType::Event), "Every fail resets event progress!");
    EXPECT_EQ(PersonalWinStreakTutorial::SingleLifeRule(ResetType::CheckPoint),
              "Every fail resets checkpoint progress!");
}

// ---- the data manager ----

class WinStreakDataTest : public engine::TestEngine {
  protected:
    // The event's store file lands here, never in the user's data folder.
    testing_support::TempDataFolder folder;
    // Belongs to the game object it was added to, so the fixture does not delete it. The kill test
    // points it at a second manager.
    PersonalWinStreakDataManager* data = nullptr;
    void SetUp() override {
        TestEngine::SetUp();
        // Two days into the first seven-day loop that starts on 1 January, so the season does not
        // depend on the day the tests run.
        engine::Clock::Set(engine::DateTime(2024, 1, 3, 12, 0, 0));
        game::GameEventPlayerPrefsManager::DeleteAll("personalwinstreak");
        data = engine::GameObject::Create("data")->AddComponent<PersonalWinStreakDataManager>();
        // The configuration goes in first: a fresh record starts with its lives, three here.
        data->SetRemoteConfigData(Config());
        data->InitLocalData();
    }
    void TearDown() override {
        // The clock is global, so a time left set would carry over into later tests.
        engine::Clock::UseSystem();
        TestEngine::TearDown();
    }
    // Check point index, step inside it, lives and highest check point, in that order, for
    // comparing in one line.
    std::tuple<int, int, int, int> At() const {
        const auto& p = data->UserProgress;
        return {p.CheckPointIndex, p.ProgressInCheckPoint, p.Lives, p.HighestCheckPointReach};
    }
};

TEST_F(WinStreakDataTest, WinsClimbRefillAndStopAtTheTop) {
    data->IncreaseProgress(2);
    // Set by hand so that the refill on passing a check point can be seen.
    data->UserProgress.Lives = 1;
    data->IncreaseProgress(1);
    EXPECT_EQ(At(), std::make_tuple(1, 0, 3, 1)) << "passed check point 0, lives refilled";
    EXPECT_TRUE(data->IsReFillLive);
    // From check point 1, step 0, five wins pass it and seven fill the last one; the remaining
    // eight are dropped. The top is index 2 with a full step count, never index 3.
    data->IncreaseProgress(20);
    EXPECT_EQ(At(), std::make_tuple(2, 7, 3, 2)) << "the top, the rest dropped";
    EXPECT_TRUE(data->IsReachedFinalCheckPoint());
    // The first is read back from the store, the second is the record in memory; they must agree
    // without an explicit save.
    EXPECT_EQ(data->GetCurrentCheckPointProgress(), data->UserProgress) << "saved";
    data->DecreaseLive();
    EXPECT_EQ(At(), std::make_tuple(2, 7, 3, 2)) << "on the top a loss costs nothing";
}

TEST_F(WinStreakDataTest, LossesCostALifeAndTheLastSetsTheClimbBackByTheResetType) {
    data->DecreaseLive();
    EXPECT_EQ(At(), std::make_tuple(0, 0, 3, 0)) << "at the base a loss costs nothing";
    data->IncreaseProgress(5);  // check point 1, step 2
    data->AddClaimReward(0);
    // Two losses take three lives to one and leave the step alone. Only the next one resets the
    // climb.
    data->DecreaseLive();
    data->DecreaseLive();
    EXPECT_EQ(At(), std::make_tuple(1, 2, 1, 1));
    EXPECT_FALSE(data->IsOutOfLiveForPopup);
    data->DecreaseLive();
    EXPECT_EQ(At(), std::make_tuple(1, 0, 3, 1)) << "checkpoint reset: back to the check point's start";
    EXPECT_TRUE(data->IsOutOfLiveForPopup && data->IsOutOfLiveForButton);
    // A reset takes back steps but not claims; a forgotten claim would let the same chest pay
    // again after the next climb.
    EXPECT_EQ(data->UserProgress.CheckPointHasClaimed, std::vector<int>{0});

    nlohmann::json j = ConfigJson();
    j["resetType"] = "event";
    j["lives"] = 1;
    data->SetRemoteConfigData(Config(j));
    data->InitLocalData();
    // Set to one so that a single loss is the last, whatever the record read back held. The refill
    // afterwards goes to the new configuration's one life, not three.
    data->UserProgress.Lives = 1;
    data->DecreaseLive();
    EXPECT_EQ(At(), std::make_tuple(0, 0, 1, 1)) << "event reset: back to the base; the highest stays";
}

TEST_F(WinStreakDataTest, ClaimsAreRecordedOnceAndTheTopChestIsClaimedInThePopupNotAtTheEnd) {
    // Exactly the whole ladder: the position becomes index 2, step 7, with all three chests
    // reached.
    data->IncreaseProgress(3 + 5 + 7);
    data->AddClaimReward(0);
    data->AddClaimReward(0);
    EXPECT_EQ(data->UserProgress.CheckPointHasClaimed, std::vector<int>{0});
    EXPECT_EQ(data->AmountOfUnclaimedReward(), 1) << "only the chests below the top";
    const auto lines = data->UnclaimedRewards();
    ASSERT_EQ(lines.size(), 1u) << "check point 1's line; the top chest is not in the season's end";
    EXPECT_EQ(lines[0].RewardName, "Freeze");
    data->AddClaimReward(2);
    // Counting claims alone would go wrong here: two chests lie below the top and two claims are
    // recorded, 0 and 2, yet chest 1 is still open.
    EXPECT_EQ(data->AmountOfUnclaimedReward(), 1) << "the top chest claimed counts nothing off the chests below";
    data->AddClaimReward(1);
    EXPECT_EQ(data->AmountOfUnclaimedReward(), 0);
    EXPECT_TRUE(data->IsUserClaimAllChest());
    EXPECT_FALSE(data->IsUserHasUnClaimedReward());
}

TEST_F(WinStreakDataTest, AChestPaidBeforeAKillIsClaimedInTheRecordAtTheNextStartAndNeverPaysTwice) {
    engine::Prefs::Close();     // the data folder's store file, which the kill leaves
    data->IncreaseProgress(3);  // check point 0 passed: its chest can be claimed
    // Written out now so that the file copied next holds the passed check point but not the claim
    // that follows.
    game::GameEventPlayerPrefsExtensions::ForceSaveToFileNow(
        game::GameEventPlayerPrefsManager::Get("personalwinstreak"));
    testing_support::KillPoint kill;
    kill.Snapshot(*game::GameEventPlayerPrefsManager::FilePath("personalwinstreak"));
    std::vector<DynamicReward::RewardData> rewards;
    for (const auto& r : data->CheckPointList[0].RewardsList) rewards.push_back(r.ToRewardData());
    ASSERT_FALSE(rewards.empty());
    // Amounts are compared as differences, so the test does not depend on what the player starts
    // with.
    const int coins = game::GameData::GetCoin(), freezes = game::GameData::GetFreeze();
    // The popup's claim: the chest's grant, then its record (the per-event store, written 0.2 s later).
    CloudQuestClaimChestHelper::OnClaimReward(rewards, nullptr, data->ChestClaimKey(0));
    data->AddClaimReward(0);
    const int paidCoins = game::GameData::GetCoin() - coins, paidFreezes = game::GameData::GetFreeze() - freezes;
    // Guards the checks below: if nothing had been paid, equal balances after the restart would
    // prove nothing.
    EXPECT_GT(paidCoins + paidFreezes, 0);
    kill.Kill();
    // The same moment as before, so the restarted manager falls into the same season.
    engine::Clock::Set(engine::DateTime(2024, 1, 3, 12, 0, 0));

    data = engine::GameObject::Create("data")->AddComponent<PersonalWinStreakDataManager>();
    data->SetRemoteConfigData(Config());
    data->InitLocalData();
    EXPECT_EQ(game::GameData::GetCoin(), coins + paidCoins);
    EXPECT_EQ(game::GameData::GetFreeze(), freezes + paidFreezes);
    EXPECT_TRUE(data->IsHasClaimedCheckPoint(0)) << "the record caught up from the ledger";
    CloudQuestClaimChestHelper::OnClaimReward(rewards, nullptr, data->ChestClaimKey(0));
    EXPECT_EQ(game::GameData::GetCoin(), coins + paidCoins) << "the chest pays once";
    EXPECT_TRUE(data->UnclaimedRewards().empty()) << "nor does the season's end pay it again";
}

TEST_F(WinStreakDataTest, ResetAllPrefsDeletesSeasonsBelow9999InOneCommit) {
    // 9999 is the first number outside the range, so it must survive while 9998 goes.
    for (int s : {0, 1, 500, 9998, 9999}) engine::Prefs::SetInt("WinstreakEventEverOpen_" + std::to_string(s), 1);
    engine::Prefs::Save();
    data->SaveProgress();
    data->ResetAllPrefs();
    // No write may be left waiting, so the deletions are already committed when the call returns.
    EXPECT_EQ(engine::Prefs::PendingCount(), 0u);
    for (int s : {0, 1, 500, 9998}) EXPECT_FALSE(engine::Prefs::HasKey("WinstreakEventEverOpen_" + std::to_string(s)));
    EXPECT_TRUE(engine::Prefs::HasKey("WinstreakEventEverOpen_9999"));
    EXPECT_FALSE(data->GetCurrentCheckPointProgress().has_value());
    EXPECT_EQ(data->CheckPointHasAutoShow(), -1);
}

TEST_F(WinStreakDataTest, SeasonChoiceTakesTheLaterValidConfigurationAndSkipsAFinishedSeason) {
    auto* event = engine::GameObject::Create("event")->AddComponent<GEPersonalWinStreakGameEvent>();
    data->gameEvent = event;
    // Cleared so that whatever is found afterwards can only come from the search.
    data->ConfigValueFromRemote.reset();
    auto a = Config(), b = Config(), broken = Config();
    a.SetKey("wsA");
    b.SetKey("wsB");
    broken.SetKey("wsBroken");
    // Readable but invalid, as lives must be one or three. It stands between two good entries to
    // show that the search passes over it.
    broken.lives = 2;
    // The network clock is unknown in a test: the debug clock stands in.
    game::CheatKeys::SetDeveloperRun(true);
    engine::Prefs::SetInt("CheatLocalTime", 1);
    ASSERT_TRUE(event->FindValidConfig({a, broken, b}, true));
    EXPECT_EQ(data->ConfigValueFromRemote->ConfigKey, "wsB");
    EXPECT_EQ(data->GetPreviousChosenConfigKey(), "wsB");
    // The cache keeps the whole list as it came, including the entry that cannot be chosen.
    EXPECT_EQ(data->LoadCache().size(), 3u);
    EXPECT_FALSE(data->GetJoinTimeStamp().has_value()) << "a new key records no join time";
    // The same configuration again, its season finished: not chosen.
    data->SetSelectCurrentSeasonIndex(0);
    // Marks the season running now as finished. With only that configuration offered, the search
    // must fail and leave the choice empty.
    game::GameEventPlayerPrefsExtensions::SetInt(game::GameEventPlayerPrefsManager::Get("personalwinstreak"),
                                                 PersonalWinStreakDataManager::kFinishChallengeSeason,
                                                 b.GetSeason(PersonalWinStreakDataManager::DateTimeNow()));
    data->ConfigValueFromRemote.reset();
    EXPECT_FALSE(event->FindValidConfig({b}, false));
    EXPECT_FALSE(data->ConfigValueFromRemote.has_value());
    // Static state, so it is put back for the tests that follow.
    game::CheatKeys::SetDeveloperRun(false);
}

TEST_F(WinStreakDataTest, AnEmptyCloudTextWipesTheSeasonAndANonEmptyOneIsCompared) {
    auto* event = engine::GameObject::Create("event")->AddComponent<GEPersonalWinStreakGameEvent>();
    data->gameEvent = event;
    data->IncreaseProgress(4);
    data->AddClaimReward(0);
    data->SetAutoShowAtBase(true);
    EXPECT_TRUE(event->GetData().has_value());
    // The same empty text has two meanings. Arriving with a pulled record it is ignored; handed to
    // SetData below it clears progress, the auto-show mark and the chosen configuration.
    event->TakeCloudText("");
    EXPECT_EQ(data->GetCurrentCheckPointProgress(), UserProgressData(1, 1, 3, {0}, 1))
        << "a pulled record without a win-streak text is no copy: kept";
    event->SetData("");
    EXPECT_FALSE(data->GetCurrentCheckPointProgress().has_value());
    EXPECT_FALSE(data->HasAutoShowAtBase());
    EXPECT_FALSE(data->ConfigValueFromRemote.has_value());
    EXPECT_FALSE(event->GetData().has_value());
}

TEST_F(WinStreakDataTest, AnAcceptedCloudCopyKeepsEveryChestThisDeviceClaimed) {
    // The copy is ahead (check point 2 step 1) but was saved before chests 0 and 1 were claimed here.
    data->IncreaseProgress(3 + 5);
    data->AddClaimReward(1);
    data->AddClaimReward(0);
    // The copy lists no claims. Taken over as it is, it would open chests 0 and 1 again and let
    // them pay twice, so the device's claims are merged in first.
    const UserProgressData adopted = WithClaimsOf(*WinStreakDataSocial::ExtractUserProgress("2;1;[];2;2|x"),
                                                  data->UserProgress.CheckPointHasClaimed);
    EXPECT_EQ(adopted, UserProgressData(2, 1, 2, {1, 0}, 2));
    EXPECT_EQ(WithClaimsOf(UserProgressData(2, 1, 2, {2, 0}, 2), {1, 0}).CheckPointHasClaimed,
              (std::vector<int>{1, 0, 2}))
        << "the device's claims first, then the copy's others, no repeats";
    data->SetUserProgressDataFromSocial(adopted);
    EXPECT_EQ(data->AmountOfUnclaimedReward(), 0) << "nothing re-opens";
    EXPECT_TRUE(data->UnclaimedRewards().empty());
}

}  // namespace
}  // namespace PersonalWinStreak
