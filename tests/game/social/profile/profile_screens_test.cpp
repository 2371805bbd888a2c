// The profile's game screens: the community-group invitation's once-a-day rule and the home profile tutorial.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/profile/fb_group_invite.h"
#include "game/social/profile/profile_pickers.h"
#include "game/social/profile/profile_popups.h"
#include "game/social/profile/profile_tutorial.h"
#include "game/social/profile/profile_view_widgets.h"
#include "game/social/profile/social_profile_manager.h"
#include "game/social/profile/widgets/selectable_grid.h"
#include "game/social/profile/widgets/social_pools.h"
#include "game/social/profile/widgets/social_widgets.h"
#include "game/ui/screens/layout_builder.h"
#include "support/test_engine.h"

namespace Plexa {
namespace {

// Builds profile components by hand on the engine's test fixture, calls the handlers a tap would
// reach, and reads the resulting object state back. The catalogue of SocialProfileManager supplies
// the avatars and frames, while GameData and Prefs hold the flags that outlive one component, so
// several tests reset such a flag first. Where a change lands later than the call that asks for
// it, Step runs the frames in between. GridRow makes the rows for the group selection test; the
// editor's list test builds the real layout instead, and so also covers the registrations the
// layout depends on.
class ProfileScreensTest : public engine::TestEngine {};

TEST_F(ProfileScreensTest, TheInvitationComesOncePerDayOfTheMonthUntilJoined) {
    StateFbGroupInvite::OnResetData();
    EXPECT_TRUE(StateFbGroupInvite::CheckConditionToShow(5));
    EXPECT_FALSE(StateFbGroupInvite::CheckConditionToShow(5));  // the check used the day up
    // Day 5 was refused a moment ago and day 6 passes, so the stored day is compared with the one
    // asked about; it is not a plain "already shown" flag.
    EXPECT_TRUE(StateFbGroupInvite::CheckConditionToShow(6));
    EXPECT_FALSE(StateFbGroupInvite::CheckConditionToShow(6));
    // Having joined outranks the day: 7 has not been used yet, and the answer is still no.
    game::GameData::SetHasClickJoinFacebookGroupInvite(true);
    EXPECT_FALSE(StateFbGroupInvite::CheckConditionToShow(7));
    // A wipe of the device data allows it again.
    StateFbGroupInvite::OnResetData();
    // Day 6 was used up before the wipe, so a yes here means that the reset drops the stored day
    // along with the joined flag.
    EXPECT_TRUE(StateFbGroupInvite::CheckConditionToShow(6));
    // No group configured: never.
    StateFbGroupInvite::OnResetData();
    // The reset just before leaves neither a used day nor a joined flag, so the missing group is
    // what makes this call refuse.
    EXPECT_FALSE(StateFbGroupInvite::CheckConditionToShow());
}

TEST_F(ProfileScreensTest, TheCatalogueIsTheSettingsOneSoTheMonthsFramesFromMailCanBeWorn) {
    EXPECT_EQ(SocialProfileManager::Avatars().front().code, "default");
    EXPECT_EQ(SocialProfileManager::FindAvatar("facebook"), nullptr) << "not a picture to pick";
    // The end of a frame's unlock is compared with server time, so the end times below are offsets
    // from that same clock, one hour ahead and one second behind.
    const int64_t now = TimeServer::CurrentUnixSeconds();
    for (const char* code : {"FrameGold", "FrameSilver", "FrameBronze"}) {
        ASSERT_NE(SocialProfileManager::FindFrame(code), nullptr) << code;
        // Makes a profile that wears the frame and stores its end, in Unix seconds, in
        // unlockedFrames under the frame's own code.
        auto profile = [&](int64_t end) {
            return engine::Value::Map{{"frame", code},
                                      {"unlockedFrames", engine::Value::Map{{code, static_cast<long long>(end)}}}};
        };
        EXPECT_FALSE(SocialProfileManager::IsFrameLocked(profile(now + 3600))) << code << " until the month's end";
        EXPECT_TRUE(SocialProfileManager::IsFrameLocked(profile(now - 1))) << code << " after it";
        // Wearing a frame proves nothing: without an entry in unlockedFrames it counts as locked.
        EXPECT_TRUE(SocialProfileManager::IsFrameLocked(engine::Value::Map{{"frame", code}})) << code << " never won";
    }
}

TEST_F(ProfileScreensTest, AStatisticShowsItsEntryOrItsDefault) {
    auto* go = engine::GameObject::Create("Stat");
    go->AddComponent<engine::RectTransform>();
    auto* stat = go->AddComponent<PlxProfileStat>();
    stat->text = go->AddComponent<engine::Text>();
    stat->statName = "LD";
    stat->defaultValue = "-";
    using M = engine::Value::Map;
    // An empty optional stands for having no statistics map at all and reaches the widget as a
    // null pointer, which is a different input from an empty map. The value 1 << 40 does not fit
    // in 32 bits, so it would come out wrong if the number were narrowed on the way to the text.
    struct Case {
        std::optional<M> stats;
        const char* shown;
    } cases[] = {{std::nullopt, "-"},
                 {M{}, "-"},
                 {M{{"LD", engine::Value()}}, "-"},
                 {M{{"LD", ""}}, "-"},
                 {M{{"LD", 12}}, "12"},
                 {M{{"LD", static_cast<long long>(1) << 40}}, "1099511627776"},
                 {M{{"LD", "7"}}, "7"},
                 {M{{"LWS", 3}}, "-"}};
    // One widget takes the cases in turn. The last map has an entry, but under another name, so
    // the text must go from "7" back to the default instead of keeping the old value.
    for (const Case& c : cases) {
        stat->UpdateValue(c.stats ? &*c.stats : nullptr);
        EXPECT_EQ(stat->text->text(), c.shown);
    }
}

TEST_F(ProfileScreensTest, TheTopBarAvatarTakesTheSpacersPlaceWhileItShows) {
    auto* bar = engine::GameObject::Create("Bar");
    auto* spacer = engine::GameObject::Create("Spacer", bar->transform());
    auto* avatar = engine::GameObject::Create("Avatar", bar->transform());
    // The avatar goes inactive before the slot component is added, so spacer is already assigned
    // when the first activation reaches it.
    avatar->SetActive(false);
    avatar->AddComponent<ProfileAvatarSlot>()->spacer = spacer;
    for (bool shown : {true, false, true}) {
        avatar->SetActive(shown);
        EXPECT_EQ(spacer->activeSelf(), !shown);
    }
}

TEST_F(ProfileScreensTest, TheTutorialLiftsTheAvatarOnceAndPutsItBackFirstInItsBar) {
    // The finished state is stored in GameData and makes OnShowTutorial refuse, so it has to be
    // cleared before the tutorial can run.
    game::GameData::SetFinishProfileTutorial(false);
    auto* bar = engine::GameObject::Create("Bar");
    bar->AddComponent<engine::RectTransform>();
    auto* layout = bar->AddComponent<engine::HorizontalLayoutGroup>();
    // Coins is created first, which makes the avatar child 1 of the bar. Finding it at index 0 at
    // the end therefore means that the tutorial puts it in front, not back at its old index.
    engine::GameObject::Create("Coins", bar->transform())->AddComponent<engine::RectTransform>();
    auto* avatar = engine::GameObject::Create("Avatar", bar->transform());
    avatar->AddComponent<engine::RectTransform>();
    GPX_ProfileTutorialCtrl* tutorial = GPX_ProfileTutorialCtrl::Place(avatar);
    ASSERT_NE(tutorial, nullptr);
    int done = 0;
    ASSERT_TRUE(tutorial->OnShowTutorial([&] { ++done; }));
    EXPECT_NE(avatar->transform()->parent(), bar->transform());
    // The layout group is off while the avatar is away, so the bar's other children are not
    // rearranged to fill its place.
    EXPECT_FALSE(layout->enabled());
    tutorial->OnDoneTutorial();
    EXPECT_EQ(done, 0);  // the queue waits for the pop-up the tap opened
    // The callback comes in a later frame than OnDoneTutorial. Three frames are enough for it, and
    // by then the avatar, the layout and the finished flag must have settled too.
    Step(3);
    EXPECT_EQ(avatar->transform()->parent(), bar->transform());
    EXPECT_EQ(bar->transform()->GetChild(0), avatar->transform());
    EXPECT_TRUE(layout->enabled());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(game::GameData::IsFinishProfileTutorial());
    // A second finish must not call the callback again, and from now on the stored flag makes a
    // new show answer false.
    tutorial->OnDoneTutorial();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tutorial->OnShowTutorial(nullptr));
    engine::DestroyImmediate(tutorial->gameObject());
}

TEST_F(ProfileScreensTest, TheViewPanelPopsUpAtThePointAndTheNextPressAnywhereHidesIt) {
    auto* go = engine::GameObject::Create("ViewProfile");
    auto* view = go->AddComponent<PlxViewProfile>();
    auto* panel = engine::GameObject::Create("Panel", go->transform())->AddComponent<engine::RectTransform>();
    // Hidden at the start, so that IsShown can turn true only through Show.
    panel->gameObject()->SetActive(false);
    view->Panel = panel;
    view->Show("u42", {120, 340, 9});
    EXPECT_EQ(view->ID, "u42");
    EXPECT_TRUE(view->IsShown());
    EXPECT_FLOAT_EQ(panel->position().x, 120);
    EXPECT_FLOAT_EQ(panel->position().y, 340);
    // The panel starts at 0.8 of its size in the same call that places it, and grows to full size
    // over the next frames; ten are enough.
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.8f);
    Step(10);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    EXPECT_TRUE(view->IsShown());
    // The press at (10, 10) is well away from the panel's point (120, 340), and it is noticed in
    // the next frame, hence the Step before the check.
    engine::Input::PointerDown({10, 10});
    Step(1);
    EXPECT_FALSE(view->IsShown());
}

// A row of `n` cells of 100 in a row of 800, under `group`.
SelectableGridItem* GridRow(SelectableGroup* group, std::shared_ptr<SelectableGridItemData> data) {
    auto* row = engine::GameObject::Create("Row", group->transform());
    row->AddComponent<engine::RectTransform>()->SetSizeDelta({800, 120});
    auto* cell = engine::GameObject::Create("Cell", row->transform());
    cell->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    auto* button = cell->AddComponent<engine::Button>();
    cell->AddComponent<SelectingItem>();
    engine::GameObject::Create("Selected", cell->transform());
    engine::GameObject::Create("Lock", cell->transform());
    auto* item = row->AddComponent<SelectableGridItem>();
    // This cell serves as the template: UpdateItemData brings the row up to one button per entry
    // of data->Items, so five entries give five buttons.
    item->_selectButton = button;
    // Registering puts the row under the group's single selection, so that a click in another
    // registered row can clear the mark here.
    group->Register(item);
    item->UpdateItemData(data);
    return item;
}

TEST_F(ProfileScreensTest, GridCellsSpreadEvenlyAndOneSelectionHoldsAcrossTheGroup) {
    auto* group = engine::GameObject::Create("Group")->AddComponent<SelectableGroup>();
    group->gameObject()->AddComponent<engine::RectTransform>();
    std::vector<std::string> picked, refused;
    // Wraps a list of entries as row data. An empty std::any stands for a cell without an entry,
    // which still counts towards the row's width.
    auto data = [&](std::vector<std::any> items) {
        auto d = std::make_shared<SelectableGridItemData>();
        d->Items = std::move(items);
        // The locked state of the clicked cell decides which list records it. The cast to
        // std::string throws on an empty std::any, so a click on an empty cell that got this far
        // would fail the test.
        d->OnSelect = [&](const std::any& e, SelectingItem*, engine::Button*, bool locking) {
            (locking ? refused : picked).push_back(std::any_cast<std::string>(e));
        };
        return d;
    };
    auto first = data({std::string("a"), std::string("b"), std::string("c"), std::any(), std::any()});
    auto second = data({std::string("d"), std::string("e"), std::any(), std::any(), std::any()});
    // No row is made for this data, as for a row scrolled out of view. Its index starts at 0 so
    // that there is a mark to lose.
    auto offScreen = data({std::string("z")});
    offScreen->SelectingIndex = 0;
    // Data without a registered row has its mark cleared through this callback. It captures the
    // shared pointer by value, so the data lives as long as the callback does.
    group->OnDeselectAll = [offScreen] { offScreen->SelectingIndex = -1; };
    SelectableGridItem* row1 = GridRow(group, first);
    SelectableGridItem* row2 = GridRow(group, second);
    // 3 entries and 2 empty cells: 3 buttons shown, placed as for 5.
    int shown = 0;
    for (auto& b : row1->_selectButtons) shown += b->gameObject()->activeSelf();
    EXPECT_EQ(shown, 3);
    ASSERT_EQ(row1->_selectButtons.size(), 5u);
    // The width left over, 800 - 5 * 100 = 300, is split into 6 gaps of 50: one before the first
    // cell, four between cells and one after the last.
    const float gap = (800 - 500) / 6.0f;
    auto* c2 = row1->_selectButtons[2]->gameObject()->GetComponent<engine::RectTransform>();
    // Half a cell less half the row, one leading gap and two steps of 150: 50 - 400 + 50 + 300 =
    // 0, the centre of the row. Spread over the 3 filled cells alone, the gap would be 125 and
    // this cell would stand at 225.
    EXPECT_FLOAT_EQ(c2->anchoredPosition().x, 50 - 400 + gap + (100 + gap) * 2);
    row1->OnClickCell(1);
    EXPECT_TRUE(row1->_selectingItems[1]->IsSelecting);
    // Nothing is clicked in the first row here; the group takes away both its visible mark and the
    // index in its data.
    row2->OnClickCell(0);
    EXPECT_FALSE(row1->_selectingItems[1]->IsSelecting);
    EXPECT_EQ(first->SelectingIndex, -1);
    EXPECT_EQ(second->SelectingIndex, 0);
    EXPECT_EQ(offScreen->SelectingIndex, -1);  // a row off screen loses its mark too
    // A locked cell is never the selection; an empty cell does nothing.
    row2->_selectingItems[1]->SetLockedItem(true);
    row2->OnClickCell(1);
    row1->OnClickCell(4);
    EXPECT_EQ(second->SelectingIndex, 0);
    // The refused click on "e" shows up in the other list, and the click on the empty cell in
    // neither.
    EXPECT_EQ(picked, (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(refused, (std::vector<std::string>{"e"}));
}

TEST_F(ProfileScreensTest, AStatisticsMessageBreaksAtBackslashNAndTheFirstAvatarChoiceIsToldOnce) {
    // The source text "\\n" is a backslash followed by the letter n, as somebody would type it
    // into a settings field, and that pair becomes one line break.
    EXPECT_EQ(GPX_StatShowToolTip::Lines("Login\\nDays"), "Login\nDays");
    // The input is a, two backslashes, n, b and a backslash. The second backslash pairs with the
    // n; the first and the last have no n after them and stay.
    EXPECT_EQ(GPX_StatShowToolTip::Lines("a\\\\nb\\"), "a\\\nb\\") << "only a backslash before n breaks";
    int told = 0;
    auto t = GPX_ProfileSelectableBtn::OnProfileAvatarFirstSelect().Subscribe([&] { ++told; });
    // The first click stores finishFirstSelectAva and raises the event; the second finds the flag
    // stored and raises nothing.
    GPX_ProfileSelectableBtn::OnClickBtn();
    GPX_ProfileSelectableBtn::OnClickBtn();
    // The event outlives this test, while the handler refers to the local counter, so it has to be
    // removed before the counter goes out of scope.
    GPX_ProfileSelectableBtn::OnProfileAvatarFirstSelect().Unsubscribe(t);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(engine::Prefs::GetInt("finishFirstSelectAva", 0), 1);
}

TEST_F(ProfileScreensTest, TheEditorShowsOneTabsPageAndWritesNothingWithoutAPick) {
    auto* go = engine::GameObject::Create("Editor");
    auto* editor = go->AddComponent<SocialPopUpEditProfile>();
    editor->tabs = go->AddComponent<GroupViewController>();
    engine::Button* buttons[2];
    engine::GameObject* pages[2];
    for (int i = 0; i < 2; ++i) {
        auto* tab = engine::GameObject::Create("Tab" + std::to_string(i), go->transform());
        buttons[i] = tab->AddComponent<engine::Button>();
        auto* image = tab->AddComponent<engine::Image>();
        image->color = engine::Color(0, 0, 1);
        auto* item = tab->AddComponent<ItemGroupView>();
        item->_button = buttons[i];
        item->_view = pages[i] = engine::GameObject::Create("Page", go->transform());
        item->_colorSelected = engine::Color(1, 1, 0);
        item->_colorDefault = engine::Color(0, 0, 1);
        editor->tabs->_groupViewData.push_back({item, "", false});
    }
    // Awake is called by hand once both tabs are in the list, so the controller sets them up with
    // their buttons, pages and colours in place.
    editor->tabs->Awake();
    editor->ReceiveData({});
    EXPECT_EQ(editor->TabId(), 0);
    buttons[1]->onClick.Invoke();
    editor->SwitchToTabId(1);
    EXPECT_FALSE(pages[0]->activeSelf());
    EXPECT_TRUE(pages[1]->activeSelf());
    EXPECT_TRUE(buttons[0]->IsInteractable());
    // The button of the tab that is up is switched off, so it cannot be pressed again while its
    // page shows.
    EXPECT_FALSE(buttons[1]->IsInteractable());
    EXPECT_EQ(buttons[1]->gameObject()->GetComponent<engine::Image>()->color, engine::Color(1, 1, 0))
        << "the chosen tab is lit";
    EXPECT_EQ(buttons[0]->gameObject()->GetComponent<engine::Image>()->color, engine::Color(0, 0, 1));
    // The editor is still on tab 1 here, so this second opening has something to reset.
    editor->ReceiveData({});
    EXPECT_EQ(editor->TabId(), 0) << "each opening starts on the avatars";
    EXPECT_TRUE(pages[0]->activeSelf());
    EXPECT_FALSE(pages[1]->activeSelf());
    EXPECT_FALSE(editor->HasChange());
    int saves = 0;
    // Saving is observed through the trace: a profile_saved event adds one and other events add
    // nothing.
    auto token = engine::GameTrace::emitted().Subscribe(
        [&](const std::string& event, const nlohmann::json&) { saves += event == "profile_saved"; });
    editor->OnClickYes();
    engine::GameTrace::emitted().Unsubscribe(token);
    EXPECT_EQ(saves, 0) << "an unchanged pick is not written";
}

// The editor as its layout builds it: rows of five cells from the pool, one mark per list, tabs by the controller.
TEST_F(ProfileScreensTest, TheEditorsListsTakeRowsOfFiveFromThePoolAndMarkOneCellEach) {
    // The layout uses the social components, so they are registered before Build has to create
    // them.
    RegisterSocialWidgets();
    ProfilePopups::Register();
    engine::GameObject* go = game::LayoutBuilder::Build("Layouts/Social/SocialPopUpEditProfile");
    ASSERT_NE(go, nullptr);
    auto* editor = go->GetComponent<SocialPopUpEditProfile>();
    ASSERT_TRUE(editor && editor->avatarList && editor->frameList && editor->tabs);
    editor->Init();
    const size_t avatars = SocialProfileManager::Avatars().size(), frames = SocialProfileManager::Frames().size();
    // Adding 4 before dividing by 5 rounds up: 5 avatars give 9 / 5 = 1 row and 6 give 10 / 5 = 2.
    EXPECT_EQ(editor->avatarList->Count(), static_cast<int>((avatars + 4) / 5));
    EXPECT_EQ(editor->frameList->Count(), static_cast<int>((frames + 4) / 5));
    // Both lists draw their rows from the same pool, so its count is the sum of the two and shows
    // that no spare row was taken.
    EXPECT_EQ(Riroruz::GPoolManager::instance()->SpawnedCount(), (avatars + 4) / 5 + (frames + 4) / 5);
    // Passing true also returns cells on inactive objects, so the activeInHierarchy test is what
    // leaves out padding cells and the cells of a hidden list.
    auto marked = [](UIListViewCustom* list) {
        std::vector<std::string> names;
        for (SelectingItem* cell : list->gameObject()->GetComponentsInChildren<SelectingItem>(true))
            if (cell->gameObject()->activeInHierarchy() && cell->IsSelecting) names.push_back(cell->gameObject()->name);
        return names;
    };
    editor->ReceiveData({});
    EXPECT_EQ(marked(editor->avatarList.get()), (std::vector<std::string>{"Avatar_default"}));
    // A pick in the second row moves the one mark there; the last row's empty cells stay hidden.
    const std::string last = SocialProfileManager::Avatars().back().code;
    // A locked cell does not become the selection, so the check is made only when the last avatar
    // can be worn without any unlocks.
    if (!SocialProfileManager::IsAvatarLocked(last, {})) {
        editor->Select(true, last);
        EXPECT_EQ(marked(editor->avatarList.get()), (std::vector<std::string>{"Avatar_" + last}));
        EXPECT_TRUE(editor->HasChange());
    }
    size_t shownCells = 0;
    for (SelectingItem* cell : editor->avatarList->gameObject()->GetComponentsInChildren<SelectingItem>(true))
        shownCells += cell->gameObject()->activeInHierarchy();
    // The rows hold a multiple of five cells; matching the catalogue's size means that the padding
    // of the last row is hidden.
    EXPECT_EQ(shownCells, avatars);
    editor->SwitchToTabId(1);
    EXPECT_FALSE(editor->avatarList->gameObject()->activeSelf());
    EXPECT_TRUE(editor->frameList->gameObject()->activeSelf());
    // This has to come after the switch to tab 1: while the frame list is inactive, marked() would
    // return nothing for it.
    EXPECT_EQ(marked(editor->frameList.get()), (std::vector<std::string>{"Frame_default"}));
}

TEST_F(ProfileScreensTest, ThePickerListsTheCatalogueOnceAndMarksOneRowShownOnThePreview) {
    auto* go = engine::GameObject::Create("AvatarView");
    auto* view = go->AddComponent<AvatarView>();
    view->content = engine::GameObject::Create("List", go->transform())->AddComponent<UIListViewPooled>();
    engine::GameObject* row = engine::GameObject::Create("Row", go->transform());
    engine::GameObject::Create("Avatar", row->transform())->AddComponent<engine::Image>();
    engine::GameObject::Create("Selected", row->transform());
    row->AddComponent<ItemAvatar>();
    view->rowTemplate = row;
    auto* preview = engine::GameObject::Create("Preview", go->transform())->AddComponent<MainProfileManager>();
    preview->imgAvatar = engine::GameObject::Create("Face", preview->transform())->AddComponent<engine::Image>();
    view->mainProfileManager = preview;
    // Opened twice with a close in between; if rows were added on each opening, the count below
    // would be twice the catalogue's size.
    view->Show();
    view->Hide();
    view->Show();
    const auto& avatars = SocialProfileManager::Avatars();
    ASSERT_EQ(view->content->Count(), static_cast<int>(avatars.size())) << "the rows are made once";
    // The cast relies on the row template carrying an ItemAvatar, which was added above.
    auto* second = static_cast<ItemAvatar*>(view->content->getItem(1));
    auto* third = static_cast<ItemAvatar*>(view->content->getItem(2));
    EXPECT_EQ(second->gameObject()->name, "Avatar_" + avatars[1].code);
    EXPECT_FALSE(second->IsSelected()) << "a new row starts unmarked";
    second->onClick();
    EXPECT_TRUE(second->IsSelected());
    // The click on the third row has to clear the second as well, and the preview then holds the
    // code of the row clicked last.
    third->onClick();
    EXPECT_FALSE(second->IsSelected());
    EXPECT_TRUE(third->IsSelected());
    EXPECT_EQ(preview->Avatar(), avatars[2].code);
}

}  // namespace
}  // namespace Plexa
