/*
 * Runs a live event from its remote configuration: fetching keeps the first usable entry, the
 * schedule check decides whether the home node shows, and the node's button opens the popup. The
 * popup keeps no claim count itself; it calls Claim and reads the count back from the event's
 * store once the reward screen completes. Season checks and claim times share one clock helper, so
 * both follow the network time as soon as it is known. Delayed callbacks capture a Ref and test
 * it, because a screen or request can finish after the event or popup is gone.
 */
#include "game/liveevents/sample/sample_game_event.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/time_server_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace game {

namespace {

using namespace GameEventPlayerPrefsExtensions;

// The instant the sample's season questions use: the network time once known.
engine::DateTime Now() {
    // I() is tested first because CheckInitialized creates a manager when there is none, so asking
    // the time here does not add one.
    if (TimeServer::TimeServerManager::I() && TimeServer::TimeServerManager::CheckInitialized())
        return TimeServer::TimeServerManager::CurrentDateTime();
    return engine::Clock::Now();
}

}  // namespace

const GameEventInfo SampleGameEvent::SAMPLE{"sampleevent", "Sample Event"};

// An absent title or rewards list is accepted, while one of the wrong type rejects the entry.
// Lines are appended as they are read, so after a false return rewards can hold part of the list.
bool SampleEventConfig::FromJson(const nlohmann::json& json) {
    if (!DefaultEventConfig::FromJson(json)) return false;
    if (auto it = json.find("title"); it != json.end()) {
        if (!it->is_string()) return false;
        title = it->get<std::string>();
    }
    if (auto it = json.find("rewards"); it != json.end()) {
        if (!it->is_array()) return false;
        for (const auto& r : *it) {
            // These tests must run before the conversions: the const operator[] needs an existing
            // key, get<std::string> throws on a non-string, and get<int> would cut 2.5 down to 2.
            if (!r.is_object() || !r.contains("name") || !r["name"].is_string() || !r.contains("quantity") ||
                !r["quantity"].is_number_integer())
                return false;
            rewards.push_back({r["name"].get<std::string>(), r["quantity"].get<int>(), false, ""});
        }
    }
    return true;
}

void SampleGameEvent::FetchConfig() {
    // Cleared before the fetch so that a list without a usable entry leaves no earlier
    // configuration in force.
    _config.reset();
    for (auto& config : GameEventExtensions::FetchEvents<SampleEventConfig>(this, SAMPLE.Id)) {
        // List order decides: with a disabled entry followed by two valid ones, the second entry
        // is taken and the third is not looked at.
        if (!config.enable || !config.IsValid()) continue;
        _config = std::move(config);
        break;
    }
    initialized = _config.has_value();
    // "listed" reports whether a usable entry was found, so it is also false for an entry that is
    // present but disabled.
    engine::GameTrace::Emit("live_event_config", {{"id", SAMPLE.Id}, {"listed", initialized}});
    RefreshInHomeButton();
}

void SampleGameEvent::EnterHome(int inHomeCount) {
    GameEvent::EnterHome(inHomeCount);
    // A season question that waits for the network clock: refresh the node once it is known.
    if (_config && !TimeServer::TimeServerManager::CheckInitialized()) {
        engine::Ref<SampleGameEvent> self(this);
        // The bool is ignored: after 10 seconds without a network time the node is refreshed all
        // the same, and Now() then answers from the device clock.
        TimeServer::TimeServerManager::WaitUntilInitialized(
            [self](bool) {
                if (self) self->RefreshInHomeButton();
            },
            10);
    }
}

bool SampleGameEvent::IsEnableInHomeUI() { return _config && _config->IsInEvent(Now()); }

void SampleGameEvent::SetData(const std::string& data) {
    GameEventPlayerPrefs* prefs = PlayerPrefs();
    // The store is replaced, not merged: keys absent from the new data must not survive. Empty or
    // unconvertible data therefore leaves it cleared.
    DeleteAll(prefs);
    if (data.empty()) return;
    if (auto store = GameEventPlayerPrefsManager::ConvertFromString(data))
        for (const auto& [key, value] : *store)
            GameEventPlayerPrefsManager::SetObjectToDictonary(SAMPLE.Id, key, value);
}

std::optional<std::string> SampleGameEvent::GetData() {
    return GameEventPlayerPrefsManager::GetGameEventSystemUserData(SAMPLE.Id);
}

int SampleGameEvent::ClaimCount() { return GetInt(PlayerPrefs(), kClaimCountKey, 0); }

void SampleGameEvent::Claim(std::function<void()> onCompleted) {
    if (!_config) return;
    engine::Ref<SampleGameEvent> self(this);
    // The count and time are written in the completion callback, so a claim whose reward screen
    // has not completed is not counted.
    GameEventExtensions::ShowClaimAllReward(this, _config->rewards, _config->title, [self, onCompleted] {
        if (self) {
            SetInt(self->PlayerPrefs(), kClaimCountKey, self->ClaimCount() + 1);
            SetDateTime(self->PlayerPrefs(), kLastClaimKey, Now());
            // ClaimCount is read again after the write, so a claim made at a count of 2 is traced
            // as 3.
            engine::GameTrace::Emit("live_event_claimed", {{"id", SAMPLE.Id}, {"claims", self->ClaimCount()}});
        }
        // Outside the self test, so the caller hears of the completion even when the event is
        // gone.
        if (onCompleted) onCompleted();
    });
}

// ---- popup ----

void SampleEventPopup::Awake() {
    // A button that is not set when this runs gets no listener, so the layout parts have to be
    // assigned beforehand.
    engine::Ref<SampleEventPopup> self(this);
    if (buttonClaim)
        buttonClaim->onClick.AddListener([self] {
            if (!self) return;
            auto* event = dynamic_cast<SampleGameEvent*>(self->gameEvent.get());
            if (!event) return;
            // Disabled before the claim starts, so a second press cannot open another claim while
            // the reward screen is up.
            self->buttonClaim->SetInteractable(false);
            event->Claim([self] {
                if (!self) return;
                self->buttonClaim->SetInteractable(true);
                // Claim stores the new count before it calls back, so this refresh already shows
                // it.
                self->Refresh();
            });
        });
    if (buttonInfo)
        buttonInfo->onClick.AddListener([self] {
            if (!self) return;
            auto* event = dynamic_cast<SampleGameEvent*>(self->gameEvent.get());
            if (!event || !event->Config()) return;
            GameEventExtensions::ShowToolTip(event, GameEventToolTipPosition::None,
                                             self->buttonInfo->transform()->position(), event->Config()->rewards);
        });
    if (buttonClose)
        buttonClose->onClick.AddListener([self] {
            if (self) GameEventExtensions::HidePopup(self->gameEvent.get(), self.get());
        });
}

void SampleEventPopup::OnShow() {
    GameEventPopup::OnShow();
    if (GameEventPlayerPrefs* prefs = PlayerPrefs())
        SetInt(prefs, SampleGameEvent::kOpensKey, GetInt(prefs, SampleGameEvent::kOpensKey) + 1);
    // The texts that need no request are filled at once; the rivals follow when their callback
    // arrives.
    Refresh();
    engine::Ref<SampleEventPopup> self(this);
    GameEventSocialManager::GetAroundUsers("sample", 3, [self](std::vector<GameEventUserRecord> users) {
        if (!self || !self->rivals) return;
        std::string text = "Rivals:";
        // A record with displayName A and country US adds the line "A(US)" under the heading.
        for (auto& u : users) text += "\n" + u["displayName"] + "(" + u["country"] + ")";
        self->rivals->SetText(text);
    });
    if (auto* event = gameEvent.get())
        if (GameEventAudioManager* audio = event->AudioSystem()) audio->PlaySound("Popup_Open");
}

void SampleEventPopup::Refresh() {
    auto* event = dynamic_cast<SampleGameEvent*>(gameEvent.get());
    if (!event) return;
    // Without a configuration the title keeps its present text, while the claim count is still
    // updated.
    if (title && event->Config()) title->SetText(event->Config()->title);
    if (claims) claims->SetText("Claimed " + std::to_string(event->ClaimCount()) + " times");
}

// The quoted names are the keys looked up in the layout's fields, so renaming one here means
// renaming it in the layouts too.
void SampleEventPopup::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx) {
    auto* p = go->AddComponent<SampleEventPopup>();
    ctx.Part<engine::Text>(fields, "title", p, [p](engine::Text* t) { p->title = t; });
    ctx.Part<engine::Text>(fields, "claims", p, [p](engine::Text* t) { p->claims = t; });
    ctx.Part<engine::Text>(fields, "rivals", p, [p](engine::Text* t) { p->rivals = t; });
    ctx.Part<engine::Button>(fields, "buttonClaim", p, [p](engine::Button* b) { p->buttonClaim = b; });
    ctx.Part<engine::Button>(fields, "buttonInfo", p, [p](engine::Button* b) { p->buttonInfo = b; });
    ctx.Part<engine::Button>(fields, "buttonClose", p, [p](engine::Button* b) { p->buttonClose = b; });
}

// ---- home node ----

void SampleEventHomeNode::Start() {
    // The button is expected on the node's own object. The owner is looked up at each click, not
    // here, so it may be attached after Start.
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<SampleEventHomeNode> self(this);
        button->onClick.AddListener([self] {
            if (!self) return;
            if (GameEvent* owner = self->Owner()) owner->Show();
        });
    }
}

void SampleEventHomeNode::ReadLayout(engine::GameObject* go, const nlohmann::json&, LayoutContext&) {
    go->AddComponent<SampleEventHomeNode>();
}

}  // namespace game
