#pragma once
// The game's tooltip: a speech bubble whose arrow points at a target, with a text or a grid of reward icons, placed
// in one of four corners around the target and closed 0.25 s after the next touch.
//
// Contract:
// - A second show on the same target while shown closes the tooltip; another target moves it.
// - Reward names: "HeartMinutes" reads "HeartTime"; a name containing "OTime" reads "OTime" + N (N = the weekly
//   object index + 1, clamped to 1..4) while the player is in the weekly challenge. A reward whose icon the reward
//   type list does not know is left out (logged once per show).
// - A reward is timed when its name contains "Time" or "Minute": its amount is the pass's duration text of the
//   quantity in minutes, with the clock icon ("extraTime"/"ExtraTime" read as plain counts).
// - Fewer than 5 rewards with icons: one column; otherwise two, with spacing -5 beyond 8 rewards.
// - Direction: `ForceDirection`, else the requested one, else from the target's side of the tooltip (0 top-left,
//   1 top-right, 2 bottom-left, 3 bottom-right; without auto-rotate 2 or 3 only).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/part_ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/singletons/locked_singleton.h"
#include "game/data/mission_pass_reward.h"
#include "game/data/plx_gift_info.h"

namespace game {

// The template of one reward cell.
class ToolTipRewardItem : public engine::Cloneable<ToolTipRewardItem> {
  public:
    ToolTipRewardItem() = default;
    ToolTipRewardItem(const ToolTipRewardItem& o);
    engine::PartRef<engine::Image> _spriteReward;
    engine::PartRef<engine::Transform> _iconTime;
    engine::PartRef<engine::Transform> _iconX2;
    engine::PartRef<engine::Text> _textRewardQuantity;
    void Awake() override;
};

// The reward-name rules the tooltips share.
struct ToolTipRewards {
    // The reward type of a gift name (`inChallengeOnly`: the "OTime" rule only while in the weekly challenge).
    static MissionPass::RewardType GetRewardTypeByName(std::string name, bool inChallengeOnly, bool mapLowerHeart);
    static std::vector<MissionPass::RewardData> FromGifts(const std::vector<PlxGiftInfo>& gifts, bool inChallengeOnly,
                                                          bool mapLowerHeart);
    // The icon of a reward abbreviation from the live events' reward types (none when unknown).
    static engine::SpritePtr Icon(const std::string& abbreviation);
    static bool IsTimed(const std::string& abbreviation);
};

class ToolTipControl : public Riroruz::MonoSingleton<ToolTipControl> {
  public:
    enum Direction { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

    engine::Ref<engine::Image> _ImgBG;
    std::vector<engine::SpritePtr> _themeBG_Sprites;
    engine::Ref<engine::RectTransform> _rectTransformBackground;        // the text bubble
    engine::Ref<engine::RectTransform> _rectTransformObjectBackground;  // the reward bubble (optional)
    engine::Ref<engine::GameObject> _plusSignObject;
    engine::Ref<engine::RectTransform> _rectTransformArrow;  // carries both bubbles
    std::vector<engine::Ref<engine::GameObject>> listRewardObjectInMessage;
    engine::Ref<engine::GridLayoutGroup> gridLayout;
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<engine::Text> _textMessage;
    engine::Ref<engine::Text> _textMessageObject;
    engine::Ref<ToolTipRewardItem> _objectReward, _objectRewardFrame;
    engine::Vector2 _topLeftPosition, _topRightPosition, _bottomLeftPosition, _bottomRightPosition;
    float yOffset = 10, yOffset2 = 0, yOffsetOverlayFactor = 200;
    float scaleTarget = 1;
    bool usePlusSign = false;
    bool boolArray[4] = {true, true, true, true};
    int ForceDirection = -1;
    engine::Vector3 offsetOverlayArray[4];
    engine::Vector3 offset2LinesOverlayArray[4];

    bool IsShowed() const { return isShowed; }
    // The direction of the last placement.
    int lastDirection() const { return lastDirection_; }

    void ShowMessage(engine::Transform* target, const std::string& message, bool isOverlayUI, bool autoRotate) {
        ShowMessage(target, message, isOverlayUI, engine::Vector3{}, autoRotate);
    }
    void ShowMessage(engine::Transform* target, const std::string& message, bool isOverlayUI, engine::Vector3 offset,
                     bool autoRotate);
    void ShowMessageObject(engine::Transform* target, const std::vector<PlxGiftInfo>& listReward,
                           const std::string& contentMessage, bool isOverlayUI, int themeBG, bool autoRotate,
                           int direction);
    void ShowMessageObjectHandle(engine::Transform* target, const std::vector<MissionPass::RewardData>& listReward,
                                 const std::string& contentMessage, bool isOverlayUI, int themeBG, bool autoRotate,
                                 int direction);
    void HideMessage();
    static MissionPass::RewardType GetRewardTypeByName(const std::string& name) {
        return ToolTipRewards::GetRewardTypeByName(name, true, false);
    }

    void Awake() override;
    void LateUpdate() override;

  private:
    // False when this show toggled the tooltip off.
    bool Toggle(engine::Transform* target);
    engine::Vector3 AnchorPoint(engine::Transform* target, bool isOverlayUI) const;
    void ShowArrow(engine::Vector3 at);
    // Places the bubble; answers whether icons keep their orientation.
    bool PlaceBubble(int direction, bool autoRotate);
    bool PlaceFor(ToolTipRewardItem* templ, int direction, bool autoRotate);
    engine::Routine C_Hide();
    engine::Routine C_LayoutPass(bool isOverlayUI, bool autoRotate);

    bool isShowed = false;
    int _prevMessGUIId = 0;
    engine::Ref<engine::RectTransform> _currentRectTransformBackground;
    engine::Routine hideRoutine_;
    engine::Vector3 anchor_;
    engine::Vector3 arrowBase_;
    int lastDirection_ = -1;
    bool twoColumns_ = false;
};

// The simpler reward strip inside mail rows.
class ToolTipInMailReward : public engine::Cloneable<ToolTipInMailReward> {
  public:
    bool _useInfiniteIcon = true;
    bool _useScrollView = true;
    bool usePlusSign = false;
    engine::Ref<engine::ScrollRect> _scrollView;
    engine::Ref<engine::RectTransform> _rectTransformObjectBackground;
    engine::Ref<engine::GameObject> _plusSignObject;
    engine::Ref<engine::ContentSizeFitter> contentSizeFitter;
    engine::Ref<ToolTipRewardItem> _objectReward;
    engine::Ref<engine::HorizontalLayoutGroup> _horizontalLayoutGroup;
    engine::Ref<engine::CanvasGroup> _scrollbarCanvasGroup;
    std::vector<engine::Ref<engine::GameObject>> listRewardObjectInMessage;

    void ShowMessageObject(const std::vector<PlxGiftInfo>& rewards);
    void ShowMessageObject(const std::vector<MissionPass::RewardData>& rewards);
    // Hides the strip's background.
    void ShowMessage();
    static MissionPass::RewardType GetRewardTypeByName(const std::string& name) {
        return ToolTipRewards::GetRewardTypeByName(name, false, true);
    }

  private:
    engine::Routine C_ScrollToStart();
};

class ToolTipInItemMail : public engine::Cloneable<ToolTipInItemMail> {};

}  // namespace game
