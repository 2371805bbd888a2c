// The mailbox: its records, the claim rules, and the manager and list on the embedded back end.
#include "../social_fixture.h"
#include "engine/core/game_object.h"
#include "engine/io/cache_repull.h"
#include "engine/net/reachability.h"
#include "engine/ui/selectable.h"
#include "game/data/plexa_data.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/mail_manager.h"
#include "game/social/mail/mail_records.h"
#include "game/social/mail/social_mail_layer.h"
#include "game/social/mail/social_mail_manager.h"
#include "game/social/profile/account/gift_grant.h"
#include "game/social/profile/account/state_setting_social.h"
#include "support/fake_plexa_constant.h"

namespace {

using namespace Plexa;
using services::backend::Json;
using services::backend::WriteKind;

// Builds a snapshot in memory with no store involved, so the conversion can be fed malformed
// fields directly.
services::backend::DocumentSnapshot Doc(const std::string& id, engine::Value::Map data) {
    services::backend::DocumentSnapshot d;
    d.collection = "UserMail";
    d.id = id;
    d.exists = true;
    d.data = std::move(data);
    return d;
}
// The count is an engine::Value and not an int so that a case can also pass a wrong type, such as
// the text "7".
engine::Value Gifts(std::vector<std::pair<std::string, engine::Value>> gifts) {
    engine::Value::List list;
    for (auto& [name, count] : gifts) list.push_back(engine::Value::Map{{"nameGift", name}, {"countGift", count}});
    return list;
}
// An empty type leaves Info unset, which is the shape of an older mail. The id is the type
// followed by the first gift's count, so Mail("", {{"live", 1}}) gets the id "1", and two mails
// with the same type and count share one id.
MailMessageAdvance Mail(const std::string& type, std::vector<PlxGiftInfo> gifts) {
    MailMessageAdvance m;
    m.id = type + std::to_string(gifts.empty() ? 0 : gifts.front().countGift);
    if (!type.empty()) {
        m.Info = MailInfo();
        m.Info->mailType = type;
    }
    m.Gifts = std::move(gifts);
    return m;
}

// A faulty document still converts: FromSnapshot returns a mail whose broken text holds the
// reason, and an empty text means the mail is sound.
TEST(MailRecords, DocumentsConvertOrAreBrokenWithAReason) {
    struct Case {
        const char* what;
        engine::Value::Map data;
        std::string broken;  // part of the reason; empty for a sound mail
        bool older;
    };
    const engine::Value info = engine::Value::Map{{"mailType", "system"}, {"senderName", "Sandlow"}};
    // The third row is read again after the loop as cases[2], so a new row has to go behind it. A
    // mail counts as older when it has no info, and also when its info map has no mailType.
    std::vector<Case> cases = {
        {"sound", {{"GiftMails", Gifts({{"coin", 50}})}, {"info", info}}, "", false},
        {"no gifts", {{"info", info}}, "", false},
        {"older format", {{"GiftMails", Gifts({{"coin", 5}})}, {"name", "Old Bob"}}, "", true},
        {"info without a type",
         {{"GiftMails", Gifts({{"live", 1}})}, {"info", engine::Value::Map{{"isRead", true}}}},
         "",
         true},
        {"negative count", {{"GiftMails", Gifts({{"coin", -5}})}, {"info", info}}, "count -5", false},
        {"count of 10^9", {{"GiftMails", Gifts({{"coin", 1000000000}})}, {"info", info}}, "count 1000000000", false},
        {"count as text", {{"GiftMails", Gifts({{"coin", "7"}})}, {"info", info}}, "without a count", false},
        {"gift without name",
         {{"GiftMails", engine::Value::List{engine::Value::Map{{"countGift", 1}}}}},
         "name",
         false},
        {"gifts not a list", {{"GiftMails", "coin"}, {"info", info}}, "not a list", false},
        {"info not a map", {{"info", 3}}, "info", false},
    };
    for (const Case& c : cases) {
        MailMessageAdvance m = MailMessageAdvance::FromSnapshot(Doc("m", c.data));
        if (c.broken.empty()) {
            EXPECT_EQ(m.broken, "") << c.what;
            // The older flag is compared for sound rows alone; in a broken row its value is never
            // read.
            EXPECT_EQ(!m.Info.has_value(), c.older) << c.what;
        } else {
            EXPECT_NE(m.broken.find(c.broken), std::string::npos) << c.what << ": " << m.broken;
        }
    }
    MailMessageAdvance old = MailMessageAdvance::FromSnapshot(Doc("m", cases[2].data));
    EXPECT_EQ(old.oldName, "Old Bob");
    // There is no type to go by here, so an older mail is a donation by default. Claim All depends
    // on this when it limits donations.
    EXPECT_TRUE(old.IsDonation());
}

// Covers what a new mail's info writes and how the gifts of several mails are added up for a
// single grant.
TEST(MailRecords, InfoMapLeavesOutUnsetTextsAndGiftsMergeByName) {
    MailInfo only;
    only.mailType = "system";
    // An unset text is left out of the map, but isRead is written even when nobody set it.
    EXPECT_EQ(only.ToDictionary(), (engine::Value::Map{{"mailType", "system"}, {"isRead", false}}));
    // Names keep the order in which they first appear, so live comes before coin, and the empty
    // list adds nothing. The lives give 1 + 1 = 2. The coins give 50 + 2147483600 = 2147483650,
    // which is 3 above the int limit and is held at 2147483647.
    auto merged = MergeGifts({{{"live", 1}}, {{"coin", 50}, {"live", 1}}, {}, {{"coin", 2147483600}}});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].nameGift, "live");
    EXPECT_EQ(merged[0].countGift, 2);
    EXPECT_EQ(merged[1].countGift, 2147483647);  // saturates
}

TEST(MailRecords, ExpiryTexts) {
    // A fixed clock value, passed in together with the expiry, keeps the texts independent of when
    // the test runs.
    const int64_t now = 1'800'000'000;
    struct Case {
        int64_t left;
        // The number is rounded up to the next whole unit: 3600 + 1200 seconds are 1.33 hours and
        // give 2 hours, 310 seconds give 6 minutes, and 86405 seconds give 2 days. Below a minute,
        // or once the time has passed, the second text is used without the prefix.
        const char* text;
    } cases[] = {{29 * 86400 + 23 * 3600, "in 30 days"},
                 {3600 + 20 * 60, "in 2 hours"},
                 {5 * 60 + 10, "in 6 minutes"},
                 {50, "Soon"},
                 {-100, "Soon"},
                 {86400 + 5, "in 2 days"}};
    for (const Case& c : cases)
        EXPECT_EQ(SocialMailManager::CalculateTimeToDisplay(now + c.left, now, "in ", "Soon"), c.text) << c.left;
}

TEST(MailRecords, UserTextStaysTextAndPlaceholdersAreFilledInTheTemplateOnly) {
    MailMessageAdvance kick = Mail(SocialMailType::KICK_MEMBER, {});
    // The name carries both markup and a placeholder. If it were filled in before the guild name,
    // its own {guildName} would be replaced too, and the team would appear twice after "Boss" in
    // the content. The check further down compares the first and the last "Sand" to rule that out.
    kick.Info->senderName = "<b>Boss</b>{guildName}";
    kick.Info->description = "{senderName}: you left {guildName}";
    kick.Info->content = "{senderName} removed you from {guildName}.";
    kick.Info->moreInfo = {{"guildName", "Sand <i>Kings</i>"}};
    kick.ttl = engine::Timestamp{1, 0};  // long gone
    MailTexts t = BuildMailTexts(kick, "Expires in: ", "Expire Soon");
    // The markup of the team's name is drawn as written: no tag of it is read, and nothing the font lacks is drawn.
    engine::Text shown;
    // The check goes through the parsed text because the raw string may hold the name in an
    // escaped form. What counts is what the player sees.
    shown.SetText(t.shortDetail);
    EXPECT_NE(shown.GetParsedText().find("Sand <i>Kings</i>"), std::string::npos) << t.shortDetail;
    EXPECT_EQ(t.shortDetail.find("\xE2\x80\xB9"), std::string::npos) << t.shortDetail;
    // The sender's own braces are not read as a placeholder.
    EXPECT_EQ(t.content.find("Sand", t.content.find("Boss")), t.content.rfind("Sand")) << t.content;
    // No brace is left at all, neither from the template nor from the sender's name.
    EXPECT_EQ(t.content.find('{'), std::string::npos) << t.content;
    EXPECT_FALSE(t.hasGifts);
    EXPECT_EQ(t.expireIn, "Expire Soon");
}

TEST(MailRecords, TheRewardDrawsIconsAndCountsInTwoLayers) {
    // The middle gift has no known name and is dropped from the line, while the gifts around it
    // stay.
    const std::string line = MailGiftLine({{"coin", 100}, {"no_such_gift", 3}, {"live", 2}});
    MailRewardLayers layers = MailRewardText(line);
    // The icons' layer hides its characters; the counts' layer hides its icons; both lay out the same line.
    EXPECT_EQ(layers.reward, "<alpha=#00>" + line);
    // Each icon in the count layer has a transparent colour placed before its name. It still takes
    // up its width, which keeps the counts aligned with the icons of the other layer.
    EXPECT_EQ(layers.subReward.find("<sprite name="), std::string::npos) << layers.subReward;
    EXPECT_NE(layers.subReward.find("<sprite color=#00000000 name=\"Icon_Coin\""), std::string::npos);
    engine::Text counts;
    counts.SetText(layers.subReward);
    const std::string shown = counts.GetParsedText();
    EXPECT_NE(shown.find("x100"), std::string::npos) << shown;
    EXPECT_NE(shown.find("x2"), std::string::npos) << shown;
    // A doubled x would mean that the count sign was written twice for one gift.
    EXPECT_EQ(shown.find("xx"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Lives"), std::string::npos) << shown;
    // With no drawable gift the reward is empty. The alpha tag must not be left standing alone in
    // front of nothing.
    EXPECT_TRUE(MailRewardText(MailGiftLine({{"no_such_gift", 3}})).reward.empty());
}

TEST(MailRecords, ClaimAllTakesDonationsWhileLivesHaveRoom) {
    // Returns a predicate with the lives and the cap copied in, so every row of the table gets a
    // check that matches its own numbers.
    auto canClaim = [](int lives, int max) {
        return [lives, max](const MailMessageAdvance& m) { return GiftGrant::CanClaim(m.Gifts, lives, max); };
    };
    struct Case {
        const char* what;
        std::vector<MailMessageAdvance> mails;
        int lives;
        std::vector<size_t> taken;
        int skipped;
    };
    auto life = Mail(SocialMailType::DONATE_LIVE, {{"live", 1}});
    auto coins = Mail(SocialMailType::DONATE_COIN, {{"coin", 50}});
    auto system = Mail(SocialMailType::SYSTEM, {{"coin", 100}});
    auto systemLife = Mail(SocialMailType::SYSTEM, {{"live", 2}});
    auto kick = Mail(SocialMailType::KICK_MEMBER, {});
    auto older = Mail("", {{"live", 1}});
    auto unknown = Mail(SocialMailType::SYSTEM, {{"diamond", 5}});
    // The room is the cap of 5 minus the lives. With 3 lives it is 2, so two of four life gifts
    // are taken and two are skipped. With 2 lives it is 3, and all three donations fit. System
    // gifts use no room, but one that holds a life still has to pass the claim check. The kick
    // notice and the refused system life are left out without being counted as skipped, which is
    // why those rows expect 0.
    std::vector<Case> cases = {
        {"3 of 5, four life gifts", {life, life, life, life}, 3, {0, 1}, 2},
        {"a coin gift counts against the same room", {coins, life, life}, 3, {0, 1}, 1},
        {"full lives: only the system gift", {life, system, older, coins}, 5, {1}, 3},
        {"2 of 5: two lives and coins", {life, life, coins}, 2, {0, 1, 2}, 0},
        {"a kick notice is never taken", {kick, system}, 1, {1}, 0},
        {"a life in a system mail waits for room", {systemLife, system}, 5, {1}, 0},
        {"a gift no grant knows does not keep its mail", {unknown, system}, 1, {0, 1}, 0},
    };
    for (const Case& c : cases) {
        // Both counters start at 0 for each row, so a count from one case cannot leak into the
        // next.
        int donations = 0, skipped = 0;
        // The cap of 5 goes both to the selection and to the predicate. The two have to agree, or
        // the room and the claim check would follow different limits.
        auto taken =
            SocialMailManager::SelectForClaimAll(c.mails, c.lives, 5, canClaim(c.lives, 5), &donations, &skipped);
        EXPECT_EQ(taken, c.taken) << c.what;
        EXPECT_EQ(skipped, c.skipped) << c.what;
    }
}

// The game's answers: lives and cap, claim checks by the game's gift table; events tracked.
class FakeGame : public FakePlexaConstant {
  public:
    // Uses the lives and the cap held by the base fake. The life-gift case below sets neither and
    // expects a refusal, so it depends on the fake starting with no room for a life.
    bool CanClaimMail(const std::vector<PlxGiftInfo>& gifts) override { return GiftGrant::CanClaim(gifts, lives, max); }
};

// Signs in with a fake game as delegate and records each grant raised by OnReceiveMail. Cases fill
// the store directly with Put, act through the manager or a layer, and then compare the grants
// with what is left in the store.
class MailboxTest : public social_test::SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        // Set before the managers are placed, so the game's answers are available from their first
        // moment.
        IPlexaData::Delegate = &game;
        // One entry per raised event, so granted.size() counts grants, and the gifts of a grant
        // are inside its entry.
        grants = Plexa::OnReceiveMail().Subscribe([this](const std::vector<PlxGiftInfo>& g) { granted.push_back(g); });
        bool done = false;
        auto t = SocialListener::OnLoggedIn().Subscribe([&](bool ok) { done = ok; });
        PlaceManagers(true);
        ASSERT_TRUE(StepUntil([&] { return done; }, 20));
        SocialListener::OnLoggedIn().Unsubscribe(t);
        // Known only after the sign-in. Put writes it into each mail as its owner, and Stored
        // filters by it.
        me = LoginManager::UserId();
        manager = SocialMailManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        // The handler captures this fixture and the delegate points at one of its members. Both
        // are removed before the managers are torn down, so nothing can call into them afterwards.
        Plexa::OnReceiveMail().Unsubscribe(grants);
        IPlexaData::Delegate = nullptr;
        SocialTest::TearDown();
    }
    // Puts mails straight into the store, as the server's functions do; the i-th is i seconds old.
    void Put(const std::vector<std::pair<std::string, Json>>& mails) {
        std::vector<services::backend::DocumentWrite> writes;
        const int64_t now = services::backend::SystemNowNanos();
        int i = 0;
        for (const auto& [id, fields] : mails) {
            // A copy, because the caller's fields are const. The uid, sender, createdAt and ttl
            // set below replace any the caller passed.
            Json doc = fields;
            doc["uid"] = me;
            doc["sender"] = "system";
            // The counter rises before it is used, so the first mail is one second old. Later
            // entries are older, which makes the list's order the order from newest to oldest.
            doc["createdAt"] = {{"$ts", now - (++i) * 1'000'000'000LL}};
            doc["ttl"] = {{"$ts", now + 86400LL * 1'000'000'000LL}};
            writes.push_back({WriteKind::Set, "UserMail", id, doc});
            // Writes go out in groups of 400, so 1000 mails make commits of 400, 400 and 200. The
            // last group is sent after the loop, and nothing is sent there when the count divides
            // evenly.
            if (writes.size() == 400) {
                core->store().Commit({}, writes, now);
                writes.clear();
            }
        }
        if (!writes.empty()) core->store().Commit({}, writes, now);
    }
    // Returns the plain fields of a mail with one gift. Put adds the owner and the times, and a
    // case may damage the result before storing it.
    static Json Gift(const std::string& type, const std::string& name, int count) {
        return {{"GiftMails", Json::array({{{"nameGift", name}, {"countGift", count}}})},
                {"info", {{"mailType", type}, {"senderName", "Tessa"}}}};
    }
    // Counts this account's mails in the store itself, past the client and its cache, so a claimed
    // mail lowers it only once its delete has been committed.
    size_t Stored() {
        return core->store().Query({"UserMail", {{"uid", services::backend::FilterOp::Equal, me}}}).size();
    }
    int Traced(const std::string& event) const {
        int n = 0;
        // The comparison adds 0 or 1, so this gives the number of occurrences and lets a case
        // prove that something happened exactly once.
        for (const auto& t : trace) n += t["event"] == event;
        return n;
    }

    FakeGame game;
    std::vector<std::vector<PlxGiftInfo>> granted;
    engine::EventToken grants = 0;
    std::string me;
    SocialMailManager* manager = nullptr;
};

// A mail is paid by deleting its document: the grant follows a successful delete, so a document
// that is gone or cannot be deleted pays nothing.
TEST_F(MailboxTest, AMailIsWorthItsGiftsOnceAndAFailedDeleteGrantsNothing) {
    Put({{"a", Gift("system", "coin", 100)}, {"b", Gift("system", "coin", 7)}});
    // Built by hand and not fetched, so the same object can be claimed a second time after its
    // document has gone.
    MailMessageAdvance a = MailMessageAdvance::FromSnapshot(
        Doc("a", {{"GiftMails", Gifts({{"coin", 100}})}, {"info", engine::Value::Map{{"mailType", "system"}}}}));
    std::vector<bool> answers;
    manager->ClaimMail(
        a, [&](bool ok) { answers.push_back(ok); }, false);
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 1; }));
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0][0].countGift, 100);
    // The same mail again: its document is gone; nothing more is granted.
    manager->ClaimMail(
        a, [&](bool ok) { answers.push_back(ok); }, false);
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(granted.size(), 1u);
    // A refused write keeps the mail and grants nothing.
    transport->failWrites = true;
    // The copy still says 100 coins although the stored mail b holds 7. The difference does not
    // matter, since this claim has to grant nothing.
    MailMessageAdvance b = a;
    b.id = "b";
    manager->ClaimMail(
        b, [&](bool ok) { answers.push_back(ok); }, false);
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 3; }));
    EXPECT_FALSE(answers[2]);
    EXPECT_EQ(granted.size(), 1u);
    EXPECT_EQ(Stored(), 1u);
    // Three attempts leave one claim event, so the failed ones are not traced as claims.
    EXPECT_EQ(Traced("social_mail_claim"), 1);
}

TEST_F(MailboxTest, ALifeGiftWaitsWhileLivesAreFull) {
    Put({{"life", Gift("donate_live", "live", 1)}});
    int full = 0;
    auto t = MailEvents::OnLivesFull().Subscribe([&] { ++full; });
    MailMessageAdvance m = Mail(SocialMailType::DONATE_LIVE, {{"live", 1}});
    // Replaces the id made up by Mail with the stored document's, so the delete below finds it.
    m.id = "life";
    std::optional<bool> ok;
    manager->ClaimMail(
        m, [&](bool r) { ok = r; }, false);
    // Checked without a step: the refusal is decided on the client before the call returns, and
    // the mail stays in the store.
    EXPECT_EQ(ok, std::optional<bool>(false));
    EXPECT_EQ(full, 1);
    EXPECT_EQ(Stored(), 1u);
    // Deleting it is always allowed and grants nothing.
    ok.reset();
    // The last argument true means delete without taking the gifts, so the check for room is
    // passed over.
    manager->ClaimMail(
        m, [&](bool r) { ok = r; }, true);
    ASSERT_TRUE(StepUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(Stored(), 0u);
    MailEvents::OnLivesFull().Unsubscribe(t);
}

TEST_F(MailboxTest, ClaimAllOfAThousandGrantsTheCommittedBatchesWhenALaterOneFails) {
    std::vector<std::pair<std::string, Json>> mails;
    // One coin per mail makes the granted amount equal to the number of mails claimed.
    for (int i = 0; i < 1000; ++i) mails.push_back({"m" + std::to_string(i), Gift("system", "coin", 1)});
    Put(mails);
    std::vector<std::vector<PlxGiftInfo>> animated;
    auto t = MailEvents::OnClaimedAll().Subscribe([&](const std::vector<PlxGiftInfo>& g) { animated.push_back(g); });
    manager->ClaimAll();
    // The first batch commits; the back end then refuses the rest.
    ASSERT_TRUE(StepUntil(
        [&] {
            // The predicate also acts: once 600 or fewer mails are left, so at least 400 are
            // committed, it makes further writes fail. It runs between steps and more than one
            // batch may be through by then, so the checks below ask for a multiple of the batch
            // size and not an exact number.
            if (Stored() <= 600) transport->failWrites = true;
            return !granted.empty();
        },
        20));
    // One grant with one merged gift covers the committed batches together; there is no grant per
    // batch.
    ASSERT_EQ(granted.size(), 1u);
    ASSERT_EQ(granted[0].size(), 1u);
    const int committed = static_cast<int>(1000 - Stored());
    EXPECT_EQ(committed % SocialMailManager::kClaimBatch, 0);
    EXPECT_GT(committed, 0);
    EXPECT_LT(committed, 1000);
    // Equal to the mails that have left the store, so the refused ones are neither paid nor lost.
    EXPECT_EQ(granted[0][0].countGift, committed);
    ASSERT_EQ(animated.size(), 1u);
    EXPECT_EQ(animated[0][0].countGift, committed);
    MailEvents::OnClaimedAll().Unsubscribe(t);
}

TEST_F(MailboxTest, TheListPagesUniqueMailsLeavesBrokenOnesOutAndMarksReadOnce) {
    std::vector<std::pair<std::string, Json>> mails;
    // The ids run from m100 to m124 with 1 to 25 coins, newest first. The edits below thus fall on
    // m103, m104 and m105, all within the first page of 10.
    for (int i = 0; i < 25; ++i) mails.push_back({"m" + std::to_string(100 + i), Gift("system", "coin", 1 + i)});
    mails[3].second["GiftMails"][0]["countGift"] = -1;  // broken
    mails[4].second = {{"GiftMails", Json::array({{{"nameGift", "coin"}, {"countGift", 2}}})}, {"name", "Old"}};
    mails[5].second["info"]["mailType"] = "no-such-template";
    Put(mails);
    engine::GameObject* go = engine::GameObject::Create("Mail");
    auto* layer = go->AddComponent<SocialMailLayer>();
    manager->MailLayer = layer;
    manager->ShowMail();
    ASSERT_TRUE(StepUntil([&] { return layer->listMail.size() == 8; }));  // 10 minus the broken and untemplated
    // A scroll position this close to 0 asks for the next page. The three pages bring 10, 10 and 5
    // mails, and two of the first are left out: 8, 18, then 23.
    layer->OnChangeValueScrollRect(0.05f);
    ASSERT_TRUE(StepUntil([&] { return layer->listMail.size() == 18; }));
    layer->OnChangeValueScrollRect(0.05f);
    ASSERT_TRUE(StepUntil([&] { return layer->listMail.size() == 23; }));
    layer->OnChangeValueScrollRect(0.05f);
    // The fourth request finds nothing more and sets the flag that ends paging.
    ASSERT_TRUE(StepUntil([&] { return layer->stopLoadMore; }));
    EXPECT_EQ(layer->listMail.size(), 23u);
    // Two mails were left out but one event was traced: the mail with an unknown template is not
    // reported as broken.
    EXPECT_EQ(Traced("social_mail_broken"), 1);
    // The older mail was read as a coin gift from its old sender.
    auto older = layer->Find("m104");
    ASSERT_TRUE(older);
    ASSERT_TRUE(older->MailData.Info);
    // The stored document has no info at all. Its Info is made up on loading from the old name
    // field, so the list can treat it like a newer mail.
    EXPECT_EQ(older->MailData.Info->mailType, SocialMailType::DONATE_COIN);
    EXPECT_EQ(older->MailData.Info->senderName, "Old");
    // A reported mail already listed is not added twice.
    std::vector<MailMessageAdvance> again = {layer->listMail[0]->MailData};
    layer->OnReloadMail(&again, true, true);
    EXPECT_EQ(layer->listMail.size(), 23u);
    // Reading marks it read once.
    for (int i = 0; i < 30; ++i) Step();
    // Taken as a starting value after some steps, so the checks below measure the change and not
    // an absolute count.
    const int unread = layer->MailsCount;
    ASSERT_GT(unread, 0);
    auto* content = go->AddComponent<SocialPopupMailContent>();
    // Called by hand so that the component is set up before OnEnter uses it.
    content->Awake();
    auto first = layer->listMail[0];
    content->OnEnter({first->MailData, {}, nullptr});
    content->UpdateRead();
    ASSERT_TRUE(StepUntil([&] { return layer->MailsCount == unread - 1; }));
    // Opens the popup's own copy of the mail, which has been marked read by now. The steps that
    // follow give a second write time to show up, since its absence cannot be waited for.
    content->OnEnter({content->Data->mail, {}, nullptr});
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(layer->MailsCount, unread - 1);
    EXPECT_EQ(Traced("social_mail_read"), 1);
    auto stored = core->store().Get("UserMail", first->MailData.id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data["info"]["isRead"], true);
    // The manager outlives this case's layer, so its reference is cleared here.
    manager->MailLayer = {};
}

}  // namespace

namespace {

// A double tap on a row's Claim claims once; the buttons take taps again a second later.
TEST_F(MailboxTest, ARowsButtonsRestForASecondAfterAClaim) {
    engine::GameObject* go = engine::GameObject::Create("Row");
    // The children exist before the row component is added, under the names by which its buttons
    // are found.
    for (const char* name : {"Claim", "Delete", "Open"})
        engine::GameObject::Create(name, go->transform())->AddComponent<engine::Button>();
    auto* row = go->AddComponent<ItemMailDonate>();
    Step();
    int claims = 0;
    auto data = std::make_shared<ItemMailData>();
    data->OnClickToCollect = [&](ItemMailDonate*) { ++claims; };
    row->Data = data;
    auto* claim = go->transform()->Find("Claim")->gameObject()->GetComponent<engine::Button>();
    claim->Press();
    // No step runs between the two presses, so the lock has to be set within the first one.
    claim->Press();
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(row->ButtonsLocked());
    // The result is not checked here; if the lock never opened, the expectation on the next line
    // would fail.
    StepUntil([&] { return !row->ButtonsLocked(); }, 2);
    EXPECT_TRUE(claim->interactable());
    claim->Press();
    EXPECT_EQ(claims, 2);
}

}  // namespace

namespace {

TEST_F(MailboxTest, TheNoInternetPanelHidesTheRowsWhileItShows) {
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    engine::GameObject* list = engine::GameObject::Create("List", panel->transform());
    engine::GameObject* rows = engine::GameObject::Create("Content", list->transform());
    engine::GameObject* offline = engine::GameObject::Create("NoInternet", panel->transform());
    // Switched off before the component is added, so that its first activation comes after
    // viewPortPath has been set.
    offline->SetActive(false);
    auto* n = offline->AddComponent<QO_MailLayerNoInternet>();
    // The path is followed from the parent that the offline panel shares with the list, so it
    // names the rows as List/Content.
    n->viewPortPath = "List/Content";
    offline->SetActive(true);
    EXPECT_FALSE(rows->activeSelf());
    offline->SetActive(false);
    EXPECT_TRUE(rows->activeSelf());
}

}  // namespace

namespace {

// Claim All lights only with a mail to claim, and a claim has the popup read its life count again.
TEST_F(MailboxTest, ClaimAllLightsOnlyWithMailAndAClaimAsksForTheCountAgain) {
    // Fixes the reported network state, so the result does not depend on the machine that runs the
    // test.
    engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Put({{"a", Gift("system", "coin", 5)}});
    engine::GameObject* root = engine::GameObject::Create("Mail");
    engine::GameObject* panel = engine::GameObject::Create("Panel", root->transform());
    // These objects have to be there before Awake runs, because the layer picks up its parts by
    // name, the Claim All button among them.
    for (const char* name : {"List", "NoGift", "ClaimAll"}) engine::GameObject::Create(name, panel->transform());
    auto* layer = root->AddComponent<SocialMailLayer>();
    layer->Awake();
    int recounts = 0;
    layer->OnMailClaimed = [&] { ++recounts; };
    layer->Show();
    EXPECT_FALSE(layer->claimAllBtn->activeSelf()) << "nothing loaded yet";
    std::vector<MailMessageAdvance> none;
    layer->OnReloadMail(&none, true, false);
    EXPECT_FALSE(layer->claimAllBtn->activeSelf()) << "an empty mailbox";
    // Has the same id as the stored mail, since the claim further down deletes that document.
    MailMessageAdvance a = MailMessageAdvance::FromSnapshot(
        Doc("a", {{"GiftMails", Gifts({{"coin", 5}})}, {"info", engine::Value::Map{{"mailType", "system"}}}}));
    std::vector<MailMessageAdvance> one{a};
    layer->OnReloadMail(&one, true, false);
    EXPECT_TRUE(layer->claimAllBtn->activeSelf());
    auto* row = engine::GameObject::Create("Row")->AddComponent<ItemMailDonate>();
    // The row shares the layer's own entry and not a copy, so the claim can take the same entry
    // out of listMail.
    row->Data = layer->Find("a");
    ASSERT_TRUE(row->Data);
    layer->OnClickUse(row);
    // The recount is asked for once the claim has gone through, so the list and the button are
    // checked after this wait.
    ASSERT_TRUE(StepUntil([&] { return recounts == 1; }));
    EXPECT_TRUE(layer->listMail.empty());
    EXPECT_FALSE(layer->claimAllBtn->activeSelf()) << "the last mail was claimed";
}

// After a damaged or reset data folder the sign-in asks the back end for the unread count at once.
TEST_F(MailboxTest, AfterADamagedDataFolderTheSignInAsksForTheUnreadCount) {
    Put({{"a", Gift("system", "coin", 5)}, {"b", Gift("system", "coin", 5)}});
    std::vector<int> counts;
    auto token = MailEvents::OnGetMailCount().Subscribe([&](int n) { counts.push_back(n); });
    engine::CacheRepull::Mark("backend/backend.db was salvaged");
    // SetUp has already signed in, so the event is raised by hand to run the sign-in handlers
    // again with the mark in place.
    SocialListener::OnLoggedIn().Raise(true);
    // Other counts may be reported first, so the wait looks at the latest one: two unread mails.
    EXPECT_TRUE(StepUntil([&] { return !counts.empty() && counts.back() == 2; }));
    // The mailbox's mark is used up by the request, so a later sign-in does not ask again on its
    // account.
    EXPECT_FALSE(engine::CacheRepull::Pending(engine::CacheRepull::kMail));
    MailEvents::OnGetMailCount().Unsubscribe(token);
}

}  // namespace
