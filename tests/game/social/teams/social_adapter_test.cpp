// The game's social adapter: golden names from the pass frame's unlock, the team-gift rows' texts, what a claim
// floats, and which gifts a floating burst shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/text.h"
#include "game/social/profile/golden_name.h"
#include "game/social/teams/quorrel_social_adapter.h"
#include "support/test_engine.h"

namespace {

using game::QuorrelSocialAdapter;
using Plexa::GoldenNameTextHelper;
using Plexa::IsGoldenName;

// Hands small profile maps, chat offers and gift lists to the social adapter and the golden name
// helper and compares what they answer, case by case. The checks on names in maps, row texts and
// floating entries need no engine, because the time, the lives state and the icon lookup are
// passed in as arguments. Where texts on game objects or trace events matter, the test runs on an
// engine fixture, subscribes to the game trace first and unsubscribes before its counters go out
// of scope. The map built here places an end value of some kind under the pass frame, beside a
// second frame without an end.
engine::Value::Map WithPassFrame(engine::Value end) {
    return {{"unlockedFrames", engine::Value::Map{{"FrameMP", std::move(end)}, {"wood", nullptr}}}};
}

// The end itself still counts as golden: with now at 1800000000, an end of 1800000000 passes and
// 1799999999 does not. Text is accepted when it holds a whole number, while a null end means not
// golden rather than golden forever.
TEST(GoldenNameTest, ThePassFrameMakesTheNameGoldenUntilItsEnd) {
    const int64_t now = 1'800'000'000;
    struct Case {
        const char* what;
        engine::Value::Map info;
        bool golden;
    } cases[] = {
        {"one second ahead", WithPassFrame(now + 1), true},
        {"ends now", WithPassFrame(now), true},
        {"ended a second ago", WithPassFrame(now - 1), false},
        {"end as text", WithPassFrame(std::to_string(now + 60)), true},
        {"end not a whole number", WithPassFrame("soon"), false},
        {"end of spaces", WithPassFrame(" "), false},
        {"forever (null end)", WithPassFrame(nullptr), false},
        {"no pass frame", {{"unlockedFrames", engine::Value::Map{{"gold", now + 99}}}}, false},
        {"the frame listed as an item only", {{"unlockedItems", engine::Value::Map{{"FrameMP", now + 99}}}}, false},
        {"no profile", {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsGoldenName(c.info, now), c.golden) << c.what;
    // A map with object keys, as list answers hold them.
    engine::Value frames(engine::Value::ObjectMap{{engine::Value("FrameMP"), engine::Value(now + 5)}});
    // Both levels use object keys here, so the lookup has to find its text keys in the outer map
    // and again in the frames map inside it.
    engine::Value objectKeys(engine::Value::ObjectMap{{engine::Value("unlockedFrames"), frames}});
    EXPECT_TRUE(IsGoldenName(&objectKeys, now));
    // A missing profile is a plain "not golden", so callers may pass a null pointer.
    EXPECT_FALSE(IsGoldenName(nullptr, now));
}

class GoldenTextTest : public engine::TestEngine {};

TEST_F(GoldenTextTest, ATextTurnsGoldenAndBackToItsOwnLookAsRowsAreReused) {
    auto* text = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
    text->color = engine::Color(0.2f, 0.3f, 0.9f);
    text->material = "blue";
    // A plain name on a text that never was golden leaves it as it is.
    GoldenNameTextHelper::SetGoldenName(text, false);
    // The helper component is absent after a plain call, so ordinary names carry no extra
    // component.
    EXPECT_EQ(text->gameObject()->GetComponent<GoldenNameTextHelper>(), nullptr);
    int traces = 0;
    auto token = engine::GameTrace::emitted().Subscribe([&](const std::string& e, const nlohmann::json&) {
        if (e == "golden_name") ++traces;
    });
    GoldenNameTextHelper::SetGoldenName(text, true);
    EXPECT_EQ(text->material, GoldenNameTextHelper::kGoldenMaterial);
    EXPECT_FLOAT_EQ(text->color.r, GoldenNameTextHelper::kGold.r);
    // Asking for gold twice must change nothing: the trace count stays at one, and the remembered
    // look stays blue. If the second call saved the current look again, turning back would restore
    // gold.
    GoldenNameTextHelper::SetGoldenName(text, true);
    EXPECT_EQ(traces, 1);
    GoldenNameTextHelper::SetGoldenName(text, false);
    EXPECT_EQ(text->material, "blue");
    EXPECT_FLOAT_EQ(text->color.b, 0.9f);
    GoldenNameTextHelper::SetGoldenName(nullptr, true);  // nothing to do
    // The subscriber holds a reference to the local counter, so it has to go before the test
    // returns.
    engine::GameTrace::emitted().Unsubscribe(token);
}

// The viewer's own message shows "You" whatever sender it carries, and another player's empty name
// becomes "Your teammate". An offer name without a gift of its own, such as Diamond, gets the same
// text and count of 50 as M_P.
TEST(TeamOfferRowTest, TextsFollowTheGiftAndWhoseMessageItIs) {
    const std::string tmpl = "{description} +{rewardCount}";
    struct Case {
        const char* typeChat;
        bool mine, claimable;
        const char* sender;
        const char* senderShown;
        const char* content;
    } cases[] = {
        {"teamOffer_M_P", true, false, "Ann", "You", "have activated a Rizi Zezi! +50"},
        {"teamOffer_M_P", false, true, "Bo", "Bo", "got a Rizi Zezi! +50"},
        {"teamOffer_Gold", false, true, "Cy", "Cy", "got a Gold Team Gift! +60"},
        {"teamOffer_Bronze", true, false, "", "You", "got a Bronze Team Gift! +15"},
        {"teamOffer_Silver", false, false, "", "Your teammate", "got a Silver Team Gift! +30"},
        {"teamOffer_Diamond", true, false, "Di", "You", "have activated a Rizi Zezi! +50"},
    };
    for (const Case& c : cases) {
        auto row = QuorrelSocialAdapter::TeamOfferRowTexts(QuorrelSocialAdapter::OfferNameOf(c.typeChat), c.mine,
                                                           c.claimable, c.sender, tmpl);
        EXPECT_EQ(row.senderName, c.senderShown) << c.typeChat;
        EXPECT_EQ(row.content, c.content) << c.typeChat;
    }
    // Placeholders are filled once, in the template only.
    auto row = QuorrelSocialAdapter::TeamOfferRowTexts("Gold", false, true, "{rewardCount}", "{rewardCount}{");
    // The template "{rewardCount}{" becomes "60{": the count is put in and the lone brace at the
    // end stays as text.
    EXPECT_EQ(row.content, "60{");
    // A sender may contain a placeholder in his name, and it is shown as he wrote it.
    EXPECT_EQ(row.senderName, "{rewardCount}");
}

TEST(FloatingRewardTest, WhichGiftsABurstShows) {
    // Stands in for the icon lookup: "mystery" has no icon and any other name gets an empty
    // sprite.
    auto sprites = [](const std::string& name) -> engine::SpritePtr {
        return name == "mystery" ? nullptr : std::make_shared<engine::Sprite>();
    };
    // The state holds the lives, their maximum and the running challenge's object, which is empty
    // when no challenge runs.
    QuorrelSocialAdapter::FloatState full{5, 5, std::nullopt};
    QuorrelSocialAdapter::FloatState notFull{3, 5, 0};
    // Joins the entries into one text so that order and flags are compared together: "(m)" marks a
    // minute item and "(x2)" the double tag.
    auto names = [&](std::vector<PlxGiftInfo> gifts, bool claimAll, const QuorrelSocialAdapter::FloatState& s) {
        std::string out;
        for (const auto& e : QuorrelSocialAdapter::FloatingEntries(std::move(gifts), claimAll, s, sprites))
            out += (out.empty() ? "" : ",") + e.nameGift + (e.isMinuteItem ? "(m)" : "") + (e.isUseTagx2 ? "(x2)" : "");
        return out;
    };
    // Lives full: the whole burst is dropped, unless it is a claim-all.
    EXPECT_EQ(names({{"coin", 5}, {"live", 1}}, false, full), "");
    // The same burst with the same full lives floats both gifts when it comes from a claim-all.
    EXPECT_EQ(names({{"coin", 5}, {"live", 1}}, true, full), "coin,live");
    EXPECT_EQ(names({{"coin", 5}, {"live", 1}}, false, notFull), "coin,live");
    // A negative coin amount drops everything.
    EXPECT_EQ(names({{"magnet", 1}, {"Coin", -5}}, false, notFull), "");
    // The weekly item takes the running challenge's object, limited to 1..4; without a challenge it is left out.
    EXPECT_EQ(names({{"OTime", 2}}, false, notFull), "OTime1(m)(x2)");
    // Object 7 is lowered to 4, just as object 0 above is raised to 1.
    EXPECT_EQ(names({{"OTime", 2}}, false, {3, 5, 7}), "OTime4(m)(x2)");
    // Without a challenge the weekly item drops out alone and the coin still floats. The full
    // lives do not matter here, as the burst holds no life.
    EXPECT_EQ(names({{"OTime", 2}, {"coin", 1}}, false, full), "coin");
    // A name without an icon is left out; the others still float.
    EXPECT_EQ(names({{"mystery", 1}, {"HeartMinutes", 30}}, false, notFull), "HeartMinutes(m)");
}

class TeamOfferClaimTest : public engine::TestEngine {};

// The second argument tells whether the claim succeeded. A failed claim and a successful one for
// an unknown offer both answer false.
TEST_F(TeamOfferClaimTest, AClaimFloatsTheGiftOfItsOfferAndAFailedOneNothing) {
    std::vector<nlohmann::json> claimed;
    auto token = engine::GameTrace::emitted().Subscribe([&](const std::string& e, const nlohmann::json& f) {
        if (e == "team_offer_claimed") claimed.push_back(f);
    });
    EXPECT_FALSE(QuorrelSocialAdapter::OnShowRewardFloatWhenClaimTeamOffer("teamOffer_Silver", false, nullptr));
    EXPECT_FALSE(QuorrelSocialAdapter::OnShowRewardFloatWhenClaimTeamOffer("teamOffer_Diamond", true, nullptr));
    EXPECT_TRUE(QuorrelSocialAdapter::OnShowRewardFloatWhenClaimTeamOffer("teamOffer_Silver", true, nullptr));
    EXPECT_TRUE(QuorrelSocialAdapter::OnShowRewardFloatWhenClaimTeamOffer("teamOffer_M_P", true, nullptr));
    engine::GameTrace::emitted().Unsubscribe(token);
    // Four calls leave two events, so neither refused call was traced. The assert stops the test
    // before the entries are indexed.
    ASSERT_EQ(claimed.size(), 2u);
    EXPECT_EQ(claimed[0]["gift"], "HeartMinutes");
    EXPECT_EQ(claimed[0]["count"], 30);
    EXPECT_EQ(claimed[1]["gift"], "coin");
    EXPECT_EQ(claimed[1]["count"], 50);
}

}  // namespace
