// The offer popups built from their layouts: the starter countdown, the double pack's success state, the piggy
// bank's buy marks and texts.
#include "game/shop/offer_popups.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/template/ads_facade.h"
#include "engine/time/clock.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/tracking_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/level/boosters/state_booster_popups.h"
#include "game/shop/double_pack_banner_controller.h"
#include "game/shop/iap_manager.h"
#include "game/shop/piggy_bank_controller.h"
#include "game/shop/piggy_banner_controller.h"
#include "game/shop/popup_shop_confirm.h"
#include "game/shop/shop_content_controller.h"
#include "game/shop/shop_screens.h"
#include "game/shop/state_team_offer.h"
#include "game/ui/screens/layout_builder.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

// Builds the shop's offer popups from their layouts, calls their handlers directly and compares
// texts, panels and balances. A test builds a popup, enters it to fill in its state, and starts
// the store before it buys. Purchases finish a little later, so the clock is advanced before the
// result is read. Balances, piggy bank progress and remote flags are static and outlive a popup,
// which is why coins are compared with the amount held just before the purchase.
class OfferPopupsTest : public engine::TestEngine {
  protected:
    // Registers the screens before building the layout. A failed build is reported but does not
    // stop the test here, so null is returned and callers must assert on the pointer before using
    // it.
    template <typename T>
    T* Build(const std::string& layout) {
        ShopStartup::RegisterScreens();
        engine::GameObject* go = LayoutBuilder::Build(layout);
        EXPECT_TRUE(go) << layout;
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Grants are registered before the store is installed, so a purchase finds its reward from the
    // start; the short wait gives the store time to come up.
    void StartStore() {
        ShopContentController::RegisterGrants();
        TamselLibs::IAPManager::Install();
        AdvanceSeconds(0.3f);
    }
    testing_support::TempDataFolder data;
};

TEST_F(OfferPopupsTest, StarterCountdownStartsAtFirstQueryAndEndsOnce) {
    engine::Clock::Set(engine::DateTime(2026, 12, 27, 9, 0, 0, 0, engine::DateTimeKind::Utc));
    GameData::ForceUpdateLevel(23);  // display level 24
    auto* starter = Build<StateStarter>("Layouts/PopupStarter");
    ASSERT_TRUE(starter);
    starter->StartTimer();
    EXPECT_NEAR(starter->GetTimeTillNextEvent().TotalHours(), 48, 1e-6);
    engine::Clock::Advance(engine::TimeSpan::FromHours(1));
    // The end was fixed by the first start, so an hour later 47 of the 48 hours are left instead
    // of a new 48.
    starter->StartTimer();  // reopening does not restart it
    EXPECT_NEAR(starter->GetTimeTillNextEvent().TotalHours(), 47, 1e-6);
    EXPECT_TRUE(starter->IsInTime());
    // With the hour above this makes exactly 48, and the offer already counts as over at that
    // moment, not just after it.
    engine::Clock::Advance(engine::TimeSpan::FromHours(47));
    starter->Tick();
    // The default "absent" tells a missing key from an emptied one: the key must still be there
    // once the countdown is over.
    EXPECT_EQ(engine::Prefs::GetString(StateStarter::kTimerKey, "absent"), "");
    EXPECT_EQ(starter->limitTime.Ticks(), 0);
    starter->StartTimer();
    EXPECT_FALSE(starter->IsInTime());  // over for good
}

TEST_F(OfferPopupsTest, DoublePackShowsItsSuccessAfterTheGrant) {
    StartStore();
    auto* popup = Build<StateDoublePack>("Layouts/PopupDoublePack");
    // Parts bound by the layout are checked first, so a missing one stops the test instead of
    // being read through null.
    ASSERT_TRUE(popup && popup->adFreePanel && popup->purchaseSuccessPanel && popup->tvBackLightRect);
    popup->OnEnter(false, false);
    EXPECT_TRUE(popup->adFreePanel->activeSelf());
    EXPECT_FALSE(popup->purchaseSuccessPanel->activeSelf());
    // The light takes 0.6 s to grow to 1.2 and the same again to shrink back, so the two waits
    // catch both ends of the pulse.
    AdvanceSeconds(0.6f);
    EXPECT_NEAR(popup->tvBackLightRect->localScale().x, 1.2f, 0.02f);  // the light pulses
    AdvanceSeconds(0.6f);
    EXPECT_NEAR(popup->tvBackLightRect->localScale().x, 1.0f, 0.02f);
    const int coins = GameData::GetCoin();
    popup->OnBoughtDoublePack();
    // The grant and the change of panels come after the handler has returned, so they are read
    // only after this wait.
    AdvanceSeconds(0.6f);
    EXPECT_EQ(GameData::GetCoin(), coins + 2000);
    EXPECT_FALSE(popup->adFreePanel->activeSelf());
    EXPECT_TRUE(popup->purchaseSuccessPanel->activeSelf());
    EXPECT_FALSE(engine::AdsFacade::IsForcedAdsEnabled());
    // The rewards pop in one after another.
    ASSERT_EQ(popup->animRectList.size(), 5u);
    // The last reward starts last, so it is still under half its size when the success panel has
    // just come up.
    EXPECT_LT(popup->animRectList.back()->localScale().x, 0.5f);
    AdvanceSeconds(popup->animZoomDuration + 0.5f);
    for (auto& rect : popup->animRectList) EXPECT_NEAR(rect->localScale().x, 1, 1e-3);
    // Bought elsewhere (the shop): the next opening goes straight to the success panel.
    StateDoublePack::IsNeedShowSuccess = true;
    // Hidden by hand, since the purchase above left it visible; only then does the next check
    // prove that entering shows it.
    popup->purchaseSuccessPanel->SetActive(false);
    popup->OnEnter(false, false);
    EXPECT_TRUE(popup->purchaseSuccessPanel->activeSelf());
    // Entering uses the flag up, so only one opening skips to the success panel.
    EXPECT_FALSE(StateDoublePack::IsNeedShowSuccess);
}

TEST_F(OfferPopupsTest, PiggyBankPopupMarksAndTexts) {
    auto* piggy = Build<StatePiggyBank>("Layouts/PopupPiggyBank");
    ASSERT_TRUE(piggy && piggy->IAPPiggyBank && piggy->FakeButton && piggy->Content);
    // 2000 is below the 3000 needed to buy, so the popup enters in its locked form.
    PiggyBankController::IncreaseProgress(2000);
    piggy->OnEnter(false, false);
    EXPECT_FALSE(piggy->IAPPiggyBank->IsInteractable());
    // While the real button is locked another one takes its place, so that a tap can answer with
    // the hint.
    EXPECT_TRUE(piggy->FakeButton->activeSelf());
    EXPECT_EQ(piggy->Content->text(), "Add at least 3000 golds to the\nPiggy Bank to buy it at a great deal!");
    EXPECT_EQ(piggy->minBuyPriceTMP->text(), "3000");
    // The hint floats up 60 and fades out.
    auto* hint = dynamic_cast<engine::RectTransform*>(piggy->InstructionText->transform());
    ASSERT_TRUE(hint);
    // Taken before the tap, because the hint's movement is measured from where it rests.
    const float restY = hint->anchoredPosition().y;
    piggy->OnFakeButtonClicked();
    EXPECT_FLOAT_EQ(piggy->InstructionText->color.a, 1);
    AdvanceSeconds(1.1f);
    EXPECT_NEAR(hint->anchoredPosition().y, restY + 60, 0.5f);
    EXPECT_NEAR(piggy->InstructionText->color.a, 0, 1e-3);
    // Entering below the minimum must not write this mark; it appears after the next entry, when
    // the bank can be bought.
    EXPECT_FALSE(engine::Prefs::HasKey("AutoShowPiggyBank"));
    PiggyBankController::IncreaseProgress(2000);
    // The bank now holds 4000, but the popup has to be entered again to bring its buttons and
    // amount up to date.
    piggy->OnEnter(false, false);
    EXPECT_TRUE(piggy->IAPPiggyBank->IsInteractable());
    EXPECT_FALSE(piggy->FakeButton->activeSelf());
    EXPECT_EQ(piggy->QuantityText->text(), "4000");
    EXPECT_TRUE(engine::Prefs::HasKey("AutoShowPiggyBank"));

    StartStore();
    // The bank's reward has its own registration, separate from the shop's in StartStore, and must
    // be in place before the purchase.
    PiggyBankController::RegisterGrant();
    const int coins = GameData::GetCoin();
    piggy->OnPiggyBoughtPiggyBank();
    AdvanceSeconds(0.6f);
    // The purchase pays out exactly what was saved, 4000, and leaves the bank empty.
    EXPECT_EQ(GameData::GetCoin(), coins + 4000);
    EXPECT_EQ(PiggyBankController::GetPiggybankProgress(), 0);
    EXPECT_EQ(piggy->statusText->text(), "Purchase complete");
}

TEST_F(OfferPopupsTest, SpecialOfferShowsItsSecondFormAndGrantsItsBoosters) {
    StartStore();
    auto* special = Build<StateSpecialOffer>("Layouts/PopupSpecialOffer");
    ASSERT_TRUE(special && special->DoublePack && special->DoublePack2);
    special->OnEnter(false, false);
    EXPECT_FALSE(special->DoublePack->activeSelf());
    EXPECT_TRUE(special->DoublePack2->activeSelf());
    EXPECT_TRUE(engine::Prefs::HasKey("AutoShowSpecialOffer"));
    int boosterEvents = 0;
    // Subscribed before the purchase, so that the single notice sent with the new boosters is
    // counted.
    StateBuyBooster::OnBuyBooster().Subscribe([&] { ++boosterEvents; });
    const int magnets = GameData::GetMagnet(), coins = GameData::GetCoin();
    special->OnHomeBoughtSpecialNoAds();
    AdvanceSeconds(0.6f);
    EXPECT_EQ(GameData::GetMagnet(), magnets + 1);
    // This pack brings a magnet and removes ads but holds no coins, so the balance must not move.
    EXPECT_EQ(GameData::GetCoin(), coins);
    EXPECT_EQ(boosterEvents, 1);
    EXPECT_TRUE(GameData::IsRemoveAds());
}

TEST_F(OfferPopupsTest, NoAdsSuggestionAmountsAndBuy) {
    StartStore();
    auto* suggest = Build<SuggestNoAdsPopup>("Layouts/PopupSuggestNoAds");
    ASSERT_TRUE(suggest && suggest->_txtCoinAmount && suggest->_txtFreezeAmount);
    suggest->OnEnter(false, false);
    EXPECT_EQ(suggest->_txtCoinAmount->text(), "x2000");
    EXPECT_EQ(suggest->_txtFreezeAmount->text(), "x1");
    // The flag is static and may still be set from another test; clearing it proves that this
    // purchase sets it.
    StateDoublePack::IsNeedShowSuccess = false;
    suggest->OnclickBuy();
    AdvanceSeconds(0.6f);
    EXPECT_TRUE(StateDoublePack::IsNeedShowSuccess);  // the double pack opens on its success panel
    EXPECT_FALSE(engine::AdsFacade::IsForcedAdsEnabled());
}

TEST_F(OfferPopupsTest, TeamOfferPopupCountsDownAndSellsOutAtTheLimit) {
    // The remote text is shared by the whole program. It is kept here and put back right after the
    // fetch, which has by then read the offer's terms.
    const std::string defaults = FirebaseRemoteConfigMgr::TeamOfferJson;
    FirebaseRemoteConfigMgr::TeamOfferJson =
        R"({"enable":true,"startDate":"2026-12-01","endDate":"2029-12-30","loop":{"type":"hour","delay":0,"value":12},"levelRequired":25,"purchaseLimit":2})";
    StateTeamOffer::FetchRemoteConfig();
    FirebaseRemoteConfigMgr::TeamOfferJson = defaults;
    // Lies between the start and end dates in the text above, so the dates do not keep the offer
    // closed.
    engine::Clock::Set(engine::DateTime(2026, 12, 27, 3, 0, 0, 0, engine::DateTimeKind::Utc));
    StateTeamOffer::RegisterGrants();
    StartStore();
    auto* offer = Build<StateTeamOffer>("Layouts/PopupTeamOffer");
    ASSERT_TRUE(offer && offer->timerText && offer->rows[0].buy && offer->rows[0].limit && offer->rows[0].available);
    offer->OnEnter(false, false);
    EXPECT_EQ(offer->timerText->text(), "Lvl 25");  // below the required level
    // The level shown is one above the stored one, so 24 here meets the required 25.
    GameData::ForceUpdateLevel(24);
    offer->OnEnter(false, false);
    EXPECT_NE(offer->timerText->text(), "Lvl 25");
    EXPECT_EQ(offer->rows[0].available->text(), "2/2 Available");
    const int coins = GameData::GetCoin();
    // Two purchases use up the limit of 2. Each gets its own wait, so the first is finished before
    // the second is asked for.
    for (int i = 0; i < 2; ++i) {
        offer->OnClickBuy(0);
        AdvanceSeconds(0.6f);
    }
    EXPECT_EQ(GameData::GetCoin(), coins + 2 * StateTeamOffer::animateResourceArray[0].Coin);
    EXPECT_EQ(offer->rows[0].available->text(), "0/2 Available");
    // At the limit the row trades its buy button for the sold-out mark.
    EXPECT_FALSE(offer->rows[0].buy->gameObject()->activeSelf());
    EXPECT_TRUE(offer->rows[0].limit->activeSelf());
    offer->OnClickBuy(0);  // sold out: not even asked
    AdvanceSeconds(0.6f);
    EXPECT_EQ(GameData::GetCoin(), coins + 2 * StateTeamOffer::animateResourceArray[0].Coin);
    offer->OnClickInfoBtn(1);
    EXPECT_EQ(offer->infoText->text(), "Your team will receive <sprite name=\"HeartMinutes\">30m");
}

TEST_F(OfferPopupsTest, PiggyBannerShowsWhileBuyableAndSlidesOutAfterItsGrant) {
    auto* host = Build<StatePiggyBank>("Layouts/PopupPiggyBank");  // any popup carries the banner
    ASSERT_TRUE(host);
    PiggyBankController::IncreaseProgress(2000);
    EXPECT_FALSE(PiggyBannerController::CheckShowIn(host, "obstacle"));  // not buyable yet
    PiggyBankController::IncreaseProgress(2000);
    // The bank holds 4000 by now, enough to buy, so only the flag can keep the banner away.
    FirebaseRemoteConfigMgr::piggyBanner = false;
    EXPECT_FALSE(PiggyBannerController::CheckShowIn(host, "obstacle"));  // the remote flag wins
    FirebaseRemoteConfigMgr::piggyBanner = true;
    // Emptied first, so the source read below must have been written by the call that shows the
    // banner.
    TrackingManager::IAPSource.clear();
    EXPECT_TRUE(PiggyBannerController::CheckShowIn(host, "obstacle"));
    EXPECT_EQ(TrackingManager::IAPSource, "obstacle");
    auto* banner = PiggyBannerController::Of(host);
    ASSERT_TRUE(banner && banner->progressImage);
    // CheckShowIn has run on this host three times by now, and one banner must still be all there
    // is.
    EXPECT_EQ(host->gameObject()->GetComponentsInChildren<PiggyBannerController>(true).size(), 1u);  // placed once
    // The bar is measured against the maximum of 6000, not the 3000 needed to buy: 4000 of 6000
    // fills two thirds.
    EXPECT_NEAR(banner->progressImage->fillAmount(), 4000.f / 6000, 1e-4);
    EXPECT_EQ(banner->maxBoughtTMP->text(), "6000");

    StartStore();
    PiggyBankController::RegisterGrant();
    const int coins = GameData::GetCoin();
    banner->OnBuyClicked();
    AdvanceSeconds(0.6f);
    EXPECT_EQ(GameData::GetCoin(), coins + 4000);
    EXPECT_EQ(PiggyBankController::GetPiggybankProgress(), 0);
    // The purchase leaves its follow-up with the confirm popup. The callback is asserted first, as
    // the next line calls it in place of a player's tap.
    ASSERT_TRUE(PopupShopConfirm::OnlyUseCallback && PopupShopConfirm::OnCompleteClickCallback);
    PopupShopConfirm::OnCompleteClickCallback();
    EXPECT_TRUE(banner->IsAnimating());
    // The slide-out runs over time; only when it has ended is the bar empty and the banner's
    // object switched off.
    AdvanceSeconds(1);
    EXPECT_FALSE(banner->IsAnimating());
    EXPECT_FLOAT_EQ(banner->progressImage->fillAmount(), 0);
    EXPECT_FALSE(banner->gameObject()->activeSelf());
    EXPECT_EQ(GameData::GetCoin(), coins + 4000);  // the slide-out only shows what was granted
}

TEST_F(OfferPopupsTest, DoublePackBannerStaysHiddenWhateverTheFlags) {
    auto* host = Build<StatePiggyBank>("Layouts/PopupPiggyBank");
    ASSERT_TRUE(host);
    FirebaseRemoteConfigMgr::doubleBanner = true;
    GameData::SetHasShownInterBefore();
    EXPECT_FALSE(DoublePackBannerController::CheckShowIn(host));
    // The flag is static, so it is turned off again before the checks on the banner itself.
    FirebaseRemoteConfigMgr::doubleBanner = false;
    auto* banner = host->gameObject()->GetComponentInChildren<DoublePackBannerController>(true);
    ASSERT_TRUE(banner && banner->doublePackBanner && banner->doublePack2Banner);
    // Both forms are checked, because a refusal must leave neither of them visible on the host.
    EXPECT_FALSE(banner->doublePackBanner->gameObject()->activeSelf());
    EXPECT_FALSE(banner->doublePack2Banner->gameObject()->activeSelf());
    // Shown by hand, it takes the second form, which a switch turns to the first.
    banner->Show();
    // ActiveBanner tells which of the two forms is current, so it is read once after showing and
    // once after the switch.
    EXPECT_EQ(banner->ActiveBanner(), banner->doublePack2Banner.get());
    banner->SwitchBanner();
    EXPECT_EQ(banner->ActiveBanner(), banner->doublePackBanner.get());
}

}  // namespace
}  // namespace game
