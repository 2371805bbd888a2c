#include "game/social/teamchest/team_chest_screens.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/config/cheat_keys.h"
#include "game/data/game_data.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/user_manager.h"

namespace Plexa {
namespace {

constexpr char kLastStatus[] = "TeamChestHomeButtonLastStatus";
constexpr char kShowNotify[] = "TeamChestHomeButtonIsShowNotify";
constexpr double kReloadSeconds = 120;
TeamChestHomeButton* g_button = nullptr;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void Say(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}

std::string Score(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

}  // namespace

ChestRowView ChestRow(const UserEventData& doc, const std::string& uid, const std::vector<ProgressInfo>& segments) {
    ChestRowView v;
    const TeamChestMemberItem* self = doc.Find(uid);
    v.blocked = self && !self->fromGuildId.empty();
    const auto& cps = doc.info.checkpoints;
    for (size_t i = 0; i < cps.size(); ++i) {
        int state = self && i < self->receivedCheckpoints.size() ? self->receivedCheckpoints[i] : -1;
        v.states.push_back(v.blocked ? 0 : state);
    }
    if (cps.empty()) return v;
    int total = doc.info.totalScore;
    size_t k = 0;
    for (size_t i = cps.size(); i >= 1; --i)
        if (total >= cps[i - 1].value) {
            k = i;
            break;
        }
    if (k >= cps.size()) {
        v.fill = 1;
        return v;
    }
    int prev = k == 0 ? 0 : cps[k - 1].value, next = cps[k].value;
    float ratio = next > prev ? static_cast<float>(total - prev) / static_cast<float>(next - prev) : 1.0f;
    ProgressInfo seg = k < segments.size()
                           ? segments[k]
                           : ProgressInfo{static_cast<float>(k) / cps.size(), static_cast<float>(k + 1) / cps.size()};
    v.fill = seg.progressFrom + (seg.progressTo - seg.progressFrom) * ratio;
    return v;
}

std::vector<BoardRow> BoardRows(const UserEventData& doc, const std::vector<std::string>& current) {
    std::vector<const TeamChestMemberItem*> sorted;
    for (const auto& m : doc.members) sorted.push_back(&m);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](auto* a, auto* b) { return a->LastStintScore() > b->LastStintScore(); });
    std::vector<const TeamChestMemberItem*> kept;
    for (const auto* m : sorted) {
        if (std::find(current.begin(), current.end(), m->uid) == current.end()) continue;
        auto dup = std::find_if(kept.begin(), kept.end(), [m](auto* k) { return k->uid == m->uid; });
        if (dup == kept.end())
            kept.push_back(m);
        else if (m->lastUpdateDate > (*dup)->lastUpdateDate)
            *dup = m;
    }
    std::vector<BoardRow> rows;
    int rank = 0;
    for (const auto* m : kept) {
        BoardRow r{m->uid, m->name, m->LastStintScore()};
        if (r.points > 0) {
            r.rank = rank++;
            for (size_t i = 0; i < doc.info.topGifts.size(); ++i)
                if (doc.info.topGifts[i].minRank <= r.rank && r.rank <= doc.info.topGifts[i].maxRank) {
                    r.chestIndex = static_cast<int>(i);
                    break;
                }
        }
        rows.push_back(r);
    }
    return rows;
}

std::string ChestTagText(const UserEventData& doc, const TeamChestMemberItem* self) {
    if (!self) return "";
    for (size_t j = 0; j < self->receivedCheckpoints.size(); ++j) {
        if (self->receivedCheckpoints[j] != 1) continue;
        std::string s = TeamChestManager::Texts().chest_full_text;
        s.replace(s.find("{chest}"), 7, TeamChestManager::ChestName(static_cast<int>(j)));
        return s;
    }
    (void)doc;
    return "";
}

// ---- home button ----

TeamChestHomeButton* TeamChestHomeButton::instance() { return g_button; }

void TeamChestHomeButton::Awake() {
    if (!g_button) g_button = this;
}

void TeamChestHomeButton::OnDestroy() {
    if (g_button == this) g_button = nullptr;
}

void TeamChestHomeButton::Start() {
    Show(body, false);
    Show(imgNotify, engine::Prefs::GetInt(kShowNotify, 0) == 1);
    if (btn) btn->onClick.AddListener([this] { OnClick(); });
}

void TeamChestHomeButton::Update() {
    double now = engine::Time::realtimeSinceStartupAsDouble;
    if (lastCheckTime_ >= 0 && now - lastCheckTime_ <= 1) return;
    TeamChestManager* m = TeamChestManager::instance();
    if (!m || !m->IsInit()) return;
    lastCheckTime_ = now;
    UpdateTimer();
}

void TeamChestHomeButton::SetSignalNotify() {
    engine::Prefs::SetInt(kShowNotify, 1);
    if (g_button) Show(g_button->imgNotify, true);
}

void TeamChestHomeButton::UpdateTimer() {
    TeamChestStatus s = TeamChestManager::GetTimeAndStatusEvent(TeamChestManager::NowTicks());
    bool shown = s.status == EventStatus::CountDown || s.status == EventStatus::Open || s.status == EventStatus::End;
    Show(body, shown);
    std::string timer;
    if (s.status == EventStatus::CountDown) {
        Show(imgLock, true);
    } else if (s.status == EventStatus::Open) {
        Show(imgLock, false);
        bool completed = engine::Prefs::GetInt("seasonCompleted", 0) == TeamChestManager::seasonOrderCached() &&
                         TeamChestManager::seasonOrderCached() != 0;
        timer = completed ? "Completed" : s.countdown;
    } else if (s.status == EventStatus::End) {
        Show(imgLock, false);
        timer = TeamChestManager::Texts().event_endTime_text;
    }
    Say(txtStatus, s.statusText);
    // Below the joining level the button names that level instead of the count-down.
    TeamChestManager* m = TeamChestManager::instance();
    int levelCanJoin = m && m->Document() ? m->Document()->info.levelCanJoin : 25;
    bool locked = imgLock && imgLock->activeSelf();
    Say(txtTimer, game::GameData::GetCurrentDisplayLevel() < levelCanJoin || locked
                      ? "Lvl " + std::to_string(levelCanJoin)
                      : timer);
    int status = static_cast<int>(s.status);
    if (status != engine::Prefs::GetInt(kLastStatus, -1)) {
        engine::Prefs::SetInt(kLastStatus, status);
        if (s.status == EventStatus::Open || s.status == EventStatus::End) SetSignalNotify();
        engine::Prefs::Save();
        engine::GameTrace::Emit("team_chest_home_button",
                                {{"status", status}, {"statusText", s.statusText}, {"shown", shown}});
    }
}

void TeamChestHomeButton::OnClick() {
    engine::Prefs::SetInt(kShowNotify, 0);
    engine::Prefs::Save();
    Show(imgNotify, false);
    SocialPopUpManager* popups = SocialPopUpManager::Instance();
    if (!popups) return;
    // Without a team the event pop-up explains the event; with one the chest screen opens (and registers).
    if (!UserManager::HaveGuild()) {
        popups->ShowPopUp(SocialPopUpType::TeamChest, false);
        return;
    }
    popups->ShowPopUp(SocialPopUpType::TeamChestLayer);
}

void TeamChestHomeButton::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<TeamChestHomeButton>();
    ctx.Part<engine::Button>(f, "btn", b, [b](engine::Button* x) { b->btn = x; });
    ctx.Part<engine::GameObject>(f, "body", b, [b](engine::GameObject* x) { b->body = x; });
    ctx.Part<engine::GameObject>(f, "imgNotify", b, [b](engine::GameObject* x) { b->imgNotify = x; });
    ctx.Part<engine::GameObject>(f, "imgLock", b, [b](engine::GameObject* x) { b->imgLock = x; });
    ctx.Part<engine::Text>(f, "txtStatus", b, [b](engine::Text* x) { b->txtStatus = x; });
    ctx.Part<engine::Text>(f, "txtTimer", b, [b](engine::Text* x) { b->txtTimer = x; });
}

// ---- the event pop-up (for a player without a team) ----

class TeamChestPopup : public SocialPopUp {
  public:
    engine::Ref<engine::Text> textStatus, textTimer;
    SocialPopUpType PopUpType() const override { return SocialPopUpType::TeamChest; }
    void OnEnter() override {
        SocialPopUp::OnEnter();
        TeamChestStatus s = TeamChestManager::GetTimeAndStatusEvent(TeamChestManager::NowTicks());
        Say(textStatus, s.statusText);
        Say(textTimer, s.countdown);
    }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
        auto* p = go->AddComponent<TeamChestPopup>();
        SocialPopUp::ReadBaseFields(p, f, ctx);
        ctx.Part<engine::Text>(f, "textStatus", p, [p](engine::Text* x) { p->textStatus = x; });
        ctx.Part<engine::Text>(f, "textTimer", p, [p](engine::Text* x) { p->textTimer = x; });
    }
};

// ---- chest screen ----

void TeamChestLayer::OnEnter() {
    SocialPopUp::OnEnter();
    TeamChestManager* m = TeamChestManager::instance();
    if (!m) return;
    if (!changed_)
        changed_ = m->OnChanged().Subscribe([this] {
            if (IsShow) SetData();
        });
    SetData();
    double now = engine::Time::realtimeSinceStartupAsDouble;
    // Held points go out first; otherwise reload at most every 120 s.
    if (TeamChestManager::GetScoreOffline() > 0 && m->Document()) {
        m->ReportScoreInSilent(0, true);
    } else if (!isLoadData_ || now - lastTimeLoadData_ > kReloadSeconds || !m->Document()) {
        Say(txtMessage, "Loading...");
        m->LoadData(true, [this](const TeamChestAnswer& a) {
            Say(txtMessage, a.ok ? "" : a.message);
            if (a.ok) {
                isLoadData_ = true;
                lastTimeLoadData_ = engine::Time::realtimeSinceStartupAsDouble;
                // Points earned before registering follow it.
                if (TeamChestManager::GetScoreOffline() > 0) TeamChestManager::instance()->ReportScoreInSilent(0, true);
            }
        });
    }
}

void TeamChestLayer::OnExit() {
    if (TeamChestManager* m = TeamChestManager::instance(); m && changed_) m->OnChanged().Unsubscribe(changed_);
    changed_ = 0;
    SocialPopUp::OnExit();
}

void TeamChestLayer::Update() {
    double now = engine::Time::realtimeSinceStartupAsDouble;
    if (!IsShow || now - lastTick_ < 1) return;
    lastTick_ = now;
    TeamChestManager* m = TeamChestManager::instance();
    if (!m || !m->Document()) return;
    int64_t nowTicks = TeamChestManager::NowTicks(), end = m->Document()->info.endDate, close = m->Document()->ttl;
    const TeamChestTexts& t = TeamChestManager::Texts();
    if (close < nowTicks)
        Say(txtTimer, t.event_endTime_text);
    else if (end <= nowTicks)
        Say(txtTimer, t.event_close_text);
    else
        Say(txtTimer, TeamChestManager::ConvertTimer((end - nowTicks) / 10'000'000));
}

void TeamChestLayer::SetData() {
    TeamChestManager* m = TeamChestManager::instance();
    if (!m || !m->Document()) return;
    const UserEventData& doc = *m->Document();
    Say(txtSeasonName, "Season " + std::to_string(doc.info.seasonOrder));
    Say(txtTeamScore, Score(doc.info.totalScore, doc.LastValue()));
    ChestRowView row = ChestRow(doc, LoginManager::UserId(), progressInfos);
    if (imgProgress) imgProgress->SetFillAmount(row.fill);
    for (size_t i = 0; i < items.size(); ++i) {
        int state = i < row.states.size() ? row.states[i] : 0;
        ChestItem& it = items[i];
        Show(it.claim, state == 1);
        Show(it.claimed, state == 2);
        Show(it.missed, state == -1 || state == -2);
        Say(it.label, i < doc.info.checkpoints.size() ? std::to_string(doc.info.checkpoints[i].value) : "");
    }
    if (doc.info.checkpoints.size() > items.size())
        engine::Log::Warning("TeamChest: the screen shows " + std::to_string(items.size()) + " of " +
                             std::to_string(doc.info.checkpoints.size()) + " chests");
    const TeamChestMemberItem* self = m->Self();
    Show(leaderboardClaim, self && self->claimedLeaderboard == 1);
    std::string board;
    for (const BoardRow& r : BoardRows(doc, m->CurrentMembers()))
        board += (r.rank >= 0 ? std::to_string(r.rank + 1) : std::string("--")) + "  " +
                 (r.name.empty() ? std::string("Player") : r.name) + "  " + std::to_string(r.points) + "\n";
    Say(txtBoard, board);
    if (doc.info.totalScore >= doc.LastValue()) engine::Prefs::SetInt("seasonCompleted", doc.info.seasonOrder);
    engine::GameTrace::Emit("team_chest_shown", {{"total", doc.info.totalScore},
                                                 {"last", doc.LastValue()},
                                                 {"reached", doc.info.checkpointTimes.size()},
                                                 {"fill", row.fill},
                                                 {"states", row.states}});
}

void TeamChestLayer::OnClickClaimCheckpoint(int index) {
    TeamChestManager* m = TeamChestManager::instance();
    if (!m) return;
    Say(txtMessage, "Loading...");
    m->ClaimCheckpoint(index, [this](const TeamChestAnswer& a) { Say(txtMessage, a.ok ? "" : a.message); });
    // Developer runs only: a double tap that reaches the back end twice.
    if (game::CheatKeys::IsOn("CheatTeamChestClaimTwice")) m->ClaimCheckpoint(index, nullptr);
}

void TeamChestLayer::OnClickClaimLeaderboardReward() {
    TeamChestManager* m = TeamChestManager::instance();
    if (!m) return;
    m->ClaimLeaderboardReward([this](const TeamChestAnswer& a) { Say(txtMessage, a.ok ? "" : a.message); });
}

void TeamChestLayer::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<TeamChestLayer>();
    SocialPopUp::ReadBaseFields(p, f, ctx);
    ctx.Part<engine::Text>(f, "txtSeasonName", p, [p](engine::Text* x) { p->txtSeasonName = x; });
    ctx.Part<engine::Text>(f, "txtTeamScore", p, [p](engine::Text* x) { p->txtTeamScore = x; });
    ctx.Part<engine::Text>(f, "txtTimer", p, [p](engine::Text* x) { p->txtTimer = x; });
    ctx.Part<engine::Text>(f, "txtBoard", p, [p](engine::Text* x) { p->txtBoard = x; });
    ctx.Part<engine::Text>(f, "txtMessage", p, [p](engine::Text* x) { p->txtMessage = x; });
    ctx.Part<engine::Image>(f, "imgProgress", p, [p](engine::Image* x) { p->imgProgress = x; });
    ctx.Part<engine::GameObject>(f, "leaderboardClaim", p, [p](engine::GameObject* x) {
        p->leaderboardClaim = x;
        if (auto* b = x->GetComponent<engine::Button>())
            b->onClick.AddListener([p] { p->OnClickClaimLeaderboardReward(); });
    });
    if (f.contains("progressInfos") && f["progressInfos"].is_array())
        for (const auto& s : f["progressInfos"])
            if (s.is_array() && s.size() == 2 && s[0].is_number() && s[1].is_number())
                p->progressInfos.push_back({s[0].get<float>(), s[1].get<float>()});
    // Each chest: "items": [[label, claim button, claimed marker, missed marker], ...].
    if (f.contains("items") && f["items"].is_array()) {
        p->items.resize(f["items"].size());
        for (size_t i = 0; i < f["items"].size(); ++i) {
            const auto& paths = f["items"][i];
            if (!paths.is_array() || paths.size() != 4) {
                ctx.FieldError("items", "four paths per chest");
                continue;
            }
            nlohmann::json one = {
                {"label", paths[0]}, {"claim", paths[1]}, {"claimed", paths[2]}, {"missed", paths[3]}};
            int index = static_cast<int>(i);
            ctx.Part<engine::Text>(one, "label", p, [p, i](engine::Text* x) { p->items[i].label = x; });
            ctx.Part<engine::GameObject>(one, "claim", p, [p, i, index](engine::GameObject* x) {
                p->items[i].claim = x;
                if (auto* b = x->GetComponent<engine::Button>())
                    b->onClick.AddListener([p, index] { p->OnClickClaimCheckpoint(index); });
            });
            ctx.Part<engine::GameObject>(one, "claimed", p, [p, i](engine::GameObject* x) { p->items[i].claimed = x; });
            ctx.Part<engine::GameObject>(one, "missed", p, [p, i](engine::GameObject* x) { p->items[i].missed = x; });
        }
    }
}

void TeamChestLeaveGuildWarning::OnEnable() {
    Show(textWarning, TeamChestManager::IsInEventTime(TeamChestManager::NowTicks()));
}

void TeamChestLeaveGuildWarning::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* w = go->AddComponent<TeamChestLeaveGuildWarning>();
    ctx.Part<engine::GameObject>(f, "textWarning", w, [w](engine::GameObject* x) {
        w->textWarning = x;
        w->OnEnable();
    });
}

void RegisterTeamChestScreens() {
    game::RegisterLayoutComponent<TeamChestLeaveGuildWarning>("TeamChestLeaveGuildWarning");
    game::RegisterLayoutComponent<TeamChestHomeButton>("TeamChestHomeButton");
    game::RegisterLayoutComponent<TeamChestLayer>("TeamChestLayer");
    game::RegisterLayoutComponent<TeamChestPopup>("TeamChestPopup");
    for (const char* name : {"TeamChestHomeButton", "TeamChestLayer", "TeamChestPopup"})
        game::LayoutBuilder::RegisterTemplate(std::string("Social/") + name, std::string("Layouts/Social/") + name);
}

void PlaceTeamChestScreens(SocialPopUpManager& popups, engine::GameObject* homeColumn) {
    popups.AddPopup(SocialPopUpType::TeamChestLayer, "Social/TeamChestLayer");
    popups.AddPopup(SocialPopUpType::TeamChest, "Social/TeamChestPopup");
    if (!homeColumn || TeamChestHomeButton::instance()) return;
    if (!engine::InstantiatePrefab("Social/TeamChestHomeButton", homeColumn->transform()))
        engine::Log::Error("TeamChest: the home button layout builds nothing");
}

}  // namespace Plexa
