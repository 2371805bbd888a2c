// The team screens' own rules: the creation form's required level and name checks, the search's length gate and
// who sees a member row's kick button.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "game/data/plexa_data.h"
#include "game/social/teams/team/social_guild_layer.h"
#include "game/social/teams/team/team_rows.h"
#include "support/test_engine.h"

namespace {

using namespace Plexa;

class LevelOnly : public IPlexaConstant {
  public:
    int level = 35, gold = 0;
    int UserLevel() override { return level; }
    int UserGold() override { return gold; }
    void SetUserGold(int v) override { gold = v; }
    int UserLive() override { return 5; }
    int MaxDonate() override { return 5; }
    int LeaderboardScore(const std::string&) override { return level; }
    void TrackEvent(const std::string&, const engine::Value::Map*) override {}
    void DeleteDeviceData() override {}
    void DeleteDeviceDataForAccountDeletion() override {}
    void PullPlayerDataFromServer(const engine::Value::Map&) override {}
    std::optional<engine::Value::Map> PlayerDataToPushToServer() override { return std::nullopt; }
    void SyncDataWithServerData(const engine::Value::Map&) override {}
    bool CanClaimMail(const std::vector<PlxGiftInfo>&) override { return true; }
    std::vector<std::vector<PlxGiftInfo>> ArrayClaimAllMails(const std::vector<std::vector<PlxGiftInfo>>& m) override {
        return m;
    }
};

class TeamScreensTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        IPlexaData::Delegate = &game;
    }
    void TearDown() override {
        IPlexaData::Delegate = nullptr;
        engine::TestEngine::TearDown();
    }
    // An object `name` with input fields named `fields` below it, then `T` on it.
    template <typename T>
    T* Form(const char* name, std::initializer_list<const char*> fields) {
        engine::GameObject* go = engine::GameObject::Create(name);
        for (const char* f : fields) engine::GameObject::Create(f, go->transform())->AddComponent<engine::InputField>();
        return go->AddComponent<T>();
    }
    engine::InputField* Field(engine::Component* c, const char* name) {
        return c->gameObject()->transform()->Find(name)->gameObject()->GetComponent<engine::InputField>();
    }
    LevelOnly game;
};

TEST_F(TeamScreensTest, TheRequiredLevelStaysBetweenTheUnlockAndThePlayersLevel) {
    auto* form = Form<CreateView>("Create", {"NameInput", "LevelInput"});
    struct Case {
        int playerLevel;
        const char* typed;
        const char* kept;
    };
    // Defaults: unlock at 21, at most 50.
    const Case cases[] = {{35, "80", "35"}, {35, "5", "21"},  {35, "abc", "21"},
                          {19, "30", "21"}, {60, "55", "50"}, {35, "28", "28"}};
    for (const auto& c : cases) {
        game.level = c.playerLevel;
        form->CheckEndEditLevelRequire(c.typed);
        EXPECT_EQ(Field(form, "LevelInput")->text(), c.kept) << c.playerLevel << " " << c.typed;
    }
    // The arrows stop at the player's level and at the unlock level.
    game.level = 22;
    Field(form, "LevelInput")->SetTextWithoutNotify("22");
    form->OnClickRightArrow();
    EXPECT_EQ(Field(form, "LevelInput")->text(), "22");
    form->OnClickLeftArrow();
    form->OnClickLeftArrow();
    EXPECT_EQ(Field(form, "LevelInput")->text(), "21");
}

TEST_F(TeamScreensTest, ANameNeedsFourToTwentyCharactersAfterTrimming) {
    auto* form = Form<CreateView>("Create", {"NameInput", "LevelInput"});
    const std::pair<const char*, bool> cases[] = {{"  abc  ", false},
                                                  {"abcd", true},
                                                  {" Sand Pit ", true},
                                                  {"", false},
                                                  {"    ", false},
                                                  {"abcdefghijklmnopqrst", true},
                                                  {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true}};
    for (const auto& [name, ok] : cases) {
        Field(form, "NameInput")->SetTextWithoutNotify(name);
        EXPECT_EQ(form->CheckName(), ok) << name;
    }
    Field(form, "NameInput")->SetTextWithoutNotify(" Sand Pit ");
    form->CheckName();
    EXPECT_EQ(form->guildName, "Sand Pit");
    // The field itself holds no more than the limit.
    EXPECT_EQ(Field(form, "NameInput")->characterLimit, 20);
}

TEST_F(TeamScreensTest, ASearchNeedsThreeCharacters) {
    auto* list = Form<TeamsView>("Teams", {"SearchInput"});
    list->gameObject()->SetActive(true);
    for (const auto& [text, ok] : {std::pair{"ab", false}, {"abc", true}, {"Sand", true}}) {
        Field(list, "SearchInput")->SetTextWithoutNotify(text);
        EXPECT_EQ(list->CheckSearch(), ok) << text;
    }
}

TEST_F(TeamScreensTest, OnlyTheLeaderSeesKickOnOtherMembersRows) {
    engine::GameObject* go = engine::GameObject::Create("Row");
    auto* row = go->AddComponent<ItemMember>();
    struct Case {
        bool leaderView, isYou;
        const char* role;
        bool kick;
    };
    const Case cases[] = {{true, false, "member", true},
                          {true, true, "admin", false},
                          {true, false, "admin", false},
                          {false, false, "member", false}};
    for (const auto& c : cases) {
        auto data = std::make_shared<ItemMember::ItemMemberData>();
        data->id = "m";
        data->isMyOwnGuild = c.leaderView;
        data->isYou = c.isYou;
        data->role = c.role;
        data->OnKick = [](const std::string&) {};
        row->UpdateUI(data);
        EXPECT_EQ(row->CanKick(), c.kick) << c.leaderView << c.isYou << c.role;
    }
}

}  // namespace
