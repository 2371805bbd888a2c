// The shop list: which elements show, in which order, for which segment; the order documents' validation.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/template/ads_facade.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/shop/daily_reset_free_coin.h"
#include "game/shop/shop_bundle.h"
#include "game/shop/shop_content_controller.h"
#include "game/shop/shop_screens.h"
#include "game/shop/state_shop.h"
#include "game/ui/screens/layout_builder.h"
#include "test_engine.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

// Fixture for the shop list. Build loads the real layout, and the tests then change level,
// purchases, ads or remote documents and compare the names of the elements that show, in order.
class ShopContentTest : public engine::TestEngine {
  protected:
    void TearDown() override {
        // The network clock's state is static and outlives the test.
        WeeklyChallenge::RealTimeManager::_available = false;
        // The daily coins test turns this on; left on, it would change what the next test sees.
        WeeklyChallenge::RealTimeManager::_allowTimeCheat = false;
        engine::TestEngine::TearDown();
    }
    ShopContentController* Build() {
        // Registered before the layout is built, an order to keep, since the controller is then
        // looked up as a component of the built object.
        ShopStartup::RegisterScreens();
        engine::GameObject* go = LayoutBuilder::Build("Layouts/ShopContent");
        EXPECT_TRUE(go);
        // Lets one frame pass before a test touches the controller.
        Step();
        // Null when the layout could not be built. The EXPECT above does not stop the test, so
        // callers check the result themselves.
        return go ? go->GetComponent<ShopContentController>() : nullptr;
    }
    // Works on its own copy: removes each match, keeps the order of the rest, and does nothing if
    // the name is absent.
    static Names Without(Names names, const std::string& gone) {
        names.erase(std::remove(names.begin(), names.end(), gone), names.end());
        return names;
    }
};

TEST_F(ShopContentTest, ShopViewShowsTheSegmentsMoreListInOrder) {
    // Set explicitly, because the removeAds element depends on it and is the last name in the list
    // below.
    engine::AdsFacade::SetForcedAdsEnabled(true);
    auto* shop = Build();
    ASSERT_TRUE(shop);
    shop->SetupOnOpenShop(ShopContentController::ShopLocation::Home);
    // Level 1, nothing bought: no starter (below level 24), the no-ads pack while forced ads are on; the event
    // deals and the weekly offer are not running.
    EXPECT_EQ(shop->ShownElements(), (Names{"freeDailyCoin", "pack1", "pack2", "pack3", "mini", "master", "pack4",
                                            "pack5", "pack6", "deluxe", "super", "marvelous", "removeAds"}));
    GameData::ForceUpdateLevel(30);
    GameData::SetBoughtAnyBundle();
    // The changed level and segment are applied to the list through this call, so it follows each
    // change of state.
    shop->UpdateShopOrder();
    EXPECT_EQ(shop->ShownElements().front(), "freeDailyCoin");
    EXPECT_EQ(shop->ShownElements()[1], "happy");  // "Purchaser" shows happy, hides starter by the list
    // This also moves the player on to the StarterPurchaser segment, so a different list applies
    // from here.
    GameData::SetBoughtStarterPack(true);
    engine::AdsFacade::SetForcedAdsEnabled(false);
    shop->UpdateShopOrder();
    Names shown = shop->ShownElements();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "starter"), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "removeAds"), 0);  // listed, but no-ads is bought
}

TEST_F(ShopContentTest, PopupShowsDefaultThenMore) {
    auto* shop = Build();
    ASSERT_TRUE(shop);
    shop->SetupOnOpenShop(ShopContentController::ShopLocation::Popup);
    ASSERT_TRUE(shop->moreOfferButton && shop->moreOfferButton->activeSelf());
    // The popup opens with five elements; the tap on "more" brings the total to 13, as many as the
    // Home view shows at the same state.
    EXPECT_EQ(shop->ShownElements(), (Names{"pack1", "pack2", "pack3", "mini", "removeAds"}));
    shop->OnMoreClicked();
    EXPECT_FALSE(shop->moreOfferButton->activeSelf());
    EXPECT_EQ(shop->ShownElements().size(), 13u);
    // The more button always ends the list.
    EXPECT_EQ(shop->moreOfferButton->transform()->GetSiblingIndex(), shop->content->childCount() - 1);
}

TEST_F(ShopContentTest, BadRemoteOrderFallsBackToTheBuiltInOne) {
    const char* bad[] = {"not json", R"({"Whale": {"Default": ["pack1"]}})",
                         R"({"NonPurchaser": {"Default": ["pack1", "pack9"]}})",
                         R"({"NonPurchaser": {"Default": ["pack1", "pack1"]}})"};
    for (const char* remote : bad) {
        // Set before Build, so each round makes a new shop that meets the bad text from the start.
        // The four fail in turn on syntax, an unknown segment, an unknown element and a repeated
        // element. One bad name refuses the whole document: the popup shows all five built-in
        // elements, not just pack1.
        FirebaseRemoteConfigMgr::MoreOffer = remote;
        auto* shop = Build();
        ASSERT_TRUE(shop);
        shop->SetupOnOpenShop(ShopContentController::ShopLocation::Popup);
        EXPECT_EQ(shop->ShownElements(), (Names{"pack1", "pack2", "pack3", "mini", "removeAds"})) << remote;
    }
    // A valid one replaces the popup's order, in its own order (documents keep their object order).
    FirebaseRemoteConfigMgr::MoreOffer = R"({"NonPurchaser": {"Default": ["pack6", "freeDailyCoin", "pack2"]}})";
    auto* shop = Build();
    shop->SetupOnOpenShop(ShopContentController::ShopLocation::Popup);
    // removeAds is taken out because its showing depends on the forced ads as well, and this check
    // is about the document's own order.
    EXPECT_EQ(Without(shop->ShownElements(), "removeAds"), (Names{"pack6", "freeDailyCoin", "pack2"}));
    // The text is static; emptied, it lets later tests use the built-in order again.
    FirebaseRemoteConfigMgr::MoreOffer.clear();
}

TEST_F(ShopContentTest, OrderDocumentValidation) {
    // Segments and lists may be left out, and a list may be empty. What is refused is a name that
    // does not match exactly ("nonpurchaser" and "Pack1" fail on case alone), a list that is not
    // an array, and a root that is not an object.
    struct Case {
        const char* doc;
        bool valid;
    } cases[] = {
        {"{}", true},
        {R"({"StarterPurchaser": {"More": []}, "Purchaser": {}, "NonPurchaser": {"Default": ["weekly"]}})", true},
        {R"({"nonpurchaser": {}})", false},
        {R"({"Purchaser": {"More": ["Pack1"]}})", false},
        {R"({"Purchaser": {"More": "pack1"}})", false},
        {R"([])", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ShopContentController::IsValidShopBundleFromJsonFormat(engine::OrderedJson::parse(c.doc)), c.valid)
            << c.doc;
}

TEST_F(ShopContentTest, AmountTexts) {
    auto* shop = Build();
    ASSERT_TRUE(shop);
    auto* super = shop->Element("super")->GetComponent<ShopBundle>();
    EXPECT_EQ(super->Coin->text(), "50000");
    EXPECT_EQ(super->Magnet->text(), "x12");
    EXPECT_EQ(super->Heart->text(), "12h");
    EXPECT_EQ(shop->Element("pack6")->GetComponent<ShopPack>()->Coin->text(), "100000");
    EXPECT_EQ(shop->Element("freeDailyCoin")->GetComponent<ShopPack>()->Coin->text(), "100");
    // Every amount of every element reads on one line, the two-digit booster counts included.
    for (engine::Text* t : shop->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
        const std::string& name = t->gameObject()->name;
        if (name != "Coin" && name != "Heart" && name != "Compass" && name != "Light" && name != "Freeze" &&
            name != "Magnet" && name != "Growth" && name != "Time")
            continue;
        if (t->text().rfind('x', 0) == 0) t->SetText("x24");
        EXPECT_EQ(t->lineCount(), 1) << name << " \"" << t->text() << "\" wraps";
    }
}

TEST_F(ShopContentTest, TrackingTriplesInTheirOrder) {
    AnimateResource r;
    // The fields are filled in another order than the result, which has its own: coins, lives,
    // extra time, then freeze. The flag is true for amounts in minutes and false for counts.
    // Fields left unset give no entry, and the team offer's 60 minutes are neither listed nor
    // added to the 30.
    r.Freeze = 1;
    r.Coin = 5;
    r.HeartMinute = 30;
    r.ExtraTimeMinute = 15;
    r.Shield = 4;  // not reported
    r.HeartMinuteTeamOffer = 60;
    using E = EventTracking::ItemType;
    EXPECT_EQ(ShopContentController::GetTrackingDataFromAnimateResources(r),
              (std::vector<TrackingTriple>{
                  {E::Coin, 5, false}, {E::Heart, 30, true}, {E::Extra, 15, true}, {E::Freeze, 1, false}}));
}

TEST_F(ShopContentTest, DailyFreeCoinsThroughTheShop) {
    auto* shop = Build();
    // Stays null when the build failed, so the one ASSERT below covers the shop and the parts used
    // further on.
    DailyResetFreeCoin* free = shop ? shop->dailyResetFreeCoin.get() : nullptr;
    ASSERT_TRUE(free && free->instruction && free->coinGrayScale && free->buttonGrayScale);
    // Without network time the element is greyed and cannot be used.
    shop->SetupOnOpenShop(ShopContentController::ShopLocation::Home);
    // An effect amount of 1 is fully grey and 0 is full colour; coin and button change together
    // here.
    EXPECT_FLOAT_EQ(free->coinGrayScale->materialEffectAmount, 1);
    EXPECT_FLOAT_EQ(free->buttonGrayScale->materialEffectAmount, 1);
    // Network time known (the developer clock mode reads the device clock).
    WeeklyChallenge::RealTimeManager::_available = true;
    WeeklyChallenge::RealTimeManager::_allowTimeCheat = true;
    // The setup is run again because the element is refreshed by it, not by the flags changing.
    shop->SetupOnOpenShop(ShopContentController::ShopLocation::Home);
    EXPECT_FLOAT_EQ(free->coinGrayScale->materialEffectAmount, 0);
    EXPECT_FLOAT_EQ(free->buttonGrayScale->materialEffectAmount, 0);
    EXPECT_EQ(shop->dailyResetFreeCoin->instruction->text(), "Free coins\nevery day");
    const int coins = GameData::GetCoin();
    shop->OnFreeClicked();
    shop->OnFreeClicked();  // spent: a second tap grants nothing
    EXPECT_EQ(GameData::GetCoin(), coins + 100);
    EXPECT_EQ(shop->dailyResetFreeCoin->instruction->text(), "Next free\ncoins in");
    EXPECT_FALSE(shop->dailyResetFreeCoin->isUsable());
    EXPECT_FLOAT_EQ(free->coinGrayScale->materialEffectAmount, 1);  // used up: the coin greys
    // Read through a function because the text moves between two places, one for each state of the
    // offer.
    auto instructionX = [&] {
        return free->instruction->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x;
    };
    EXPECT_FLOAT_EQ(instructionX(), free->unavailablePosX);  // the countdown's text sits where the layout says

    // The home's refresh re-reads the stored use: a pulled save without today's use gives the button back.
    engine::Prefs::DeleteKey(ShopContentController::FreeCoinCount);
    shop->SetupFreeCoin();
    EXPECT_TRUE(shop->dailyResetFreeCoin->isUsable());
    EXPECT_EQ(shop->dailyResetFreeCoin->instruction->text(), "Free coins\nevery day");
    EXPECT_FLOAT_EQ(instructionX(), free->availablePosX);
}

TEST_F(ShopContentTest, ThePopupBorrowsTheContentAndGivesItBack) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    auto* holderRect = holder->AddComponent<engine::RectTransform>();
    auto* shop = Build();
    ASSERT_TRUE(shop);
    // Gives the content a first parent, the one it has to return to when the popup closes.
    shop->MoveContentTo(holderRect, false);
    engine::GameObject* popupObject = LayoutBuilder::Build("Layouts/PopupShop");
    auto* popup = popupObject ? popupObject->GetComponent<PopupShop>() : nullptr;
    ASSERT_TRUE(popup && popup->container);
    // Connected by hand, and before OnEnter, which takes the content from this controller.
    popup->shopContentController = shop;
    popup->OnEnter(false, false);
    EXPECT_EQ(shop->scrollView->transform()->parent(), popup->container.get());
    EXPECT_EQ(shop->location(), ShopContentController::ShopLocation::Popup);
    int closed = 0;
    // Subscribed before the close, so the count proves that closing sends exactly one notice.
    ShopContentController::OnCloseShopAction().Subscribe([&] { ++closed; });
    popup->OnCloseClicked();
    EXPECT_EQ(shop->scrollView->transform()->parent(), holderRect);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(shop->ShownElements().empty());  // no Shop view showing: everything hidden
}

// Buying any bundle makes a Purchaser, and the starter pack makes a StarterPurchaser. With both
// flags set the starter pack decides, so the order of the checks matters.
TEST_F(ShopContentTest, SegmentMovesOneWay) {
    EXPECT_EQ(ShopContentController::PlayerSegment(), "NonPurchaser");
    GameData::SetBoughtAnyBundle();
    EXPECT_EQ(ShopContentController::PlayerSegment(), "Purchaser");
    GameData::SetBoughtStarterPack(true);
    EXPECT_EQ(ShopContentController::PlayerSegment(), "StarterPurchaser");
}

}  // namespace
}  // namespace game
