// The team screens' own rules: the creation form's required level and name checks, the search's length gate and
// what a member row's menu offers.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "game/data/plexa_data.h"
#include "game/social/teams/team/social_guild_layer.h"
#include "game/social/teams/team/team_rows.h"
#include "game/social/teams/team_profile_port.h"
#include "support/fake_plexa_constant.h"
#include "support/test_engine.h"

namespace {

using namespace Plexa;

class LevelOnly : public FakePlexaConstant {
  public:
    LevelOnly() { level = 35; }
    int LeaderboardScore(const std::string&) override { return level; }
};

class TeamScreensTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        engine::TestEngine::SetUp();
        IPlexaData::Delegate = &game;
    }
    // The static delegate points at a member of the fixture and must not outlive it.
    void TearDown() override {
        IPlexaData::Delegate = nullptr;
        engine::TestEngine::TearDown();
    }
    // An object `name` with input fields named `fields` below it, then `T` on it.
    template <typename T>
    T* Form(const char* name, std::initializer_list<const char*> fields) {
        // The fields are created before the view is added, so the view finds them from its first
        // moment on.
        engine::GameObject* go = engine::GameObject::Create(name);
        for (const char* f : fields) engine::GameObject::Create(f, go->transform())->AddComponent<engine::InputField>();
        return go->AddComponent<T>();
    }
    // The name must be one of those passed to Form, because the lookup result is used without a
    // null check.
    engine::InputField* Field(engine::Component* c, const char* name) {
        return c->gameObject()->transform()->Find(name)->gameObject()->GetComponent<engine::InputField>();
    }
    LevelOnly game;
};

// The upper bound is the smaller of the player's level and 50, the lower one the unlock at 21. At
// level 60 a typed 55 becomes 50. At level 19 the bounds cross and the unlock wins, so 30 becomes
// 21.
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
        // The same form serves all rows, so it has to read the player's level anew at each check.
        game.level = c.playerLevel;
        form->CheckEndEditLevelRequire(c.typed);
        EXPECT_EQ(Field(form, "LevelInput")->text(), c.kept) << c.playerLevel << " " << c.typed;
    }
    // The arrows stop at the player's level and at the unlock level.
    game.level = 22;
    // Set without notifying, so that the arrows start from exactly this value and no edit handler
    // has touched it.
    Field(form, "LevelInput")->SetTextWithoutNotify("22");
    form->OnClickRightArrow();
    EXPECT_EQ(Field(form, "LevelInput")->text(), "22");
    // The first click goes from 22 to 21, the second stays at 21.
    form->OnClickLeftArrow();
    form->OnClickLeftArrow();
    EXPECT_EQ(Field(form, "LevelInput")->text(), "21");
}

// Spaces around the name do not count: "  abc  " has three characters and fails. The longest row
// has exactly 20 letters, and the last one is four accented letters stored in eight bytes.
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
    // Called for its side effect: the check also stores the trimmed name in guildName.
    form->CheckName();
    EXPECT_EQ(form->guildName, "Sand Pit");
    // The field itself holds no more than the limit.
    EXPECT_EQ(Field(form, "NameInput")->characterLimit, 20);
}

// Two characters are refused and three are enough.
TEST_F(TeamScreensTest, ASearchNeedsThreeCharacters) {
    auto* list = Form<TeamsView>("Teams", {"SearchInput"});
    list->gameObject()->SetActive(true);
    for (const auto& [text, ok] : {std::pair{"ab", false}, {"abc", true}, {"Sand", true}}) {
        Field(list, "SearchInput")->SetTextWithoutNotify(text);
        EXPECT_EQ(list->CheckSearch(), ok) << text;
    }
}

// Profile cards that can open, counting what was asked.
class Cards : public TeamProfilePort {
  public:
    // Lets a test close the cards, which must take the profile entry out of the menu.
    bool open = true;
    std::vector<std::string> asked;
    bool CanOpen() override { return open; }
    // Records player and place in one text, for example "m@team".
    void Open(const std::string& uid, const std::string& location) override { asked.push_back(uid + "@" + location); }
};

// Kicking needs the leader's view, a row of someone else and a role other than admin. The profile
// needs someone else's row and cards that can open, whoever is looking.
TEST_F(TeamScreensTest, AMemberRowsMenuOffersTheProfileOfOthersAndKickOnlyToTheLeader) {
    auto cards = std::make_unique<Cards>();
    // The port takes ownership of the cards, so a plain pointer is kept to steer and read them. It
    // is valid until the port is filled with null at the end.
    Cards* seen = cards.get();
    TeamProfilePort::Fill(std::move(cards));
    engine::GameObject* go = engine::GameObject::Create("Row");
    auto* row = go->AddComponent<ItemMember>();
    struct Case {
        bool leaderView, isYou, cardsOpen;
        const char* role;
        std::vector<SubViewButtonType> menu;
    };
    using B = SubViewButtonType;
    const Case cases[] = {{true, false, true, "member", {B::ViewProfile, B::KickMember}},
                          {true, true, true, "admin", {}},
                          {true, false, true, "admin", {B::ViewProfile}},
                          {false, false, true, "member", {B::ViewProfile}},
                          {true, false, false, "member", {B::KickMember}},
                          {false, true, true, "member", {}}};
    std::vector<std::string> kicked;
    for (const auto& c : cases) {
        seen->open = c.cardsOpen;
        auto data = std::make_shared<ItemMember::ItemMemberData>();
        data->id = "m";
        data->isMyOwnGuild = c.leaderView;
        data->isYou = c.isYou;
        data->role = c.role;
        data->OnKick = [&kicked](const std::string& id) { kicked.push_back(id); };
        // One row object shows all cases in turn, as a reused list row would, so nothing of the
        // previous member may remain.
        row->UpdateUI(data);
        SubViewData menu = row->MenuData();
        std::vector<B> types;
        // The comparison includes the order: the profile comes before the kick.
        for (const auto& b : menu.Buttons) types.push_back(b.SubType);
        EXPECT_EQ(types, c.menu) << c.leaderView << c.isYou << c.cardsOpen << c.role;
        EXPECT_EQ(row->CanKick(), std::count(c.menu.begin(), c.menu.end(), B::KickMember) == 1);
        // Clicking every button adds up over the cases: three menus offer the profile and two
        // offer the kick, which gives the counts checked after the loop.
        for (const auto& b : menu.Buttons) b.OnClicked();
    }
    // Each menu button does its one thing: the card of the row's player from the team, the kick of that row.
    EXPECT_EQ(seen->asked, std::vector<std::string>(3, "m@team"));
    EXPECT_EQ(kicked, std::vector<std::string>(2, "m"));
    // Empties the port, so later tests do not meet these cards.
    TeamProfilePort::Fill(nullptr);
}

}  // namespace
