/*
 * Receives the links that open the app, takes a feature name out of each and runs the callback
 * registered for it. A launch link and one that arrives while the app runs share one path, which
 * checks length and encoding before the name is read. A known feature is marked active before its
 * callback runs. The callback clears the mark when it has dealt with the link, or leaves it set
 * while its manager does not exist, and the home queue can then find it through its port. Receiver
 * and handler sit in one shared state that Init fills.
 */
#include "game/startup/deeplink_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "engine/tools/game_trace.h"
#include "game/core/config/popup_id.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/game_data.h"
#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/home/screen/home_deeplink_port.h"
#include "game/liveevents/game_event_manager.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/view_manager.h"
#include "services/core/service_port.h"
#include "services/deeplinks/deep_links.h"

namespace game {
namespace {

// The handler is owned here, while the receiver is a Ref to a component that belongs to its game
// object.
struct State {
    engine::Ref<DeeplinkManager> receiver;
    std::shared_ptr<DeeplinkGameHandler> handler;
};

// Built on first use, so it does not depend on the order in which static objects are initialized.
State& S() {
    static State s;
    return s;
}

// Init returns early while a receiver is set, so the reset must empty the state before a new one
// can be created.
engine::StaticReset g_reset([] { S() = State{}; });

void Log(const std::string& text) { engine::Log::Info("[DeeplinkManager] " + text); }

// Goes character by character: the lead byte tells how many bytes follow, and each of those must
// start with the bits 10. An empty text passes.
bool IsUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // For example 0x41 gives 0, 0xC3 gives 1, 0xE2 gives 2 and 0xF0 gives 3; a continuation
        // byte in lead position, such as 0x80, gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // 0xC0 and 0xC1 could only spell ASCII in two bytes, so they are refused. The last test
        // keeps the loop below inside the text: a lead at index 5 that needs 2 more bytes fails in
        // a text of 7, because index 7 is past the end.
        if (extra < 0 || (extra == 1 && c < 0xC2) || i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += extra + 1;
    }
    return true;
}

// A feature name fit for the log: short printable ASCII, else a placeholder.
std::string Loggable(const std::string& name) {
    // Control characters such as a line break would split the log entry, and a long name would
    // flood it; 64 characters still pass.
    if (name.size() > 64 || !std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        return "(unreadable)";
    return name;
}

// The home view exists and is visible.
bool HomeVisible() {
    ViewManager* views = ViewManager::I();
    if (!views) return false;
    GameView<ViewID>* home = views->GetView(ViewID::Home);
    return home && home->IsVisible();
}

}  // namespace

std::string FeatureEnumExtensions::GetDeeplinkName(FeatureEnum feature) {
    switch (feature) {
        case FeatureEnum::MissionPass:
            return "mission_pass";
        case FeatureEnum::WeeklyChallenge:
            return "general_weekly_challenge";
    }
    // Reached only for a value outside the cases above.
    return "";
}

// ---- handler ----

void DeeplinkGameHandler::RegisterFeature(const std::string& featureName,
                                          std::function<void(const std::string&)> callback) {
    // The first registration wins; replacing it would also clear a mark that is still pending.
    if (RegisteredFeatures.count(featureName)) return;
    RegisteredFeatures[featureName] = DeeplinkData{std::move(callback), false};
}

void DeeplinkGameHandler::UnregisterFeature(const std::string& featureName) { RegisteredFeatures.erase(featureName); }

// Returns the stored entry itself, so a change made through the pointer stays; null for an unknown
// name.
DeeplinkData* DeeplinkGameHandler::GetRegisteredFeature(const std::string& featureName) {
    auto it = RegisteredFeatures.find(featureName);
    return it == RegisteredFeatures.end() ? nullptr : &it->second;
}

bool DeeplinkGameHandler::IsActiveFeature(const std::string& featureName) const {
    auto it = RegisteredFeatures.find(featureName);
    return it != RegisteredFeatures.end() && it->second.IsActive;
}

void DeeplinkGameHandler::SetActiveFeature(const std::string& featureName, bool active) {
    if (DeeplinkData* data = GetRegisteredFeature(featureName)) data->IsActive = active;
}

void CustomDeeplinkHandler::RegisterFeatures() {
    RegisterFeature(FeatureEnumExtensions::GetDeeplinkName(FeatureEnum::WeeklyChallenge), &OnWeeklyChallenge);
    RegisterFeature(FeatureEnumExtensions::GetDeeplinkName(FeatureEnum::MissionPass), &OnMissionPass);
}

// On display level 11 the player gets the not-enough-level notice, from 12 on the season pop-up.
void CustomDeeplinkHandler::OnWeeklyChallenge(const std::string& featureName) {
    auto* weekly = WeeklyChallenge::WeeklyChallengeManager::instance();
    if (!weekly) return;  // before the challenge exists: pending for the home queue
    // Shown only on the visible home screen; the mark is cleared either way (a link seen during a level is dropped).
    if (HomeVisible() && weekly->IsWeeklyChallengeActive(false))
        if (PopupManager* popups = PopupManager::I())
            popups->LoadPopup(GameData::GetCurrentDisplayLevel() >= 12
                                  ? PopupID::PopupCollectObjectNewSeason
                                  : PopupID::PopupNotifyNotEnoughLevelWeeklyChallenge);
    DeeplinkManager::SetActiveFeature(featureName, false);
}

void CustomDeeplinkHandler::OnMissionPass(const std::string& featureName) {
    GameEventManager* events = GameEventManager::instance();
    if (!events) return;  // before the live events exist: pending for the home queue
    GameEvent* pass = events->GetGameEvent(GameEventConstant::MISSION_PASS);
    if (pass && HomeVisible()) {
        if (!GameData::IsFirstShowMissionPass()) GameData::SetFirstShowMissionPass();
        GameData::SetTodayOpenPopupMissionPass(WeeklyChallenge::RealTimeManager::GetRealCurrentTime().Day());
        if (pass->initialized) pass->Show();
    }
    // Also cleared when the pass is missing or the home screen is hidden, so the home queue does
    // not take up this link later.
    DeeplinkManager::SetActiveFeature(featureName, false);
}

// ---- receiver ----

void DeeplinkManager::Init(std::shared_ptr<DeeplinkGameHandler> handler) {
    // A second call changes nothing, and the handler passed to it is not used.
    if (S().receiver) return;
    engine::GameObject* go = engine::GameObject::Create("DeeplinkManager");
    // The receiver has to outlive scene changes to keep listening for links.
    engine::DontDestroyOnLoad(go);
    S().receiver = go->AddComponent<DeeplinkManager>();
    // Set after the component is added, which is why C_StartInit waits for the handler before it
    // reads the launch link.
    S().handler = std::move(handler);
    if (S().handler) S().handler->RegisterFeatures();
    // The home queue takes up pending features through its port.
    struct Port : HomeDeeplinkPort {
        bool IsActiveFeature(const std::string& feature) override { return DeeplinkManager::IsActiveFeature(feature); }
        void Deactivate(const std::string& feature) override { DeeplinkManager::SetActiveFeature(feature, false); }
    };
    HomeDeeplinkPort::Install(std::make_unique<Port>());
}

DeeplinkGameHandler* DeeplinkManager::Handler() { return S().handler.get(); }
DeeplinkManager* DeeplinkManager::instance() { return S().receiver.get(); }

bool DeeplinkManager::IsActiveFeature(const std::string& featureName) {
    return S().handler && S().handler->IsActiveFeature(featureName);
}

void DeeplinkManager::SetActiveFeature(const std::string& featureName, bool active) {
    if (S().handler) S().handler->SetActiveFeature(featureName, active);
}

// The name is the text between the first and second question mark, or up to the end:
// "a?mission_pass?b" gives "mission_pass". "a?" gives an empty name, and a link without a question
// mark gives none.
std::optional<std::string> DeeplinkManager::FeatureName(const std::string& url) {
    size_t first = url.find('?');
    if (first == std::string::npos) return std::nullopt;
    size_t second = url.find('?', first + 1);
    return url.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

void DeeplinkManager::Awake() {
    // The lambda captures this, so the token is kept for OnDestroy to end the subscription before
    // the component goes away.
    linkToken_ = services::ServicePort<services::IDeepLinks>::Get().deepLinkActivated.Subscribe(
        [this](std::string url) { OnDeepLinkActivated(url); });
    subscribed_ = true;
    Log("Registering event deepLinkActivated");
}

void DeeplinkManager::OnDestroy() {
    // The service may already be gone at shutdown, so its existence is checked before Get is
    // called.
    if (subscribed_ && services::ServicePort<services::IDeepLinks>::IsCreated())
        services::ServicePort<services::IDeepLinks>::Get().deepLinkActivated.Unsubscribe(linkToken_);
    subscribed_ = false;
    if (S().receiver.get() == this) S().receiver = nullptr;
}

void DeeplinkManager::Start() { StartRoutine(C_StartInit()); }

engine::Routine DeeplinkManager::C_StartInit() {
    Log("Waiting for start init");
    co_await engine::Wait::Until([] { return S().handler != nullptr; });
    Log("Start init");
    // The link that launched the app is read from the service here instead of being awaited as an
    // event.
    const std::string launch = services::ServicePort<services::IDeepLinks>::Get().absoluteURL();
    if (launch.empty()) {
        deeplinkURL = kNoLink;
        co_return;
    }
    Log("Process deeplink on game start up");
    OnDeepLinkActivated(launch);
}

void DeeplinkManager::OnDeepLinkActivated(const std::string& url) {
    if (url.empty()) return;
    // Checked first, so the encoding test runs only on text of limited length; a link of exactly
    // the limit passes.
    if (url.size() > kMaxUrlLength) {
        Log("Ignored a link of " + std::to_string(url.size()) + " characters (at most " +
            std::to_string(kMaxUrlLength) + ")");
        return;
    }
    if (!IsUtf8(url)) {
        Log("Ignored a link that is not UTF-8 text");
        return;
    }
    // Stored before the name is looked for, so a link without a feature is remembered too.
    deeplinkURL = url;
    std::optional<std::string> name = FeatureName(url);
    Log("Open with url: " + (name ? "feature " + Loggable(*name) : std::string("no feature")));
    if (!name) return;
    Log("Deeplink activated with feature name: " + Loggable(*name));
    DeeplinkData* data = S().handler ? S().handler->GetRegisteredFeature(*name) : nullptr;
    // Emitted before the check below, so links to unregistered features are traced as well.
    engine::GameTrace::Emit("deeplink", {{"feature", Loggable(*name)}, {"registered", data != nullptr}});
    if (!data) {
        Log("Ignored the unregistered feature " + Loggable(*name));
        return;
    }
    // The name can be logged as it is, since it matched a registered one.
    Log("Invoke action with feature name: " + *name);
    // Must come before the callback, which clears the mark when it is done; set afterwards, it
    // would leave a handled link pending.
    data->IsActive = true;
    if (data->Callback) data->Callback(*name);
}

}  // namespace game
