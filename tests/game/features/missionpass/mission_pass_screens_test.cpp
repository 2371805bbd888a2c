/*
 * Checks the mission pass screens at two levels: static rule functions with tables of inputs and
 * results, and a popup built from its layouts inside a test engine. Both fixtures first install
 * the reward catalogue in a static manager, and the popup fixture also installs the event port and
 * a three-step check point ladder. From there a test makes a popup, calls Init or OpenShop, drives
 * buttons or engine time, and reads back texts, states and positions. Because the managers are
 * static, the fixtures detach their own objects on the way out, so a new global hook needs a
 * matching reset.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/features/missionpass/mall_pass_glue.h"
#include "game/features/missionpass/mission_pass_event_popup.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_model.h"
#include "game/features/missionpass/mission_pass_panels.h"
#include "game/features/missionpass/mission_pass_popup_delegates.h"
#include "game/features/missionpass/mission_pass_sprite_manager.h"
#include "game/features/missionpass/support_lib/custom_button.h"
#include "game/features/missionpass/support_lib/gray_scale_button.h"
#include "game/features/missionpass/support_lib/safe_area_panel.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/startup/mission_pass_startup.h"
#include "game/ui/screens/layout_builder.h"
#include "temp_folder.h"
#include "test_engine.h"
#include "tests/support/game/mission_pass_doubles.h"

namespace MissionPass {
namespace {

using nlohmann::json;
using Catalogue = testing_support::PassRewardCatalogue;
using TemplateFolder = testing_support::PassTemplateFolder;

// Fixture for the rule tests that need no scene. Its catalogue is a plain member, so it must
// outlive every lookup made through the static reward type manager during a test.
class MissionPassScreensTest : public testing::Test {
  protected:
    Catalogue catalogue;
    // Both settings are static and would otherwise carry over from whichever test ran before. The
    // catalogue must be in place before Ladder runs, as check points parse their reward strings
    // against the installed types.
    void SetUp() override {
        MissionPassConfig::RewardListType = MissionPassEnums::RewardListType::Both;
        MissionPassRewardTypeManager::Init(&catalogue);
    }
    // GoogleTest destroys the fixture, and the catalogue with it, after TearDown. Detaching here
    // keeps the static manager from pointing at a dead object.
    void TearDown() override { MissionPassRewardTypeManager::Init(nullptr); }

    // Builds one check point per entry, all with the same mission and free reward, so only the
    // premium cells differ between rows. Each string is an abbreviation and an amount, such as
    // "C,50".
    static std::vector<MissionPassCheckPoint> Ladder(const std::vector<std::vector<std::string>>& vipCells) {
        std::vector<MissionPassCheckPoint> out;
        for (const auto& vip : vipCells) {
            json node = {{"missions", {"L,1"}}, {"free", {"C,1"}}};
            // An empty entry leaves the key out altogether, which makes a row with no premium cell
            // rather than one with an empty reward list.
            if (!vip.empty()) node["vip"] = vip;
            out.emplace_back(node);
        }
        return out;
    }
    // Reduces totals to abbreviation and amount, in their given order. The comparisons then check
    // the order as well as the sums, and a failure prints readable pairs.
    static std::vector<std::pair<std::string, int>> Pairs(const std::vector<RewardData>& totals) {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& t : totals) out.emplace_back(t.RewardType.AbbreviationName, t.Quantity);
        return out;
    }
};

TEST_F(MissionPassScreensTest, ShopRowsSplitEvenlyWithTheLongerRowsLast) {
    // Each case is {items, most per row} and the expected row lengths. Five items at four per row
    // need two rows; 5 / 2 gives 2 with 1 left over, which goes to the last row: {2, 3}. Ten need
    // three rows: 3, 3 and 3 + 1. A limit of 0 must not divide by zero and gives one item per row.
    const std::vector<std::pair<std::pair<int, int>, std::vector<int>>> cases = {
        {{0, 4}, {}},     {{1, 4}, {1}},       {{4, 4}, {4}},        {{5, 4}, {2, 3}},
        {{6, 4}, {3, 3}}, {{9, 4}, {3, 3, 3}}, {{10, 4}, {3, 3, 4}}, {{3, 0}, {1, 1, 1}},
    };
    for (const auto& [in, rows] : cases)
        EXPECT_EQ(ShopRewardList::RowSizes(in.first, in.second), rows) << in.first << " items, " << in.second;
}

TEST_F(MissionPassScreensTest, ShopTotalsSumPremiumCellsInShopThenCatalogueThenUnknownOrder) {
    // C is paid in two different rows, so its total must be 50 + 50 = 100. Zz is a type the
    // catalogue does not know, and the fourth row has no premium cell and must add nothing.
    const auto ladder = Ladder({{"C,50"}, {"ETime,90", "C,50"}, {"Zz,3"}, {}, {"F,2"}});
    const auto catalogueTypes = catalogue.GetRewardTypes();
    // Catalogue order alone; the kinds no cell pays are left out; the unknown one comes last.
    EXPECT_EQ(Pairs(ShopRewardList::Totals(ladder, {}, catalogueTypes)),
              (std::vector<std::pair<std::string, int>>{{"C", 100}, {"ETime", 90}, {"F", 2}, {"Zz", 3}}));
    // The shop's own list leads, repeats skipped.
    EXPECT_EQ(Pairs(ShopRewardList::Totals(ladder, {"F", "ETime", "F"}, catalogueTypes)),
              (std::vector<std::pair<std::string, int>>{{"F", 2}, {"ETime", 90}, {"C", 100}, {"Zz", 3}}));
    // The cells keep their own amounts.
    EXPECT_EQ(ladder[1].GetRewardVip()->GetRewards()[1].Quantity, 50);
    // No premium cells at all: no rows, no division.
    const auto none = ShopRewardList::Totals(Ladder({{}, {}}), {}, catalogueTypes);
    // The empty result is checked first, because its size feeds the row split below.
    EXPECT_TRUE(none.empty());
    // Zero items must yield zero rows, not one row of length 0.
    EXPECT_TRUE(ShopRewardList::RowSizes(static_cast<int>(none.size()), 4).empty());
}

TEST_F(MissionPassScreensTest, CellStates) {
    // One row of the truth table: the four inputs in the order State takes them, then the state
    // expected.
    struct Case {
        bool vip, active, reached, claimed;
        RewardState state;
    };
    // A premium cell without the pass is Locked whether or not its row is reached. With the pass,
    // claimed wins over reached, reached gives ReadyToClaim and the rest is Unlocked. The free
    // cells run with active false throughout and still become claimable, so the pass must not hold
    // them back.
    const Case cases[] = {
        {true, false, true, false, RewardState::Locked},      {true, false, false, false, RewardState::Locked},
        {true, true, true, false, RewardState::ReadyToClaim}, {true, true, true, true, RewardState::AlreadyClaim},
        {true, true, false, false, RewardState::Unlocked},    {false, false, true, false, RewardState::ReadyToClaim},
        {false, false, false, false, RewardState::Unlocked},  {false, false, true, true, RewardState::AlreadyClaim},
    };
    // The four flags are printed on failure, since the line alone would not tell which case broke.
    for (const Case& c : cases)
        EXPECT_EQ(MissionPassCellRules::State(c.vip, c.active, c.reached, c.claimed), c.state)
            << c.vip << c.active << c.reached << c.claimed;
    // Five rows per chest, six chests, the first read as 6.
    const std::pair<int, const char*> chests[] = {{0, "6"},  {3, "6"},  {4, "6"},  {5, "1"},  {7, "1"},
                                                  {10, "2"}, {29, "5"}, {30, "6"}, {33, "6"}, {35, "1"}};
    // The number is row / 5 taken modulo 6, with 0 shown as 6. Row 29 gives 5, row 30 gives 6 % 6
    // = 0 and so 6, and row 35 gives 7 % 6 = 1. The listed rows sit on both sides of these
    // changes.
    for (const auto& [row, chest] : chests)
        EXPECT_EQ(MissionPassCellRules::ChestSprite(row, true), std::string("SRTX_MPass_Chest") + chest) << row;
    // Row 12 would be chest 2 on the premium side. The free side has a single picture, so the row
    // must not matter.
    EXPECT_EQ(MissionPassCellRules::ChestSprite(12, false), "SRTX_MPass_ChestFree");
    // An unknown reward gives an empty name, not a failure, so callers can ask for any
    // abbreviation.
    EXPECT_EQ(MissionPassCellRules::IconOf("NoSuchReward"), "");
}

TEST_F(MissionPassScreensTest, TimeLeftTextOfThePassPanels) {
    // The day form starts only above 24 hours: 29 hours read "1 DAY", while exactly 24 hours still
    // read "24:00:00". Zero and negative times share one text, so a timer read late does not show
    // a negative clock.
    const std::pair<long long, const char*> cases[] = {
        {(2 * 24 + 5) * 3600, "2 DAYS"},
        {(24 + 5) * 3600, "1 DAY"},
        {5 * 3600 + 3 * 60 + 9, "05:03:09"},
        {24 * 3600, "24:00:00"},
        {0, "Finished"},
        {-30, "Finished"},
        {2 * 24 * 3600, "2 DAY"},
        {1, "00:00:01"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MallPassUltility::TimeLeftText(seconds), text) << seconds;
}

// The third argument is the row's distance from the content's top, and the last is the current
// position, returned when nothing can scroll.
TEST_F(MissionPassScreensTest, ScrollFocusCentresTheRowWithinTheContent) {
    using S = MissionPassScrollView;
    // Content 1000 high in a 400 viewport: 1 is the top, 0 the bottom.
    EXPECT_FLOAT_EQ(S::CalculateFocusedScrollPosition(1000, 400, 500, 0.3f), 0.5f);
    // Half the viewport is taken off to centre the row, then the result is measured against the
    // scrollable 1000 - 400 = 600: 1 - (650 - 200) / 600 = 0.25.
    EXPECT_FLOAT_EQ(S::CalculateFocusedScrollPosition(1000, 400, 650, 0.3f), 0.25f);
    // Here (990 - 200) / 600 is above 1, so the unclamped position would be negative. It must stop
    // at 0, the bottom.
    EXPECT_FLOAT_EQ(S::CalculateFocusedScrollPosition(1000, 400, 990, 0.3f), 0);
    EXPECT_FLOAT_EQ(S::CalculateFocusedScrollPosition(300, 400, 200, 0.3f), 0.3f);  // fits: stays
    // A row in the upper half of the view stays put; one within half a view of the end goes to the bottom.
    const std::pair<float, S::Scroll> decisions[] = {{0, S::Scroll::Stay},
                                                     {-199, S::Scroll::Stay},
                                                     {-200, S::Scroll::Focus},
                                                     {-800, S::Scroll::Focus},
                                                     {-801, S::Scroll::Bottom}};
    // Row positions run downwards as negative y. Half a view is 200, so focusing starts at -200,
    // and the last row that can still be centred is at -(1000 - 200) = -800. One unit further goes
    // to the bottom.
    for (const auto& [y, scroll] : decisions) EXPECT_EQ(S::Decide(y, 400, 1000), scroll) << y;
}

TEST_F(MissionPassScreensTest, BonusBankAndNotEnoughLevelTexts) {
    MissionPassConfigData data;
    // The amount 300 given here is what the texts below must show.
    data.BonusBankRewards = {RewardData(RewardType("Coin", "C"), 300)};
    EXPECT_EQ(BonusBankTexts::Mission(data), "Earn 300 gold for every 15 levels passed until the event ends.");
    // The stage count in the text is one less than the number passed in: 21 gives "all 20".
    EXPECT_EQ(BonusBankTexts::Benefit(data, 21),
              "Complete all 20 Mission Pass stages to unlock the <color=#FFD61F>Bonus Bank</color> and earn 300 gold "
              "for every 15 levels passed until the events ends.");
    // With a count of 0 there is no stage number to name, so the bare text key comes back instead
    // of "-1 stages".
    EXPECT_EQ(BonusBankTexts::Benefit(data, 0), "_TextBenefit");
    EXPECT_EQ(BonusBankTexts::ActiveToGet(data),
              "Activate the Mission Pass to unlock the <color=#FFD61F>Bonus Bank</color> at the end of the stages!");
    // An empty reward list gives no text instead of reading past it.
    data.BonusBankRewards.clear();
    EXPECT_EQ(BonusBankTexts::Mission(data), "");
    // The level comes from the argument; the emptied reward list above plays no part in this text.
    EXPECT_EQ(MissionPassPopupNotEnoughLevel::Text(data, 15), "Reach level 15 to open");
}

// The popup's panels and rows built from the shipped layouts through the event port's template folder.
class MissionPassPopupSceneTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder folder;
    Catalogue catalogue;
    // Plays two parts: it is the port registered with the event manager, and its data member is
    // handed to the check point manager. Tests can also change its folder to make the layouts
    // unavailable.
    TemplateFolder port;
    // Parent of each popup made by NewPopup. The engine's scene holds the object; this is only a
    // reference to it.
    engine::GameObject* canvas = nullptr;

    // Order matters: the engine comes up before any game object is made, and the catalogue, port
    // and screens are registered before a popup can ask for them.
    void SetUp() override {
        engine::TestEngine::SetUp();
        MissionPassConfig::RewardListType = MissionPassEnums::RewardListType::Both;
        MissionPassRewardTypeManager::Init(&catalogue);
        MissionPassGameEventManager::Init(&port);
        // Has to run before a layout with the pass's own components is built, which NewPopup and
        // Init rely on.
        game::MissionPassStartup::RegisterScreens();
        // Three check points: the first reached at once, one single premium reward, one premium chest.
        const std::string text =
            json{{"enable", true},
                 {"startDate", "2024-01-01"},
                 {"loop", {{"type", "month"}, {"value", 1}, {"delay", 0}}},
                 {"levelRequired", 5},
                 {"checkpoints",
                  {{{"checkpoint", {{"missions", {"L,0"}}, {"free", {"C,50"}}, {"vip", {"F,2"}}}}},
                   {{"checkpoint", {{"missions", {"L,2"}}, {"free", {"C,100"}}, {"vip", {"C,200", "M,1"}}}}},
                   {{"checkpoint", {{"missions", {"L,3"}}, {"free", {"ETime,90"}}}}}}}}
                .dump();
        MissionPassEventConfig config;
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // a broken record does not lead on to null panels.
        ASSERT_TRUE(config.FromJson(json::parse(text)));
        // The same text serves as the stored configuration and as the source of the check points,
        // so the two cannot disagree.
        config.configData = text;
        config.remoteConfigKey = "MissionPass";
        // The data manager is static. Clearing it first drops a configuration or check point
        // manager left by an earlier test.
        MissionPassGameEventDataManager::Reset();
        MissionPassGameEventDataManager::SetEventConfig(config);
        // Ownership moves into the data manager. Later code must fetch the manager through
        // CheckPointManager(), as the next statement does.
        MissionPassGameEventDataManager::SetCheckPointManager(
            std::make_unique<MissionPassCheckPointManager>(json::parse(text), port.data));
        MissionPassGameEventDataManager::CheckPointManager()->InitDataCheckPoint(text);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
        canvas->AddComponent<engine::Canvas>();
    }
    // The port and the catalogue are members of this fixture, so the static managers are detached
    // before they are destroyed. The base class goes last, when the pass no longer holds on to
    // them.
    void TearDown() override {
        MissionPassGameEventManager::Init(nullptr);
        MissionPassRewardTypeManager::Init(nullptr);
        MissionPassGameEventDataManager::Reset();
        engine::TestEngine::TearDown();
    }
    // Makes the popup object under the canvas with its two pass components. It does not call Init,
    // so a test can set fields such as gameEvent first, or open the shop on its own.
    MissionPassEventPopup* NewPopup() {
        engine::GameObject* go = engine::GameObject::Create("MissionPassPopup", canvas->transform());
        go->AddComponent<engine::RectTransform>();
        auto* popup = go->AddComponent<MissionPassEventPopup>();
        go->AddComponent<MissionPassDelegates>();
        return popup;
    }
    static std::string Label(MissionPassEventPopup* popup, int row, const char* cell, const char* part = "Label") {
        engine::Transform* t =
            popup->Main()->rows->transform()->Find("Row" + std::to_string(row) + "/" + cell + "/" + part);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
};

TEST_F(MissionPassPopupSceneTest, RowsAreBuiltFromTheLayoutsAndFollowThePass) {
    MissionPassEventPopup* popup = NewPopup();
    popup->Init();
    // Later lines follow Main() without a check, so the test must stop here if the layout was not
    // built.
    ASSERT_NE(popup->Main(), nullptr);
    ASSERT_EQ(popup->RowCount(), 3);
    // Row 0 wears the star, reached: free claimable, premium locked without the pass.
    EXPECT_TRUE(popup->Main()->rows->transform()->Find("Row0/Node/Star")->gameObject()->activeSelf());
    // The cell's own label is empty because the claim button inside it carries the word, checked
    // on the next line.
    EXPECT_EQ(Label(popup, 0, "buttonFree"), "");
    EXPECT_EQ(Label(popup, 0, "buttonFree", "buttonClaim/Label"), "Claim");
    EXPECT_TRUE(popup->Main()->rows->transform()->Find("Row0/buttonFree/buttonClaim")->gameObject()->activeSelf());
    EXPECT_EQ(Label(popup, 0, "buttonVip"), "Locked");
    EXPECT_EQ(Label(popup, 0, "buttonVip", "Amount"), "+2");
    // Timed rewards are stored in minutes: "ETime,90" must be shown as one hour and thirty
    // minutes.
    EXPECT_EQ(Label(popup, 2, "buttonFree", "Amount"), "+1h30m");
    // Row 1 needs level progress of 2 and is not reached. Its free cell is merely unlocked, which
    // has no label, unlike a premium cell without the pass.
    EXPECT_EQ(Label(popup, 1, "buttonFree"), "");
    // A row without a premium reward hides its cell.
    EXPECT_FALSE(popup->Main()->rows->transform()->Find("Row2/buttonVip")->gameObject()->activeSelf());
    MissionPassUserProgress* progress = MissionPassGameEventDataManager::UserProgress();
    // Fetched once and kept, as the same lock is checked again after the pass is bought.
    engine::Transform* lock = popup->Main()->rows->transform()->Find("Row0/buttonVip/Lock");
    ASSERT_TRUE(lock->gameObject()->activeSelf());
    // A tap on the locked premium cell shakes its lock (the panel takes no input before its entry: the click itself).
    engine::GameObject* vip = popup->Main()->rows->transform()->Find("Row0/buttonVip")->gameObject();
    vip->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(engine::Tweens::IsTweening(lock));
    AdvanceSeconds(0.4f);
    // Gives the light effect of one cell. It has no null check, so it suits only cells known to
    // exist.
    auto blink = [popup](int row, const char* cell) {
        engine::Transform* t = popup->Main()->rows->transform()->Find("Row" + std::to_string(row) + "/" + cell);
        return t->gameObject()->GetComponent<BlinkEffect>();
    };
    // Only the claimable cell pulses: free on row 0 does, while premium beside it is still locked.
    EXPECT_TRUE(blink(0, "buttonFree")->IsPlaying());
    EXPECT_FALSE(blink(0, "buttonVip")->IsPlaying());
    // Three steps in a fixed order: set the flag, let the manager work out the check points again,
    // then refresh the view. The view shows the new state only after the last one.
    progress->SetActivePass(true);
    MissionPassGameEventDataManager::CheckPointManager()->CheckAndSaveCheckPointsList();
    popup->UpdateUICheckPoints(true);
    EXPECT_EQ(Label(popup, 0, "buttonVip"), "");
    EXPECT_EQ(popup->Main()
                  ->rows->transform()
                  ->Find("Row0/buttonVip")
                  ->gameObject()
                  ->GetComponent<MissionPassRewardView>()
                  ->GetRewardState(),
              RewardState::ReadyToClaim);
    // With the pass, row 1 is no longer "Locked", but it is still not reached, so it shows no
    // label and, further down, no light.
    EXPECT_EQ(Label(popup, 1, "buttonVip"), "");
    // The opened premium cell loses its lock with a shrink and starts its light; a locked one never blinked.
    EXPECT_TRUE(lock->gameObject()->activeSelf());
    // The lock is still active just after the refresh because it shrinks first. It is hidden once
    // that has run, within 0.6 s.
    AdvanceSeconds(0.6f);
    EXPECT_FALSE(lock->gameObject()->activeSelf());
    EXPECT_TRUE(blink(0, "buttonVip")->IsPlaying());
    EXPECT_FALSE(blink(1, "buttonVip")->IsPlaying());
    // A rebuild reuses the rows.
    engine::GameObject* first = popup->Main()->rows->transform()->Find("Row0")->gameObject();
    // Comparing the object itself shows that a second Init refills the rows instead of creating
    // new ones, which would leave held pointers to rows stale.
    popup->Init();
    EXPECT_EQ(popup->Main()->rows->transform()->Find("Row0")->gameObject(), first);
}

TEST_F(MissionPassPopupSceneTest, TheCurrentRowsLineSlidesTheRowLightSweepsAndAFilledBarBursts) {
    MissionPassEventPopup* popup = NewPopup();
    popup->Init();
    ASSERT_EQ(popup->RowCount(), 3);
    engine::Transform* rows = popup->Main()->rows->transform();
    auto* row = rows->Find("Row1")->gameObject()->GetComponent<MissionPassCheckPointMono>();
    auto* line = rows->Find("Row1/Line")->gameObject()->GetComponent<engine::RectTransform>();
    auto* glow = rows->Find("Row1/Glow")->gameObject()->GetComponent<engine::Image>();
    const float width = line->width();
    // With a width of 0 the start position -width would equal the resting position 0, and the
    // slide checks below would prove nothing.
    ASSERT_GT(width, 0);

    // In from the left, then the row lights up; an upper line on a row with its own light adds nothing.
    row->ShowLineYellow(true, true, false);
    EXPECT_TRUE(line->gameObject()->activeSelf());
    // The line starts one full width to the left, set at once by the call before any time passes.
    EXPECT_FLOAT_EQ(line->anchoredPosition().x, -width);
    AdvanceSeconds(0.9f);
    EXPECT_NEAR(line->anchoredPosition().x, 0, 0.01f);
    EXPECT_NEAR(glow->color.a, 1, 0.01f);
    // Out to the left over 0.5 s, then hidden, the light gone.
    row->HideLineYellow(true, true);
    // At 0.3 s of a 0.5 s slide the line must be on its way but not yet hidden. The next step
    // brings the total to 0.6 s, past its end.
    AdvanceSeconds(0.3f);
    EXPECT_LT(line->anchoredPosition().x, 0);
    EXPECT_TRUE(line->gameObject()->activeSelf());
    AdvanceSeconds(0.3f);
    EXPECT_FALSE(line->gameObject()->activeSelf());
    EXPECT_NEAR(glow->color.a, 0, 0.01f);
    auto* other = rows->Find("Row2")->gameObject()->GetComponent<MissionPassCheckPointMono>();
    other->ShowLineYellow(true, false, true);
    EXPECT_FALSE(rows->Find("Row2/Line")->gameObject()->activeSelf());

    // The light band crosses the row from right to left each time the row shows, and ends off it.
    engine::GameObject* row2 = rows->Find("Row2")->gameObject();
    auto* band = rows->Find("Row2/Sweep")->gameObject()->GetComponent<engine::RectTransform>();
    // Switching the row off and on stands for showing it again, which is what starts the sweep.
    row2->SetActive(false);
    row2->SetActive(true);
    // Half the row plus half the band is the distance at which the band's centre puts it just
    // outside the row. A row 1000 wide and a band 200 wide give 600, so it starts at 600 and ends
    // at -600.
    const float reach = row2->GetComponent<engine::RectTransform>()->width() * 0.5f + band->width() * 0.5f;
    EXPECT_FLOAT_EQ(band->anchoredPosition().x, reach);
    AdvanceSeconds(1.1f);
    EXPECT_FLOAT_EQ(band->anchoredPosition().x, -reach);

    // The bar's burst plays for 0.6 s, restarted by a second one; the number panel pulses back to its size.
    MissionPassProgressView* view = popup->Main()->missionPassProgressView.get();
    ASSERT_TRUE(view && view->_particle && view->_panelCurrentCheckPointNuber);
    auto* ps = view->_particle->GetComponent<engine::UIParticleSystem>();
    view->PlayParticle();
    view->PulseNumber();
    EXPECT_TRUE(ps->isPlaying());
    // The second burst starts at 0.4 s. At 0.8 s the first would have ended, so still playing
    // shows the restart. At 1.1 s the second is 0.7 s old and must have stopped.
    AdvanceSeconds(0.4f);
    view->PlayParticle();
    AdvanceSeconds(0.4f);
    EXPECT_TRUE(view->_particle->activeSelf());
    EXPECT_TRUE(ps->isEmitting());
    AdvanceSeconds(0.3f);
    EXPECT_FALSE(view->_particle->activeSelf());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FLOAT_EQ(view->_panelCurrentCheckPointNuber->localScale().x, 1);
}

// A ready chest shows what it holds on a tap and is claimed by its claim button only; a ready single reward is
// claimed by a tap; the pass itself shows its ticket, other premium chests follow the row.
TEST_F(MissionPassPopupSceneTest, ReadyChestShowsItsContentsAndOnlyTheClaimButtonClaimsIt) {
    MissionPassEventPopup* popup = NewPopup();
    popup->Init();
    ASSERT_EQ(popup->RowCount(), 3);
    engine::Transform* rows = popup->Main()->rows->transform();
    auto* chest = rows->Find("Row1/buttonVip")->gameObject()->GetComponent<MissionPassRewardView>();
    auto* single = rows->Find("Row0/buttonFree")->gameObject()->GetComponent<MissionPassRewardView>();
    ASSERT_TRUE(chest && single && MissionPassMessage::Instance());
    // The chest adds 1 and the single reward adds 10, so the total tells which callback ran and
    // how often.
    int claims = 0;
    chest->onClaim = [&claims] { ++claims; };
    single->onClaim = [&claims] { claims += 10; };
    // Row 1 is neither reached nor opened by a pass in this setup, so the ready state is set by
    // hand. The single reward on row 0 needs no such step, as its row is reached from the start.
    chest->SetState(RewardState::ReadyToClaim, false);
    // A click on the cell's body, not on its claim button: the message opens and the count stays
    // at 0.
    rows->Find("Row1/buttonVip")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(claims, 0);
    EXPECT_TRUE(MissionPassMessage::Instance()->isShowed);
    rows->Find("Row1/buttonVip/buttonClaim")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(claims, 1);
    rows->Find("Row0/buttonFree")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(claims, 11);

    EXPECT_EQ(chest->GetChestIcon(), "SRTX_MPass_Chest6");
    // The built-in catalogue has no pass-activation reward: a catalogue that has one names its own picture.
    RewardTypeManager withPass(R"({"RewardTypes":[{"RewardName":"MPVip","AbbreviationName":"MPVip"}]})");
    // Forwards each lookup to a RewardTypeManager, as the static manager takes an
    // IRewardTypeManager. The pointer m is borrowed and must be set before the adapter is
    // installed.
    struct PassCatalogue : IRewardTypeManager {
        RewardTypeManager* m;
        std::optional<std::string> GetRewardTypeString(const std::string& a) override {
            return m->GetRewardTypeString(a);
        }
        std::optional<RewardType> GetRewardType(const std::string& a) override { return m->GetRewardType(a); }
        std::optional<std::map<std::string, std::string>> GetRewardTypes() override { return m->GetRewardTypes(); }
        std::optional<std::string> GetSign(const std::string& a) override { return m->GetSign(a); }
    } passCatalogue;
    passCatalogue.m = &withPass;
    // The other catalogue is installed only while the ticket reward is parsed, then the fixture's
    // one goes back. The adapter is a local, so leaving it installed would leave a dangling
    // pointer after the test.
    MissionPassRewardTypeManager::Init(&passCatalogue);
    MissionPassReward ticket(json::array({"MPVip,1"}));
    MissionPassRewardTypeManager::Init(&catalogue);
    // By its row alone, 7 / 5 = 1 would pick chest 1. The reward kind takes priority over the row.
    EXPECT_EQ(MissionPassRewardView::VipChestIcon(7, ticket), "MPVip");
    EXPECT_EQ(MissionPassCellRules::IconOf("MPVip"), "MP_PassTicket");
    // Six lines: four, a line break, two; timed amounts as durations.
    std::vector<RewardData> six(6, RewardData(RewardType("Coin", "C"), 5));
    // The sixth entry is replaced by a timed one, so the line after the break covers both a plain
    // amount and a duration.
    six[5] = RewardData(RewardType("ExtraTTime", "ETime"), 90);
    EXPECT_EQ(MissionPassRewardView::ChestText(six),
              "<sprite name=C> +5  <sprite name=C> +5  <sprite name=C> +5  <sprite name=C> +5\n"
              "<sprite name=C> +5  <sprite name=ETime> +1h30m");
}

// The popup-side adapter hands the pass's events to the host while its popup lives, and nothing after.
TEST_F(MissionPassPopupSceneTest, PopupAdapterSendsThePassEventsWhileItsPopupLives) {
    // Records the tracked events in order and ignores the rest of the interface, so the test can
    // look at names and parameters afterwards.
    struct Host : game::IGameEventManager {
        std::vector<std::pair<std::string, game::GameEventParameters>> events;
        int GetCurrentLevel() override { return 10; }
        void TrackEvent(const std::string& name, const game::GameEventParameters& p) override {
            events.emplace_back(name, p);
        }
        void OnGetRewards(const game::GameEventRewardList&, game::GameEvent*) override {}
        void SetEnableBannerAds(bool) override {}
        void ShowLoadingPanel(const std::string&) override {}
        void HideLoadingPanel() override {}
    } host;
    // The host is a local of this test. It must be taken off again before the end, as the last
    // lines do.
    game::GameEventManager::SetDelegate(&host);
    engine::GameObject* eventObject = engine::GameObject::Create("Pass");
    auto* event = eventObject->AddComponent<MissionPassGameEvent>();
    MissionPassEventPopup* popup = NewPopup();
    // Set before Init, which is why NewPopup leaves that call to the test.
    popup->gameEvent = event;
    popup->Init();
    ASSERT_NE(popup->GetTransformBonusBank(), nullptr);
    AnalyticServiceManager::TrackOpenMainUI();
    AnalyticServiceManager::TrackEventCompleteCheckPoint(3);
    AnalyticServiceManager::TrackClaimReward("vip", 2);
    AnalyticServiceManager::TrackFullBonusBank();
    // The entries are read by index below, so the count has to be a fatal check.
    ASSERT_EQ(host.events.size(), 4u);
    EXPECT_EQ(host.events[0].first, "OpenMainUI");
    EXPECT_EQ(host.events[1].first, "Claim_Mission_Pass");
    // The parameters are std::any, and a cast to another type throws. The index is stored as text,
    // while the claimed check point further down is an int, so the casts must keep to these types.
    EXPECT_EQ(std::any_cast<std::string>(host.events[1].second.at("index")), "3");
    EXPECT_EQ(host.events[2].first, "ClaimReward");
    EXPECT_EQ(std::any_cast<std::string>(host.events[2].second.at("type")), "vip");
    EXPECT_EQ(std::any_cast<int>(host.events[2].second.at("checkpoint")), 2);
    EXPECT_EQ(host.events[3].first, "FullBonusBank");
    EXPECT_EQ(MissionPassPopupMainManager::GetTransformBonusBank(), popup->GetTransformBonusBank());
    // Destroyed at once rather than at the end of a frame, so the next tracking call already finds
    // no popup. The count staying at 4 and the null transform show that the adapter let go.
    engine::DestroyImmediate(popup->gameObject());
    AnalyticServiceManager::TrackOpenMainUI();
    EXPECT_EQ(host.events.size(), 4u);
    EXPECT_EQ(MissionPassPopupMainManager::GetTransformBonusBank(), nullptr);
    game::GameEventManager::SetDelegate(nullptr);
    engine::DestroyImmediate(eventObject);
}

TEST(MissionPassSupportLib, GreysPressesSafeAreaAndSprites) {
    // Weighted by brightness: 1 x 0.299 + 0.5 x 0.587 + 0 for blue = 0.5925, the same in all three
    // channels, with alpha kept.
    const engine::Color grey = GrayScaleButton::ConvertToGrayScale({1, 0.5f, 0, 0.4f});
    EXPECT_FLOAT_EQ(grey.r, 0.299f + 0.5f * 0.587f);
    EXPECT_FLOAT_EQ(grey.g, grey.r);
    EXPECT_FLOAT_EQ(grey.a, 0.4f);
    // Blue goes from 0.5 down to 0.3, while alpha, checked next, keeps its value.
    EXPECT_FLOAT_EQ(CustomButton::PressedColor({1, 1, 0.5f, 0.3f}).b, 0.3f);
    EXPECT_FLOAT_EQ(CustomButton::PressedColor({1, 1, 0.5f, 0.3f}).a, 0.3f);

    engine::Vector2 min, max;
    // An area that covers the whole screen needs no change, so the function returns false. Only a
    // true result lets the test read min and max.
    EXPECT_FALSE(SupportLib::SafeAreaPanel::Anchors({0, 0, 1080, 1920}, {1080, 1920}, min, max));
    ASSERT_TRUE(SupportLib::SafeAreaPanel::Anchors({0, 96, 1080, 1760}, {1080, 1920}, min, max));
    // The area starts 96 of 1920 up, which is 0.05, and ends at 96 + 1760 = 1856 of 1920.
    EXPECT_FLOAT_EQ(min.y, 0.05f);
    EXPECT_FLOAT_EQ(max.y, 1856.0f / 1920.0f);

    // Three entries go in and two come out: the one without a name is dropped. An entry without a
    // picture uses its name as the picture, as the chest does.
    const auto table = MissionPassSpriteManager::FromJson(json{
        {"_sprites", {{{"name", "SRTX_MPass_Chest1"}}, {{"name", "Coin"}, {"picture", "Icon_Coin"}}, {{"x", 1}}}}});
    ASSERT_EQ(table._sprites.size(), 2u);
    EXPECT_EQ(table.GetSpriteChest(), "SRTX_MPass_Chest1");
    EXPECT_EQ(table.GetSpriteByName("Coin"), "Icon_Coin");
    // Names are matched by exact case, and a miss is an empty optional rather than an empty
    // string.
    EXPECT_EQ(table.GetSpriteByName("coin"), std::nullopt);
}

TEST(MissionPassMessageLook, EachQuadrantTurnsTheBubbleAndSetsItsContentUpright) {
    using P = MissionPassMessage::Placement;
    const engine::Vector3 self{0, 0, 0};
    struct Case {
        engine::Vector3 target;
        P placement;
        float tip;
        engine::Vector3 rotation;
        bool fromBottom, fromRight;
        float entryY, amountX;
    };
    // The target's side relative to the bubble decides the look. Equal coordinates count as above
    // and to the right, so the choice at {0, 0, 0} is defined. For both upper placements the tip
    // sign and the entry scale are -1 and the background is turned by 180 about z.
    const Case cases[] = {
        {{-5, 5, 0}, P::TopLeft, -1, {0, 180, 180}, true, false, -1, 1},
        {{5, 5, 0}, P::TopRight, -1, {0, 0, 180}, true, true, -1, -1},
        {{0, 0, 0}, P::TopRight, -1, {0, 0, 180}, true, true, -1, -1},
        {{-5, -5, 0}, P::BottomLeft, 1, {0, 0, 0}, false, false, 1, 1},
        {{5, -5, 0}, P::BottomRight, 1, {0, 180, 0}, false, true, 1, -1},
    };
    for (const Case& c : cases) {
        const P p = MissionPassMessage::PlacementFor(c.target, self);
        EXPECT_EQ(p, c.placement) << c.target.x << "," << c.target.y;
        const MissionPassMessage::Look look = MissionPassMessage::LookFor(p);
        EXPECT_EQ(look.tipSign, c.tip);
        EXPECT_EQ(look.backgroundRotation.y, c.rotation.y);
        EXPECT_EQ(look.backgroundRotation.z, c.rotation.z);
        // The text takes the same turn about y as the background; two half turns cancel, so the
        // words are not left mirrored.
        EXPECT_EQ(look.textRotation.y, c.rotation.y);
        EXPECT_EQ(look.gridFromBottom, c.fromBottom);
        EXPECT_EQ(look.gridFromRight, c.fromRight);
        EXPECT_EQ(look.entryScale.y, c.entryY);
        EXPECT_EQ(look.amountScale.x, c.amountX);
    }
}

// The input is each item's row height in child order. In the first case the height drops at index
// 5, a separator, so it opens the new row: {5, true}. In the second it drops at index 4, an entry,
// so separator 3 ends the old row: {3, false}. One row or no items give -1.
TEST(MissionPassMessageLook, OnlyTheFirstSeparatorAtARowBreakIsTreated) {
    // Entries at even positions, separators at odd ones.
    EXPECT_EQ(MissionPassMessage::SeparatorAtRowBreak({1, 1, 1, 1, 1, 0, 0, 0, 0}), (std::pair{5, true}));
    EXPECT_EQ(MissionPassMessage::SeparatorAtRowBreak({1, 1, 1, 1, 0, 0, 0}), (std::pair{3, false}));
    EXPECT_EQ(MissionPassMessage::SeparatorAtRowBreak({1, 1, 1, 1, 1}), (std::pair{-1, false}));
    EXPECT_EQ(MissionPassMessage::SeparatorAtRowBreak({}), (std::pair{-1, false}));
}

TEST_F(MissionPassPopupSceneTest, AChestBubbleAboveRightOfTheBubbleIsTurnedAndDropsTheHangingPlus) {
    MissionPassEventPopup* popup = NewPopup();
    popup->Init();
    MissionPassMessage* message = MissionPassMessage::Instance();
    ASSERT_NE(message, nullptr);
    engine::GameObject* target = engine::GameObject::Create("Target", message->transform());
    target->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    // Above and to the right of the bubble, so the upper right look applies, with its turned
    // background.
    target->transform()->SetLocalPosition({200, 300, 0});
    std::vector<RewardData> rewards;
    for (int i = 0; i < 5; ++i) {
        RewardType type;
        type.AbbreviationName = "C";
        type.RewardName = "Coin";
        rewards.emplace_back(type, 10 + i);
    }
    message->ShowMessageObject(target->transform(), rewards);
    ASSERT_TRUE(message->isShowed);
    // The tip sits yOffset below the target's lower edge; the bubble is turned over and its amounts mirrored back.
    EXPECT_NEAR(message->arrow->position().y, target->transform()->position().y - (50 + message->yOffset), 0.5f);
    EXPECT_NEAR(message->objectBackground->eulerAngles().z, 180, 0.01f);
    engine::Transform* bg = message->objectBackground->transform();
    std::vector<engine::GameObject*> plus, entries;
    // Inactive children are skipped because they are not part of the message being shown. The
    // active ones are sorted by whether their text is exactly "+".
    for (int i = 0; i < bg->childCount(); ++i) {
        engine::GameObject* g = bg->GetChild(i)->gameObject();
        if (!g->activeSelf()) continue;
        (g->GetComponent<engine::Text>() && g->GetComponent<engine::Text>()->text() == "+" ? plus : entries)
            .push_back(g);
    }
    // Fatal, because entries[0] is read straight after. Five rewards need 5 - 1 = 4 separators.
    ASSERT_EQ(entries.size(), 5u);
    ASSERT_EQ(plus.size(), 4u);
    EXPECT_FLOAT_EQ(entries[0]->transform()->localScale().y, -1);
    auto* amount = entries[0]->transform()->Find("Amount");
    EXPECT_FLOAT_EQ(amount->localScale().x, -1);
    // Nine items on two rows of five: the "+" opening the second row keeps its place but shows nothing.
    int hidden = 0;
    // Only the text component is switched off. The object stays active, so the grid still gives it
    // a place and the entries after it do not move up.
    for (engine::GameObject* g : plus) hidden += g->GetComponent<engine::Text>()->enabled() ? 0 : 1;
    EXPECT_EQ(hidden, 1);
}

TEST_F(MissionPassPopupSceneTest, ShopListsThePremiumTotalsAndAMissingThemeLoadsNothing) {
    MissionPassEventPopup* popup = NewPopup();
    // The shop is opened without Init, so it must build its panel and rows by itself.
    popup->OpenShop();
    MissionPassPanelShop* shop = popup->Shop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsOpen());
    // F 2 and the chest's C 200 and M 1, catalogue order.
    std::vector<std::string> shown;
    // Stops at the first reward that is missing or not visible, so it needs no row count in
    // advance and leaves hidden spares out.
    for (int i = 0;; ++i) {
        engine::Transform* t = shop->parentLayoutGroup->transform()->Find("Reward" + std::to_string(i) + "/Amount");
        if (!t || !t->gameObject()->activeInHierarchy()) break;
        shown.push_back(t->gameObject()->GetComponent<engine::Text>()->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"x200", "x2", "x1"}));

    // Changed only after the first popup has its panels. The second one then finds no layouts: its
    // panels are null, and opening or initialising it must do nothing.
    port.folder = "NoSuchFolder/";
    MissionPassEventPopup* broken = NewPopup();
    EXPECT_EQ(broken->Main(), nullptr);
    EXPECT_EQ(broken->Shop(), nullptr);
    broken->OpenShop();
    broken->Init();
    EXPECT_EQ(broken->RowCount(), 0);
}

}  // namespace
}  // namespace MissionPass
