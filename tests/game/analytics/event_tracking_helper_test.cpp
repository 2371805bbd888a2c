/*
 * Checks how the current view and its open popups are turned into the source and sink ids of a
 * resource change. The helper reads both through replaceable functions, which here return fixture
 * fields, and looks them up in a table parsed from JSON. A failed look-up or a bad table entry
 * shows as an Error id or a log line rather than an exception.
 */
#include "game/analytics/event_tracking_helper.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "test_engine.h"

namespace EventTracking {
namespace {

class EventTrackingHelperTest : public engine::TestEngine {
  protected:
    // The functions capture the fixture and read its fields at each call, so a test can change the
    // view or popups after the helper exists. Calling this twice creates two helpers, which the
    // single-instance check relies on.
    EventTrackingHelper* Make() {
        auto* helper = engine::GameObject::Create("Locations")->AddComponent<EventTrackingHelper>();
        helper->viewTrail.view = [this] { return view; };
        helper->viewTrail.popups = [this] { return popups; };
        return helper;
    }
    std::string view;
    std::vector<std::string> popups;
};

// The shipped table, looked up with the names the view trail records.
TEST_F(EventTrackingHelperTest, TheShippedTableFindsWhereALifeIsBought) {
    EventTrackingHelper* helper = Make();
    struct Case {
        std::string view;
        std::vector<std::string> popups;
        ItemIDSource source;
        ItemIDSink sink;
    };
    // Source and sink are matched separately: the lives popup over MailView gives HeartBank as the
    // source but Home as the sink.
    const Case cases[] = {
        {"GameView", {"PopupLives(Clone)", "StateFail(Clone)"}, ItemIDSource::TryAgain, ItemIDSink::TryAgain},
        // Compared over the shorter list: the lives popup alone in a level is the fail popup's entry too.
        {"GameView", {"PopupLives(Clone)"}, ItemIDSource::TryAgain, ItemIDSink::TryAgain},
        {"HomeView", {"PopupLives(Clone)"}, ItemIDSource::Home, ItemIDSink::Home},
        {"HomeView", {"PopupLives(Clone)", "StatePrebooster(Clone)"}, ItemIDSource::Home, ItemIDSink::Home},
        {"MailView", {"PopupLives(Clone)"}, ItemIDSource::HeartBank, ItemIDSink::Home},
    };
    for (const Case& c : cases) {
        view = c.view;
        popups = c.popups;
        // Starting from Error means an expected id can only come from the look-up itself.
        ItemIDSource source = ItemIDSource::Error;
        ItemIDSink sink = ItemIDSink::Error;
        helper->GetLocationID(source, sink);
        EXPECT_EQ(source, c.source) << c.view << " " << c.popups.size();
        EXPECT_EQ(sink, c.sink) << c.view << " " << c.popups.size();
    }
    EXPECT_EQ(log->Count("Can't Find Location ID"), 0);
}

TEST_F(EventTrackingHelperTest, NoMatchGivesErrorAndLogsAndALaterHelperRemovesItself) {
    EventTrackingHelper* helper = Make();
    view = "HomeView";
    popups = {};  // no popup: an entry needs at least one position to compare
    // Here the ids start as Home, so the checks prove that a failed look-up overwrites them with
    // Error instead of leaving them alone.
    ItemIDSource source = ItemIDSource::Home;
    ItemIDSink sink = ItemIDSink::Home;
    helper->GetLocationID(source, sink);
    EXPECT_EQ(source, ItemIDSource::Error);
    EXPECT_EQ(sink, ItemIDSink::Error);
    EXPECT_TRUE(log->Contains("Track Event Resource Change Can't Find Location ID"));

    // The reference lets the test see the second helper's removal. One step runs before the check,
    // and the first helper must remain the instance.
    engine::Ref<EventTrackingHelper> second(Make());
    Step();
    EXPECT_EQ(EventTrackingHelper::Instance(), helper);
    EXPECT_FALSE(second);
}

TEST_F(EventTrackingHelperTest, MalformedEntriesAreSkippedWithALine) {
    // Entry 0 has a source name that is not known, so it alone is dropped and logged by its index;
    // the valid entry after it stays, which leaves one.
    PopupActionReflect table = PopupActionReflect::Parse(
        R"json({"popupActions": [{"view": "HomeView", "popups": ["PopupLives(Clone)"], "idSource": "nowhere",
                                      "idSink": "home"},
                                     {"view": "HomeView", "popups": ["PopupLives(Clone)"], "idSource": "home",
                                      "idSink": "home"}]})json",
        "Settings/BadActions");
    ASSERT_EQ(table.popupActions.size(), 1u);
    EXPECT_EQ(log->Count("Settings/BadActions: entry 0 skipped"), 1);
    EXPECT_TRUE(PopupActionReflect::Load("Settings/Absent").popupActions.empty());
    EXPECT_EQ(log->Count("cannot read Settings/Absent"), 1);
    // A top-level array instead of an object also yields an empty table.
    EXPECT_TRUE(PopupActionReflect::Parse("[1, 2]", "Settings/List").popupActions.empty());
}

}  // namespace
}  // namespace EventTracking
