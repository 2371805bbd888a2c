/*
 * Runs the team and leaderboard samples: buttons send requests to the managers, and the answers
 * return mostly through shared listener events that redraw rows from templates. SocialGuildDemo
 * subscribes while it is enabled and holds the team record and the member documents, which arrive
 * separately and are joined when the member rows are drawn. SocialLeaderboardDemo subscribes in
 * Start and needs both a top list and an around list before it draws; history ranks fill the same
 * two lists. The player score push takes its number from WinLevels, which the automatic guest test
 * also uses.
 */
#include "game/tools/samples/social_team_samples.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "game/social/client/cloud_function_manager.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/firestore_manager.h"
#include "game/social/client/guild_manager.h"
#include "game/social/client/leaderboard_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/leaderboard_rows.h"
#include "game/tools/samples/sample_ui.h"
#include "game/ui/screens/layout_builder.h"

namespace Plexa::Demo::Basic {
namespace {

using services::backend::DocumentSnapshot;

// Takes the fault flag, not a success flag, so the answer is turned round: a fault prints False
// after the word Success in the log.
const char* Ok(bool faulted) { return faulted ? "False" : "True"; }

// A rank row: every key of the entry, values kept (the sample reads them as text).
std::vector<engine::Value::Map> RowsOf(const engine::Value* list) {
    // A null or non-list value gives no rows, and elements that are not maps are dropped, so the
    // result can be shorter than the list.
    std::vector<engine::Value::Map> rows;
    if (const auto* l = list ? list->AsList() : nullptr)
        for (const engine::Value& v : *l)
            if (const auto* m = v.AsMap()) rows.push_back(*m);
    return rows;
}

// Wraps a handler so that it runs only while owner is alive, and passes on just the fault flag and
// the result. Because owner is tested first, handlers given here may use a raw pointer to the same
// component. A listener that needs the error text has to subscribe directly instead.
SocialEvent::Handler Answer(engine::Ref<engine::Component> owner, std::function<void(bool, const SocialResult&)> f) {
    return
        [owner, f](bool faulted, const std::optional<std::string>&, const engine::Value::Map&, const SocialResult& r) {
            if (owner) f(faulted, r);
        };
}

}  // namespace

// ---- Teams.

void SocialGuildDemo::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<SocialGuildDemo>();
    // out refers to a field of the component, not to a local, so the inner callback can use it for
    // as long as the component exists.
    auto object = [&](const char* name, engine::Ref<engine::GameObject>& out) {
        ctx.Part<engine::GameObject>(f, name, c, [&out](engine::GameObject* g) { out = g; });
    };
    auto content = [&](const char* name, engine::Ref<engine::Transform>& out) {
        ctx.Part<engine::Transform>(f, name, c, [&out](engine::Transform* t) { out = t; });
    };
    object("unjoinUi", c->unjoinUi);
    object("joinedUi", c->joinedUi);
    object("guildItem", c->guildItem);
    object("memberItem", c->memberItem);
    object("applicationItem", c->applicationItem);
    object("memberList", c->memberList);
    object("applicationList", c->applicationList);
    content("guildListContent", c->guildListContent);
    content("memberListContent", c->memberListContent);
    content("applicationListContent", c->applicationListContent);
}

void SocialGuildDemo::Awake() {
    engine::Ref<SocialGuildDemo> self(this);
    auto bind = [&](const char* path, std::function<void(SocialGuildDemo&)> action) {
        OnClick(this, path, [self, action] {
            if (self) action(*self);
        });
    };
    bind("Unjoined/Search", [](SocialGuildDemo&) {
        FirestoreManager* db = FirestoreManager::instance();
        if (!db) return;
        // A sample query of players, not of teams (the typed text is not used).
        db->QueryData(Collection::USER,
                      {FirestoreQueryParameter::Where(FirestoreQueryMethod::GREATER_OR_EQUAL, "gameData.level", 100)},
                      [](const FirestoreQueryResult& r) {
                          for (const auto& doc : r.Query.value_or(std::vector<DocumentSnapshot>{}))
                              SampleConsole::Log(TextOf(doc.data, "firebaseUserId"));
                      });
    });
    bind("Unjoined/Create", [](SocialGuildDemo& s) { s.Create(); });
    bind("Unjoined/LoadList", [](SocialGuildDemo& s) { s.LoadList(); });
    bind("Unjoined/GetInfo", [](SocialGuildDemo& s) { s.GetInfo(InputText(s.gameObject(), "Unjoined/TeamId")); });
    bind("Unjoined/Apply", [](SocialGuildDemo& s) { s.Apply(InputText(s.gameObject(), "Unjoined/TeamId")); });
    bind("Joined/LoadMembers", [](SocialGuildDemo& s) { s.LoadMembers(); });
    bind("Joined/LoadApplications", [](SocialGuildDemo&) {
        if (GuildManager* g = GuildManager::instance()) g->LoadApplications();
    });
    bind("Joined/UpdateInfo", [](SocialGuildDemo& s) { s.UpdateInfo(); });
    bind("Joined/UpdateMemberInfo", [](SocialGuildDemo& s) { s.UpdateMemberInfo(); });
    bind("Joined/Leave", [](SocialGuildDemo& s) { s.Leave(); });
    bind("Joined/RefreshInfo", [](SocialGuildDemo& s) { s.RefreshInfo(); });
}

void SocialGuildDemo::OnEnable() {
    GuildListener::RemoveAllListeners();
    // self guards the handlers through Answer, and me gives them the concrete type; me is used
    // directly only behind that test. Work started from a handler, such as LoadUser, answers later
    // and so takes a fresh Ref of its own.
    engine::Ref<engine::Component> self(this);
    SocialGuildDemo* me = this;
    Keep(GuildListener::OnCreate(),
         GuildListener::OnCreate().Subscribe(Answer(self, [me](bool faulted, const SocialResult&) {
             SampleConsole::Log("OnCreateGuild Success: " + std::string(Ok(faulted)));
             // The team is in the user document once it is read again.
             engine::Ref<SocialGuildDemo> ref(me);
             if (UserManager* users = UserManager::instance())
                 users->LoadUser([ref](bool, bool) {
                     if (ref) ref->CheckToShowUI();
                 });
         })));
    Keep(GuildListener::OnLoadList(),
         GuildListener::OnLoadList().Subscribe(Answer(self, [me](bool faulted, const SocialResult& r) {
             SampleConsole::Log("OnLoadGuildList Success: " + std::string(Ok(faulted)));
             me->_guildList.clear();
             for (const auto& doc : r.documents) me->_guildList.push_back(Guild::GuildInfo::FromSnapshot(doc));
             ClearRows(me->guildListContent.get());
             int i = 0;
             for (const auto& team : me->_guildList) {
                 engine::GameObject* row =
                     AddRow(me->guildItem.get(), me->guildListContent.get(), "Team" + std::to_string(i++));
                 if (!row) continue;
                 SetText(row, "Name", team.name);
                 engine::Ref<SocialGuildDemo> ref(me);
                 // The id is copied because the next load clears _guildList while a click handler
                 // may still exist.
                 std::string id = team.id;
                 if (auto* view = game::LayoutContext::FindIn<engine::Button>(row, "View"))
                     view->onClick.AddListener([ref] {
                         if (ref) ref->GetInfo("");
                     });
                 if (auto* apply = game::LayoutContext::FindIn<engine::Button>(row, "Apply"))
                     apply->onClick.AddListener([ref, id] {
                         if (ref) ref->Apply(id);
                     });
             }
         })));
    Keep(GuildListener::OnLoadMembers(),
         GuildListener::OnLoadMembers().Subscribe(Answer(self, [me](bool faulted, const SocialResult& r) {
             SampleConsole::Log("OnLoadGuildMembers Success: " + std::string(Ok(faulted)));
             // emplace marks the member documents as loaded even when there are none, which lets
             // ShowMembers write the Name texts. If the team record is not held yet, ShowMembers
             // returns at once, and the rows are drawn when CheckToShowUI gets the record.
             me->_members.emplace();
             for (const auto& doc : r.documents) me->_members->push_back(doc.data);
             me->ShowMembers();
         })));
    Keep(GuildListener::OnLoadApplications(),
         GuildListener::OnLoadApplications().Subscribe(Answer(self, [me](bool faulted, const SocialResult& r) {
             SampleConsole::Log("OnLoadGuildApplication Success: " + std::string(Ok(faulted)));
             if (!faulted) me->ShowApplications(r);
         })));
    // Subscribed without Answer because it logs the error text, which Answer drops. A result that
    // is not a map counts as a refusal here, and only the error is logged.
    Keep(GuildListener::OnSendApplication(),
         GuildListener::OnSendApplication().Subscribe([self](bool faulted, const std::optional<std::string>& error,
                                                             const engine::Value::Map&, const SocialResult& r) {
             if (!self) return;
             SampleConsole::Log("OnSendGuildApplication: " + std::string(Ok(faulted)));
             const auto* data = r.value.AsMap();
             if (!data) {
                 SampleConsole::Log(error.value_or(""));
                 return;
             }
             SampleConsole::Log("Apply Success: " + TextOf(*data, "success"));
         }));
    Keep(GuildListener::OnLeave(),
         GuildListener::OnLeave().Subscribe(Answer(self, [me](bool faulted, const SocialResult&) {
             SampleConsole::Log("OnLeaveGuild Success: " + std::string(Ok(faulted)));
             engine::Ref<SocialGuildDemo> ref(me);
             if (UserManager* users = UserManager::instance())
                 users->LoadUser([ref](bool, bool) {
                     if (ref) ref->CheckToShowUI();
                 });
         })));
    CheckToShowUI();
}

// Each pair names the event its token came from, so a token is given back to the right event.
// Clearing the list keeps a later OnDisable from using old tokens after OnEnable has added new
// ones.
void SocialGuildDemo::OnDisable() {
    // Only its own: the chat sample in the next tab listens to the same events.
    for (auto [event, token] : listening_) event->Unsubscribe(token);
    listening_.clear();
}

void SocialGuildDemo::Keep(SocialEvent& event, engine::EventToken token) { listening_.push_back({&event, token}); }

// Chooses the panel from the guild field of the held user document, so the handlers for creating
// and leaving a team read the user again first. Without a login or a user document nothing
// changes. With no team, the record and the member documents are dropped, so that ShowMembers
// cannot draw a team the player has left.
void SocialGuildDemo::CheckToShowUI() {
    if (!FirebaseManager::IsLoggedIn() || !UserManager::CurrentUser()) return;
    const std::string team = UserText("guild");
    SampleConsole::Log("CheckToShowUI " + team);
    if (unjoinUi) unjoinUi->SetActive(team.empty());
    if (joinedUi) joinedUi->SetActive(!team.empty());
    if (team.empty()) {
        _guildInfo.reset();
        _members.reset();
        return;
    }
    // The held record is the answer of this read (the sample's own choice: nothing else stores it).
    engine::Ref<SocialGuildDemo> self(this);
    if (GuildManager* g = GuildManager::instance())
        g->LoadInfo(team, [self](bool faulted, const std::optional<DocumentSnapshot>& doc) {
            // The answer may come after the component is gone, fail, or name a team that does not
            // exist; in those cases the record held before stays. Otherwise it must be stored
            // before the two calls below, as both return early without it.
            if (!self || faulted || !doc || !doc->exists) return;
            self->_guildInfo = Guild::GuildInfo::FromSnapshot(*doc);
            self->RefreshInfo();
            self->ShowMembers();
        });
}

void SocialGuildDemo::Create() {
    if (GuildManager* g = GuildManager::instance())
        g->Create({{"name", InputText(gameObject(), "Unjoined/CreateName")},
                   {"description", InputText(gameObject(), "Unjoined/CreateDescription")}});
}

void SocialGuildDemo::LoadList() {
    if (GuildManager* g = GuildManager::instance())
        g->LoadGuildList(
            10, {FirestoreQueryParameter::Where(FirestoreQueryMethod::LESS_OR_EQUAL, "privateData.memberCount", 1)},
            std::nullopt);
}

// Only logs, and leaves _guildInfo alone, so looking at another team does not change the joined
// panel. No document at all ends after the success line; a document that does not exist is
// reported as not found.
void SocialGuildDemo::GetInfo(const std::string& guildId) {
    GuildManager* g = GuildManager::instance();
    if (!g) return;
    g->LoadInfo(guildId, [](bool faulted, const std::optional<DocumentSnapshot>& doc) {
        SampleConsole::Log("OnGetGuildInfo Success: " + std::string(Ok(faulted)));
        if (!doc) return;
        if (!doc->exists) {
            SampleConsole::Log("OnGetGuildInfo: Guild not found");
            return;
        }
        Guild::GuildInfo info = Guild::GuildInfo::FromSnapshot(*doc);
        SampleConsole::Log(info.name + "(" + info.id + "): " + std::to_string(info.members.size()));
    });
}

void SocialGuildDemo::LoadMembers() {
    GuildManager* g = GuildManager::instance();
    if (!g) return;
    g->HasGuild([](bool has) {
        if (GuildManager* again = GuildManager::instance(); has && again) again->LoadMembers(UserText("guild"), -1);
    });
}

void SocialGuildDemo::Apply(const std::string& guildId) {
    SampleConsole::Log("ApplyToGuild: " + guildId);
    if (GuildManager* g = GuildManager::instance()) g->SendApplication(guildId, std::nullopt);
}

void SocialGuildDemo::UpdateInfo() {
    if (GuildManager* g = GuildManager::instance())
        g->UpdateInfo({{"name", InputText(gameObject(), "Joined/UpdateName")},
                       {"description", InputText(gameObject(), "Joined/UpdateDescription")},
                       {"avatar", "Avatar 1"}});
}

void SocialGuildDemo::UpdateMemberInfo() {
    if (GuildManager* g = GuildManager::instance())
        g->UpdateMemberInfo({{"name", UserText("displayName")}, {"helped", engine::Random::Range(0, 100)}});
}

void SocialGuildDemo::Leave() {
    if (GuildManager* g = GuildManager::instance()) g->Leave();
}

// Copies the held record into the edit fields and the title, without notify so that this is not
// taken for typing. It sends no request, so the values are those of the last LoadInfo answer that
// was stored.
void SocialGuildDemo::RefreshInfo() {
    if (!_guildInfo) return;
    auto set = [this](const char* path, const std::string& text) {
        if (auto* field = game::LayoutContext::FindIn<engine::InputField>(gameObject(), path))
            field->SetTextWithoutNotify(text);
    };
    set("Joined/UpdateName", _guildInfo->name);
    set("Joined/UpdateDescription", _guildInfo->description);
    SetText(gameObject(), "Joined/TeamName", _guildInfo->name);
}

// Draws a row for each member in the team record and looks up its display name in the loaded
// documents by user id. Without those documents the rows still appear, but Name is left as the
// template has it. It then brings the member list forward and hides the applications, as
// ShowApplications does the other way round.
void SocialGuildDemo::ShowMembers() {
    if (!_guildInfo) return;
    ClearRows(memberListContent.get());
    const std::string me = LoginManager::UserId();
    bool admin = false;
    // The player's role has to be known before the rows are built, because it decides on which of
    // them Kick appears. A player who is not in the list is no admin.
    for (const auto& m : _guildInfo->members)
        if (m.uid == me) {
            admin = m.role == "admin";
            break;
        }
    int i = 0;
    for (const auto& member : _guildInfo->members) {
        engine::GameObject* row = AddRow(memberItem.get(), memberListContent.get(), "Member" + std::to_string(i++));
        if (!row) continue;
        if (_members) {
            // The suffixes add up: the player's own admin row with the display name Player reads
            // "Player (admin) - You". A member without a document has an empty name before the
            // suffixes.
            std::string name;
            for (const auto& doc : *_members)
                if (TextOf(doc, "firebaseUserId") == member.uid) name = TextOf(doc, "displayName");
            if (member.role == "admin") name += " (admin)";
            if (member.uid == me) name += " - You";
            SetText(row, "Name", name);
        }
        std::string uid = member.uid;
        if (auto* update = game::LayoutContext::FindIn<engine::Button>(row, "Update"))
            update->onClick.AddListener([uid] {
                if (GuildManager* g = GuildManager::instance()) g->UpdateMemberRole(uid, "admin");
            });
        // An admin gets Kick on the other members' rows, not on their own. The button is hidden
        // elsewhere and gets no handler there either.
        const bool kick = admin && member.uid != me;
        SetShown(row, "Kick", kick);
        if (auto* k = kick ? game::LayoutContext::FindIn<engine::Button>(row, "Kick") : nullptr)
            k->onClick.AddListener([uid] {
                if (GuildManager* g = GuildManager::instance()) g->KickMember(uid, false);
            });
    }
    if (memberList) memberList->SetActive(true);
    if (applicationList) applicationList->SetActive(false);
}

// The display name is read from the applicant's own user document, so each row appears first and
// its name follows when that read ends.
void SocialGuildDemo::ShowApplications(const SocialResult& result) {
    ClearRows(applicationListContent.get());
    int i = 0;
    for (const auto& doc : result.documents) {
        Guild::GuildApplication app = Guild::GuildApplication::FromSnapshot(doc);
        engine::GameObject* row =
            AddRow(applicationItem.get(), applicationListContent.get(), "Application" + std::to_string(i++));
        if (!row) continue;
        // The list may be cleared and drawn again before the read ends, so the callback holds the
        // row by Ref and writes only if it still exists.
        engine::Ref<engine::GameObject> rowRef(row);
        if (!app.uid.empty())
            if (FirestoreManager* db = FirestoreManager::instance())
                db->GetData(Collection::USER, app.uid, [rowRef](const FirestoreQueryResult& r) {
                    if (!rowRef || !r.Success || !r.DocSnapshot || !r.DocSnapshot->exists) return;
                    if (r.DocSnapshot->data.count("displayName"))
                        SetText(rowRef.get(), "Name", TextOf(r.DocSnapshot->data, "displayName"));
                });
        std::string uid = app.uid;
        for (const auto& choice : {std::pair{"Accept", true}, std::pair{"Deny", false}})
            if (auto* b = game::LayoutContext::FindIn<engine::Button>(row, choice.first))
                b->onClick.AddListener([uid, accept = choice.second] {
                    if (GuildManager* g = GuildManager::instance()) g->ReplyApplication(uid, accept);
                });
    }
    if (applicationList) applicationList->SetActive(true);
    if (memberList) memberList->SetActive(false);
}

// ---- Leaderboards.

void SocialLeaderboardDemo::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<SocialLeaderboardDemo>();
    ctx.Read(f, "LeaderboardId", c->LeaderboardId);
    ctx.Read(f, "GuildLeaderboardId", c->GuildLeaderboardId);
    ctx.Read(f, "SeasonalLeaderboardId", c->SeasonalLeaderboardId);
    ctx.Part<engine::GameObject>(f, "leaderboardItem", c, [c](engine::GameObject* g) { c->leaderboardItem = g; });
    ctx.Part<engine::GameObject>(f, "leaderboardTop10", c, [c](engine::GameObject* g) { c->leaderboardTop10 = g; });
    ctx.Part<engine::Transform>(f, "leaderboardContent", c, [c](engine::Transform* t) { c->leaderboardContent = t; });
    // The order of topSprites matters: entry 0 is the picture for the first rank. A name that is
    // not a string is skipped and moves the later ones up by one place.
    if (auto it = f.find("topSprites"); it != f.end() && it->is_array())
        for (const auto& name : *it)
            if (name.is_string()) c->topSprites.push_back(ctx.Sprite(name.get<std::string>(), {80, 80}));
}

void SocialLeaderboardDemo::Awake() {
    engine::Ref<SocialLeaderboardDemo> self(this);
    auto bind = [&](const char* path, std::function<void(SocialLeaderboardDemo&)> action) {
        OnClick(this, path, [self, action] {
            if (self) action(*self);
        });
    };
    bind("Buttons/SeasonInfo", [](SocialLeaderboardDemo& s) {
        if (LeaderboardManager* lb = LeaderboardManager::instance()) lb->GetInfo(s.SeasonalLeaderboardId, nullptr);
    });
    bind("Buttons/Push", [](SocialLeaderboardDemo& s) { s.PushScore(); });
    bind("Buttons/PushTeam", [](SocialLeaderboardDemo& s) { s.PushTeamScore(); });
    bind("Buttons/PushSeason", [](SocialLeaderboardDemo& s) { s.PushSeasonalScore(); });
    bind("Buttons/Top", [](SocialLeaderboardDemo& s) { s.TopRanks(s.LeaderboardId, "all"); });
    bind("Buttons/TopCountry", [](SocialLeaderboardDemo& s) {
        std::string country = UserText("country");
        s.TopRanks(s.LeaderboardId, country.empty() ? "all" : country);
    });
    bind("Buttons/Around", [](SocialLeaderboardDemo& s) { s.AroundRanks(s.LeaderboardId, false); });
    bind("Buttons/AroundCountry", [](SocialLeaderboardDemo& s) { s.AroundRanks(s.LeaderboardId, true); });
    bind("Buttons/Rank", [](SocialLeaderboardDemo& s) { s.CurrentRank(false); });
    bind("Buttons/TeamTop", [](SocialLeaderboardDemo& s) { s.TopRanks(s.GuildLeaderboardId, "all"); });
    bind("Buttons/TeamAround", [](SocialLeaderboardDemo& s) { s.AroundRanks(s.GuildLeaderboardId, false); });
    bind("Buttons/SeasonTop", [](SocialLeaderboardDemo& s) { s.TopRanks(s.SeasonalLeaderboardId, "all"); });
    bind("Buttons/SeasonAround", [](SocialLeaderboardDemo& s) { s.AroundRanks(s.SeasonalLeaderboardId, false); });
    bind("Buttons/History", [](SocialLeaderboardDemo& s) { s.SeasonalHistory(); });
    bind("Buttons/HistoryBack", [](SocialLeaderboardDemo& s) { s.HistoryStep(-1); });
    bind("Buttons/HistoryNext", [](SocialLeaderboardDemo& s) { s.HistoryStep(1); });
}

// Subscribing comes after the reset, so the first answer finds an empty history and index -1,
// which stands for the live board and not for a past season.
void SocialLeaderboardDemo::Start() {
    _currentLbHistoryIndex = -1;
    _historyList.clear();
    engine::Ref<engine::Component> self(this);
    SocialLeaderboardDemo* me = this;
    // Lets the plain answers share one form: the handler is a member function called on me, behind
    // the owner test in Answer. The current rank is subscribed on its own below because it reports
    // the error text as well.
    auto on = [&](SocialEvent& event, void (SocialLeaderboardDemo::*handler)(bool, const SocialResult&)) {
        tokens_.push_back(
            event.Subscribe(Answer(self, [me, handler](bool f, const SocialResult& r) { (me->*handler)(f, r); })));
    };
    on(LeaderboardListener::OnGetTopRanks(), &SocialLeaderboardDemo::OnTopRanks);
    on(LeaderboardListener::OnGetAroundRanks(), &SocialLeaderboardDemo::OnAroundRanks);
    on(LeaderboardListener::Seasonal::OnLoadHistory(), &SocialLeaderboardDemo::OnHistory);
    on(LeaderboardListener::Seasonal::OnLoadHistoryRanks(), &SocialLeaderboardDemo::OnHistoryRanks);
    tokens_.push_back(LeaderboardListener::OnGetCurrentRank().Subscribe(
        [self, me](bool faulted, const std::optional<std::string>& error, const engine::Value::Map&,
                   const SocialResult& r) {
            if (!self) return;
            if (faulted) {
                SampleConsole::LogError("GetRank failed: " + r.value.KeyText() + " " + error.value_or(""));
                return;
            }
            me->_currentRank = r.value.AsMap() ? *r.value.AsMap() : engine::Value::Map{};
            SampleConsole::Log("Current rank: " + TextOf(me->_currentRank, "currentRank"));
            me->Refresh();
        }));
}

void SocialLeaderboardDemo::OnDestroy() {
    // The tokens belong to four events; each removes only its own.
    for (SocialEvent* e :
         {&LeaderboardListener::OnGetTopRanks(), &LeaderboardListener::OnGetAroundRanks(),
          &LeaderboardListener::Seasonal::OnLoadHistory(), &LeaderboardListener::Seasonal::OnLoadHistoryRanks(),
          &LeaderboardListener::OnGetCurrentRank()})
        for (engine::EventToken t : tokens_) e->Unsubscribe(t);
}

// Sends a score in one of two ways. If fields has the key isGuild, whatever its value, value is
// pushed as given; otherwise value is not used and the score is the level WinLevels hands to push.
void SocialLeaderboardDemo::Push(const std::string& board, int value, engine::Value::Map fields,
                                 const std::string& filter) {
    CloudFunctionManager* functions = CloudFunctionManager::instance();
    LeaderboardManager* lb = LeaderboardManager::instance();
    if (!functions || !lb) return;
    auto push = [board, fields, filter](int score) {
        if (LeaderboardManager* again = LeaderboardManager::instance())
            again->PushToLeaderboard(board, score, fields, filter, [board, score](bool ok) {
                SampleConsole::Log("Push " + board + " " + std::to_string(score) + ": " + (ok ? "True" : "False"));
            });
    };
    if (fields.count("isGuild")) return push(value);
    // The server ranks the levels it saw won, not a number the client sends: the sample plays one level as the
    // game does (a ticket at the start, the win reported) and pushes the level the server answers.
    WinLevels(1, push);
}

// Plays count levels one after another, since each step starts in the answer to the one before.
// With count 3 it makes three startLevel and reportWin pairs and runs the then callback once, with
// the level from the last answer. Zero or less acts like 1, as the count is tested only after a
// win. A refused call is logged and the callback is not run, so callers must not count on it.
void SocialLeaderboardDemo::WinLevels(int count, std::function<void(int)> then) {
    CloudFunctionManager* functions = CloudFunctionManager::instance();
    if (!functions) return;
    // A fresh attempt number keeps the call apart from the last one (calls alike within a second are refused).
    static int attempt = 0;
    functions->Call("startLevel", engine::Value::Map{{"attempt", ++attempt}}, nullptr,
                    [count, then](const CloudFunctionCallback& r) {
                        std::string ticket;
                        // A failed call and an answer without ticketId both leave ticket empty, so
                        // one test below covers them.
                        if (const engine::Value* t = r.Success ? r.Result.Find("ticketId") : nullptr) t->TryGet(ticket);
                        CloudFunctionManager* again = CloudFunctionManager::instance();
                        if (ticket.empty() || !again)
                            return SampleConsole::LogError("startLevel refused: " + r.Exception.value_or(""));
                        again->Call(
                            "reportWin", engine::Value::Map{{"ticketId", ticket}}, nullptr,
                            [count, then](const CloudFunctionCallback& won) {
                                int level = 0;
                                if (const engine::Value* l = won.Success ? won.Result.Find("level") : nullptr)
                                    l->TryGetIntValue(level);
                                if (!won.Success)
                                    return SampleConsole::LogError("reportWin refused: " + won.Exception.value_or(""));
                                if (count > 1) return WinLevels(count - 1, then);
                                then(level);
                            });
                    });
}

// There is no isGuild key here, so the random number is not what gets pushed; the level from the
// server is. The player's country goes along as the filter.
void SocialLeaderboardDemo::PushScore() {
    Push(LeaderboardId, engine::Random::Range(1, 300),
         {{"displayName", UserText("displayName")}, {"expireTime", 2592000}}, UserText("country"));
}

// The isGuild key makes Push send the random number itself, without playing a level.
void SocialLeaderboardDemo::PushTeamScore() {
    Push(GuildLeaderboardId, engine::Random::Range(1, 300), {{"expireTime", 2592000}, {"isGuild", true}}, "");
}

// Goes straight to the manager with the fixed score 1, so neither Push nor WinLevels takes part.
void SocialLeaderboardDemo::PushSeasonalScore() {
    LeaderboardManager* lb = LeaderboardManager::instance();
    if (!lb) return;
    std::string board = SeasonalLeaderboardId;
    lb->PushToLeaderboard(board, 1, {{"displayName", UserText("displayName")}}, "",
                          [board](bool ok) { SampleConsole::Log("Push " + board + " 1: " + (ok ? "True" : "False")); });
}

// No direct callback is passed; the ranks reach OnTopRanks through the listener event subscribed
// in Start. The requests below work the same way with their own events.
void SocialLeaderboardDemo::TopRanks(const std::string& board, const std::string& filter) {
    if (LeaderboardManager* lb = LeaderboardManager::instance()) lb->GetTopRanks(board, filter, nullptr);
}

void SocialLeaderboardDemo::AroundRanks(const std::string& board, bool filtered) {
    if (LeaderboardManager* lb = LeaderboardManager::instance())
        lb->GetAroundRanks(board, MAX_AROUND_RANKS, LoginManager::UserId(), filtered, nullptr);
}

void SocialLeaderboardDemo::CurrentRank(bool filtered) {
    if (LeaderboardManager* lb = LeaderboardManager::instance())
        lb->GetRank(LeaderboardId, LoginManager::UserId(), filtered, nullptr);
}

// Seasons are asked for with the newest start time first, so index 0 of _historyList is the latest
// one and HistoryStep(1) moves further into the past.
void SocialLeaderboardDemo::SeasonalHistory() {
    if (LeaderboardManager* lb = LeaderboardManager::instance())
        lb->LoadHistory(SeasonalLeaderboardId, -1, {{FirestoreQueryMethod::ORDER_DESCENDING, "startTime", {}}},
                        std::nullopt, nullptr);
}

// Moves through the past seasons, with -1 as the live board. With three seasons held the index
// runs from -1 to 2: back from 0 reaches -1 and asks for the live ranks again, while back from -1
// gives -2 and next from 2 gives 3, and both of those change nothing. With no history loaded, next
// from -1 gives 0, which is already past the end.
void SocialLeaderboardDemo::HistoryStep(int direction) {
    const int index = _currentLbHistoryIndex + direction;
    if (index == -1) {
        // Both lists are asked for, because showing a past season has replaced both.
        TopRanks(SeasonalLeaderboardId, "all");
        AroundRanks(SeasonalLeaderboardId, false);
        _currentLbHistoryIndex = -1;
        return;
    }
    if (index < -1 || index >= static_cast<int>(_historyList.size())) return;
    const std::string id = _historyList[index].id;
    SampleConsole::Log("GetSeasonalHistoryRanks: " + id + " , " + std::to_string(index));
    if (LeaderboardManager* lb = LeaderboardManager::instance())
        lb->LoadHistoryRanks(id, 10, {{FirestoreQueryMethod::ORDER_DESCENDING, "value", {}}}, std::nullopt, nullptr);
    _currentLbHistoryIndex = index;
}

// Accepts the ranks either as the value itself or under topRanks. Anything else leaves the list
// and the rows as they are.
void SocialLeaderboardDemo::OnTopRanks(bool faulted, const SocialResult& r) {
    if (faulted) return;
    const engine::Value* list = r.value.AsList() ? &r.value : r.value.Find("topRanks");
    if (!list || !list->AsList()) return;
    _leaderboardList = RowsOf(list);
    Refresh();
}

void SocialLeaderboardDemo::OnAroundRanks(bool faulted, const SocialResult& r) {
    SampleConsole::Log("OnGetAroundRank done." + std::string(Ok(faulted)));
    if (faulted) return;
    auto rows = RowsOf(r.value.Find("aroundPlayers"));
    for (const auto& row : rows)
        SampleConsole::Log("Around Rank " + TextOf(row, "currentRank") + ": " + TextOf(row, "displayName") + " (" +
                           TextOf(row, "value") + ")");
    _leaderboardAroundList = std::move(rows);
    Refresh();
}

void SocialLeaderboardDemo::OnHistory(bool faulted, const SocialResult& r) {
    SampleConsole::Log("OnLoadHistory done." + std::string(Ok(faulted)));
    if (faulted) return;
    _historyList = r.documents;
}

void SocialLeaderboardDemo::OnHistoryRanks(bool faulted, const SocialResult& r) {
    SampleConsole::Log("OnLoadHistoryRanks done." + std::string(Ok(faulted)));
    if (faulted) return;
    // The season's documents become the top list, and the around list is made present but empty:
    // Refresh needs both to exist, and old around rows from the live board must not be mixed into
    // a past season.
    _leaderboardList.emplace();
    for (const auto& doc : r.documents) _leaderboardList->push_back(doc.data);
    _leaderboardAroundList.emplace();
    Refresh();
}

// Waits until both lists have arrived, in either order, then draws the top rows, a separator and
// the around rows. The separator and what follows are left out if the merge leaves no around rows.
// The merged lists are kept, so the next answer replaces one of them and is merged with the other.
void SocialLeaderboardDemo::Refresh() {
    if (!_leaderboardList || !_leaderboardAroundList) return;
    ClearRows(leaderboardContent.get());
    MergedRanks merged = DemoExtension::MergeRanks(*_leaderboardList, *_leaderboardAroundList);
    // The joined lists replace the answers, each row with the place it got.
    auto ranked = [](const std::vector<RankedRow>& rows) {
        LeaderboardRows out;
        out.reserve(rows.size());
        for (const RankedRow& r : rows) {
            out.push_back(*r.row);
            out.back()["currentRank"] = r.currentRank;
        }
        return out;
    };
    // Both copies are finished before either member is assigned, because the merged rows are
    // reached through pointers and may still refer to the old lists.
    LeaderboardRows top = ranked(merged.top), around = ranked(merged.around);
    _leaderboardList = std::move(top);
    _leaderboardAroundList = std::move(around);
    for (size_t i = 0; i < _leaderboardList->size(); ++i) Row(static_cast<int>(i), (*_leaderboardList)[i]);
    if (_leaderboardAroundList->empty()) return;
    AddRow(leaderboardTop10.get(), leaderboardContent.get(), "Separator");
    // Around rows can start far down the board, so they take the place from the merge and not
    // their position in the list. Row adds one to it: a currentRank of 11 becomes Rank12 and shows
    // 12.
    for (const auto& row : *_leaderboardAroundList) Row(static_cast<int>(RowInt(row, "currentRank", 0)), row);
}

// index counts from 0. With three sprites, indexes 0 to 2 show a picture and index 3 shows the
// text 4; a negative index gets no picture, which keeps it out of the topSprites lookup.
void SocialLeaderboardDemo::Row(int index, const engine::Value::Map& rank) {
    engine::GameObject* row =
        AddRow(leaderboardItem.get(), leaderboardContent.get(), "Rank" + std::to_string(index + 1));
    if (!row) return;
    const bool medal = index >= 0 && index < static_cast<int>(topSprites.size());
    SetShown(row, "IndexImage", medal);
    SetShown(row, "IndexText", !medal);
    if (medal) {
        if (auto* image = game::LayoutContext::FindIn<engine::Image>(row, "IndexImage"))
            image->sprite = topSprites[index];
    } else {
        SetText(row, "IndexText", std::to_string(index + 1));
    }
    SetText(row, "Name", TextOf(rank, "displayName"));
    SetText(row, "Score", TextOf(rank, "value"));
}

void RegisterTeamSampleComponents() {
    game::RegisterLayoutComponent<SocialGuildDemo>("SocialGuildDemo");
    game::RegisterLayoutComponent<SocialLeaderboardDemo>("SocialLeaderboardDemo");
}

}  // namespace Plexa::Demo::Basic
