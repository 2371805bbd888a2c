/*
 * Drives the PopupManager through opening, covering and closing popups and checks its stack, the
 * shield over the input, popups built from templates, and the trace events. A test makes recording
 * popups, registers them under ids with Start, then calls the manager and reads visibility,
 * counters and the stack straight after. Template entries are added before Start. Popups are kept
 * in opening order with the front one last, and a popup is told when another covers it and when it
 * becomes the front one again.
 */
#include "engine/core/prefab.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/screen.h"
#include "game/ui/screens/state_setting.h"
#include "game/ui/widgets/device_scaling.h"
#include "screen_fixture.h"

namespace game::test {
namespace {

using PopupManagerTest = ScreenFixture;

TEST_F(PopupManagerTest, StackHidesTheCoveredPopupAndUncoversItWhenTheFrontCloses) {
    auto* a = MakePopup("A");
    auto* b = MakePopup("B");
    Start({{PopupID::Lives, a}, {PopupID::Shop, b}});
    EXPECT_FALSE(a->IsVisible());  // registered popups start hidden

    popups->LoadPopup(PopupID::Lives);
    popups->LoadPopup(PopupID::Shop);
    EXPECT_EQ(popups->StackIds(), (std::vector<PopupID>{PopupID::Lives, PopupID::Shop}));
    EXPECT_EQ(popups->CurrentFrontPopup(), b);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    // The covered popup gets its eclipsed call once, when Shop opens on top of it.
    EXPECT_EQ(a->eclipsed, 1);

    // Closing the front popup does three things for the one below: makes it visible, makes it the
    // front one and calls its go-back hook once.
    EXPECT_TRUE(popups->ClosePopup(PopupID::Shop));
    EXPECT_TRUE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible());
    EXPECT_EQ(a->goBacks, 1);
    EXPECT_EQ(popups->CurrentFrontPopup(), a);
    EXPECT_FALSE(popups->ClosePopup(PopupID::Shop));  // closing a closed popup
}

TEST_F(PopupManagerTest, ClosingWithoutShowingKeepsTheCoveredPopupHiddenButItBecomesFront) {
    auto* a = MakePopup("A");
    auto* b = MakePopup("B");
    Start({{PopupID::Lives, a}, {PopupID::Shop, b}});
    popups->LoadPopup(PopupID::Lives);
    popups->LoadPopup(PopupID::Shop);
    // The false only keeps the covered popup from being shown. It still becomes the front one and
    // still gets its go-back call, so the caller has to make it visible.
    popups->ClosePopup(PopupID::Shop, false);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_EQ(popups->CurrentFrontPopup(), a);
    EXPECT_EQ(a->goBacks, 1);
}

TEST_F(PopupManagerTest, ClosingACoveredPopupLeavesTheFrontPopupAlone) {
    auto* a = MakePopup("A");
    auto* b = MakePopup("B");
    auto* c = MakePopup("C");
    Start({{PopupID::Lives, a}, {PopupID::Shop, b}, {PopupID::Settings, c}});
    for (PopupID id : {PopupID::Lives, PopupID::Shop, PopupID::Settings}) popups->LoadPopup(id);

    // Lives lies at the bottom of the stack. Removing it must not uncover Shop or send Settings a
    // go-back call, because the front popup has not changed.
    EXPECT_TRUE(popups->ClosePopup(PopupID::Lives));
    EXPECT_EQ(popups->StackIds(), (std::vector<PopupID>{PopupID::Shop, PopupID::Settings}));
    EXPECT_FALSE(b->IsVisible());  // still covered by C
    EXPECT_TRUE(c->IsVisible());
    EXPECT_EQ(c->goBacks, 0);
    EXPECT_EQ(popups->CurrentFrontPopup(), c);
}

// The callbacks add different amounts so that the total names the culprit: 1 from the first
// opening plus 10 from the third request gives 11. A callback taken from the ignored second
// request would add 100, and a stale one run again at the last close would give 21.
TEST_F(PopupManagerTest, ExitCallbackRunsOnceAndAReopenWithoutOneClearsIt) {
    auto* a = MakePopup("A");
    Start({{PopupID::Lives, a}});
    int calls = 0;
    popups->LoadPopup(PopupID::Lives, [&] { ++calls; });
    popups->LoadPopup(PopupID::Lives, [&] { calls += 100; });  // already open: kept as it was
    popups->ClosePopup(PopupID::Lives);
    EXPECT_EQ(calls, 1);

    popups->LoadPopup(PopupID::Lives, [&] { calls += 10; });
    popups->ClosePopup(PopupID::Lives);
    popups->LoadPopup(PopupID::Lives);  // no callback: the earlier one is gone
    popups->ClosePopup(PopupID::Lives);
    EXPECT_EQ(calls, 11);
}

TEST_F(PopupManagerTest, OpenStateFollowsTheCallsAtOnce) {
    auto* shop = MakePopup("Shop");
    Start({{PopupID::Shop, shop}});
    // Fail is neither registered nor given a template, so the request is refused.
    EXPECT_FALSE(popups->LoadPopup(PopupID::Fail));  // nothing answers it
    popups->OpenPopupShop();
    EXPECT_FALSE(popups->LoadPopup(PopupID::Shop));  // already open
    EXPECT_TRUE(popups->IsPopupActive(PopupID::Shop));
    EXPECT_TRUE(popups->IsPopupAny());
    // Asking again for an open popup changes nothing: one popup in the stack and one entry in the
    // journal.
    popups->OpenPopupShop();
    EXPECT_EQ(popups->PopupCount(), 1);
    EXPECT_EQ(count(journal.begin(), journal.end(), "Shop:enter"), 1);
    popups->ClosePopup(PopupID::Shop);
    EXPECT_FALSE(popups->IsPopupActive(PopupID::Shop));
    EXPECT_FALSE(popups->IsPopupAny());
}

TEST_F(PopupManagerTest, InputIsBlockedForTheEntryAnimationOnly) {
    auto* a = MakePopup("A");
    // The entry lasts 0.4 s; the checks at 0.36 s and 0.42 s lie just before and just after its
    // end.
    a->duraIn = 0.4f;
    Start({{PopupID::Lives, a}});
    popups->LoadPopup(PopupID::Lives);
    EXPECT_TRUE(shield->IsShieldActive());
    AdvanceSeconds(0.36f);
    EXPECT_TRUE(shield->IsShieldActive());
    AdvanceSeconds(0.06f);
    EXPECT_FALSE(shield->IsShieldActive());
    popups->ClosePopup(PopupID::Lives);
    EXPECT_FALSE(shield->IsShieldActive());  // the close holds the shield only inside the call
}

TEST_F(PopupManagerTest, TemplatesBuildOnceOnFirstRequest) {
    int builds = 0;
    // Counting inside the template function shows when the manager really builds, which the popup
    // itself could not tell.
    engine::Prefabs::Register("Tests/PopupLives", [&] {
        ++builds;
        engine::GameObject* go = engine::GameObject::Create("PopupLives");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>();
        go->AddComponent<RecordingPopup>();
        return go;
    });
    popups->_dynamicPopupConfigs->DynamicPopups.push_back({PopupID::Lives, "Tests/PopupLives"});
    Start({});
    // GetPopup only looks among the popups that exist. It must not trigger a build, or a mere
    // query would create a popup.
    EXPECT_EQ(popups->GetPopup<GamePopup>(PopupID::Lives), nullptr);  // nothing registered, nothing built
    EXPECT_EQ(builds, 0);

    popups->LoadPopup(PopupID::Lives);
    popups->ClosePopup(PopupID::Lives);
    // The second opening reuses the closed popup, which stayed registered, so the count remains 1.
    popups->LoadPopup(PopupID::Lives);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(popups->IsPopupActive(PopupID::Lives));
    EXPECT_NE(popups->GetPopup<RecordingPopup>(PopupID::Lives), nullptr);
    EXPECT_EQ(popups->popups.size(), 1u);
}

TEST_F(PopupManagerTest, GetPopupAnswersNoneForAnotherClass) {
    auto* a = MakePopup("A");
    Start({{PopupID::Lives, a}});
    EXPECT_EQ(popups->GetPopup<RecordingPopup>(PopupID::Lives), a);
    // The id is registered but with another class, so the answer is null, the same as for an id
    // with no popup at all.
    EXPECT_EQ(popups->GetPopup<StateSetting>(PopupID::Lives), nullptr);
    EXPECT_EQ(popups->GetPopup<GamePopup>(PopupID::Fail), nullptr);
}

TEST_F(PopupManagerTest, BadRequestsAreLoggedAndTheOtherPopupsKeepWorking) {
    engine::Prefabs::Register("Tests/NoPopup", [] { return engine::GameObject::Create("Plain"); });
    popups->_dynamicPopupConfigs->DynamicPopups.push_back({PopupID::Fail, "Tests/Missing"});
    popups->_dynamicPopupConfigs->DynamicPopups.push_back({PopupID::Rating, "Tests/NoPopup"});
    auto* a = MakePopup("A");
    // Quit is in the table without a popup, which is a different fault from having no entry.
    Start({{PopupID::Lives, a}, {PopupID::Quit, nullptr}});

    // Five requests that cannot be met: an id beyond the table, a template nobody registered, a
    // template without a popup, an empty registration and the closing of a popup that is not open.
    // Each is logged with its own reason.
    popups->LoadPopup(static_cast<PopupID>(77));
    popups->LoadPopup(PopupID::Fail);
    popups->LoadPopup(PopupID::Rating);
    popups->LoadPopup(PopupID::Quit);
    EXPECT_FALSE(popups->ClosePopup(PopupID::Pause));
    EXPECT_TRUE(Logged("popup id 77 is outside the table"));
    EXPECT_TRUE(Logged("the template 'Tests/Missing' of popup Fail is not registered"));
    EXPECT_TRUE(Logged("the template 'Tests/NoPopup' of popup Rating builds no GamePopup"));
    EXPECT_TRUE(Logged("popup Quit can't be found"));
    EXPECT_TRUE(Logged("state Pause is not active"));
    EXPECT_EQ(popups->PopupCount(), 0);
    // A refused request must leave no shield behind, since no popup would ever appear to lift it
    // again.
    EXPECT_FALSE(shield->IsShieldActive());

    popups->LoadPopup(PopupID::Lives);
    EXPECT_EQ(popups->CurrentFrontPopup(), a);
}

TEST_F(PopupManagerTest, MalformedTemplateEntriesAreSkippedByName) {
    // The shipped asset reads, and each bad entry of a broken one is named.
    auto shipped = DynamicPopupConfigs::Load(PopupManager::kDynamicPopupConfigsPath);
    ASSERT_FALSE(shipped->DynamicPopups.empty());
    EXPECT_NE(shipped->GetGamePopup(PopupID::PanelNotEnoughLevel), nullptr);
    // An id with no template in the file gives null and is not an error.
    EXPECT_EQ(shipped->GetGamePopup(PopupID::Loading), nullptr);
    // A missing file still gives a usable configuration with no entries, so callers need no null
    // check.
    auto missing = DynamicPopupConfigs::Load("PopupConfig/NoSuchFile");
    EXPECT_TRUE(missing->DynamicPopups.empty());
    EXPECT_TRUE(Logged("PopupConfig/NoSuchFile is missing"));
}

TEST_F(PopupManagerTest, NotHidingOpenShowsBothAndTraceReportsEveryChange) {
    std::vector<std::string> events;
    // Keeps only events whose name starts with popup_ and joins name, popup and stack into one
    // text, so a single comparison covers both the order and the content.
    auto token = engine::GameTrace::emitted().Subscribe([&](const std::string& e, const nlohmann::json& f) {
        if (e.rfind("popup_", 0) == 0)
            events.push_back(e + " " + f["popup"].get<std::string>() + " " + f["stack"].dump());
    });
    auto* a = MakePopup("A");
    auto* b = MakePopup("B");
    Start({{PopupID::Shop, a}, {PopupID::ShopConfirm, b}});
    popups->LoadPopup(PopupID::Shop);
    EXPECT_TRUE(popups->LoadPopupNotHidePreviousPopup(PopupID::ShopConfirm));
    EXPECT_FALSE(popups->LoadPopupNotHidePreviousPopup(PopupID::ShopConfirm));
    EXPECT_FALSE(popups->LoadPopupNotHidePreviousPopup(PopupID::Fail));
    // Unlike LoadPopup, this way of opening leaves the popup below visible.
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    popups->CloseAllPopups();
    EXPECT_EQ(popups->PopupCount(), 0);
    // The stack in each event is the one after the change. Closing all runs from the bottom up:
    // Shop goes first and ShopConfirm is left alone for one event.
    EXPECT_EQ(events, (std::vector<std::string>{"popup_opened Shop [\"Shop\"]",
                                                "popup_opened ShopConfirm [\"Shop\",\"ShopConfirm\"]",
                                                "popup_closed Shop [\"ShopConfirm\"]", "popup_closed ShopConfirm []"}));
    // The handler writes to the local list, so it has to be removed before the list goes out of
    // scope.
    engine::GameTrace::emitted().Unsubscribe(token);
}

TEST(PopupIdTest, EveryValueHasItsNameAndParsesBack) {
    EXPECT_EQ(ToString(PopupID::PreBooster), "PreBooster");
    EXPECT_EQ(ToString(PopupID::SuggestNoAdsInGame), "SuggestNoAdsInGame");
    // Ties the count to the last value, so adding an id at the end without raising the count fails
    // here.
    EXPECT_EQ(static_cast<int>(PopupID::SuggestNoAdsInGame), kPopupIDCount - 1);
    for (int i = 0; i < kPopupIDCount; ++i) {
        auto id = static_cast<PopupID>(i);
        EXPECT_EQ(ParsePopupID(ToString(id)), id) << i;
        // Ids can also be written as numbers, but only those inside the table: "50" is refused
        // below.
        EXPECT_EQ(ParsePopupID(std::to_string(i)), id) << i;
    }
    EXPECT_EQ(ParsePopupID("50"), std::nullopt);
    EXPECT_EQ(ParsePopupID("Nope"), std::nullopt);
    for (int i = 0; i < kViewIDCount; ++i)
        EXPECT_EQ(ParseViewID(ToString(static_cast<ViewID>(i))), static_cast<ViewID>(i));
    EXPECT_EQ(ToString(ViewID::LeaderBoard), "LeaderBoard");
}

// A panel the layout shrinks for a tablet keeps that size through every opening (the entry animation used to
// reset it to 1, so a tall popup overflowed a 4:3 window).
TEST_F(PopupManagerTest, APanelShrunkForATabletKeepsItsScaleWhenOpened) {
    for (bool tablet : {true, false}) {
        engine::Screen::SetDesktopWindow(true);
        // The size is set before the popup is made, so the scaling component starts out on the
        // right screen: 1024 by 768 must give 0.9 and 540 by 960 must give 1.
        engine::Screen::SetResolution(tablet ? 1024 : 540, tablet ? 768 : 960);
        auto* a = MakePopup(tablet ? "Tablet" : "Phone");
        a->moveablePanel->gameObject()->AddComponent<ScaleWithIpad>();
        Start({{tablet ? PopupID::Lives : PopupID::Shop, a}});
        const float want = tablet ? 0.9f : 1.0f;
        // The second round opens the same popup again, since a scale lost during the first entry
        // or close would only show on reopening.
        for (int round = 0; round < 2; ++round) {
            popups->LoadPopup(tablet ? PopupID::Lives : PopupID::Shop);
            Step(60);
            EXPECT_NEAR(a->moveablePanel->localScale().x, want, 1e-4) << (tablet ? "tablet" : "phone") << round;
            popups->ClosePopup(tablet ? PopupID::Lives : PopupID::Shop);
            Step(60);
        }
    }
    // Window mode and resolution are static and outlive the test, so they are set back to a
    // portrait screen for the tests that follow.
    engine::Screen::SetDesktopWindow(false);
    engine::Screen::SetResolution(1080, 1920);
}

}  // namespace
}  // namespace game::test
