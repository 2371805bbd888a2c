#pragma once
// The pass's message bubble.
#include "game/features/missionpass/mission_pass_component_fwd.h"
#include "game/features/missionpass/mission_pass_view_rules.h"

namespace MissionPass {

// The pass's speech bubble: points at a tapped cell or the bonus bank and explains it in a text, or lists a
// chest's rewards as icons. A second tap on the same target closes it; a tap elsewhere closes it 0.25 s later.
class MissionPassMessage : public engine::Component {
  public:
    static MissionPassMessage* Instance() { return _instance.get(); }
    engine::Ref<engine::RectTransform> arrow;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::Text> textMessage;
    engine::Ref<engine::RectTransform> objectBackground;
    engine::Ref<engine::GameObject> objectReward;
    // A "+" between the rewards of a chest, when used.
    engine::Ref<engine::GameObject> plusSignObject;
    bool usePlusSign = false;
    // The background's local position per placement; unset, the bubble opens beside the tip towards the middle.
    std::optional<engine::Vector2> topLeftPosition, topRightPosition, bottomLeftPosition, bottomRightPosition;
    float yOffset = 10;
    bool isShowed = false;

    enum class Placement { TopLeft, TopRight, BottomLeft, BottomRight };
    // Where the bubble opens for a target at `target` seen from the bubble's own position `self`.
    static Placement PlacementFor(engine::Vector3 target, engine::Vector3 self);
    // How a placement turns the bubble: the tip above (+1) or below (-1) the target, the backgrounds' and the
    // text's rotations (the upper placements turn the bubble over so its tail points up), the grid's first corner
    // and the scales that set the reward entries and amounts upright again.
    struct Look {
        float tipSign;
        engine::Vector3 backgroundRotation;
        engine::Vector3 textRotation;
        bool gridFromBottom;
        bool gridFromRight;
        engine::Vector3 entryScale;
        engine::Vector3 amountScale;
    };
    static Look LookFor(Placement placement);
    // The first separator at a row break, given each laid-out entry's y (separators at odd positions): its
    // index and whether only its image goes off (it still ends the upper row) or the whole separator; -1 if none.
    static std::pair<int, bool> SeparatorAtRowBreak(const std::vector<float>& ys);
    // Grid rows of a reward bubble: one below 5 rewards, else two.
    static int ConstraintCount(size_t rewards) { return rewards < 5 ? 1 : 2; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void ShowMessage(engine::Transform* target, const std::string& message);
    void ShowMessageObject(engine::Transform* target, const std::vector<RewardData>& rewards);
    void HideMessage();

  private:
    // False when the second tap on the same target closed the bubble.
    bool Open(engine::Transform* target, bool rewards);
    void Place(engine::Transform* target);
    Placement _placement = Placement::BottomLeft;
    static inline engine::Ref<MissionPassMessage> _instance;
    int _prevTarget = 0;
    float _hideIn = -1;
    std::vector<engine::Ref<engine::GameObject>> _entries;

  public:
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace MissionPass
