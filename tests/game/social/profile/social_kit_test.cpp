// The social pop-up kit (stacking, actions, loading overlay), the list views and pools, the dots and the utilities.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/io/data_folder.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/tools/screen_probe.h"
#include "game/core/services/connectivity_manager.h"
#include "game/data/game_data.h"
#include "game/social/profile/account/state_setting_social.h"
#include "game/social/profile/popups/account_popups.h"
#include "game/social/profile/popups/select_badge.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/widgets/image_saver.h"
#include "game/social/profile/widgets/social_pools.h"
#include "game/social/profile/widgets/social_utils.h"
#include "game/social/profile/widgets/social_widgets.h"
#include "game/social/profile/widgets/ui_list_view.h"
#include "game/startup/social_startup.h"
#include "game/startup/startup_scenes.h"
#include "game/ui/screens/layout_builder.h"
#include "services/core/service_port.h"
#include "services/web/web.h"
#include "support/temp_folder.h"
#include "support/test_engine.h"

namespace {

using namespace Plexa;
using engine::GameObject;

// Covers the social pop-up kit from its manager down to lists, pools, dots, timers, picture files
// and the shipped settings. KitTest registers the startup screens, places the pop-ups and runs a
// frame before it fetches the SocialPopUpManager; its tests then show and hide pop-ups by type and
// read back sibling order, canvas state and the callbacks that ran. PoolTest and UtilsTest add
// nothing to the engine fixture, and the plain TEST cases check look-ups and text functions.
// Settings, prefs and the clock are shared between tests, so a test that changes the badges or the
// clock puts them back, and the settings tests reload the assets first.
class KitTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        game::RegisterStartupScreens();
        game::PlaceSocialPopUps();
        // One frame lets the objects just placed start up before the manager is asked for.
        Step();
        m = SocialPopUpManager::Instance();
        ASSERT_NE(m, nullptr);
    }
    // The pop-ups and their background are children of this transform, and a later child is drawn
    // over an earlier one, so sibling indices give the stacking order.
    engine::Transform* Parent() { return m->PopUpParent->transform(); }
    SocialPopUpManager* m = nullptr;
};

TEST_F(KitTest, StackKeepsTheFrontPopUpLastWithTheBackgroundBelowAndHidesTheCanvasWithTheLast) {
    EXPECT_FALSE(m->canvas->enabled());
    m->ShowPopUp(SocialPopUpType::Notice, std::string("first"));
    m->ShowPopUp(SocialPopUpType::SwitchAccount, engine::Value::Map{{"displayName", "Ann"}});
    SocialPopUp* a = m->Created(SocialPopUpType::Notice);
    SocialPopUp* b = m->Created(SocialPopUpType::SwitchAccount);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(engine::ScreenProbe::CurrentPopup(), "SwitchAccount");
    // Hiding the front pop-up brings the one beneath it forward and leaves the canvas on, since a
    // pop-up is still showing.
    m->HidePopUp(SocialPopUpType::SwitchAccount);
    EXPECT_TRUE(m->canvas->enabled());
    EXPECT_EQ(engine::ScreenProbe::CurrentPopup(), "Notice");
    // With the notice as the last child and the background directly before it, the background lies
    // under the front pop-up and over whatever else is in the parent.
    EXPECT_EQ(m->background->transform()->GetSiblingIndex() + 1, a->transform()->GetSiblingIndex());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), Parent()->childCount() - 1);
    m->HidePopUp(SocialPopUpType::Notice);
    EXPECT_FALSE(m->canvas->enabled());
    EXPECT_FALSE(m->background->gameObject()->activeSelf());
    EXPECT_FALSE(m->IsAnyPopUpShowing());
    EXPECT_EQ(engine::ScreenProbe::CurrentPopup(), "");
    // Hiding a type never created only re-places or hides the background.
    m->HidePopUp(SocialPopUpType::TeamChest);
    EXPECT_FALSE(m->canvas->enabled());
}

TEST_F(KitTest, ReShowReplacesDataAndActionsCloseRunsNoThenDropsBoth) {
    int yes = 0, no1 = 0, no2 = 0;
    m->ShowPopUp(
        SocialPopUpType::Notice, std::string("one"), [&](const std::any&) { ++yes; }, [&] { ++no1; });
    // A second show of the same type reuses the pop-up and replaces the whole set of data and
    // actions. The null yes therefore removes the first one, and OnClickYes below counts nothing.
    m->ShowPopUp(SocialPopUpType::Notice, std::string("two"), nullptr, [&] { ++no2; });
    auto* notice = static_cast<SocialPopUpNotice*>(m->Created(SocialPopUpType::Notice));
    EXPECT_EQ(notice->txtDetail->text(), "two");
    notice->OnClickYes();
    EXPECT_EQ(yes, 0);
    // Close runs the no action of the latest show and then lets go of it, so a later close cannot
    // run it a second time.
    notice->OnClickClose();
    EXPECT_EQ(no1, 0);
    EXPECT_EQ(no2, 1);
    EXPECT_FALSE(notice->IsShow);
    EXPECT_FALSE(notice->actionNo);
    // Data of another kind shows an empty text.
    m->ShowPopUp(SocialPopUpType::Notice, 42);
    // The data travels as std::any, and 42 is not a string. The text has to become empty rather
    // than stay at "two" from the earlier show.
    EXPECT_EQ(notice->txtDetail->text(), "");
}

TEST_F(KitTest, TheNoticeGrowsWithItsMessageAndKeepsTheTextInsideThePanel) {
    m->ShowPopUp(SocialPopUpType::Notice, std::string("Success!"));
    auto* notice = static_cast<SocialPopUpNotice*>(m->Created(SocialPopUpType::Notice));
    ASSERT_TRUE(notice && notice->autoScale && notice->txtDetail);
    auto* panel = notice->autoScale->gameObject()->GetComponent<engine::RectTransform>();
    auto* body = notice->txtDetail->gameObject()->GetComponent<engine::RectTransform>();
    // The height for the short message is kept as the baseline; the last step has to come back to
    // exactly this value.
    const float shortPanel = panel->sizeDelta().y;
    std::string longMessage;
    // Twelve copies of the sentence wrap over enough lines to make the growth plain, well beyond a
    // rounding difference.
    for (int i = 0; i < 12; ++i) longMessage += "The server could not be reached, please try again later. ";
    m->ShowPopUp(SocialPopUpType::Notice, longMessage);
    const float longPanel = panel->sizeDelta().y;
    EXPECT_GT(longPanel, shortPanel + 200);
    // The panel's height is a fixed part for everything around the message plus the measured
    // height of the text, so the text cannot reach past the panel's edge.
    EXPECT_FLOAT_EQ(longPanel, notice->autoScale->_defaultHeightCanvas + body->rect().height);
    m->ShowPopUp(SocialPopUpType::Notice, std::string("Success!"));
    EXPECT_FLOAT_EQ(panel->sizeDelta().y, shortPanel) << "a short message shrinks it again";
}

TEST_F(KitTest, AMissingTemplateLogsHidesTheOverlayAndShowsNothing) {
    m->ShowLoading("Loading...", 35);
    // A type no layout provides a template for.
    m->ShowPopUp(static_cast<SocialPopUpType>(60));
    // The type has no template and so no name to print, which is why the quotes in the message are
    // empty.
    EXPECT_TRUE(log->Contains("PopUp '' Not Found!"));
    // The failed show must still take the overlay down; otherwise it would stay over a screen on
    // which no pop-up follows.
    EXPECT_FALSE(m->loading->IsShowing());
    EXPECT_FALSE(m->IsAnyPopUpShowing());
    m->ShowPopUp(SocialPopUpType::None);  // ignored silently
    EXPECT_FALSE(m->AddPopup(SocialPopUpType::Notice, "Social/Other"));
}

TEST_F(KitTest, LoadingOverlayEndsWithItsResultTextAfterTheGivenTimeAndPopUpsRemoveIt) {
    m->ShowLoading("Loading...", 35);
    AdvanceSeconds(2);
    EXPECT_TRUE(m->loading->IsShowing());
    // HideLoading does not hide at once: it swaps the text and keeps the overlay for the given
    // second. It is still there after 0.9 seconds and gone after 1.1.
    m->HideLoading("Success!", 1);
    EXPECT_EQ(m->loading->Text(), "Success!");
    AdvanceSeconds(0.9f);
    EXPECT_TRUE(m->loading->IsShowing());
    AdvanceSeconds(0.2f);
    EXPECT_FALSE(m->loading->IsShowing());
    // Brought back with the previous text for an empty one.
    m->HideLoading("", 1);
    EXPECT_TRUE(m->loading->IsShowing());
    EXPECT_EQ(m->loading->Text(), "Success!");
    // A pop-up ends the overlay straight away, without waiting for the second that has just begun.
    m->ShowPopUp(SocialPopUpType::Notice, std::string("x"));
    EXPECT_FALSE(m->loading->IsShowing());
    // Switched off, the three loading operations do nothing.
    m->usingLoading = false;
    m->ShowLoading("Loading...", 35);
    EXPECT_FALSE(m->loading->IsShowing());
}

TEST_F(KitTest, NewAccountCloseLeadsToTheSameProvidersFailurePopUpAfterTheOpenersNo) {
    std::vector<std::string> order;
    // The opener's no only writes to the list, so it is the pop-up's own close that opens the
    // failure pop-up.
    m->ShowPopUp(SocialPopUpType::NewAccountGoogle, {}, nullptr, [&] { order.push_back("no"); });
    m->Created(SocialPopUpType::NewAccountGoogle)->OnClickClose();
    // The name is read after the close has returned, so the failure pop-up must already be in
    // front by then.
    order.push_back(engine::ScreenProbe::CurrentPopup());
    EXPECT_EQ(order, (std::vector<std::string>{"no", "LoginFailedGoogle"}));
}

TEST_F(KitTest, DeleteAccountAcceptsOnlyTheConfirmationWordAndStartsOnItsFirstPage) {
    m->ShowPopUp(SocialPopUpType::DeleteAccount);
    auto* del = static_cast<SocialPopUpDeleteAccount*>(m->Created(SocialPopUpType::DeleteAccount));
    ASSERT_TRUE(del->txtConfirm && del->btnConfirm);
    int deletes = 0;
    // The deletion is a replaceable function, so accepted confirmations can be counted without an
    // account being involved.
    del->deleteAccount = [&] { ++deletes; };
    // Yes on the first page deletes nothing; it turns to the confirmation page, where the button
    // stays off until the word is typed.
    del->OnClickYes();
    EXPECT_TRUE(del->panelDeleteConfirm->activeSelf());
    EXPECT_FALSE(del->btnConfirm->IsInteractable());
    struct Case {
        const char* typed;
        bool ok;
    } cases[] = {{"CONFIRM", true}, {"confirm", true}, {"confirm ", false}, {"", false}, {"CONFIRMED", false}};
    // Upper and lower case are treated alike, but a trailing space or extra letters are refused.
    // OnClickConfirm is called directly even while the button is off, so the handler has to check
    // the word itself: two of the five texts pass, which gives the two deletions below.
    for (const Case& c : cases) {
        del->txtConfirm->SetText(c.typed);
        EXPECT_EQ(del->btnConfirm->IsInteractable(), c.ok) << c.typed;
        del->OnClickConfirm();
    }
    EXPECT_EQ(deletes, 2);
    // Closed while the confirmation page is up, so that the next show has to turn back to the
    // first page.
    del->OnClickClose();
    m->ShowPopUp(SocialPopUpType::DeleteAccount);
    EXPECT_TRUE(del->panelDelete->activeSelf());
    EXPECT_FALSE(del->panelDeleteConfirm->activeSelf());
}

TEST_F(KitTest, BadgePickerListsTheSettingsBadgesInOrderAndAChoiceRunsYesWithItThenNoAndCloses) {
    // More badges than the grid shows at once, so that its position means something.
    const std::vector<PlxBadge> shipped = PlxSetting::I().GuildSetting.Badges;
    auto& badges = PlxSetting::I().GuildSetting.Badges;
    // The settings object is shared, so the picker sees these extra badges, and so would later
    // tests if they were left in.
    for (int i = 0; i < 32; ++i) badges.push_back({"x" + std::to_string(i), "Icon_Star", "#FFFFFF"});
    // Puts the badges back in its destructor, which also runs when a failed ASSERT leaves the test
    // early.
    struct Restore {
        std::vector<PlxBadge> kept;
        ~Restore() { PlxSetting::I().GuildSetting.Badges = kept; }
    } restore{shipped};
    std::vector<std::string> order;
    auto open = [&] {
        m->ShowPopUp(
            SocialPopUpType::SelectBadge, {},
            [&](const std::any& v) {
                // The pointer form of any_cast gives null for a value of another type instead of
                // throwing, so a wrong payload would appear in the list as "yes none".
                const auto* b = std::any_cast<PlxBadge>(&v);
                order.push_back(b ? "yes " + b->Id : "yes none");
            },
            [&] { order.push_back("no"); });
    };
    open();
    auto* picker = static_cast<SocialPopUpSelectBadge*>(m->Created(SocialPopUpType::SelectBadge));
    ASSERT_TRUE(picker && picker->infiniteScroll);
    Step();
    ASSERT_EQ(picker->infiniteScroll->ListItemElementCount(), static_cast<int>(badges.size()));
    for (size_t i = 0; i < badges.size(); ++i) {
        // The scroll hands its items out through a base pointer; the cast relies on the picker
        // having filled it with ItemBadgeData.
        auto d = std::static_pointer_cast<ItemBadge::ItemBadgeData>(picker->infiniteScroll->GetItemData(int(i)));
        EXPECT_EQ(d->BadgeData.Id, badges[i].Id);
    }
    // The second cell, pressed as a player would: found by its name.
    auto* cell =
        game::LayoutContext::FindIn<engine::Button>(picker->gameObject(), "Panel/Grid/Content/Badge_" + badges[1].Id);
    ASSERT_NE(cell, nullptr);
    // One press runs the whole chain: yes with the chosen badge, then no, then the pop-up hides.
    // An opener's no action therefore also runs after a choice and must not be read as a refusal.
    cell->Press();
    EXPECT_EQ(order, (std::vector<std::string>{"yes " + badges[1].Id, "no"}));
    EXPECT_FALSE(m->IsPopUpShowing(SocialPopUpType::SelectBadge));
    // Position 0 is the bottom and 1 the top. The grid is moved down so that the reset at the next
    // opening can be seen, and the assertion after it makes sure that it really moved.
    picker->infiniteScroll->SetVerticalNormalizedPosition(0);
    ASSERT_LT(picker->infiniteScroll->verticalNormalizedPosition(), 0.5f);
    // Re-opened: the same cells (built once), the grid back at its top, the actions of this show only.
    order.clear();
    open();
    // The second opening must leave the cells as they are; adding the badges again would double
    // this count.
    EXPECT_EQ(picker->infiniteScroll->ListItemElementCount(), static_cast<int>(badges.size()));
    Step();
    EXPECT_FLOAT_EQ(picker->infiniteScroll->verticalNormalizedPosition(), 1.0f);
    picker->OnClickClose();
    EXPECT_EQ(order, (std::vector<std::string>{"no"}));
}

TEST_F(KitTest, SettingsPopupSwapsToTheSaveProgressPanelFlipsMusicAndEnablesProvidersOnlyWhileConnected) {
    auto* probe = GameObject::Create("Probe")->AddComponent<game::ConnectivityManager>();
    // With StartOnAwake off, the connection state is left to the SetIsConnected calls below.
    probe->StartOnAwake = false;
    GameObject* go = game::LayoutBuilder::Build("Layouts/PopupSettings");
    ASSERT_NE(go, nullptr);
    auto* settings = go->GetComponent<StateSettingSocial>();
    ASSERT_TRUE(settings && settings->popupSettingTotal && settings->popupSaveProgress && settings->musicBtn);
    Step();
    // The Apple button goes at the first activation.
    ASSERT_TRUE(settings->appleSignInBtn);
    EXPECT_FALSE(settings->appleSignInBtn->activeSelf());
    // Width fixed, heights from the layout.
    EXPECT_FLOAT_EQ(settings->popupSettingTotal->sizeDelta().x, 830.5f);
    EXPECT_FLOAT_EQ(settings->popupSaveProgress->sizeDelta().y, settings->heightPopupSaveProgress);

    // The two panels take turns in one pop-up: each switch hides the one and shows the other, so
    // they are not up together.
    settings->OnShowSaveProgressPopup();
    EXPECT_FALSE(settings->popupSettingTotal->gameObject()->activeSelf());
    EXPECT_TRUE(settings->popupSaveProgress->gameObject()->activeSelf());
    settings->BackToTotalSetting();
    EXPECT_TRUE(settings->popupSettingTotal->gameObject()->activeSelf());
    EXPECT_FALSE(settings->popupSaveProgress->gameObject()->activeSelf());

    // The starting value depends on what is stored, so it is read first and compared by negation.
    // The second click puts it back as it was.
    const bool music = game::GameData::GetIsMusic();
    settings->OnMusicClicked();
    EXPECT_EQ(game::GameData::GetIsMusic(), !music);
    settings->OnMusicClicked();
    EXPECT_EQ(game::GameData::GetIsMusic(), music);

    ASSERT_EQ(settings->loginButtons.size(), 4u);
    // Before a connection has been reported, the provider buttons start switched off.
    EXPECT_FALSE(settings->loginButtons[0]->IsInteractable());
    // No frame runs between the change and the checks, so the buttons have to follow the
    // connection event itself and not a later update.
    probe->SetIsConnected(true);
    for (auto& b : settings->loginButtons) EXPECT_TRUE(b->IsInteractable());
    probe->SetIsConnected(false);
    for (auto& b : settings->loginButtons) EXPECT_FALSE(b->IsInteractable());

    // Signed out, feedback opens nothing.
    auto* urls = dynamic_cast<services::LocalUrlOpener*>(&services::ServicePort<services::IUrlOpener>::Get());
    // The recording opener has to be the one installed in the port; with another one the cast
    // gives null and the test stops here.
    ASSERT_NE(urls, nullptr);
    // The opener may already hold links from earlier, so the count is compared with the one taken
    // before the call.
    const size_t opened = urls->Opened().size();
    settings->SendEmail();
    EXPECT_EQ(urls->Opened().size(), opened);
}

TEST(SettingsFeedback, TheMailLinkEscapesSubjectAndBodyWithSpacesAsPercentTwenty) {
    const std::string url = StateSettingSocial::FeedbackMailUrl("help@example.com", "uid+1", 7);
    // Searching backwards from position 0 can match only at the very start, so this is a "begins
    // with" test.
    EXPECT_EQ(url.rfind("mailto:help@example.com?subject=", 0), 0u) << url;
    EXPECT_NE(url.find("-%20Feedback&body=feedBack%0A%0A%0A%0A%0AApp%20name%3A%20"), std::string::npos) << url;
    // The plus in "uid+1" has to become %2B, because a bare plus is read as a space by some
    // receivers. %0A is a line break and %3A a colon.
    EXPECT_NE(url.find("%0AUser%20ID%3A%20uid%2B1%0ACurrent%20Level%3A%207"), std::string::npos) << url;
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_EQ(url.find('+'), std::string::npos);
}

TEST(SwitchAccountLevel, ReadsTheLevelOfAnyDocumentShape) {
    using M = engine::Value::Map;
    // The level may be stored as text or as a number. Unreadable text, a missing entry or a
    // gameData of the wrong kind gives 0 instead of an error.
    struct Case {
        M doc;
        int level;
    } cases[] = {
        {M{{"gameData", M{{"level", "12"}}}}, 12}, {M{{"gameData", M{{"level", 7}}}}, 7},
        {M{{"gameData", M{{"level", "x"}}}}, 0},   {M{{"gameData", M{}}}, 0},
        {M{{"gameData", "not a map"}}, 0},         {M{}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SocialPopUpSwitchAccount::LevelOf(c.doc), c.level);
}

// ---- lists and pools ----

class Row : public engine::Cloneable<Row, UIListViewItem> {
  public:
    // The cast throws for another type, so the lists in these tests are given ints.
    void updateUI(const std::any& data) override { shown = std::any_cast<int>(data); }
    // No test adds -1, so this value would show that a row never received its data.
    int shown = -1;
};

class PoolTest : public engine::TestEngine {};

TEST_F(PoolTest, PooledListPicksTheTemplateByIdReordersAndClearsFromAnIndex) {
    GameObject* holder = GameObject::Create("Templates");
    // Makes an inactive-by-use template: its _id is what the second argument of addItem is matched
    // against, independent of its place in the template list.
    auto make = [&](int id) {
        GameObject* t = GameObject::Create("Row" + std::to_string(id), holder->transform());
        t->AddComponent<Row>()->_id = id;
        return t;
    };
    GameObject* list = GameObject::Create("List");
    auto* view = list->AddComponent<UIListViewCustom>();
    view->Init();
    view->_listPrefabUIItem = {make(0), make(3)};
    EXPECT_EQ(view->getPrefabs(3)->name, "Row3");
    EXPECT_EQ(view->getPrefabs(9), nullptr);
    // An id without a template adds no item, so the rows made next still begin at index 0.
    EXPECT_EQ(view->addItem(1, 9), nullptr);
    // Even numbers use template 0 and odd ones template 3, so the list mixes two kinds of row.
    for (int i = 0; i < 5; ++i) ASSERT_NE(view->addItem(i, i % 2 ? 3 : 0), nullptr);
    auto* first = static_cast<Row*>(view->getItem(0));
    EXPECT_EQ(first->shown, 0);
    // A target beyond the end is brought back to the last place, 4 for five rows. The sibling
    // index moves along with the list index, so what is drawn keeps the list's order.
    view->reOrder(first, 99);
    EXPECT_EQ(view->getItem(4), first);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 4);
    // A negative target is brought back in the same way, to the front.
    view->reOrder(first, -1);
    EXPECT_EQ(view->getItem(0), first);
    // Reading does not correct the index as reOrder does: one outside the list gives null.
    EXPECT_EQ(view->getItem(-1), nullptr);
    EXPECT_EQ(view->getItem(5), nullptr);
    // Index 1 itself is cleared as well: item 0 stays and the other four go back to the pool,
    // which leaves one spawned object.
    view->clearFrom(1);
    EXPECT_EQ(view->Count(), 1);
    EXPECT_EQ(Riroruz::GPoolManager::instance()->SpawnedCount(), 1u);
    // A released row is reused.
    GameObject* reused = view->addItem(8, 0)->gameObject();
    EXPECT_EQ(Riroruz::GPoolManager::instance()->SpawnedCount(), 2u);
    // The removal returns the row to the pool. Handing the same object back a second time is then
    // reported in the log, as the pool no longer counts it as spawned.
    view->removeItem(view->getItem(1));
    Riroruz::GPoolManager::instance()->Despawn(reused);
    EXPECT_TRUE(log->Contains("Unknown Despawn Object"));
}

TEST_F(PoolTest, FrameDecorationsAreReusedUntilIdleForTwoMinutes) {
    GameObject* frame = GameObject::Create("FrameGold");
    auto* pool = PlxPoolManager::instance();
    GameObject* copy = pool->Spawn(frame, nullptr);
    // The copy carries the plain name of its source, which is also the key under which FreeCount
    // finds it.
    EXPECT_EQ(copy->name, "FrameGold");
    pool->DeSpawn(copy);
    AdvanceSeconds(119);
    // After 119 seconds the copy is still inside its two minutes, so the same object comes back
    // instead of a new one.
    EXPECT_EQ(pool->Spawn(frame, nullptr), copy);
    pool->DeSpawn(copy);
    EXPECT_EQ(pool->FreeCount("FrameGold"), 1u);
    AdvanceSeconds(121 + 12);  // past the timeout, and a clean-up (every 600 frames) ran since
    EXPECT_EQ(pool->FreeCount("FrameGold"), 0u);
    // The two pools keep separate books: an object spawned by the one is unknown to the other,
    // which logs it.
    Riroruz::GPoolManager::instance()->Despawn(pool->Spawn(frame, nullptr));
    EXPECT_TRUE(log->Contains("Unknown Despawn Object"));
}

// ---- dots and helpers ----

TEST_F(PoolTest, DotsFollowTheirStoredStateByKeyAndDotsWithoutAKeyAlwaysShow) {
    // The keys are set after the component has been added, so the refresh is called by hand to
    // apply them.
    auto dot = [](NotificationType t, const std::string& custom = "") {
        GameObject* go = GameObject::Create("Dot");
        auto* d = go->AddComponent<NotificationDot>();
        d->NotificationKey = t;
        d->CustomNotificationKey = custom;
        d->RefreshNotificationStatus();
        return d;
    };
    auto* a = dot(NotificationType::SocialLeaderboard);
    auto* b = dot(NotificationType::SocialLeaderboard);
    auto* none = dot(NotificationType::Nope);
    auto* emptyCustom = dot(NotificationType::Custom);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    a->SetNotificationStatus(false);
    // The stored value is the reverse of the argument: 1 means that the dot is off. With nothing
    // stored the dot shows, as the first check on it saw.
    EXPECT_EQ(engine::Prefs::GetInt("NotificationCenter_SocialLeaderboard"), 1);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // Nothing was called on this dot; it goes dark because it shares its key with the other.
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // Neither Nope nor an empty custom key stands for a stored state, so switching them off has no
    // effect, even after a refresh of all dots.
    NotificationDot::SetNotificationStatus(NotificationType::Nope, false);
    emptyCustom->SetNotificationStatus(false);
    NotificationDot::RefreshAllNotificationDots();
    EXPECT_TRUE(none->gameObject()->activeSelf());
    EXPECT_TRUE(emptyCustom->gameObject()->activeSelf());
    // The extra condition can hide a dot that has no key, and it is applied as soon as it is set,
    // without a separate refresh.
    none->SetAdditiveTriggerFunc([] { return false; });
    EXPECT_FALSE(none->gameObject()->activeSelf());
}

TEST(LayoutHelperLines, ShortListsAnswerTheLastEntryAndUnlistedLinesNone) {
    LayoutHelper h;
    h.ListLineDataLayout = {{1, 10, 100, 3}, {2, 10, 90, 4}, {3, 5, 80, 5}};
    EXPECT_EQ(h.GetLineData(5)->Line, 3);
    EXPECT_EQ(h.GetLineData(2)->CellSize, 90);
    h.ListLineDataLayout = {{1, 10, 100, 3}, {3, 5, 80, 5}, {4, 5, 80, 5}};
    EXPECT_EQ(h.GetLineData(2), nullptr);
}

// Canvas tabs as the team screen's no-team panel places them: the list and the form.
TEST_F(PoolTest, CanvasTabsShowTheDefaultAtStartAndATapOnTheShownTabChangesNothing) {
    // Counts the calls and passes them on to the base class, so that IsShow still changes as it
    // would in the game.
    struct Counted : TabView {
        int shows = 0;
        void Show() override {
            ++shows;
            TabView::Show();
        }
    };
    GameObject* root = GameObject::Create("NoTeam");
    auto* tabs = root->AddComponent<GroupViewControllerCanvas>();
    Counted* views[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* tab = GameObject::Create("Tab" + std::to_string(i), root->transform());
        auto* item = tab->AddComponent<ItemGroupViewCanvas>();
        item->button = tab->AddComponent<engine::Button>();
        item->customViewCanvas = views[i] = GameObject::Create("View", root->transform())->AddComponent<Counted>();
        tabs->groupViewData.emplace_back(item);
    }
    tabs->defaultItem = tabs->Item(0);
    // The tabs are filled in after the component was added, so Awake and Start are called by hand,
    // in the order the engine uses. Start then opens the default tab.
    tabs->Awake();
    tabs->Start();
    EXPECT_TRUE(views[0]->IsShow);
    EXPECT_FALSE(views[1]->IsShow);
    tabs->Item(0)->button->onClick.Invoke();
    EXPECT_EQ(views[0]->shows, 1) << "the tab up already is only refreshed";
    tabs->Item(1)->button->onClick.Invoke();
    EXPECT_FALSE(views[0]->IsShow);
    EXPECT_TRUE(views[1]->IsShow);
    // The controller's current tab has to move together with the views, as a tap is compared with
    // it to tell whether its tab is already up.
    EXPECT_EQ(tabs->currentItem.get(), tabs->Item(1));
    // A screen that chose a tab before the first frame keeps it.
    tabs->HideAll();
    GameObject* other = GameObject::Create("Other");
    auto* early = other->AddComponent<GroupViewControllerCanvas>();
    // The second controller uses the same tabs, so the views' state after its Start shows which
    // tab it chose.
    early->groupViewData = tabs->groupViewData;
    early->defaultItem = tabs->Item(0);
    // Setting a tab before Start gives the controller a current one. Start must then leave it
    // alone, although defaultItem points to the other tab.
    early->SetCurrentView(tabs->Item(1));
    early->Start();
    EXPECT_TRUE(views[1]->IsShow);
    EXPECT_FALSE(views[0]->IsShow);
}

class UtilsTest : public engine::TestEngine {};

TEST_F(UtilsTest, CoolDownsEndOnTheServerClockAndUnreadableOnesCountAsOver) {
    engine::Clock::Set(engine::DateTime(2030, 1, 7, 10, 0, 0));
    // A timer that was never set counts as over, so the first use needs no waiting.
    EXPECT_TRUE(DurationTimer::DoneTimer("help"));
    DurationTimer::SetNextTimeDuration("help", 24);
    EXPECT_FALSE(DurationTimer::DoneTimer("help"));
    // One second past the 24 hours, so that the check does not rest on the exact moment of the
    // end.
    engine::Clock::Advance(24 * 3600 + 1);
    EXPECT_TRUE(DurationTimer::DoneTimer("help"));
    DurationTimer::SetNextTimeDuration("help", 30);
    // The limit cuts down a wait that is too long: 30 hours left with a limit of 4 becomes 4. The
    // comparison allows 0.01 hours, which is 36 seconds.
    DurationTimer::CheckTimer("help", 4);
    EXPECT_NEAR((DurationTimer::GetNextTimeDuration("help") - DurationTimer::Now()).TotalHours(), 4, 0.01);
    DurationTimer::ResetTimer("help");
    EXPECT_TRUE(DurationTimer::DoneTimer("help"));
    // The timer's name is also its key in Prefs. An end that cannot be read counts as passed, so
    // damaged data does not block the player for good.
    engine::Prefs::SetString("help", "garbage");
    EXPECT_TRUE(DurationTimer::DoneTimer("help"));
    // The clock is shared by the whole program, so it has to go back to system time for the tests
    // that follow.
    engine::Clock::UseSystem();
}

TEST_F(UtilsTest, AgeTexts) {
    engine::Clock::Set(engine::DateTime(2030, 1, 20, 12, 0, 0));
    engine::DateTime now = engine::Clock::Now();
    struct Case {
        // The age in seconds; a negative one is a moment that still lies in the future.
        double seconds;
        const char* text;
    } cases[] = {{15 * 86400, "2w 1d ago"}, {7 * 86400 + 3 * 3600, "7d 3h ago"}, {3 * 3600 + 5 * 60, "3h 5m ago"},
                 {4 * 60, "4m ago"},        {59, "a few seconds ago"},           {-60, "a few seconds ago"}};
    // At most two units are shown: 15 days read as 2w 1d, while 7 days and 3 hours are still
    // counted in days. Below an hour the minutes stand alone, and less than a minute, or a future
    // moment, gives the vague text.
    for (const Case& c : cases) EXPECT_EQ(GetTimer::ConvertTimerFromNow(now.AddSeconds(-c.seconds)), c.text);
    engine::Clock::UseSystem();
}

TEST(SocialUtils, DictionaryEvictsByFirstInsertionAndMapReadsAreTyped) {
    LimitationDictionary<std::string, int> d(2);
    d.Add("a", 1);
    d.Add("b", 2);
    // Setting an existing key changes its value but not its age. "a" is still the oldest entry, so
    // adding "c" to the full dictionary of two drops it, although it was written last.
    d.Set("a", 3);
    d.Add("c", 4);
    EXPECT_FALSE(d.ContainsKey("a"));
    EXPECT_TRUE(d.ContainsKey("b") && d.ContainsKey("c"));
    engine::Value::Map map{{"n32", 5}, {"n64", static_cast<long long>(6)}, {"none", nullptr}};
    // Typed reads do not convert: 5 is stored as an int, so asking for an int64_t gives the
    // default 0, while the long long 6 is found.
    EXPECT_EQ(SocialAdvanceUtils::TryGetValue<int64_t>(map, "n32"), 0);
    EXPECT_EQ(SocialAdvanceUtils::TryGetValue<int64_t>(map, "n64"), 6);
    EXPECT_EQ(SocialAdvanceUtils::TryGetStringValue(map, "missing"), std::string());
    // A key that is present but null gives no value, whereas a missing key gives an empty string,
    // so a caller can tell the two apart.
    EXPECT_EQ(SocialAdvanceUtils::TryGetStringValue(map, "none"), std::nullopt);
    engine::Value::Map info{{"guildName", "Moles"}};
    EXPECT_EQ(SocialAdvanceUtils::ReplaceMoreInfo(&info, "You were kicked out of the guild {guildName}!"),
              "You were kicked out of the guild Moles!");
    // Without a map the text comes back unchanged, placeholder included.
    EXPECT_EQ(SocialAdvanceUtils::ReplaceMoreInfo(nullptr, "{guildName}"), "{guildName}");
    EXPECT_EQ(ToDisplayString(RegionTimezone::America_Los_Angeles), "America/Los_Angeles");
    // Not every region has a system time zone id here, so the result has to be checked before it
    // is used.
    EXPECT_EQ(SystemTimezoneId(RegionTimezone::Asia_Tokyo), std::nullopt);
    EXPECT_EQ(EnumString<SubViewButtonType>::GetEnumValue("ViewProfile"), SubViewButtonType::ViewProfile);
}

}  // namespace

namespace {

TEST(ImageSaverFolder, KeepsTheNewestTwentyPicturesAndRefusesNamesOutsideItsFolder) {
    // Points the data folder at a temporary place for as long as this object lives, so it comes
    // before the first save.
    testing_support::TempDataFolder data;
    engine::Bitmap picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    // One save more than the limit: with 20 pictures allowed, p0 to p20 are written and the last
    // save pushes p0 out.
    for (int i = 0; i < ImageSaver::MaxImages + 1; ++i) {
        ASSERT_TRUE(ImageSaver::SaveImage(picture, "Pictures", "p" + std::to_string(i)));
        // The pause keeps the saves apart in time, so that which picture is the oldest is not left
        // to chance.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    EXPECT_EQ(ImageSaver::savePath, "Pictures");
    EXPECT_EQ(engine::DataFolder::List("Pictures")->size(), static_cast<size_t>(ImageSaver::MaxImages));
    EXPECT_FALSE(ImageSaver::LoadImage("Pictures", "p0"));  // the oldest went
    auto back = ImageSaver::LoadImage("Pictures", "p20");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 2);
    // The pixels have to come back exactly, so saving and loading must lose nothing, transparency
    // included.
    EXPECT_EQ(back->rgba, picture.rgba);

    // Not a picture; names that would leave the folder.
    ASSERT_TRUE(engine::DataFolder::WriteText("Pictures/bad.png", "not a png"));
    // The file has the name LoadImage looks for, so it is found and is refused because of its
    // content.
    EXPECT_FALSE(ImageSaver::LoadImage("Pictures", "bad"));
    EXPECT_FALSE(ImageSaver::SaveImage(picture, "..", "x"));
    EXPECT_FALSE(ImageSaver::SaveImage(picture, "Pictures", "../x"));
    EXPECT_FALSE(ImageSaver::SaveImage({}, "Pictures", "empty"));

    ImageSaver::DeleteImage("Pictures", "p20");
    EXPECT_FALSE(ImageSaver::LoadImage("Pictures", "p20"));
    ImageSaver::ClearAllImages("Pictures");
    EXPECT_TRUE(engine::DataFolder::List("Pictures")->empty());
}

TEST(SocialSettings, ShippedAssetsGiveTheCountryTableAndTheSections) {
    // Reads the assets afresh, so that changes another test made to the shared settings do not
    // count here.
    Plexa::PlxSetting::Reload();
    const auto& countries = Plexa::PlxSetting::I().LoginSetting.Countries;
    ASSERT_EQ(countries.size(), 180u);
    // The entry for other regions closes the table and is the fallback: an unknown code takes its
    // name and flag, and an unknown name takes its code.
    EXPECT_EQ(countries.back().Code, "OTH");
    EXPECT_EQ(Plexa::PlxCountry::GetNameByCode("CD"), "DR Congo");
    EXPECT_EQ(Plexa::PlxCountry::GetNameByCode("ZZ"), "Other Regions");
    EXPECT_EQ(Plexa::PlxCountry::GetCodeByName("Nowhere"), "OTH");
    EXPECT_EQ(Plexa::PlxCountry::GetFlagSpriteByCode("ZZ"), countries.back().Flag);
    EXPECT_EQ(Plexa::PlxSetting::I().LoginSetting.DisplayNameLimit, 50);
    EXPECT_EQ(Plexa::PlxSetting::I().GuildSetting.LevelToShowGuild, 21);
}

TEST_F(UtilsTest, EveryCountryHasItsFlagDrawnAndAnUnknownCodeShowsTheLastOne) {
    auto* image = GameObject::Create("Flag")->AddComponent<engine::Image>();
    for (const PlxCountry& c : PlxSetting::I().LoginSetting.Countries) {
        // Stops at the first failure, because the next line reads the sprite that this call sets.
        ASSERT_TRUE(PlxCountry::DrawFlag(image, c.Code)) << c.Code;
        EXPECT_EQ(image->sprite->name, "Flag_" + c.Code);
    }
    ASSERT_TRUE(PlxCountry::DrawFlag(image, "ZZ"));
    EXPECT_EQ(image->sprite->name, "Flag_OTH");
}

TEST(SocialSettings, AvatarsFramesAndMedalsFallBackAsTheirLookUpsSay) {
    Plexa::PlxSetting::Reload();
    const auto& login = Plexa::PlxSetting::I().LoginSetting;
    ASSERT_FALSE(login.Avatars.empty());
    EXPECT_EQ(login.DefaultAvatar(), "Avatar_default");
    EXPECT_EQ(PlxAvatar::GetIcon("fox", ""), "Avatar_fox");
    EXPECT_EQ(PlxAvatar::GetIcon("nobody", ""), "Avatar_default");
    // "facebook" without a Facebook id goes through the list; with one it is the Facebook avatar.
    EXPECT_EQ(PlxAvatar::GetIcon("facebook", ""), "Avatar_facebook");
    // The look-up needs both parts, the "facebook" code and a Facebook id in the same map; then
    // the list is left aside.
    EXPECT_EQ(PlxAvatar::GetIcon(engine::Value::Map{{"avatar", "facebook"}, {"facebookUserId", "fb1"}}),
              login.DefaultFacebookAvatar());
    EXPECT_EQ(PlxFrame::GetPrefab(""), "Frame_default");
    EXPECT_EQ(PlxFrame::GetPrefab("gold"), "Frame_gold");
    EXPECT_EQ(PlxFrame::GetPrefab("nothing"), "Frame_default");
    EXPECT_TRUE(login.IsAvatarLocked("dragon"));
    // A code that is not in the list counts as locked, so an unknown avatar cannot be worn.
    EXPECT_TRUE(login.IsAvatarLocked("nobody"));
    EXPECT_FALSE(login.IsFrameLocked("wood"));
    EXPECT_TRUE(login.IsContainFrame("FrameGold"));
    const auto& guild = Plexa::PlxSetting::I().GuildSetting;
    // Guild medals are counted from 1, so rank 1 gives entry 0.
    EXPECT_EQ(guild.GetMedal(1), guild.Medals[0]);
    ASSERT_NE(guild.GetTeamOfferData("Silver"), nullptr);
    EXPECT_EQ(guild.GetTeamOfferData("Silver")->ExpireTime_Hour, 168);
    // Offer names are matched with upper and lower case kept apart.
    EXPECT_EQ(guild.GetTeamOfferData("silver"), nullptr);
    // The number overload takes an index; the size itself is one past the last entry and gives
    // null.
    EXPECT_EQ(guild.GetTeamOfferData(static_cast<int>(guild.TeamOfferDatas.size())), nullptr);
    const auto& boards = Plexa::PlxSetting::I().LeaderboardSetting;
    // Unlike the guild's, these medals are counted from 0. An index off either end gives an empty
    // text, so a caller needs no range check of its own.
    EXPECT_EQ(boards.GetMedal(0), boards.Medals[0]);
    EXPECT_EQ(boards.GetMedal(static_cast<int>(boards.Medals.size())), "");
    EXPECT_EQ(boards.GetMedal(-1), "");
}

TEST(SocialSettings, MailTemplatesAndTheirTextFilling) {
    Plexa::PlxSetting::Reload();
    const auto& mail = Plexa::PlxSetting::I().MailSetting;
    const PlxItemMailBoxData* coin = mail.FindItemMailBox("donate_coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->DefaultTitle, "Team Donate");
    EXPECT_EQ(coin->DefaultContent, "Dear {displayName},\n{senderName} sent coins to you!");
    EXPECT_TRUE(mail.IsContainMailType("kick_member"));
    // Mail types must match in case as well, so the capital K makes this a different, unknown
    // type.
    EXPECT_FALSE(mail.IsContainMailType("Kick_member"));
    EXPECT_EQ(mail.FindItemMailBox(""), nullptr);
    // A typed backslash-n breaks the line; other placeholders stay; no sender removes its placeholder.
    EXPECT_EQ(PlxMailSetting::CustomContent(std::string("Hi {senderName}\\nof {guildName}"), std::string("Ann")),
              "Hi Ann\nof {guildName}");
    EXPECT_EQ(PlxMailSetting::CustomContent(std::string("[{senderName}]"), std::nullopt), "[]");
    // Without a content there is nothing to fill in, and the result is an empty text even though a
    // sender is given.
    EXPECT_EQ(PlxMailSetting::CustomContent(std::nullopt, std::string("Ann")), "");
}

TEST(SocialSettings, TheGiftLineKeepsKnownGiftsAtMostFiveALine) {
    PlxGiftSetting gifts;
    gifts.GiftDatas.push_back({"star", "", ""});  // shown without a count
    auto line = [&](int n) {
        std::vector<PlxGiftInfo> list(static_cast<size_t>(n), PlxGiftInfo{"coin", 1});
        // The arguments are the separator, the pattern for the icon and the pattern for the count.
        // The icon pattern has no placeholder here, so one coin gives "c" followed by "x1".
        return gifts.GetGiftMessage(list, std::string(","), std::string("c"), std::string("{replace}"));
    };
    struct Case {
        int n;
        const char* expected;
    } cases[] = {{0, ""},
                 {1, "cx1<br>"},
                 {4, "cx1,cx1,cx1,cx1<br>"},
                 {5, "cx1,cx1,cx1<br>cx1,cx1"},
                 {6, "cx1,cx1,cx1<br>cx1,cx1,cx1<br>"},
                 {7, "cx1,cx1,cx1,cx1<br>cx1,cx1,cx1"},
                 {11, "cx1,cx1,cx1,cx1<br>cx1,cx1,cx1,cx1<br>cx1,cx1,cx1"}};
    // The expected texts fit n / 5 + 1 lines, with the gifts per line rounded up: 7 gifts give 2
    // lines of up to 4, so 4 and 3, and 11 give 3 lines as 4, 4 and 3. A line that reaches its
    // full size is closed with a break, even the last one, so 4 and 6 end in a break while 5, 7
    // and 11 do not.
    for (const Case& c : cases) EXPECT_EQ(line(c.n), c.expected) << c.n;
    // Unknown gifts are left out and not counted; an empty prefix shows the icon alone; defaults fill the rest.
    EXPECT_EQ(gifts.GetGiftMessage({{"coin", 100}, {"bomb", 3}, {"star", 2}}, std::string(" + "),
                                   std::string("[{replace}]"), std::string("{replace}")),
              "[coin]x100 + [star]<br>");
    // With the patterns left out, the built-in ones apply: a sprite tag for the icon, and a
    // smaller, lowered count after it.
    EXPECT_EQ(gifts.GetGiftMessage({{"coin", 100}, {"live", 2}}),
              "<sprite name=\"coin\"/><size=50%><space=-1em><voffset=-0.3em>x100</voffset></size> + "
              "<sprite name=\"live\"/><size=50%><space=-1em><voffset=-0.3em>x2</voffset></size><br>");
}

}  // namespace
