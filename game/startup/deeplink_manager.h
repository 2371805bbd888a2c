#pragma once
// Deep links: a link opens the app at one of its features. The text between the link's first "?" and the next one
// (or the end) names the feature; the game registers the weekly challenge ("general_weekly_challenge") and the
// mission pass ("mission_pass"). A feature whose screen can be shown at once is shown; otherwise it stays marked
// active ("pending") until it is shown, by its callback on a later link or by the home screen's auto-show queue,
// which clears the mark.
//
// Contract:
// - `DeeplinkManager::Init` creates the lasting receiver once ("DeeplinkManager", kept across scene loads) and
//   registers the handler's features; later calls keep the first handler.
// - The receiver listens to the platform's link event while it exists, and at start handles the launch link once a
//   handler is stored ("[none]" is recorded when the app was not opened by a link).
// - Links are outside input: an empty link, one longer than `kMaxUrlLength`, one that is not UTF-8, one without "?"
//   or one naming no registered feature is logged and ignored. Log lines carry the feature name, never the link (a
//   link can carry tokens); a name that is not short printable text is logged as "(unreadable)".
// - Mended: a callback that shows nothing (home not visible, event not active) keeps the feature pending.
// - Every log line is "[DeeplinkManager] <text>"; each link with a feature name is reported on the game trace
//   ("deeplink" with the feature and whether it is registered).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace game {

enum class FeatureEnum { MissionPass = 0, WeeklyChallenge = 1 };

struct FeatureEnumExtensions {
    // "mission_pass", "general_weekly_challenge", "" for any other value.
    static std::string GetDeeplinkName(FeatureEnum feature);
};

// One registered feature: its callback and whether a link for it is pending.
struct DeeplinkData {
    std::function<void(const std::string&)> Callback;
    bool IsActive = false;
};

// The game's side of deep links: the features and what each does.
class DeeplinkGameHandler {
  public:
    virtual ~DeeplinkGameHandler() = default;
    // The concrete handler registers its features here.
    virtual void RegisterFeatures() = 0;
    // Adds the feature inactive with its callback; a name registered already keeps its first registration.
    void RegisterFeature(const std::string& featureName, std::function<void(const std::string&)> callback);
    void UnregisterFeature(const std::string& featureName);
    DeeplinkData* GetRegisteredFeature(const std::string& featureName);
    bool IsActiveFeature(const std::string& featureName) const;
    void SetActiveFeature(const std::string& featureName, bool active);

    std::map<std::string, DeeplinkData> RegisteredFeatures;
};

// The game's handler: the weekly challenge and the mission pass.
class CustomDeeplinkHandler : public DeeplinkGameHandler {
  public:
    void RegisterFeatures() override;
    // Shows the weekly popup when the home view is visible and the challenge active; pending otherwise.
    static void OnWeeklyChallenge(const std::string& featureName);
    // Shows the pass when the home view is visible and the event exists and is initialised; pending otherwise.
    static void OnMissionPass(const std::string& featureName);
};

class DeeplinkManager : public engine::Component {
  public:
    // Links longer than this are refused.
    static constexpr size_t kMaxUrlLength = 2048;
    static constexpr const char* kNoLink = "[none]";

    // Creates the receiver once and registers the handler's features.
    static void Init(std::shared_ptr<DeeplinkGameHandler> handler);
    static bool IsActiveFeature(const std::string& featureName);
    static void SetActiveFeature(const std::string& featureName, bool active);
    // The registered handler, or null.
    static DeeplinkGameHandler* Handler();
    // The receiver, or null.
    static DeeplinkManager* instance();
    // The feature name of a link: the text between its first and second "?"; none without "?".
    static std::optional<std::string> FeatureName(const std::string& url);

    // Handles one link (the platform's link event).
    void OnDeepLinkActivated(const std::string& url);

    // The last link received, or "[none]" when the app was not opened by a link.
    std::string deeplinkURL;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine C_StartInit();
    engine::EventToken linkToken_{};
    bool subscribed_ = false;
};

}  // namespace game
