// The profile's display items, the season count-down and the pass's golden name caught up for an earlier build's
// buyer.
#include "game/social/profile/profile_items.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/social/client/plexa_utils.h"
#include "game/social/profile/gpx_profile_manager.h"
#include "game/social/profile/seasonal_count_down.h"
#include "game/social/profile/seasonal_utils.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/social_profile_manager.h"
#include "game/social/profile/widgets/social_pools.h"
#include "game/social/teams/quorrel_social_adapter.h"
#include "support/test_engine.h"

namespace Plexa {
namespace {

// The fixture adds nothing to the engine set-up it inherits. The code under test keeps static
// state (a stored month, an event, a frame pool, a pop-up flag), so a test puts the values it
// depends on in place before checking them.
class ProfileItemsTest : public engine::TestEngine {};

TEST_F(ProfileItemsTest, TheCountDownShowsDaysRoundedUpOrTheClockUnderADay) {
    // Seconds left, paired with the text expected. A day or more reads as whole days plus one: 26
    // hours is 93600 s, 93600 / 86400 = 1, shown as 2. Exactly 86400 s also gives 2, where a plain
    // ceiling would give 1, so that row pins the boundary: the clock form starts strictly below
    // one day.
    struct Case {
        int64_t left;
        const char* shown;
    } cases[] = {{26 * 3600, "2 DAYS"},
                 {2 * 86400 + 5 * 3600, "3 DAYS"},
                 {23 * 3600 + 5 * 60 + 9, "23:05:09"},
                 {86400, "2 DAYS"},
                 {59, "00:00:59"}};
    for (const Case& c : cases) EXPECT_EQ(SeasonalCountDown::BaseText(c.left), c.shown) << c.left;
    engine::GameObject* go = engine::GameObject::Create("CountDown");
    go->AddComponent<engine::Text>();
    auto* count = go->AddComponent<SeasonalCountDown>();
    // The argument is an end time on the NowLocal clock, not a duration. An end one second in the
    // past gives the closing text, and the same call sets isFinishSeason as a side effect.
    EXPECT_EQ(count->CalculateTimeToDisplay(SeasonalUtils::NowLocal() - 1), "Season ended");
    EXPECT_TRUE(count->isFinishSeason);
    // The game's own form: its duration text.
    auto* custom = go->AddComponent<SeasonalCountDownCustom>();
    // The extra 30 seconds absorb time passing between this NowLocal call and the one that
    // measures what is left. Without them a single tick would drop the text to 2d 4h.
    EXPECT_EQ(custom->CalculateTimeToDisplay(SeasonalUtils::NowLocal() + 2 * 86400 + 5 * 3600 + 30), "2d 5h");
}

TEST_F(ProfileItemsTest, ANewSeasonIsRaisedOnceWhenTheEndsMonthChanges) {
    engine::GameObject* go = engine::GameObject::Create("CountDown");
    go->AddComponent<engine::Text>();
    auto* count = go->AddComponent<SeasonalCountDownCustom>();
    int raised = 0;
    // The event is static while the handler captures a local by reference, so the token is kept to
    // unsubscribe before the test returns. A later raise would otherwise write to a dead counter.
    auto token = SeasonalCountDownCustom::OnNewSeason().Subscribe([&raised] { ++raised; });
    // A monthly cycle ends on the first day of next month, so the month compared is the one after
    // today's: any date in December gives 1.
    const int month = SeasonalUtils::ToCivil(SeasonalUtils::FirstDayOfNextMonth(SeasonalUtils::NowLocal())).month;
    engine::Prefs::DeleteKey("lastSeasonMonth");
    // The first end only stores its month; a failed answer or an unknown cycle compares nothing.
    count->OnGetLeaderboardInfo(true, "monthly");
    EXPECT_EQ(SeasonalCountDownCustom::lastSeasonMonth(), month);
    EXPECT_EQ(raised, 0);
    // Stores a month that surely differs from the expected one yet stays within 1 to 12: 3 becomes
    // 4, and 12 wraps to 1.
    SeasonalCountDownCustom::SetLastSeasonMonth(month % 12 + 1);
    count->OnGetLeaderboardInfo(false, "");
    count->OnGetLeaderboardInfo(true, "yearly");
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(SeasonalCountDownCustom::lastSeasonMonth(), month % 12 + 1);
    // The first call finds a different stored month, raises the event and stores the new month.
    // The second finds them equal, so the count stays at one.
    count->OnGetLeaderboardInfo(true, "monthly");
    count->OnGetLeaderboardInfo(true, "monthly");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(SeasonalCountDownCustom::lastSeasonMonth(), month);
    EXPECT_GT(count->CurrentEndTime(), SeasonalUtils::NowLocal());
    SeasonalCountDownCustom::OnNewSeason().Unsubscribe(token);
}

TEST_F(ProfileItemsTest, ALockedOrMissingProfileShowsTheDefaultsAndAFrameIsNotRedrawnForTheSameCode) {
    engine::GameObject* go = engine::GameObject::Create("Avatar");
    go->AddComponent<engine::Image>();
    auto* avatar = go->AddComponent<AvatarItem>();
    avatar->IsMine = false;
    // A code the settings lock, with its unlock ended a minute ago, shows as the default avatar.
    engine::Value::Map locked = {
        {"avatar", "dragon"},
        {"facebookUserId", "fb1"},
        {"unlockedAvatars", engine::Value::Map{{"dragon", TimeServer::CurrentUnixSeconds() - 60}}}};
    // Whether this code is locked depends on the loaded settings, so the fallback is checked only
    // when they lock it. The expected code is the default name, a dash and the profile's
    // facebookUserId.
    if (SocialProfileManager::IsAvatarLocked(locked)) {
        avatar->CheckAndUpdateAvatar(&locked);
        EXPECT_EQ(avatar->currentCode, "default-fb1");
    }
    engine::Value::Map open = {{"avatar", "default"}, {"facebookUserId", ""}};
    avatar->CheckAndUpdateAvatar(&open);
    EXPECT_EQ(avatar->currentCode, "default-");
    avatar->CheckAndUpdateAvatar(nullptr);
    EXPECT_EQ(avatar->currentCode, "default-");

    engine::GameObject* fgo = engine::GameObject::Create("Frame");
    auto* frame = fgo->AddComponent<FrameItem>();
    frame->IsMine = false;
    frame->CheckAndUpdateFrame(nullptr);
    EXPECT_EQ(frame->frameCode, "default");
    // The pointer is kept so that the later check compares identity. A rebuilt decoration with the
    // same prefab name would not pass.
    engine::GameObject* plain = frame->Decoration();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->name, PlxFrame::GetPrefab("default"));
    frame->UpdateFrame("default");
    EXPECT_EQ(frame->Decoration(), plain) << "the same code is not made again";
    // A single child shows that the repeated update did not attach a second decoration beside the
    // first.
    EXPECT_EQ(fgo->transform()->childCount(), 1);
}

TEST_F(ProfileItemsTest, AFrameRetargetedGivesItsDecorationBackAndAnotherItemReusesIt) {
    engine::GameObject* a = engine::GameObject::Create("FrameA");
    engine::GameObject* b = engine::GameObject::Create("FrameB");
    auto* first = a->AddComponent<FrameItem>();
    auto* second = b->AddComponent<FrameItem>();
    first->IsMine = second->IsMine = false;
    first->UpdateFrame("wood");
    engine::GameObject* wood = first->Decoration();
    ASSERT_NE(wood, nullptr);
    first->UpdateFrame("silver");
    EXPECT_EQ(a->transform()->childCount(), 1) << "the old frame left the item";
    // The pool is asked by the decoration's object name, which is its prefab name. The count of
    // one assumes no other free copy of this prefab was in the pool beforehand.
    EXPECT_EQ(PlxPoolManager::instance()->FreeCount(wood->name), 1u);
    EXPECT_FALSE(wood->activeSelf());
    second->UpdateFrame("wood");
    EXPECT_EQ(second->Decoration(), wood) << "the free copy is reused, not made again";
    // Reuse must also move the object under its new owner, since it was last a child of the first
    // item.
    EXPECT_EQ(wood->transform()->parent(), b->transform());
    // A code the settings do not hold shows the default frame.
    second->UpdateFrame("no-such-frame");
    ASSERT_NE(second->Decoration(), nullptr);
    EXPECT_EQ(second->Decoration()->name, PlxFrame::GetPrefab(""));
}

TEST_F(ProfileItemsTest, TheOwnCardFollowsOnlyTheFirstSetUpTheTutorialLedTo) {
    // Starts as true so that a call that clears it can be told from one that leaves it alone.
    GPX_ProfileManager::OpenPopupUserProfileUIOnExit = true;
    game::GameData::ForceUpdateLevel(10);  // display level 11: below the tutorial's level nothing changes
    GPX_ProfileManager::OnCheckFirstTimeChangeName(true);
    EXPECT_TRUE(GPX_ProfileManager::OpenPopupUserProfileUIOnExit);
    // Now the level is high enough, so the argument alone decides: false keeps the flag, true
    // clears it.
    game::GameData::ForceUpdateLevel(20);
    GPX_ProfileManager::OnCheckFirstTimeChangeName(false);
    EXPECT_TRUE(GPX_ProfileManager::OpenPopupUserProfileUIOnExit);
    GPX_ProfileManager::OnCheckFirstTimeChangeName(true);
    EXPECT_FALSE(GPX_ProfileManager::OpenPopupUserProfileUIOnExit);
}

TEST_F(ProfileItemsTest, TheGoldenNameIsCaughtUpOnlyForAnActivePassWhoseFirstPremiumIsThePassItem) {
    int marked = 0;
    auto mark = [&marked] { ++marked; };
    game::QuorrelSocialAdapter::PassState pass;
    // The end lies an hour after now, so an expired season cannot be what keeps the callback from
    // running.
    pass.seasonEnd = TimeServer::CurrentUnixSeconds() + 3600;
    pass.now = TimeServer::CurrentUnixSeconds();
    // Conditions are added one at a time on the same state: first neither flag is set by the test,
    // then only the active pass, and the callback must stay uncalled both times.
    game::QuorrelSocialAdapter::ReCheckGoldenNameBoughtPassFromPreviousVersion(pass, mark);
    pass.isActivePass = true;
    game::QuorrelSocialAdapter::ReCheckGoldenNameBoughtPassFromPreviousVersion(pass, mark);
    EXPECT_EQ(marked, 0);
    // Without a loaded profile nothing is known about the frame: asked again later.
    pass.firstPremiumIsPass = true;
    // Both pass conditions now hold, so the check gets as far as the profile. Not calling mark
    // here matters, because marking would record the catch-up as done before the frame could be
    // looked at.
    game::QuorrelSocialAdapter::ReCheckGoldenNameBoughtPassFromPreviousVersion(pass, mark);
    EXPECT_EQ(marked, 0);
}

}  // namespace
}  // namespace Plexa
