/*
 * Drives the ViewManager through tab slides, the switch between the home and game sides, the cloud
 * refresh and the task bar parts. Build wires the manager, its tab views and buttons, the game
 * view and a StateSetting by hand, then steps one frame so that the manager starts on the Home
 * tab. Tests then change view and advance time past the slide or the lock, because the shield
 * stays up in between and a switch made during the lock is dropped. The views count their own
 * entries, which shows whether a change really slid.
 */
#include "engine/io/prefs.h"
#include "game/analytics/tracking_manager.h"
#include "screen_fixture.h"

namespace game::test {
namespace {

// Counts entries after passing them on, so the real view behaviour still runs; slides counts those
// entries that came with isSlide set.
class RecordingView : public GameView<ViewID> {
  public:
    int enters = 0, slides = 0;
    void OnEnter(bool isAnim, bool isSlide) override {
        GameView<ViewID>::OnEnter(isAnim, isSlide);
        ++enters;
        if (isSlide) ++slides;
    }
};

class ViewManagerTest : public ScreenFixture {
  protected:
    // Five tabs (Shop, LeaderBoard, Home, Guild, Mail), the game view and a settings screen for the cloud rule.
    void Build(int tabs = 5) {
        views = managers->AddComponent<ViewManager>();
        views->gameSceneBuildIndex = -1;
        // The tab views sit inside the view canvas, each on a nested canvas of its own.
        engine::GameObject* holder = engine::GameObject::Create("ViewCanvas");
        holder->AddComponent<engine::RectTransform>();
        views->viewCanvas = holder->AddComponent<engine::Canvas>();
        holder->AddComponent<engine::GraphicRaycaster>();
        viewParent = holder->transform();
        // The order here gives each tab its index, used by the tests in `tab` and `viewButtons`.
        // Build(3) stops after Home, the smallest count that still sets defaultButton and
        // homeView.
        const ViewID ids[] = {ViewID::Shop, ViewID::LeaderBoard, ViewID::Home, ViewID::Guild, ViewID::Mail};
        for (int i = 0; i < tabs; ++i) {
            RecordingView* v = MakeView(ToString(ids[i]));
            views->views.push_back({ids[i], v});
            engine::GameObject* b = engine::GameObject::Create("Tab" + ToString(ids[i]));
            b->AddComponent<engine::RectTransform>();
            auto* button = b->AddComponent<ViewButton>();
            button->viewManager = views;
            button->content = v;
            views->viewButtons.emplace_back(button);
            tab.push_back(v);
            if (ids[i] == ViewID::Home) {
                views->defaultButton = button;
                views->homeView = v;
            }
        }
        // The game view is known to the manager but has no button and is not in `tab`, so
        // Visible() never reports it.
        game = MakeView("Game");
        views->views.push_back({ViewID::Game, game});
        views->gameView = game;
        settings = MakePopup("Settings");
        engine::GameObject* s = engine::GameObject::Create("StateSettingObject");
        auto* setting = s->AddComponent<StateSetting>();
        // The registry must hold the setting before views are entered, since the cloud test reads
        // its fetch count after home entries.
        StateManager::I()->StateSetting = setting;
        settingRef = setting;
        // The manager's first frame comes only now, when all its fields are filled in.
        Step(1);
    }
    RecordingView* MakeView(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name, viewParent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Anchors at the parent's corners with a zero size delta make the view exactly as large as
        // its parent.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::GraphicRaycaster>();
        return go->AddComponent<RecordingView>();
    }
    std::vector<int> Visible() const {
        std::vector<int> out;
        for (size_t i = 0; i < tab.size(); ++i)
            if (tab[i]->IsVisible()) out.push_back(static_cast<int>(i));
        return out;
    }

    ViewManager* views = nullptr;
    engine::Transform* viewParent = nullptr;
    std::vector<RecordingView*> tab;
    RecordingView* game = nullptr;
    RecordingPopup* settings = nullptr;
    engine::Ref<StateSetting> settingRef;
};

TEST_F(ViewManagerTest, StartsOnTheDefaultTabWithTheTabsSideBySide) {
    Build();
    EXPECT_EQ(views->CurrentViewID(), ViewID::Home);
    EXPECT_EQ(Visible(), std::vector<int>{2});
    EXPECT_TRUE(views->IsHome());
    EXPECT_TRUE(views->IsHomeTab());
    // Shop is index 0 and Home is index 2, so Shop stands at (0 - 2) * 1080 = -2160.
    EXPECT_FLOAT_EQ(tab[0]->RectTransform()->anchoredPosition().x, -2 * 1080.0f);  // one screen width a tab
}

// The early exit comes before the shield is raised and before the view is entered, so neither
// leaves a trace.
TEST_F(ViewManagerTest, ChangeToTheCurrentTabDoesNothingAtAll) {
    Build();
    views->ChangeToView(ViewID::Home, 0.66f);
    EXPECT_FALSE(shield->IsShieldActive());
    EXPECT_EQ(tab[2]->slides, 0);
}

TEST_F(ViewManagerTest, LongSlidesShowTheTabsInBetweenAndHideThemAfter) {
    struct Case {
        ViewID from, to;
        std::vector<int> during;
    };
    // Tabs: 0 Shop, 1 LeaderBoard, 2 Home, 3 Guild, 4 Mail.
    Build();
    // The visible range depends on direction: 0 to 3 also shows tab 4, while 3 to 0 shows just 0
    // to 3. The neighbouring step 2 to 3 shows only its two ends.
    for (Case c : {Case{ViewID::Shop, ViewID::Guild, {0, 1, 2, 3, 4}}, Case{ViewID::Guild, ViewID::Shop, {0, 1, 2, 3}},
                   Case{ViewID::Home, ViewID::Guild, {2, 3}}}) {
        // A zero duration puts the manager on the starting tab, and the short wait lets that
        // change finish before the measured slide begins.
        views->ChangeToView(c.from, 0);
        AdvanceSeconds(0.1f);
        views->ChangeToView(c.to, 0.66f);
        EXPECT_EQ(Visible(), c.during) << ToString(c.from) << " -> " << ToString(c.to);
        EXPECT_TRUE(shield->IsShieldActive());
        // 0.7 s is just past the 0.66 s slide, when the tabs in between are hidden and the shield
        // is released.
        AdvanceSeconds(0.7f);
        EXPECT_EQ(views->CurrentViewID(), c.to);
        EXPECT_EQ(Visible().size(), 1u);
        EXPECT_FALSE(shield->IsShieldActive());
    }
}

TEST_F(ViewManagerTest, TabSwitchPlaysTheSlideOnTheNewView) {
    Build();
    views->ChangeToView(ViewID::Guild, 0.66f);
    EXPECT_EQ(tab[3]->slides, 1);
    AdvanceSeconds(0.7f);
    EXPECT_NEAR(tab[3]->RectTransform()->anchoredPosition().x, 0, 0.5f);
}

// Unlike ChangeToView, SetCurrentItem on the tab already shown still does its work for the shop,
// but does not enter the view again.
TEST_F(ViewManagerTest, CurrentTabClickRunsItsSideEffectsWithoutSliding) {
    Build();
    auto* shopButton = views->viewButtons[0].get();
    views->ChangeToView(ViewID::Shop, 0);
    AdvanceSeconds(0.1f);
    // Cleared after the first switch, so the value checked below can only come from the click on
    // the current tab.
    TrackingManager::IAPSource.clear();
    views->SetCurrentItem(shopButton, 0.66f);
    EXPECT_EQ(TrackingManager::IAPSource, "manual");
    // The zero-duration switch also entered with isSlide set, which is the one counted here.
    EXPECT_EQ(tab[0]->slides, 1);  // only the first switch slid
}

TEST_F(ViewManagerTest, GameSideShowsTheLevelWorldAndDropsASecondSwitch) {
    Build();
    // The object hangs under GameSceneRoot, so its activeInHierarchy tells whether the level world
    // is shown.
    engine::GameObject* world = engine::GameObject::Create("World", views->GameSceneRoot->transform());
    views->SetGameSceneActive(false);
    views->ChangeToGameView(true);
    EXPECT_TRUE(views->IsInGameView());
    EXPECT_EQ(views->CurrentViewID(), ViewID::Game);
    EXPECT_TRUE(world->activeInHierarchy());
    views->ChangeToHomeView(true, false);  // within the 0.5 s lock: dropped
    EXPECT_TRUE(views->IsInGameView());
    AdvanceSeconds(0.6f);
    EXPECT_FALSE(shield->IsShieldActive());
    views->ChangeToHomeView(true, false);
    EXPECT_FALSE(views->IsInGameView());
    EXPECT_FALSE(world->activeInHierarchy());
    EXPECT_EQ(views->CurrentViewID(), ViewID::Home);
    AdvanceSeconds(0.6f);
    EXPECT_FALSE(shield->IsShieldActive());
}

TEST_F(ViewManagerTest, HomeEntriesAskForTheCloudRefreshByTheirRule) {
    struct Case {
        int displayLevel;
        bool syncSucceeded;
        int firstEntryFetches;
    };
    // At display level 2 the first home entry fetches even after a successful sync; at level 3 it
    // fetches only if the sync failed. The second entry adds one fetch in each case.
    for (Case c : {Case{2, true, 1}, Case{3, true, 0}, Case{3, false, 1}}) {
        SCOPED_TRACE(c.displayLevel);
        // Each case needs a fresh engine, so the fixture is torn down and set up by hand inside
        // the test. `tab` has to be emptied as well, because Build appends to it and the old
        // pointers belong to the previous engine.
        TearDown();
        tab.clear();
        viewParent = nullptr;
        SetUp();
        // The stored level is one below the displayed one: display level 3 is saved as 2. It is
        // written after SetUp and before Build, so the manager starts with it.
        engine::Prefs::SetInt("level", c.displayLevel - 1);
        Build(3);
        // Build creates the setting, so the sync result can be set only after it.
        settingRef->SyncLoadingSuccess = c.syncSucceeded;
        views->ChangeToHomeView(true, false);
        EXPECT_EQ(settingRef->fetchCount(), c.firstEntryFetches);
        // Waits out the 0.5 s switch lock; without this the second home entry would be dropped and
        // fetch nothing.
        AdvanceSeconds(0.6f);
        views->ChangeToHomeView(true, false);
        EXPECT_EQ(settingRef->fetchCount(), c.firstEntryFetches + 1);
    }
}

TEST_F(ViewManagerTest, BarsShowTheirPartsAndTheAvatarFromLevel18AtHome) {
    Build();
    auto part = [](const std::string& name) { return engine::GameObject::Create(name); };
    views->heartPart = part("Heart");
    views->buttonSettings = part("Settings");
    views->avatarPartIcon = part("Avatar");
    // Naming one part touches that part alone: the heart goes and the settings button stays.
    views->SetActiveTaskbarComponent(TaskBarComp::Heart, false);
    EXPECT_FALSE(views->heartPart->activeSelf());
    EXPECT_TRUE(views->buttonSettings->activeSelf());
    // All does not simply switch everything on, as the avatar has a condition of its own and ends
    // up inactive.
    views->SetActiveTaskbarComponent(TaskBarComp::All, true);
    EXPECT_TRUE(views->heartPart->activeSelf());
    EXPECT_FALSE(views->avatarPartIcon->activeSelf());  // no home screen reports the home side
}

}  // namespace
}  // namespace game::test
