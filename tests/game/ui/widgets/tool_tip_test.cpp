/*
 * Checks the reward tooltip: how durations are written, how reward names are mapped to those
 * shown, and how the bubble is filled, placed, toggled and closed. The fixture registers a set of
 * reward icons, creates the weekly challenge manager and wires a tooltip with two targets on
 * opposite sides of it. Tests then call ShowMessage or ShowMessageObject and read back the cells,
 * grid settings and direction. Showing again for the same target closes the bubble, so tests that
 * show repeatedly for one target hide it first.
 */
#include <gtest/gtest.h>

#include "../ui_rect.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/liveevents/game_event_claim_all_reward.h"
#include "game/ui/widgets/tool_tip_control.h"
#include "test_engine.h"
#include "tests/support/weekly_season.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

using test::MakeRect;

// Parts that are zero are left out: 1440 minutes are exactly one day and give "1d", 1500 add an
// hour and give "1d1h", and 0 gives an empty text instead of "0m".
TEST(MissionPassDuration, FormatTable) {
    struct Case {
        int minutes;
        const char* text;
    };
    for (Case c :
         {Case{90, "1h30m"}, Case{1440, "1d"}, Case{1500, "1d1h"}, Case{0, ""}, Case{59, "59m"}, Case{61, "1h1m"}})
        EXPECT_EQ(MissionPassRewardView::GetFormatTimeReward(c.minutes), c.text) << c.minutes;
}

class ToolTipTest : public engine::TestEngine {
  protected:
    ToolTipControl* tip = nullptr;
    RectTransform* arrow = nullptr;
    RectTransform* textBubble = nullptr;
    RectTransform* rewardBubble = nullptr;
    ToolTipRewardItem* cell = nullptr;
    RectTransform* targetA = nullptr;
    RectTransform* targetB = nullptr;
    WeeklyChallenge::WeeklyChallengeManager* weekly = nullptr;

    // Creates the icon registry and the weekly manager before the tooltip, which is switched on
    // only when all its references are set.
    void SetUp() override {
        TestEngine::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        RectTransform* root = canvas->AddComponent<RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* rewards = GameObject::Create("ClaimAll")->AddComponent<GameEventClaimAllReward>();
        // These are the only rewards with an icon. A name that is not listed, such as "Unknown"
        // below, gets no cell.
        for (const char* name :
             {"Coin", "HeartTime", "ExtraTime", "OTime1", "OTime4", "Bomb", "Magnet", "Shield", "Frame1"})
            rewards->RewardTypeList.DynamicRewards.push_back({name, engine::Sprite::Create(name, 64, 64), ""});
        weekly = GameObject::Create("Weekly")->AddComponent<WeeklyChallenge::WeeklyChallengeManager>();

        RectTransform* holder = MakeRect("ToolTip", root, {10, 10});
        // Inactive while its parts are wired, so that the component does not wake with null
        // references.
        holder->gameObject()->SetActive(false);
        arrow = MakeRect("Arrow", holder, {40, 40});
        textBubble = MakeRect("TextBubble", arrow, {300, 100});
        auto* message = MakeRect("Message", textBubble)->gameObject()->AddComponent<engine::Text>();
        rewardBubble = MakeRect("RewardBubble", arrow, {300, 300});
        rewardBubble->gameObject()->AddComponent<engine::GridLayoutGroup>();
        RectTransform* templ = MakeRect("Cell", root, {80, 80});
        cell = templ->gameObject()->AddComponent<ToolTipRewardItem>();
        cell->_spriteReward = MakeRect("Icon", templ)->gameObject()->AddComponent<engine::Image>();
        cell->_iconTime = MakeRect("Clock", templ);
        cell->_iconX2 = MakeRect("X2", templ);
        cell->_textRewardQuantity = MakeRect("Amount", templ)->gameObject()->AddComponent<engine::Text>();
        // The cell is a template for the copies made per reward. It stays inactive under the root,
        // outside the bubble, so it takes no place in the grid.
        templ->gameObject()->SetActive(false);
        tip = holder->gameObject()->AddComponent<ToolTipControl>();
        tip->_rectTransformArrow = arrow;
        tip->_rectTransformBackground = textBubble;
        tip->_rectTransformObjectBackground = rewardBubble;
        tip->_textMessage = message;
        tip->_objectReward = cell;
        holder->gameObject()->SetActive(true);
        targetA = MakeRect("A", root);
        targetA->SetAnchoredPosition({-300, 300});  // left of and above the tooltip
        targetB = MakeRect("B", root);
        targetB->SetAnchoredPosition({300, -300});
        Step();
    }

    // The reward cells made for the current bubble (plus signs excluded).
    std::vector<ToolTipRewardItem*> Cells() const {
        std::vector<ToolTipRewardItem*> out;
        // Entries may be null or may be plus signs, which have no ToolTipRewardItem; both are
        // passed over.
        for (auto& go : tip->listRewardObjectInMessage)
            if (auto* c = go ? go->GetComponent<ToolTipRewardItem>() : nullptr) out.push_back(c);
        return out;
    }
    // Makes n gifts with amounts 1 to n, going round the four names when n is above 4. All four
    // have icons, so n gifts give n cells.
    std::vector<PlxGiftInfo> Gifts(int n) const {
        const char* names[] = {"Coin", "Bomb", "Magnet", "Shield"};
        std::vector<PlxGiftInfo> out;
        for (int i = 0; i < n; ++i) out.push_back({names[i % 4], i + 1});
        return out;
    }
};

TEST_F(ToolTipTest, AThemedBubbleLeavesTheSharedThemeSpritesAsTheyAre) {
    auto plain = engine::Sprite::Create("BubblePlain", 64, 64);
    auto event = engine::Sprite::Create("BubbleEvent", 64, 64);
    // The position in this list is the theme number, so the 1 passed below picks the event sprite.
    tip->_themeBG_Sprites = {plain, event};
    tip->_ImgBG = rewardBubble->gameObject()->AddComponent<engine::Image>();
    tip->ShowMessageObject(targetA, Gifts(1), "", false, 1, false, 0);
    EXPECT_EQ(tip->_ImgBG->sprite->name, "BubbleEvent");
    // The bubble needs its own scale of 2, while the asset keeps 100. The image must therefore
    // hold a copy with the same name; writing to the shared sprite would alter it for every other
    // user.
    EXPECT_FLOAT_EQ(tip->_ImgBG->sprite->pixelsPerUnit, 2);
    EXPECT_FLOAT_EQ(event->pixelsPerUnit, 100);  // every other screen still sees the asset unchanged
    EXPECT_FLOAT_EQ(plain->pixelsPerUnit, 100);
}

TEST_F(ToolTipTest, RewardNamesMapAsTheGameShowsThem) {
    struct Case {
        const char* name;
        bool inChallenge;
        int objectIndex;
        const char* control;  // the tooltip's rule
        const char* mail;     // the mail strip's rule
    };
    // The two rules differ in two places: only the mail rule accepts "heartTime" with a small h,
    // and only it turns "OTimeAny" into "OTime1" outside a season. Where the tooltip rule has no
    // mapping, the name comes back as given.
    const Case cases[] = {
        {"HeartMinutes", false, 0, "HeartTime", "HeartTime"},
        {"heartTime", false, 0, "heartTime", "HeartTime"},
        {"OTimeAny", true, 0, "OTime1", "OTime1"},
        {"OTimeAny", true, 7, "OTime4", "OTime4"},
        {"OTimeAny", false, 0, "OTimeAny", "OTime1"},  // no season: the index is reset
        {"Coin", true, 3, "Coin", "Coin"},
    };
    for (const Case& c : cases) {
        if (c.inChallenge)
            testsupport::StartWeeklySeason(engine::TimeSpan::FromDays(3), "Props/Coin",
                                           R"([{"mission":3,"reward":50,"type":"c"}])",
                                           "[" + std::to_string(c.objectIndex + 1) + "]");
        else
            testsupport::StopWeeklySeason(weekly);
        // Confirms the season state first, since the "OTimeAny" rows mean nothing if the season
        // did not start or stop as asked.
        ASSERT_EQ(weekly->IsInWeeklyChallenge(), c.inChallenge) << c.name;
        EXPECT_EQ(ToolTipControl::GetRewardTypeByName(c.name).AbbreviationName, c.control) << c.name;
        EXPECT_EQ(ToolTipInMailReward::GetRewardTypeByName(c.name).AbbreviationName, c.mail) << c.name;
    }
}

TEST_F(ToolTipTest, TimedAmountsShowDurationsWithTheClock) {
    // The last argument of -1 requests no direction, so the target's side decides.
    tip->ShowMessageObject(targetA, {{"HeartMinutes", 30}, {"ExtraTime", 2}, {"Coin", 500}, {"Unknown", 1}}, "", true,
                           0, true, -1);
    auto cells = Cells();
    ASSERT_EQ(cells.size(), 3u);  // the reward without an icon is left out
    // A heart amount is in minutes and is written as a duration with the clock icon. "ExtraTime"
    // is a plain count in spite of its name, so it shows "2" and no clock.
    EXPECT_EQ(cells[0]->_textRewardQuantity->text(), "30m");
    EXPECT_TRUE(cells[0]->_iconTime->gameObject()->activeSelf());
    EXPECT_EQ(cells[1]->_textRewardQuantity->text(), "2");
    EXPECT_FALSE(cells[1]->_iconTime->gameObject()->activeSelf());
    EXPECT_EQ(cells[2]->_textRewardQuantity->text(), "500");
}

TEST_F(ToolTipTest, ColumnsAndSpacingFollowTheRewardCount) {
    struct Case {
        int rewards, columns;
        float spacingX;
    };
    // The cases sit at the edges of the rule: 4 rewards still fit one column, 5 need two, and 9
    // also tighten the horizontal spacing to -5.
    for (Case c : {Case{4, 1, 0}, Case{5, 2, 0}, Case{9, 2, -5}}) {
        // Every round uses the same target, so without this call the second show would close the
        // bubble instead of refilling it.
        tip->HideMessage();
        tip->ShowMessageObject(targetA, Gifts(c.rewards), "", true, 0, true, -1);
        auto* grid = rewardBubble->gameObject()->GetComponent<engine::GridLayoutGroup>();
        EXPECT_EQ(grid->constraintCount, c.columns) << c.rewards;
        EXPECT_FLOAT_EQ(grid->spacing.x, c.spacingX) << c.rewards;
        EXPECT_EQ(static_cast<int>(Cells().size()), c.rewards);
    }
}

TEST_F(ToolTipTest, DirectionFromForceRequestOrTargetSide) {
    struct Case {
        int force, requested;
        bool autoRotate;
        bool atA;  // the target left of and above the tooltip, else right of and below
        int direction;
    };
    // -1 means not set, for the forced and the requested direction alike. A forced value wins over
    // a requested one, and that over the target's side: force 2 with request 1 gives 2.
    const Case cases[] = {
        {-1, -1, true, true, 0},                                                    // left, not below
        {-1, -1, true, false, 3},                                                   // right, below
        {-1, -1, false, true, 2},                                                   // without auto-rotate: left -> 2
        {-1, -1, false, false, 3}, {-1, 1, true, true, 1}, {2, 1, true, false, 2},  // forced wins
    };
    for (const Case& c : cases) {
        // Two cases in a row can share a target, and the second would then only close the bubble
        // and leave the earlier direction in place.
        tip->HideMessage();
        tip->ForceDirection = c.force;
        tip->ShowMessageObject(c.atA ? targetA : targetB, Gifts(1), "", true, 0, c.autoRotate, c.requested);
        EXPECT_EQ(tip->lastDirection(), c.direction) << "force " << c.force << " requested " << c.requested;
    }
}

TEST_F(ToolTipTest, SameTargetTogglesAndATouchCloses) {
    tip->ShowMessage(targetA, "Hello", true, true);
    EXPECT_TRUE(tip->IsShowed());
    EXPECT_TRUE(textBubble->gameObject()->activeInHierarchy());
    // The second call for the same target closes the bubble within the call, without waiting for a
    // frame.
    tip->ShowMessage(targetA, "Hello", true, true);
    EXPECT_FALSE(tip->IsShowed());
    tip->ShowMessage(targetA, "Hello", true, true);
    tip->ShowMessage(targetB, "There", true, true);  // another target moves it
    EXPECT_TRUE(tip->IsShowed());
    // The Step between press and release gives the tooltip a frame in which to see the touch.
    engine::Input::PointerDown({100, 100});
    Step();
    engine::Input::PointerUp({100, 100});
    // The touch does not close the bubble at once: it still counts as shown right after the
    // release and is gone within the next 0.3 s. Code that reads IsShowed straight after a touch
    // still gets true.
    EXPECT_TRUE(tip->IsShowed());
    AdvanceSeconds(0.3f);
    EXPECT_FALSE(tip->IsShowed());
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
}

TEST_F(ToolTipTest, PlusSignsGoBetweenRewards) {
    // A template like the reward cell: it stays inactive outside the grid and is copied for each
    // gap.
    GameObject* plus = MakeRect("Plus", rewardBubble->parent())->gameObject();
    plus->SetActive(false);
    tip->_plusSignObject = plus;
    tip->usePlusSign = true;
    tip->ShowMessageObject(targetA, Gifts(3), "", true, 0, true, -1);
    // n rewards need n - 1 signs, so 3 rewards give 5 objects, with the signs at the odd
    // positions. Code that walks this list must expect entries that are not rewards, as Cells()
    // does.
    ASSERT_EQ(tip->listRewardObjectInMessage.size(), 5u);  // cell, plus, cell, plus, cell
    EXPECT_EQ(tip->listRewardObjectInMessage[1]->name, "Plus(Clone)");
    EXPECT_EQ(tip->listRewardObjectInMessage[3]->name, "Plus(Clone)");
}

}  // namespace
}  // namespace game
