/*
 * Exercises the rules that ScreenFixture's popup manager, state registry and screen shield keep
 * between them. The registry answers whether progress could be lost and whether gameplay can
 * resume from two inputs, the game state and the id of the popup in front. The shield counts open
 * requests, so taps get through again only once the requests are released or dropped, and a
 * separate event shield keeps its own count. The last test joins the parts: loading a popup raises
 * the shield until its entry animation ends.
 */
#include "game/gameplay/level/game_play_state_manager.h"
#include "screen_fixture.h"

namespace game::test {
namespace {

using ScreenRegistryTest = ScreenFixture;

// The level screens that hold a paused level.
bool InLevelSet(int id) {
    // These are raw PopupID values, so the list holds only as long as the enum keeps its
    // numbering.
    for (int s : {1, 9, 11, 12, 15, 17, 19, 31})
        if (s == id) return true;
    return false;
}

TEST_F(ScreenRegistryTest, LoseProgressAndResumeFollowTheStateAndTheFrontPopup) {
    auto* popup = MakePopup("Front");
    Start({});
    auto* registry = StateManager::I();
    struct Case {
        GamePlayState state;
        bool lose;    // with no popup in front
        bool resume;  // with no popup in front
    };
    // With no popup in front the two answers agree: both true in Play and Pause, both false in
    // Null.
    for (Case c : {Case{GamePlayState::Play, true, true}, Case{GamePlayState::Pause, true, true},
                   Case{GamePlayState::Null, false, false}}) {
        GamePlayStateManager::ChangeGamePlayStateWithoutNotify(c.state);
        EXPECT_EQ(registry->CouldLoseProgress(), c.lose);
        EXPECT_EQ(registry->IsAvailableToResumeGameplay(), c.resume);
        for (int i = 0; i < kPopupIDCount; ++i) {
            auto id = static_cast<PopupID>(i);
            popups->AddPopup(id, popup);  // the same popup answers each id in turn
            popup->SetId(id);
            popups->LoadPopup(id);
            ASSERT_TRUE(registry->IsAnyPopupShowing());
            bool level = InLevelSet(i);
            // In Play progress can be lost behind whichever popup is in front; in Pause only
            // behind the level set. Paused with id 9 gives lose true and resume false; paused with
            // id 2 gives the opposite.
            bool lose = c.state == GamePlayState::Play || (c.state == GamePlayState::Pause && level);
            bool resume = c.state != GamePlayState::Null && !level;
            EXPECT_EQ(registry->CouldLoseProgress(), lose) << ToString(id);
            EXPECT_EQ(registry->IsAvailableToResumeGameplay(), resume) << ToString(id);
            // While paused, lose equals level and resume is its negation, so exactly one of them
            // may hold.
            if (c.state == GamePlayState::Pause && i <= 31) {
                EXPECT_NE(lose, resume) << ToString(id);
            }
            // The one popup object serves every id, so it has to be closed before it is listed
            // under the next.
            popups->ClosePopup(id);
        }
    }
}

TEST_F(ScreenRegistryTest, ShieldCountsItsRequesters) {
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    // Requests by one requester add up: two enables and one disable leave one open.
    shield->EnableShield(a);
    shield->EnableShield(a);
    shield->DisableShield(a);
    EXPECT_TRUE(shield->IsShieldActive());
    shield->DisableShield(a);
    EXPECT_FALSE(shield->IsShieldActive());

    // Requests of different requesters add up too, so the release by A leaves B's request holding
    // the shield.
    shield->EnableShield(a);
    shield->EnableShield(b);
    shield->DisableShield(a);
    EXPECT_TRUE(shield->IsShieldActive());
    EXPECT_TRUE(shield->shield->raycastTarget);
    shield->DisableShield(b);
    EXPECT_FALSE(shield->shield->raycastTarget);

    shield->DisableShield(b);  // a release without a request changes nothing but is logged
    EXPECT_TRUE(Logged("There isn't any open request for screen shield but still get close request from : B"));
    // A null requester is not counted, so the shield stays down.
    shield->EnableShield(nullptr);
    EXPECT_FALSE(shield->IsShieldActive());

    shield->EnableShield(a);  // a requester that is destroyed cannot hold the shield up for ever
    engine::DestroyImmediate(a);
    shield->DisableShield(nullptr);
    EXPECT_FALSE(shield->IsShieldActive());

    // The form without an initiator clears the count although B never released its request.
    shield->EnableShield(b);
    shield->DisableShieldWithOutInitiator();
    EXPECT_EQ(shield->openRequestCount(), 0);
    shield->EnableShieldWithOutInitiator();
    EXPECT_TRUE(shield->IsShieldActive());
    shield->DisableShield(nullptr);
    EXPECT_FALSE(shield->IsShieldActive());
}

TEST_F(ScreenRegistryTest, EventShieldIsCountedAndASurplusReleaseResets) {
    // A release at zero leaves the count at zero instead of making it negative, and is logged as a
    // success.
    shield->DisableEventShield();
    EXPECT_EQ(shield->eventRequestCount(), 0);
    EXPECT_TRUE(Logged("Disabled event screen shield successfully"));
    shield->EnableEventShield();
    shield->EnableEventShield();
    shield->DisableEventShield();
    EXPECT_TRUE(shield->IsEventShieldActive());
    EXPECT_TRUE(Logged("Disabled event screen shield failed, pending close: 1"));
    shield->DisableEventShield();
    EXPECT_FALSE(shield->IsEventShieldActive());
}

TEST_F(ScreenRegistryTest, TheShieldBlocksTapsOnEverythingBelow) {
    auto* a = MakePopup("A");
    engine::GameObject* buttonObject = engine::GameObject::Create("Button", a->transform());
    buttonObject->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 100});
    buttonObject->AddComponent<engine::Image>();
    auto* button = buttonObject->AddComponent<engine::Button>();
    // The popup's canvas has order 10 and the shield's 1000, so an active shield takes the tap
    // before the button can.
    Start({{PopupID::Lives, a}});
    popups->LoadPopup(PopupID::Lives);
    EXPECT_FALSE(engine::ui::Click(button));  // the entry animation holds the shield
    AdvanceSeconds(0.5f);
    EXPECT_TRUE(engine::ui::Click(button));
}

}  // namespace
}  // namespace game::test
