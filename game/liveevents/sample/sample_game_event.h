#pragma once
// The sample live event: the framework's working example and the demo's live event. Listed in the remote
// live-event list with type "sampleevent", it shows a home node while its schedule runs (by the network clock once
// known, else the device clock), opens its popup from the node, pays its reward lines through the claim-all and
// flying-reward screens, counts the claims in its store, lists three made-up opponents and explains its rewards in
// the tooltip.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/default_event_config.h"
#include "game/liveevents/dynamic_reward.h"
#include "game/liveevents/game_event.h"
#include "game/liveevents/game_event_popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class LayoutContext;

// The sample's configuration: the schedule, a title and the reward lines of one claim.
struct SampleEventConfig : DefaultEventConfig {
    std::string title = "Sample Event";
    std::vector<RewardData> rewards;
    bool FromJson(const nlohmann::json& json);
};

class SampleGameEvent : public GameEvent {
  public:
    static const GameEventInfo SAMPLE;
    static constexpr const char* kClaimCountKey = "ClaimCount";
    static constexpr const char* kLastClaimKey = "LastClaim";
    static constexpr const char* kOpensKey = "Opens";

    const GameEventInfo& GameEventType() const override { return SAMPLE; }
    void FetchConfig() override;
    void SetData(const std::string& data) override;
    std::optional<std::string> GetData() override;
    bool IsEnableInHomeUI() override;
    bool CheckAutoShow(int /*inHomeCount*/) override { return false; }
    void EnterHome(int inHomeCount) override;

    // The configuration in force; none when no valid, enabled one is listed.
    const std::optional<SampleEventConfig>& Config() const { return _config; }
    int ClaimCount();
    // Pays the configured lines through the claim-all screen; the claim is counted when it completes.
    void Claim(std::function<void()> onCompleted = nullptr);

  private:
    std::optional<SampleEventConfig> _config;
};

class SampleEventPopup : public GameEventPopup {
  public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> claims;
    engine::Ref<engine::Text> rivals;
    engine::Ref<engine::Button> buttonClaim;
    engine::Ref<engine::Button> buttonInfo;
    engine::Ref<engine::Button> buttonClose;

    void Awake() override;
    void OnShow() override;
    void Refresh();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
};

// The home node: a button that opens the event's popup.
class SampleEventHomeNode : public GameEventNode {
  public:
    const GameEventInfo& GameEventType() const override { return SampleGameEvent::SAMPLE; }
    void Start() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
};

}  // namespace game
