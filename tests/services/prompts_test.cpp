// Consent, tracking, review, update, help desk, web view and URL stand-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/consent/local_consent.h"
#include "services/core/service_port.h"
#include "services/core/service_settings.h"
#include "services/helpdesk/help_desk.h"
#include "services/helpdesk/help_desk_overlay.h"
#include "services/review/local_review.h"
#include "services/web/web.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace services {
namespace {

// GoogleTest builds a new fixture for each test, so an answer saved in one test's `data` is not
// found by the next.
class PromptsTest : public engine::TestEngine {
  protected:
    testing_support::TempDataFolder data;
};

TEST_F(PromptsTest, ConsentRequiredShowsFormUntilAnsweredAndRemembers) {
    // With `answerSeconds` at 0 the form never answers itself, so the test decides when the player
    // replies. Compare the 0.5 in the next test, where the form closes by itself.
    ServiceSettings::Override("consent", {{"required", true}, {"answerSeconds", 0}});
    auto& consent = ServicePort<IConsent>::Get();
    std::vector<std::string> steps;
    consent.Update({}, [&](const std::optional<FormError>& e) { steps.push_back(e ? "error" : "updated"); });
    AdvanceSeconds(0.3f);
    EXPECT_EQ(consent.Status(), ConsentStatus::Required);
    EXPECT_TRUE(consent.IsConsentFormAvailable());
    // Finishing the update is not consent: while the status is Required no ads may be requested,
    // even though the form is ready.
    EXPECT_FALSE(consent.CanRequestAds());
    consent.LoadAndShowConsentFormIfRequired(
        [&](const std::optional<FormError>& e) { steps.push_back(e ? "form error" : "form done"); });
    AdvanceSeconds(10);  // a player who does not answer keeps the form open
    EXPECT_TRUE(consent.IsFormShowing());
    // The answer runs the form's callback inside this call; the check of `steps` follows with no
    // frame in between.
    consent.AnswerForm(true);
    EXPECT_EQ(steps, (std::vector<std::string>{"updated", "form done"}));
    EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);

    // A second object over the same data folder plays the next start. Its settings still require
    // consent, so Obtained can only come from the saved answer. The 0.2 s wait covers its 0.1 s
    // update delay, and the null callback must be accepted.
    LocalConsent nextRun(ConsentSettings{true, 0.1, "", "", 0});
    nextRun.Update({}, nullptr);
    AdvanceSeconds(0.2f);
    EXPECT_EQ(nextRun.Status(), ConsentStatus::Obtained);
    nextRun.Reset();
    EXPECT_FALSE(engine::DataFolder::Exists("consent.json"));
}

TEST_F(PromptsTest, ConsentErrorsAndGeography) {
    std::vector<std::string> got;
    auto note = [&](const std::optional<FormError>& e) { got.push_back(e ? e->message : "ok"); };
    // The third setting makes the update fail with that message and the fourth does the same for
    // the form. All three objects run side by side, and `got` records the order in which they
    // finish.
    LocalConsent updateFails(ConsentSettings{false, 0.1, "network down", "", 1});
    updateFails.Update({}, note);
    LocalConsent formFails(ConsentSettings{true, 0.1, "", "form broken", 1});
    formFails.Update({}, [&](const std::optional<FormError>&) { formFails.LoadAndShowConsentFormIfRequired(note); });
    LocalConsent eea(ConsentSettings{false, 0.1, "", "", 0.5});
    // Consent is not required by the settings here; the debug geography alone brings up the form.
    // The update takes 0.1 s and the form answers itself 0.5 s later, so "ok" comes last, at about
    // 0.6 s, well within the 1 s advanced below.
    eea.Update({false, DebugGeography::EEA, {}},
               [&](const std::optional<FormError>&) { eea.LoadAndShowConsentFormIfRequired(note); });
    AdvanceSeconds(1.0f);
    EXPECT_EQ(got, (std::vector<std::string>{"network down", "form broken", "ok"}));
    EXPECT_EQ(eea.Status(), ConsentStatus::Obtained);  // answered by itself after 0.5 s
}

TEST_F(PromptsTest, TrackingPromptAsksOnceAndKeepsAnswer) {
    ServiceSettings::Override("tracking", {{"answer", "denied"}, {"delaySeconds", 0.1}});
    // The cast reaches `PromptsShown`, and holds only while the port is bound to the local prompt.
    auto& prompt = static_cast<LocalTrackingPrompt&>(ServicePort<ITrackingPrompt>::Get());
    EXPECT_TRUE(prompt.CanAsk());
    std::vector<TrackingStatus> answers;
    prompt.RequestAuthorization([&](TrackingStatus s) { answers.push_back(s); });
    AdvanceSeconds(0.2f);
    // The second request gets the stored answer after a single frame, without the 0.1 s delay of a
    // real prompt. That is why two answers stand against one prompt shown.
    prompt.RequestAuthorization([&](TrackingStatus s) { answers.push_back(s); });
    Step();
    EXPECT_EQ(answers, (std::vector<TrackingStatus>{TrackingStatus::Denied, TrackingStatus::Denied}));
    EXPECT_EQ(prompt.PromptsShown(), 1);
    EXPECT_EQ(LocalTrackingPrompt().Status(), TrackingStatus::Denied);  // kept in the data folder
}

// A damaged answer is told and kept aside: the consent question may come again, but never in silence.
TEST_F(PromptsTest, DamagedConsentAndTrackingAnswersAreToldAndKeptAside) {
    // Both broken syntax and valid JSON of the wrong shape count as malformed: "[1]" parses but is
    // no object, and a status of 7 is no string. The expected line stops before the destination of
    // the move.
    struct Case {
        const char* file;
        const char* text;
        const char* line;
    } cases[] = {
        {"consent.json", "{\"status\":\"obt", "LocalConsent: consent.json is unreadable (malformed), moved to "},
        {"consent.json", "[1]", "LocalConsent: consent.json is unreadable (malformed), moved to "},
        {"tracking.json", "", "LocalTrackingPrompt: tracking.json is unreadable (malformed), moved to "},
        {"tracking.json", "{\"status\":7}", "LocalTrackingPrompt: tracking.json is unreadable (malformed), moved to "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " holding " + c.text);
        // Two cases share each file name. A copy left from the earlier case would hold the wrong
        // text when ".corrupt" is compared below.
        std::filesystem::remove(data / (std::string(c.file) + ".corrupt"));
        ASSERT_TRUE(engine::DataFolder::WriteText(c.file, c.text));
        // A new capture for each case keeps the count of one from including lines of the case
        // before.
        engine::LogCapture log;
        if (std::string(c.file) == "consent.json") {
            // Consent is made required so that a lost answer shows as Required, and the zero delay
            // lets 0.1 s finish the update.
            ServiceSettings::Override("consent", {{"required", true}, {"updateDelaySeconds", 0}});
            LocalConsent consent;
            consent.Update({}, nullptr);
            AdvanceSeconds(0.1f);
            EXPECT_EQ(consent.Status(), ConsentStatus::Required);
        } else {
            EXPECT_EQ(LocalTrackingPrompt().Status(), TrackingStatus::NotDetermined);
        }
        EXPECT_EQ(log.Count(c.line), 1);
        // The "?" tells a missing copy from an empty one; without it the case with empty text
        // would pass even if nothing had been set aside.
        EXPECT_EQ(engine::DataFolder::ReadText(std::string(c.file) + ".corrupt").value_or("?"), c.text);
        EXPECT_FALSE(engine::DataFolder::Exists(c.file));
    }
    // A folder in place of the answer names the file too.
    ASSERT_TRUE(engine::DataFolder::CreateDirectory("consent.json/inside"));
    engine::LogCapture log;
    LocalConsent consent;
    consent.Update({}, nullptr);
    AdvanceSeconds(0.1f);
    // The search text ends at the bracket because the reason for a folder need not be "malformed".
    EXPECT_EQ(log.Count("LocalConsent: consent.json is unreadable ("), 1);
}

// A failed request ends the flow before any launch, which is why the PlayStoreNotFound case
// expects 0 launches. The coroutine keeps a reference to `review`, so the caller must keep that
// object alive until the task completes.
engine::Task<ReviewErrorCode> RunReview(IReview& review) {
    ReviewRequest request = co_await review.RequestReviewFlowAsync();
    if (request.error != ReviewErrorCode::NoError) co_return request.error;
    co_return co_await review.LaunchReviewFlowAsync(request.info);
}

TEST_F(PromptsTest, ReviewAndUpdateAnswerAsConfigured) {
    struct Case {
        const char* request;
        const char* launch;
        ReviewErrorCode expected;
        int launches;
    } cases[] = {{"NoError", "NoError", ReviewErrorCode::NoError, 1},
                 {"PlayStoreNotFound", "NoError", ReviewErrorCode::PlayStoreNotFound, 0},
                 {"NoError", "ErrorLaunchingFlow", ReviewErrorCode::ErrorLaunchingFlow, 0}};
    for (const auto& c : cases) {
        LocalReview review(ReviewSettings{c.request, c.launch, 0.1});
        auto result = RunReview(review);
        AdvanceSeconds(0.3f);
        ASSERT_TRUE(result.IsCompleted());
        EXPECT_EQ(result.Result(), c.expected) << c.request << c.launch;
        // A launch that ends in an error is not counted, so the ErrorLaunchingFlow case also
        // expects 0.
        EXPECT_EQ(review.Launches(), c.launches);
    }
    LocalReview review(ReviewSettings{"NoError", "NoError", 0});
    // The settings say NoError, yet an info that no request handed out is refused.
    auto bogus = review.LaunchReviewFlowAsync(ReviewInfo{99});
    Step();
    EXPECT_EQ(bogus.Result(), ReviewErrorCode::ErrorLaunchingFlow);

    ServiceSettings::Override("update", {{"available", true}, {"versionCode", 42}});
    auto info = ServicePort<IAppUpdate>::Get().GetAppUpdateInfoAsync();
    EXPECT_FALSE(info.IsCompleted());
    AdvanceSeconds(0.4f);
    ASSERT_TRUE(info.IsCompleted());
    EXPECT_TRUE(info.Result().success);
    // This compares the number behind the enumerator, so reordering the enum fails here even if
    // the names stay the same.
    EXPECT_EQ(static_cast<int>(info.Result().updateAvailability), 2);
    LocalAppUpdate failing(UpdateSettings{true, true, 0, 0});
    auto bad = failing.GetAppUpdateInfoAsync();
    Step();
    EXPECT_FALSE(bad.Result().success);
}

// Keeps the focus changes in order: false then true is one trip away from the app and back.
class FocusProbe : public engine::Component {
  public:
    void OnApplicationFocus(bool hasFocus) override { seen.push_back(hasFocus); }
    std::vector<bool> seen;
};

// The rows of the desk's list, as shown.
std::vector<std::string> ListTexts(HelpDeskOverlay* overlay) {
    // Every child of the list must carry a Text, since the component is used without a null check.
    std::vector<std::string> out;
    for (int i = 0; i < overlay->list()->childCount(); ++i)
        out.push_back(overlay->list()->GetChild(i)->gameObject()->GetComponent<engine::Text>()->text());
    return out;
}

TEST_F(PromptsTest, HelpDeskShowsItsScreenUntilClosedAndTheUrlOpenerLeavesForOneFrame) {
    auto* probe = engine::GameObject::Create("probe")->AddComponent<FocusProbe>();
    Step();
    auto& desk = static_cast<LocalHelpDesk&>(ServicePort<IHelpDesk>::Get());
    // Showing the desk before `Install` only logs: no screen opens and focus stays. The call is
    // still recorded, as the first entry of `Calls()` shows.
    desk.ShowFAQs({});
    EXPECT_TRUE(log->Contains("HelpDesk: not installed"));
    EXPECT_TRUE(probe->seen.empty());
    desk.Install("app", "support.example", {});
    desk.Login({{"userId", "u1"}});
    desk.ShowFAQs({});
    HelpDeskOverlay* overlay = HelpDeskOverlay::Install();
    ASSERT_TRUE(overlay->shown());
    EXPECT_EQ(overlay->titleText()->text(), "Help");
    std::vector<std::string> rows = ListTexts(overlay);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "How do I play?") << "the shipped questions, each over its answer";
    EXPECT_EQ(rows.size() % 2, 0u);
    // The player reads as long as he likes: the app stays away until the desk is closed.
    AdvanceSeconds(5);
    desk.ShowConversation({});
    EXPECT_EQ(overlay->titleText()->text(), "Contact us");
    EXPECT_EQ(probe->seen, (std::vector<bool>{false})) << "a second page is no second trip away";
    // Closing hides the overlay and gives focus back within the press itself, with no frame
    // needed.
    overlay->closeButton()->Press();
    EXPECT_FALSE(overlay->shown());
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(desk.user().at("userId"), "u1");
    EXPECT_EQ(desk.Calls(), (std::vector<std::string>{"ShowFAQs", "Install app support.example", "Login", "ShowFAQs",
                                                      "ShowConversation"}));

    auto& urls = static_cast<LocalUrlOpener&>(ServicePort<IUrlOpener>::Get());
    // The address must be recorded exactly as given, with its %20 still escaped. Opening it adds
    // one focus loss and one return to the desk's two events, which makes four.
    urls.OpenURL("mailto:support@example.com?subject=Hi%20there");
    Step();
    EXPECT_EQ(urls.Opened(), (std::vector<std::string>{"mailto:support@example.com?subject=Hi%20there"}));
    EXPECT_EQ(probe->seen.size(), 4u);
}

TEST_F(PromptsTest, HelpDeskWithoutItsQuestionsShowsItsTitleAndSaysSo) {
    const std::string assets = engine::Resources::Root();
    testing_support::TempFolder broken;
    std::filesystem::create_directories(broken / "HelpDesk");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the desk reads it. The JSON is cut short and its answer has the wrong type.
    std::ofstream(broken / "HelpDesk/FAQs.json") << "{\"title\": \"Help\", \"questions\": [{\"answer\": 3}";
    engine::Resources::SetRoot(broken.path());
    auto& desk = static_cast<LocalHelpDesk&>(ServicePort<IHelpDesk>::Get());
    desk.Install("app", "support.example", {});
    desk.ShowFAQs({});
    // The resource root is shared by the whole process. It is restored before the first ASSERT,
    // which could leave the test early with the root still on the temporary folder.
    engine::Resources::SetRoot(assets);
    HelpDeskOverlay* overlay = HelpDeskOverlay::Install();
    ASSERT_TRUE(overlay->shown());
    EXPECT_EQ(overlay->titleText()->text(), "Help");
    EXPECT_EQ(ListTexts(overlay), (std::vector<std::string>{"No questions yet."}));
    EXPECT_EQ(log->Count("HelpDesk: HelpDesk/FAQs"), 1);
}

TEST_F(PromptsTest, WebViewStartsLoadsAndReportsErrors) {
    // The name holds a space and the address below writes it as %20, so the view must unescape the
    // path to find the page.
    engine::DataFolder::WriteText("policy page.html", "<html></html>");
    auto view = ServicePort<IWebViewFactory>::Get().Create("WebViewObject");
    std::vector<std::string> events;
    // Only the first three characters of a message are kept, "ua=", because the user agent after
    // them may vary.
    view->Init({[&](const std::string& m) { events.push_back("message " + m.substr(0, 3)); },
                [&](const std::string&) { events.push_back("error"); },
                [&](const std::string& u) { events.push_back("loaded " + u); },
                [&](const std::string& u) { events.push_back("started " + u); }},
               true);
    view->SetMargins(0, 120, 0, 0);
    view->SetVisibility(true);
    std::string page = "file://" + engine::DataFolder::Root() + "/policy%20page.html";
    view->LoadURL(page);
    AdvanceSeconds(0.3f);
    view->EvaluateJS("Unity.call('ua=' + navigator.userAgent)");
    view->LoadURL("file:///no/such/page.html");
    AdvanceSeconds(0.3f);
    // A mail address is reported as started, but neither as loaded nor as an error.
    view->LoadURL("mailto:privacy@example.com");
    AdvanceSeconds(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"started " + page, "loaded " + page,
                                                "message ua=", "started file:///no/such/page.html", "error",
                                                "started mailto:privacy@example.com"}));
    EXPECT_EQ(static_cast<LocalWebView&>(*view).marginTop(), 120);
    // The callbacks refer to `events`, which is declared after `view` and so would be destroyed
    // before it. Resetting the view here ends it while the list still exists.
    view.reset();
    AdvanceSeconds(0.3f);  // a destroyed view calls nothing
}

}  // namespace
}  // namespace services
