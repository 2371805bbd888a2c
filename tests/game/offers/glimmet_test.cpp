// The pick offer: its records and combos, the season clock and saved purchase, the slots' two-of-six choice, the
// manager's availability and popup answers, and the adapter's grants.
#include <gtest/gtest.h>

#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "game/level/screens/level_offer_port.h"
#include "game/liveevents/game_event_manager.h"
#include "game/offers/glimmet/glimmet_manager.h"
#include "game/offers/offer_banners.h"
#include "game/offers/sync_to_main.h"
#include "game/ui/widgets/offer_banner_place.h"
#include "services/core/service_port.h"
#include "services/remote_config/remote_config.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace GlimmetPlugin {
namespace {

// At ten in the morning 14 hours of that season are left, which the availability test reads back
// as "0d 14h 0m".
const engine::DateTime kInSeason(2030, 1, 7, 10, 0, 0);  // the built-in season ends 2030-01-08 00:00

class GlimmetTest : public engine::TestEngine {
  protected:
    // The clock is fixed before a test makes its manager, so seasons and remaining times do not
    // depend on the day the tests run.
    void SetUp() override {
        engine::TestEngine::SetUp();
        engine::Clock::Set(kInSeason);
    }
    // The manager comes back without Init. Until a test calls that, it has no configuration,
    // reports position -1 and refuses to open.
    GlimmetManager* Manager() { return engine::GameObject::Create("Glimmet")->AddComponent<GlimmetManager>(); }
    // Purchase times and the day's opening are saved, so each test gets a data folder of its own.
    testing_support::TempDataFolder data;
};

TEST_F(GlimmetTest, BadTextsAreRefusedWithTheirField) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // The rows go from text that cannot be read at all to single bad values: a price range turned
    // round, a word for a number, and a month 13. The whole configuration is refused in all four
    // cases.
    for (const Case& c :
         std::vector<Case>{{"{not json", "Glimmet: cfg: the text is not a JSON object"},
                           {R"({"enable":true,"startDate":"2024-01-01","comboList":[{"minPrice":5,"maxPrice":1}]})",
                            "comboList[0].minPrice is not at most maxPrice"},
                           {R"({"enable":true,"startDate":"2024-01-01","conditionList":{"levelToShow":"six"}})",
                            "conditionList.levelToShow is not a whole number"},
                           {R"({"enable":true,"startDate":"2024-13-01"})", "the schedule is not valid"}}) {
        EXPECT_FALSE(GlimmetEventConfig::Parse(c.text, "cfg")) << c.text;
        EXPECT_GT(log->Count(c.logged), 0) << c.logged;
    }
    // Both entries have packId 1 and differ in isCustomizable. The two values together are the key
    // for Find, so one id can have a fixed and a customizable version.
    const auto table = PackDesignListDto::Parse(
        R"({"glimmetPackList":[{"packId":1,"packDetail":{"magnet":{"amount":2},"superFan":{"amount":1},
            "undo":{"amount":4}}},
            {"packId":1,"isCustomizable":true,"packDetail":{"lightning":{"isUseBuffTime":true,"minToBuff":30}}}]})",
        "packs");
    ASSERT_TRUE(table);
    // Neither a super fan nor an undo can be granted: the pack is offered without them.
    ASSERT_TRUE(table->Find(1, false));
    // Three items were listed and two dropped, so one is left. The dropped ones are logged, and
    // the rest of the pack stays on offer.
    EXPECT_EQ(table->Find(1, false)->packDetail.Count(), 1);
    EXPECT_EQ(table->Find(1, false)->packDetail[PackDetailDto::Magnet]->amount, 2);
    EXPECT_GT(log->Count("pack 1 offers undo"), 0);
    ASSERT_TRUE(table->Find(1, true));
    // A timed item carries its minutes in minToBuff; amount is used for items that are counted.
    EXPECT_EQ(table->Find(1, true)->packDetail[PackDetailDto::Lightning]->minToBuff, 30);
    // An item that was not listed stays empty, so code must test a place before reading its
    // amount.
    EXPECT_FALSE(table->Find(1, true)->packDetail[PackDetailDto::Magnet]);
    EXPECT_GT(log->Count("pack 1 offers superFan"), 0);
    // Here no table comes back at all, while the well-formed undo above cost the pack just that
    // one item.
    EXPECT_FALSE(PackDesignListDto::Parse(R"({"glimmetPackList":[{"packDetail":{"undo":3}}]})", "packs"));
}

TEST(GlimmetCombos, FirstComboHoldingTheClampedPriceWins) {
    GlimmetEventConfig c;
    // The two ranges share the price 4.99, so the order of the list decides: 4.99 goes to combo 1,
    // and 5 is the first tested price for combo 2.
    c.comboList = {{1, "a", 0, 4.99f, 1, 2, 3}, {2, "b", 4.99f, 19.99f, 2, 3, 4}};
    // A price below zero is raised to 0 and finds combo 1. There is no such clamp at the top: 20
    // lies past 19.99 and finds nothing.
    for (auto [price, combo] :
         std::vector<std::pair<float, int>>{{-5, 1}, {0, 1}, {4.99f, 1}, {5, 2}, {19.99f, 2}, {20, 0}}) {
        const ComboDto* found = c.ComboFor(price);
        // ComboFor returns null when no range fits, and 0 stands for that in the table.
        EXPECT_EQ(found ? found->comboId : 0, combo) << price;
    }
}

TEST_F(GlimmetTest, ClockWindowPurchaseAndTexts) {
    using engine::DateTime;
    const DateTime start(2030, 1, 7, 10, 0, 0), end(2030, 1, 7, 18, 0, 0);
    // The saved text is month/day/year with a 24-hour time. The purchase lies two hours after the
    // clock's 10:00, but what counts is that it falls inside the window.
    DateTimeManager::SaveLastPurchaseTime("01/07/2030 12:00:00");
    DateTimeManager::Init(start, end);
    EXPECT_TRUE(DateTimeManager::IsPurchasedInCurrentEvent());
    EXPECT_FALSE(DateTimeManager::IsInDuration());
    // Bought exactly at the start: not in this window, forgotten at the check.
    DateTimeManager::SaveLastPurchaseTime("01/07/2030 10:00:00");
    DateTimeManager::Init(start, end);
    EXPECT_TRUE(DateTimeManager::IsInDuration());
    // The check overwrites the old purchase with a marker value and keeps the key, unlike
    // DeleteSavedData below, which removes it.
    EXPECT_EQ(engine::Prefs::GetString(ConstHandler::LastPurchaseTime), ConstHandler::ClearedTime);
    engine::Clock::Set(DateTime(2030, 1, 7, 9, 59, 59));
    DateTimeManager::Init(start, end);
    EXPECT_FALSE(DateTimeManager::IsInDuration());
    // The end itself still counts as inside, so the offer can be open with nothing left on its
    // countdown.
    engine::Clock::Set(end);
    DateTimeManager::Init(start, end);
    EXPECT_TRUE(DateTimeManager::IsInDuration());
    EXPECT_EQ(DateTimeManager::FormatRemaining(DateTimeManager::GetEventRemainingTimeSpan()), "0d 0h 0m");
    DateTimeManager::Init(std::nullopt, std::nullopt);  // outside the event: no window
    EXPECT_FALSE(DateTimeManager::IsInDuration());
    // A stored text that is not a date reads as no purchase (logged).
    engine::Prefs::SetString(ConstHandler::LastPurchaseTime, "2030-01-07 12:00");
    EXPECT_EQ(DateTimeManager::LoadLastPurchaseTime(), DateTime::MinValue());
    EXPECT_GT(log->Count("Gm_lastPurchaseTime holds"), 0);
    DateTimeManager::DeleteSavedData();
    EXPECT_FALSE(engine::Prefs::HasKey(ConstHandler::LastPurchaseTime));

    using engine::TimeSpan;
    // 1440 + 120 + 3 minutes. All three units are written even when zero, as the 25-hour case
    // shows with its 0m.
    EXPECT_EQ(DateTimeManager::FormatRemaining(TimeSpan::FromMinutes(24 * 60 + 2 * 60 + 3)), "1d 2h 3m");
    EXPECT_EQ(DateTimeManager::FormatRemaining(TimeSpan::FromMinutes(25 * 60)), "1d 1h 0m");
    // Hours are the largest unit here, so 1500 minutes stay 25h. Below one hour the hour part is
    // left out, but a zero minute part is kept.
    for (auto [m, text] : std::vector<std::pair<int, const char*>>{{45, "45m"}, {90, "1h 30m"}, {1500, "25h 0m"}})
        EXPECT_EQ(TimeHeartConverter(m), text) << m;
}

// The amount tells where an item came from: pack id times 10 plus the item's index. 22 is item 2
// of pack 2, and 31 is item 1 of pack 3. Indexes 0 to 4 are filled.
PackDto Pack(int id, bool custom) {
    PackDto p;
    p.packId = id;
    p.isCustomizable = custom;
    for (int i = 0; i < 5; ++i) p.packDetail[i] = ItemDto{false, id * 10 + i, 0};
    return p;
}

// Slots are counted from 0 and the packs in them from 1, so slot 1 sells pack 2. A slot goes
// through OpenDetail, two taps and Confirm before PurchasePack returns anything for it.
TEST(GlimmetPick, TwoOfSixPerSlotAndEachSlotBuysItsOwnChoice) {
    PickState pick;
    pick.Fill({Pack(1, true), Pack(2, true), Pack(3, true)}, true);
    EXPECT_FALSE(pick.IsReady(0));
    EXPECT_FALSE(pick.PurchasePack(0));
    ASSERT_TRUE(pick.OpenDetail(1));
    // Tap answers whether the choice changed. It adds a free item, frees a chosen one, and refuses
    // a further item once two are taken.
    EXPECT_TRUE(pick.Tap(PackDetailDto::Magnet));
    EXPECT_FALSE(pick.CanConfirm());
    EXPECT_TRUE(pick.Tap(PackDetailDto::Freeze));
    EXPECT_TRUE(pick.CanConfirm());
    EXPECT_FALSE(pick.Tap(PackDetailDto::Undo));  // a third choice changes nothing
    EXPECT_FALSE(pick.Tap(PackDetailDto::SuperFan));
    // Freeing the first icon place and choosing again fills that place, the second one staying taken.
    EXPECT_TRUE(pick.Tap(PackDetailDto::Magnet));
    EXPECT_FALSE(pick.CanConfirm());
    // Places count from 1. Lightning takes the freed place 1 and Freeze keeps place 2, so an icon
    // already on screen does not jump when the other is changed.
    EXPECT_TRUE(pick.Tap(PackDetailDto::Lightning));
    EXPECT_EQ(pick.IconPlace(PackDetailDto::Lightning), 1);
    EXPECT_EQ(pick.IconPlace(PackDetailDto::Freeze), 2);
    ASSERT_TRUE(pick.Confirm());
    // The last slot confirmed later does not change what slot 1 sells.
    ASSERT_TRUE(pick.OpenDetail(2));
    pick.Tap(PackDetailDto::Undo);
    pick.Tap(PackDetailDto::ExtraTime);
    ASSERT_TRUE(pick.Confirm());
    // The purchase is built from slot 1's own confirmed choice, not from the detail opened last.
    // It holds the two chosen items and none of the other three.
    const std::optional<PackDto> bought = pick.PurchasePack(1);
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->packId, 2);
    EXPECT_EQ(bought->packDetail.Count(), 2);
    EXPECT_EQ(bought->packDetail[PackDetailDto::Freeze]->amount, 22);
    EXPECT_EQ(bought->packDetail[PackDetailDto::Lightning]->amount, 23);
    EXPECT_EQ(pick.PurchasePack(2)->packDetail[PackDetailDto::Undo]->amount, 31);

    // Reopening a confirmed slot shows its choice; leaving an unconfirmed one with two chosen leaves it closed.
    pick.OpenDetail(1);
    EXPECT_TRUE(pick.IsSelected(PackDetailDto::Freeze));
    EXPECT_EQ(pick.SelectedCount(), 2);
    // Leaving the detail of a confirmed slot keeps its choice, so a look inside does not cost the
    // player the selection.
    pick.ExitDetail();
    EXPECT_TRUE(pick.IsReady(1));
    pick.OpenDetail(0);
    // Two items are chosen, which would be enough for Confirm. Leaving without it discards them,
    // so the slot still has nothing to sell.
    pick.Tap(0);
    pick.Tap(1);
    pick.ExitDetail();
    EXPECT_FALSE(pick.IsReady(0));

    // Chest info: the same slot twice hides it, another slot moves it there.
    pick.ToggleChestInfo(1);
    pick.ToggleChestInfo(1);
    EXPECT_FALSE(pick.IsChestInfoShown());
    pick.ToggleChestInfo(1);
    pick.ToggleChestInfo(2);
    EXPECT_TRUE(pick.IsChestInfoShown());
    EXPECT_EQ(pick.ChestInfoSlot(), 2);

    // A fresh filling forgets every choice; a fixed offer sells whole packs at once.
    pick.Fill({Pack(1, false), Pack(2, false), std::nullopt}, false);
    EXPECT_FALSE(pick.OpenDetail(0));
    EXPECT_EQ(pick.PurchasePack(0)->packDetail.Count(), 5);
    EXPECT_FALSE(pick.IsReady(2));
}

TEST_F(GlimmetTest, AvailabilityFollowsLevelComboPricesAndSeason) {
    GlimmetManager* m = Manager();
    EXPECT_EQ(m->GetUIPositionCode(), -1);  // before Init
    bool answer = true;
    // A forced opening without a configuration still calls back, with false, so the asking screen
    // can go on.
    m->ForceOpenZantorPopup([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_GT(log->Count("Glimmet: Cannot fetch config. Null value!"), 0);

    struct Case {
        int level;
        float price;
        bool available;
    };
    // The rows are level too low, level just reached, a price past the last combo, and a normal
    // one. The last row stays in force for the checks below.
    for (const Case& c : std::vector<Case>{{5, 0, false}, {6, 0, true}, {6, 5000, false}, {40, 25, true}}) {
        m->Init(c.level, c.price, {{1, "$1.99"}});
        EXPECT_EQ(m->HasGlimmet(), c.available) << c.level << " " << c.price;
    }
    EXPECT_EQ(m->GetUIPositionCode(), 1);
    EXPECT_EQ(m->GetPriceByPackId(1), "$1.99");
    // A pack without a price text gets a placeholder and not an empty string.
    EXPECT_EQ(m->GetPriceByPackId(4), "$0.0");
    m->OnGlimmetBtnClick();
    // The ids of the three packs on show, joined in slot order. They come from the combo that
    // matches the price 25 given in the last row above.
    EXPECT_EQ(m->TrackingCurrentPackShow(), "3_4_5");
    EXPECT_EQ(m->RemainingTimeText(), "0d 14h 0m");

    // A price text not known yet stops the check without an answer.
    int answers = 0;
    // The empty text stands for a price still being fetched. The callback is not run at all,
    // neither with true nor with false.
    m->Init(6, 0, {{1, ""}});
    m->CheckConditionToShow(true, [&](bool) { ++answers; });
    EXPECT_EQ(answers, 0);

    engine::Clock::Set(engine::DateTime(2030, 1, 8, 10, 0, 0));  // the pause between seasons
    m->Init(6, 0, {});
    EXPECT_FALSE(m->HasGlimmet());
    EXPECT_GT(log->Count("Glimmet: Not in Season!"), 0);
}

TEST_F(GlimmetTest, ForcedOpenCloseAndBuyAnswers) {
    GlimmetManager* m = Manager();
    // Three separate notices are counted: popup shown, popup closed, and closed after a forced
    // opening. The totals further down depend on every step before them, so adding a step changes
    // them.
    int shown = 0, closed = 0, immediate = 0;
    GlimmetManager::OnTrackingPopupShow().Subscribe([&] { ++shown; });
    GlimmetManager::OnTrackingPopupClose().Subscribe([&] { ++closed; });
    GlimmetManager::OnCloseImmediatePopupAction().Subscribe([&] { ++immediate; });
    m->Init(3, 0, {});
    bool answer = true;
    m->ForceOpenZantorPopup([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    // Nothing is open, as level 3 was refused, yet the exit still raises the plain close notice.
    // It is the first of the two counted below.
    m->OnExitBtnClick();
    EXPECT_EQ(immediate, 0);

    m->Init(6, 0, {});
    m->ForceOpenZantorPopup([&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    EXPECT_TRUE(m->IsPopupOpen());
    m->OnExitBtnClick();
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(immediate, 1);
    // Opened by the button, so no screen is waiting for an answer and the immediate notice stays
    // at 1.
    m->OnGlimmetBtnClick();
    m->OnExitBtnClick();
    EXPECT_EQ(immediate, 1);  // a button opening raises only the close

    std::vector<PackDto> buys;
    GlimmetManager::UserBuyAction().Subscribe([&](const PackDto& p) { buys.push_back(p); });
    // Opening without a callback is allowed.
    m->ForceOpenZantorPopup(nullptr);
    m->OnPurchaseBtnClick(0);  // not confirmed yet: nothing to buy
    EXPECT_TRUE(buys.empty());
    m->OnShowPackDetailBtn(0);
    m->OnDetailItemClick(PackDetailDto::Freeze);
    m->OnDetailItemClick(PackDetailDto::ExtraTime);
    m->OnConfirmBuyBtnClick();
    m->OnPurchaseBtnClick(0);
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].packId, 1);
    EXPECT_EQ(buys[0].packDetail.Count(), 2);
    // Touches stay blocked from the buy until BoughtSuccessAction brings the result, which stops a
    // second tap from starting another purchase.
    EXPECT_TRUE(m->IsTouchBlocked());
    // A failed purchase lifts the block and leaves the popup open, so the player can try again.
    m->BoughtSuccessAction(false);
    EXPECT_TRUE(m->IsPopupOpen());
    EXPECT_FALSE(m->IsTouchBlocked());
    m->BoughtSuccessAction(true);
    EXPECT_FALSE(m->IsPopupOpen());
    EXPECT_FALSE(m->HasGlimmet());  // bought in this season
    EXPECT_EQ(immediate, 1);        // closed by the purchase: no close notice
    // Two forced openings and one by the button. The refused opening at level 3 is not counted.
    EXPECT_EQ(shown, 3);

    engine::Clock::Set(engine::DateTime(2030, 1, 9, 10, 0, 0));  // the next season forgets the purchase
    // Availability is worked out again at this check. The purchase now lies before the new
    // season's start, so it no longer counts.
    m->CheckConditionToShow(true);
    EXPECT_TRUE(m->HasGlimmet());
}

TEST_F(GlimmetTest, TheLevelScreensOpenThePickAtItsPlaceAndTheShopWhenClosedUnbought) {
    // The flag is returned by reference and shared by later tests, which is why the last line of
    // this test sets it back.
    ZantorPlugin::ZantorSyncToMain::DeveloperStart() = true;
    game::LevelOfferPort::Install(OfferPlugins::MakeLevelPort());
    GlimmetManager* m = Manager();
    m->Init(6, 0, {});
    int shop = 0;
    bool opened = false;
    auto ask = [&](game::LevelOfferPort::Place place) {
        // Cleared before each request, so a callback that does not run cannot leave the last
        // answer standing.
        opened = false;
        // The first callback tells whether the offer opened, the second runs when it is closed
        // without a purchase. The level screen uses the second to go on to the shop.
        game::LevelOfferPort::Get().ForceOpenOffer(
            place, [&](bool ok) { opened = ok; }, [&] { ++shop; });
    };
    ask(game::LevelOfferPort::TimeUp);  // the pick's place is the out-of-box screen
    EXPECT_FALSE(opened);
    ask(game::LevelOfferPort::OutOfBox);
    EXPECT_TRUE(opened);
    m->OnExitBtnClick();
    EXPECT_EQ(shop, 1);
    // The shop callback belongs to one forced opening and is dropped after use. If it were kept,
    // this close would raise the count to 2.
    m->OnGlimmetBtnClick();  // a later button opening hands nothing over
    m->OnExitBtnClick();
    EXPECT_EQ(shop, 1);
    // The purchase has to drop the waiting callback too, or the next close by the button would
    // open the shop for someone who has just bought.
    ask(game::LevelOfferPort::OutOfBox);
    m->BoughtSuccessAction(true);  // bought: no shop, now or at a later close
    m->OnGlimmetBtnClick();
    m->OnExitBtnClick();
    EXPECT_EQ(shop, 1);
    ZantorPlugin::ZantorSyncToMain::DeveloperStart() = false;
}

TEST(GlimmetGrant, ItemsCountsMinutesAndTrackingText) {
    PackDto pack;
    pack.coinAdd = 800;
    pack.heartBuffTime = 60;
    pack.packDetail[PackDetailDto::Magnet] = ItemDto{true, 0, 30};  // no timed magnet: one magnet
    // Undo is paid out as Compass, so the record below holds 2 of them.
    pack.packDetail[PackDetailDto::Undo] = ItemDto{false, 2, 0};
    pack.packDetail[PackDetailDto::Lightning] = ItemDto{true, 0, 45};
    pack.packDetail[PackDetailDto::ExtraTime] = ItemDto{false, 3, 0};
    std::vector<std::string> names;
    // The names of the granted items are collected along with the record and feed the tracking
    // text. Coins and heart time go straight into the record.
    const AnimateResource r = GlimmetSyncToMain::RecordOf(pack, &names);
    EXPECT_EQ(r.Coin, 800);
    EXPECT_EQ(r.HeartMinute, 60);
    EXPECT_EQ(r.Magnet, 1);
    EXPECT_EQ(r.Compass, 2);
    EXPECT_EQ(r.LightningMinute, 45);
    EXPECT_EQ(r.ExtraTime, 3);
    // The four items of this pack are reported as "all", while two names are joined with an
    // underscore.
    EXPECT_EQ(GlimmetSyncToMain::TrackingText(names), "all");
    EXPECT_EQ(GlimmetSyncToMain::TrackingText({"freeze", "lightning"}), "freeze_lightning");
    EXPECT_EQ(GlimmetSyncToMain::TrackingText({}), "none");
}

TEST_F(GlimmetTest, TheLiveEventListStartsThePickAndWithoutAnEntryItStaysOff) {
    // Set explicitly, so the offer takes its configuration from the live event list.
    ZantorPlugin::ZantorSyncToMain::DeveloperStart() = false;
    auto* events = engine::GameObject::Create("GameEventManager")->AddComponent<game::GameEventManager>();
    events->ApplyConfig({});
    // Starting the pick and asking for its position go together, since the position is the visible
    // result of the start: -1 for none, else the position from the configuration.
    auto offers = [] {
        GlimmetSyncToMain::InitGlimmet();
        return GlimmetSyncToMain::UIShowPositionCode();
    };
    EXPECT_EQ(offers(), -1);  // not listed: no pick, and no automatic opening stamped
    EXPECT_FALSE(GlimmetSyncToMain::AbleToShowAutoPopup());
    EXPECT_FALSE(engine::Prefs::HasKey(GlimmetSyncToMain::AlreadyShowGlimmet));

    // Listed: its own schedule and condition (position 2), not the built-in one (position 1).
    const std::string config =
        R"({"enable":true,"startDate":"2030-01-01","loop":{"type":"day","value":7,"delay":0},
            "conditionList":{"levelToShow":1,"position":2,"isCustomizable":false},
            "comboList":[{"comboId":1,"minPrice":0,"maxPrice":1000,"firstPackId":1,"secondPackId":2,"thirdPackId":3}]})";
    // The defaults are set asynchronously, so the Step below has to run before the list is applied
    // and the configuration read.
    services::ServicePort<services::IRemoteConfig>::Get().SetDefaultsAsync(
        engine::OrderedJson{{"MagicalChest", config}, {"BrokenChest", "{not json"}});
    Step();
    // The broken entry is listed as well. Its text is refused and logged, and the good entry still
    // starts.
    events->ApplyConfig(*game::GameEventConfig::Parse(
        R"({"events":[{"key":"MagicalChest","type":"magicalchest"},{"key":"BrokenChest","type":"magicalchest"}]})"));
    EXPECT_EQ(offers(), 2);
    EXPECT_TRUE(GlimmetManager::I()->HasGlimmet());
    EXPECT_GT(log->Count("\"BrokenChest\" cannot be read"), 0);
    // Asking uses up the day's opening, which is why the same question after the exit gets false.
    EXPECT_TRUE(GlimmetSyncToMain::AbleToShowAutoPopup());  // the day's automatic opening
    GlimmetManager::I()->OnExitBtnClick();
    EXPECT_FALSE(GlimmetSyncToMain::AbleToShowAutoPopup());  // once a day

    // Out of its season (the list's entry ends): the running offer is taken down.
    engine::Clock::Set(engine::DateTime(2029, 12, 1, 10, 0, 0));
    EXPECT_EQ(offers(), -1);
    EXPECT_FALSE(GlimmetManager::I()->HasGlimmet());
}

}  // namespace
}  // namespace GlimmetPlugin

namespace OfferPlugins {
namespace {

TEST(OfferBanners, ShownInTheShopAndInTheLevelScreensOnlyForTheOutOfBoxPosition) {
    using game::OfferBannerPlace;
    struct Case {
        int code, place;
        bool visible;
    };
    // The shop shows the banner for any running offer, and -1 means there is none. In the level
    // screens code 1 is visible at both places, while 0 and 2 stay hidden wherever they are
    // tested.
    for (const Case& c : std::vector<Case>{{-1, OfferBannerPlace::Shop, false},
                                           {0, OfferBannerPlace::Shop, true},
                                           {0, OfferBannerPlace::TimeUp, false},
                                           {1, OfferBannerPlace::OutOfBox, true},
                                           {1, OfferBannerPlace::TimeUp, true},
                                           {2, OfferBannerPlace::OutOfBox, false},
                                           {2, OfferBannerPlace::TimeUp, false},
                                           {2, OfferBannerPlace::Shop, true}})
        EXPECT_EQ(BannerVisible(c.code, c.place), c.visible) << c.code << " at " << c.place;
}

}  // namespace
}  // namespace OfferPlugins
