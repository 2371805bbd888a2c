// The app shell's small services: the view trail, the tablet test, the remove-ads counter, the adaptive resolution,
// rating, the mail links and the force-update rule.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "game/core/util/time_from_event_helper.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/startup/fps_and_resolution_controller.h"
#include "game/startup/no_internet_controller.h"
#include "game/startup/rating.h"
#include "game/startup/startup_scenes.h"
#include "game/startup/state_force_update.h"
#include "game/startup/view_tracer.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_shield.h"
#include "game/ui/screens/view_manager.h"
#include "services/core/service_port.h"
#include "services/review/local_review.h"
#include "services/web/web.h"
#include "test_engine.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Prefs;
using ShellServicesTest = engine::TestEngine;

TEST_F(ShellServicesTest, TheTrailKeepsTheViewAndRemovesThePopupThatClosed) {
    GameObject* managers = GameObject::Create("Managers");
    auto* views = managers->AddComponent<ViewManager>();
    auto* popups = managers->AddComponent<PopupManager>();
    auto* tracer = GameObject::Create("Trail")->AddComponent<ViewTracer>();
    views->onEnterViewEvent.Raise("Home");
    popups->onLoadPopup.Raise("A");
    popups->onLoadPopup.Raise("B");
    popups->onClosePopupNamed.Raise("A");  // closed out of order: its own name goes
    EXPECT_EQ(tracer->GetTraces(), std::vector<std::string>{"B"});
    views->onEnterViewEvent.Raise("");
    EXPECT_EQ(tracer->GetView(), "Home");  // the last view with a name
    popups->onClosePopupNamed.Raise("B");
    EXPECT_TRUE(tracer->GetTraces().empty());
    tracer->gameObject()->SetActive(false);
    popups->onLoadPopup.Raise("C");
    EXPECT_TRUE(tracer->GetTraces().empty());  // not listening while disabled
}

TEST_F(ShellServicesTest, ATabletHasALongSideOf800PixelsAndADiagonalOf6AndAHalfInches) {
    // 1080x2400 has a diagonal of about 2632 pixels: 6.58 inches at 400 dpi, but 5.85 at 450.
    // 600x790 at 50 dpi measures almost 20 inches and still fails, because its long side is under
    // 800. 1536x2048 gives 2560 pixels, 9.7 inches at 264 dpi.
    struct Case {
        int w, h;
        float dpi;
        bool tablet;
    } cases[] = {{1080, 2400, 400, true}, {1080, 2400, 450, false}, {600, 790, 50, false}, {1536, 2048, 264, true}};
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.w, c.h);
        engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(NoInternetController::IsTablet(), c.tablet) << c.w << "x" << c.h << " @" << c.dpi;
    }
}

TEST_F(ShellServicesTest, TheRemoveAdsSuggestionWaitsFifteenMinutesAfterTheLastOne) {
    engine::Clock::Set(engine::DateTime(2026, 12, 27, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    // With no earlier suggestion on record there is nothing to wait for.
    EXPECT_TRUE(NoInternetController::CanShowStateNoAds());
    NoInternetController::OnShowStateRemoveAds();
    NoInternetController::OnShowStateRemoveAds();
    EXPECT_EQ(NoInternetController::GetTodayShowStateRemoveAdsCount(), 2);
    engine::Clock::Advance(14 * 60);
    // 840 seconds are still too few; the next 60 make it 900, and the limit itself already counts
    // as passed.
    EXPECT_FALSE(NoInternetController::CanShowStateNoAds());
    engine::Clock::Advance(60);
    EXPECT_TRUE(NoInternetController::CanShowStateNoAds());
    NoInternetController::ResetShowStateRemoveAds();
    EXPECT_EQ(NoInternetController::GetTodayShowStateRemoveAdsCount(), 0);
    engine::Clock::UseSystem();
}

TEST_F(ShellServicesTest, ResolutionStepsDownOnLowFramesAndUpAtEachStart) {
    engine::Screen::SetResolution(1080, 1920);
    GameObject::Create("Fps")->AddComponent<FpsAndResolutionController>();
    Step();
    // The floor is stored at three quarters of the screen's size: 1080 x 0.75 = 810 and 1920 x
    // 0.75 = 1440.
    EXPECT_EQ(Prefs::GetInt("widthMin"), 810);
    EXPECT_EQ(Prefs::GetInt("heightMin"), 1440);
    auto* fps = FpsAndResolutionController::instance();
    // 101 frames of 0.05 s are 5.05 s of slow play, enough for one step down and no second one.
    // UpdateGame is called by hand after each frame, as the measuring happens during play.
    for (int i = 0; i < 101; ++i) {  // 20 frames a second
        Step(1, 0.05f);
        fps->UpdateGame();
    }
    // A step down takes a tenth off both sides: 1080 becomes 972 and 1920 becomes 1728.
    EXPECT_EQ(engine::Screen::width(), 972);
    EXPECT_EQ(engine::Screen::height(), 1728);
    // The old controller has to be gone at once, so that the new one starts without a predecessor,
    // as in a fresh run.
    engine::DestroyImmediate(fps->gameObject());
    GameObject::Create("Fps")->AddComponent<FpsAndResolutionController>();  // the next start
    Step();
    // The start adds a tenth to the size the last run ended with and drops the fraction: 972 x 1.1
    // = 1069.2 gives 1069, 1728 x 1.1 = 1900.8 gives 1900.
    EXPECT_EQ(engine::Screen::width(), 1069);
    EXPECT_EQ(engine::Screen::height(), 1900);
    // A desktop window keeps its own pixels: a size stored by a phone-sized run would flip it for a frame.
    engine::Screen::SetDesktopWindow(true);
    engine::Screen::SetResolution(768, 1024, false);
    FpsAndResolutionController::instance()->CallWhenPrepareLevelPlay();
    EXPECT_EQ(engine::Screen::width(), 768);
    EXPECT_EQ(engine::Screen::height(), 1024);
    // The desktop switch is static, so it is put back by hand.
    engine::Screen::SetDesktopWindow(false);
}

TEST_F(ShellServicesTest, RateSetsTheKeyOnceAndAFailedReviewOpensTheStorePage) {
    services::ReviewSettings failing;
    failing.requestError = "ErrorRequestingFlow";
    // Without a delay the request fails within the few frames stepped below.
    failing.delaySeconds = 0;
    // Both services are bound before the first Rate, which reaches them through their ports.
    services::ServicePort<services::IReview>::Bind(std::make_shared<services::LocalReview>(failing));
    auto opener = std::make_shared<services::LocalUrlOpener>();
    services::ServicePort<services::IUrlOpener>::Bind(opener);
    EXPECT_FALSE(RatingCotroller::isRated());
    RatingCotroller::Rate();
    EXPECT_TRUE(RatingCotroller::isRated());  // set as soon as the review is asked for
    Step(5);
    ASSERT_EQ(opener->Opened().size(), 1u);
    // rfind from position 0 that answers 0 is a prefix test; the application id behind the prefix
    // is left open.
    EXPECT_EQ(opener->Opened()[0].rfind("market://details?id=", 0), 0u);
    // The rated key does not block a further request, so the failing review leads to the store
    // page a second time.
    RatingCotroller::Rate();  // a second rate still asks
    Step(5);
    EXPECT_EQ(opener->Opened().size(), 2u);
}

TEST_F(ShellServicesTest, MailLinksEscapeBlanksAsPercentTwenty) {
    // A real plus becomes %2B and a blank %20, so the two can't be confused in the body. The
    // address is left unescaped, its @ included.
    EXPECT_EQ(MailLink("help@x.game", "Varnolt - Feedback", "a+b c"),
              "mailto:help@x.game?subject=Varnolt%20-%20Feedback&body=a%2Bb%20c");
    const std::string body = StateRating::FeedbackBody("Too hard");
    // The player's words come first, with the app's details under the blank lines; only the start
    // of the body is fixed here.
    EXPECT_EQ(body.rfind("Too hard\n\n\n\n\nApp name: ", 0), 0u);
    EXPECT_NE(body.find("\nCurrent Level: 1"), std::string::npos);
}

TEST_F(ShellServicesTest, ThePromptOpensOnlyForOptionOneOrTwoWithAnUpdateTheStoreReported) {
    // Each of the three conditions is turned off in turn: option 0 or 3 lies outside the prompting
    // values, an unfinished request can't be relied on, and a finished one may report no update.
    struct Case {
        int option;
        bool finished, available, prompts;
    } cases[] = {{0, true, true, false},  {1, true, true, true},   {2, true, true, true},
                 {1, false, true, false}, {2, true, false, false}, {3, true, true, false}};
    for (const Case& c : cases) {
        FirebaseRemoteConfigMgr::_forceUpdate = c.option;
        StateForceUpdate::_requestFinished = c.finished;
        StateForceUpdate::_updateAvailable = c.available;
        // Emptied for each case, because a callback held here is how the test recognises a prompt.
        StateForceUpdate::_callback = nullptr;
        int ran = 0;
        StateForceUpdate::CheckNeedToUpdate([&ran] { ++ran; });
        // Without a prompt the callback runs inside the call and start-up goes on; with one it is
        // kept in _callback and has not run yet.
        EXPECT_EQ(ran, c.prompts ? 0 : 1) << c.option;
        EXPECT_EQ(static_cast<bool>(StateForceUpdate::_callback), c.prompts) << c.option;
    }
    FirebaseRemoteConfigMgr::_forceUpdate = 0;
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

class RatingPopupTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        // Registered before the layout that carries one of these screens is built.
        RegisterStartupScreens();
        GameObject* go = LayoutBuilder::Build("Layouts/PopupRating");
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests use
        // `rating` without checking it again.
        ASSERT_NE(go, nullptr);
        rating = go->GetComponent<StateRating>();
        ASSERT_NE(rating, nullptr);
    }
    void TearDown() override {
        // Put back here rather than in the test, since TearDown also runs after a failed
        // assertion.
        FirebaseRemoteConfigMgr::FakeReview = false;
        TestEngine::TearDown();
    }
    // A page that is not bound counts as hidden. Only the page's own switch is read, not whether
    // its parents are active.
    bool Shown(const engine::Ref<engine::GameObject>& page) const { return page && page->activeSelf(); }
    StateRating* rating = nullptr;
};

TEST_F(RatingPopupTest, WithFakeReviewThreeStarsAskForFeedbackAndFourLeadToTheStore) {
    FirebaseRemoteConfigMgr::FakeReview = true;
    for (int stars : {3, 4}) {
        // Entering again must clear the previous round: the OK button is expected to be off before
        // the four-star pass as well.
        rating->OnEnter(false, false);
        EXPECT_FALSE(rating->okButton->interactable());
        // The button index counts from zero: index 2 means three stars and lights stars 0 to 2.
        rating->OnClickStarButton(stars - 1);
        EXPECT_TRUE(rating->okButton->interactable());
        for (int i = 0; i < 5; ++i) EXPECT_EQ(rating->starsButton[i]->activeSelf(), i < stars);
        rating->OnSendStarClick();
        // Three stars or fewer than four is the feedback side of the split, so exactly one of the
        // two pages follows and the first page closes.
        EXPECT_EQ(Shown(rating->goodRatingPopup), stars == 4) << stars;
        EXPECT_EQ(Shown(rating->badRatingPopup), stars == 3) << stars;
        EXPECT_FALSE(Shown(rating->fistPopup));
    }
}

TEST_F(RatingPopupTest, SubmitIsEnabledOnlyWhileTheFeedbackHasText) {
    rating->OnEnter(false, false);
    EXPECT_FALSE(rating->submitButton->interactable());
    rating->OnSubmitTextChange("Too hard");
    EXPECT_TRUE(rating->submitButton->interactable());
    // Clearing the field has to disable the button again, not just leave it as the last text set
    // it.
    rating->OnSubmitTextChange("");
    EXPECT_FALSE(rating->submitButton->interactable());
}

TEST_F(RatingPopupTest, ThePolicyViewLoadsThePageBelowItsCloseBarAndReleasesTheShieldOnClose) {
    auto factory = std::make_shared<services::LocalWebViewFactory>();
    services::ServicePort<services::IWebViewFactory>::Bind(factory);
    GameObject* shieldObject = GameObject::Create("Shield");
    auto* shield = shieldObject->AddComponent<ScreenShield>();
    auto* policy = LayoutBuilder::Build("Layouts/PolicyView")->GetComponent<PolicyController>();
    policy->Url = "https://sandlow.game/privacy policy";
    // One frame lets the controller start before it is asked to show the page.
    Step();
    policy->ShowPolicy();
    Step(2);
    ASSERT_EQ(factory->Created().size(), 1u);
    // The factory's list does not own the views; lock gives a view only while something else still
    // holds it.
    auto view = factory->Created()[0].lock();
    ASSERT_TRUE(view);
    // Just the blank is escaped; the colon and slashes of the address stay, or it would no longer
    // load.
    EXPECT_EQ(view->url(), "https://sandlow.game/privacy%20policy");
    EXPECT_EQ(view->marginTop(), 120);
    EXPECT_TRUE(shield->IsShieldActive());
    policy->HidePolicy();
    EXPECT_FALSE(shield->IsShieldActive());
    // The controller lets go of its view on close, even though the local `view` still keeps the
    // object alive.
    EXPECT_FALSE(policy->webViewObject);
}

}  // namespace
}  // namespace game::test
