/*
 * Shows a speech bubble at a target, holding a text or a grid of rewards, and fills a simpler
 * reward strip for mail rows. A show passes the toggle check, activates the right bubble, stores
 * the anchor and the arrow's base point, and only then places the bubble, because placement reads
 * all of these. Reward cells are made by writing into a shared template and cloning it, so the
 * template has to be complete before each clone. A pass at the end of the frame adjusts what
 * depends on the finished content, and the next touch starts a delayed close.
 */
#include "game/ui/widgets/tool_tip_control.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "game/audio/audio_system.h"
#include "game/ui/widgets/tool_tip_rewards_port.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kHideDelay = 0.25f;
constexpr float kArrowScaleIn = 0.3f;
// Four rewards stay in one column, the fifth starts the second.
constexpr int kOneColumnBelow = 5;
constexpr int kTightSpacingAbove = 8;
constexpr int kMailScrollFrom = 6;
// Number of successive frames in which the mail strip is put back to its start.
constexpr int kMailScrollResets = 5;

// What one direction does to the bubble and its contents. The rotation turns the bubble's art so
// that its corner faces the target, and the scales undo that for the cells inside. Direction 0
// turns y over and keeps x, so a template scale of -1 on y is enough; direction 1 is a half turn
// about z, where the template restores y and amountScale restores x so the number reads normally.
struct Placement {
    Vector3 rotation;
    engine::GridLayoutGroup::Corner corner;
    Vector3 templateScale, plusScale, amountScale, captionScale;
};
// Directions 0..3: top-left, top-right, bottom-left, bottom-right.
const Placement kPlacements[4] = {
    {{0, 180, 180}, engine::GridLayoutGroup::Corner::LowerLeft, {1, -1, 1}, {0.5f, -0.5f, 0.5f}, {1, 1, 1}, {1, 1, 1}},
    {{0, 0, 180}, engine::GridLayoutGroup::Corner::LowerRight, {1, -1, 1}, {0.5f, -0.5f, 0.5f}, {-1, 1, 1}, {-1, 1, 1}},
    {{0, 0, 0}, engine::GridLayoutGroup::Corner::UpperLeft, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}, {1, 1, 1}},
    {{0, 180, 0}, engine::GridLayoutGroup::Corner::UpperRight, {-1, 1, 1}, {-0.5f, 0.5f, 0.5f}, {1, 1, 1}, {-1, 1, 1}},
};

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::string Lower(std::string s) {
    // Taking unsigned char matters: tolower is undefined for the negative values a plain char can
    // hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// ---- shared rules ----

MissionPass::RewardType ToolTipRewards::GetRewardTypeByName(std::string name, bool inChallengeOnly,
                                                            bool mapLowerHeart) {
    // The lower-case "heartTime" is mapped only for callers that ask for it, here the mail strip;
    // the tooltip leaves that name as it is.
    if (name == "HeartMinutes" || (mapLowerHeart && name == "heartTime")) name = "HeartTime";
    if (Contains(name, "OTime")) {
        // Index 0 gives "OTime1" and index 7 gives "OTime4" through the clamp. Without an index
        // the name goes on unchanged.
        if (std::optional<int> index = ToolTipRewardsPort::Get().WeeklyObjectIndex(inChallengeOnly))
            name = "OTime" + std::to_string(std::clamp(*index + 1, 1, 4));
    }
    return {name, name};
}

std::vector<MissionPass::RewardData> ToolTipRewards::FromGifts(const std::vector<PlxGiftInfo>& gifts,
                                                               bool inChallengeOnly, bool mapLowerHeart) {
    // One entry per gift in the same order; gifts with equal names are not merged.
    std::vector<MissionPass::RewardData> out;
    for (const auto& g : gifts)
        out.emplace_back(GetRewardTypeByName(g.nameGift, inChallengeOnly, mapLowerHeart), g.countGift);
    return out;
}

engine::SpritePtr ToolTipRewards::Icon(const std::string& abbreviation) {
    return ToolTipRewardsPort::Get().RewardIcon(abbreviation);
}

bool ToolTipRewards::IsTimed(const std::string& abbreviation) {
    // Case-sensitive: "heartTime" is timed, "bonustime" is not.
    return Contains(abbreviation, "Time") || Contains(abbreviation, "Minute");
}

// ---- ToolTipRewardItem ----

ToolTipRewardItem::ToolTipRewardItem(const ToolTipRewardItem& o) : Cloneable(o) {
    // Each part reference is copied together with the item it came from, and Awake then binds it
    // to this item. A part added to the class needs a line in both places, or a cloned cell will
    // not get it like the others.
    _spriteReward.CopyFrom(o._spriteReward, &o);
    _iconTime.CopyFrom(o._iconTime, &o);
    _iconX2.CopyFrom(o._iconX2, &o);
    _textRewardQuantity.CopyFrom(o._textRewardQuantity, &o);
}

void ToolTipRewardItem::Awake() {
    _spriteReward.Rebind(this);
    _iconTime.Rebind(this);
    _iconX2.Rebind(this);
    _textRewardQuantity.Rebind(this);
}

// ---- ToolTipControl ----

void ToolTipControl::Awake() {
    // A grid assigned in the layout is kept; the lookup only fills an empty reference.
    if (_rectTransformObjectBackground)
        if (!gridLayout)
            gridLayout = _rectTransformObjectBackground->gameObject()->GetComponent<engine::GridLayoutGroup>();
    HideMessage();
}

bool ToolTipControl::Toggle(engine::Transform* target) {
    // Stops a close started by the touch that led to this show; otherwise it would hide the new
    // content up to 0.25 s later.
    StopRoutine(hideRoutine_);
    // A null target counts as id 0, so two shows without a target in a row toggle like two shows
    // on the same one.
    const int id = target ? static_cast<int>(target->gameObject()->GetInstanceID()) : 0;
    // Hiding leaves the id in place, so isShowed must be tested too; without it a closed tooltip
    // could not be reopened on the same target.
    if (id == _prevMessGUIId && isShowed) {
        HideMessage();
        return false;
    }
    _prevMessGUIId = id;
    return true;
}

Vector3 ToolTipControl::AnchorPoint(engine::Transform* target, bool isOverlayUI) const {
    if (!target) return {};
    Vector3 p = target->position();
    // Overlay positions are used as they are; other canvases go through their event camera to a
    // screen point with z 0.
    if (isOverlayUI) return p;
    auto* canvas = target->gameObject()->GetComponentInParent<engine::Canvas>();
    const engine::ScreenCamera* camera = canvas ? canvas->eventCamera() : nullptr;
    Vector2 s = engine::ui::WorldToScreenPoint(camera, p);
    return {s.x, s.y, 0};
}

void ToolTipControl::ShowArrow(Vector3 at) {
    if (!_rectTransformArrow) return;
    engine::Transform* arrow = _rectTransformArrow.get();
    arrow->gameObject()->SetActive(true);
    // The old tween is killed before the new one starts, so a show during a running scale-in does
    // not leave two tweens driving the same scale.
    arrow->SetLocalScale(0);
    engine::Tweens::Kill(arrow);
    engine::DOScale(arrow, scaleTarget, kArrowScaleIn).SetEase(engine::Ease::OutBack);
    arrow->SetPosition(at);
    // PlaceFor adds its shift to this stored point, not to the arrow's current position, so
    // placing several times does not move the arrow further each time.
    arrowBase_ = at;
}

void ToolTipControl::ShowMessage(engine::Transform* target, const std::string& message, bool isOverlayUI,
                                 Vector3 offset, bool autoRotate) {
    if (!Toggle(target)) return;
    engine::Log::Info("--- ToolTip ShowMessage");
    // Must precede PlaceBubble, which chooses the bubble by whether the reward bubble is active.
    if (_rectTransformBackground) _rectTransformBackground->gameObject()->SetActive(true);
    if (_rectTransformObjectBackground) _rectTransformObjectBackground->gameObject()->SetActive(false);
    isShowed = true;
    // The offset moves only the arrow; the corner is still chosen from the target's own anchor.
    anchor_ = AnchorPoint(target, isOverlayUI);
    ShowArrow(anchor_ + offset);
    if (_textMessage) _textMessage->SetText(message);
    PlaceBubble(-1, autoRotate);
}

void ToolTipControl::ShowMessageObject(engine::Transform* target, const std::vector<PlxGiftInfo>& listReward,
                                       const std::string& contentMessage, bool isOverlayUI, int themeBG,
                                       bool autoRotate, int direction) {
    ShowMessageObjectHandle(target, ToolTipRewards::FromGifts(listReward, true, false), contentMessage, isOverlayUI,
                            themeBG, autoRotate, direction);
}

void ToolTipControl::ShowMessageObjectHandle(engine::Transform* target,
                                             const std::vector<MissionPass::RewardData>& listReward,
                                             const std::string& contentMessage, bool isOverlayUI, int themeBG,
                                             bool autoRotate, int direction) {
    // When this show closes the tooltip, nothing below runs and the old cells stay until the next
    // reward show replaces them.
    if (!Toggle(target)) return;
    if (_textMessageObject) _textMessageObject->SetText(contentMessage);
    if (_ImgBG && !_themeBG_Sprites.empty()) {
        // The index is clamped, so with 3 sprites theme 7 takes the last and theme -1 the first.
        // The border scale tests the unclamped number.
        const engine::SpritePtr& theme = _themeBG_Sprites[static_cast<size_t>(
            std::clamp(themeBG, 0, static_cast<int>(_themeBG_Sprites.size()) - 1))];
        // The bubble's own copy carries the scale of its border: the theme sprite is shared by every screen.
        if (theme) {
            auto own = std::make_shared<engine::Sprite>(*theme);
            own->pixelsPerUnit = themeBG == 1 ? 2 : 1;
            _ImgBG->sprite = std::move(own);
        } else {
            _ImgBG->sprite = nullptr;
        }
    }
    // Width and top padding return to their base values, since C_LayoutPass may have enlarged them
    // for an earlier caption.
    if (layoutElement) layoutElement->minWidthValue = 0;
    if (gridLayout) gridLayout->padding.top = 30;
    if (_rectTransformBackground) _rectTransformBackground->gameObject()->SetActive(false);
    if (_rectTransformObjectBackground) _rectTransformObjectBackground->gameObject()->SetActive(true);
    isShowed = true;
    anchor_ = AnchorPoint(target, isOverlayUI);
    ShowArrow(anchor_);
    // False means the icons have to be mirrored in x for this direction; the cell loop applies it.
    const bool keep = PlaceBubble(direction, autoRotate);

    for (auto& go : listRewardObjectInMessage)
        if (go) engine::Destroy(go.get());
    listRewardObjectInMessage.clear();

    // Holds pointers into listReward, valid only during this call, so they must not be passed on
    // to the routine. Filtering first makes the column count depend on the rewards really shown: 6
    // rewards with 2 unknown icons stay in one column.
    std::vector<std::pair<const MissionPass::RewardData*, engine::SpritePtr>> shown;
    int missing = 0;
    for (const auto& r : listReward) {
        if (auto icon = ToolTipRewards::Icon(r.RewardType.AbbreviationName))
            shown.emplace_back(&r, icon);
        else
            ++missing;
    }
    if (missing > 0)
        engine::Log::Warning("ToolTipControl: " + std::to_string(missing) + " rewards without an icon left out");
    twoColumns_ = shown.size() >= static_cast<size_t>(kOneColumnBelow);
    if (!shown.empty() && gridLayout) {
        // Reset first, because the grid keeps the tight spacing of an earlier show; only 9 or more
        // rewards set -5 again.
        gridLayout->spacing = {0, 0};
        gridLayout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        gridLayout->constraintCount = twoColumns_ ? 2 : 1;
        if (shown.size() > static_cast<size_t>(kTightSpacingAbove)) gridLayout->spacing = {-5, 0};
    }
    engine::Transform* bubble = _rectTransformObjectBackground ? _rectTransformObjectBackground.get() : nullptr;
    for (size_t i = 0; i < shown.size() && bubble; ++i) {
        const auto& reward = *shown[i].first;
        const std::string& abbrev = reward.RewardType.AbbreviationName;
        // Any name with "frame" in it, whatever its case, uses the frame template; without one it
        // falls back to the normal template.
        ToolTipRewardItem* templ =
            Contains(Lower(abbrev), "frame") && _objectRewardFrame ? _objectRewardFrame.get() : _objectReward.get();
        if (!templ) continue;
        // A plus goes in front of every cell but the first, giving cell, plus, cell; C_LayoutPass
        // relies on this order.
        if (i > 0 && usePlusSign && _plusSignObject) {
            engine::GameObject* plus = engine::Instantiate(_plusSignObject.get(), bubble, false);
            plus->SetActive(true);
            listRewardObjectInMessage.emplace_back(plus);
        }
        // The template is written, not the clone, so each value below must be set on every turn,
        // or a cell would inherit it from the reward before.
        if (templ->_spriteReward) {
            templ->_spriteReward->sprite = shown[i].second;
            auto s = templ->_spriteReward->transform()->localScale();
            s.x = keep ? 1.0f : -1.0f;
            templ->_spriteReward->transform()->SetLocalScale(s);
        }
        // Both spellings of extraTime contain "Time" and would count as timed, so they are
        // excepted by name.
        const bool plain = abbrev == "extraTime" || abbrev == "ExtraTime" || !ToolTipRewards::IsTimed(abbrev);
        if (templ->_textRewardQuantity)
            templ->_textRewardQuantity->SetText(plain ? std::to_string(reward.Quantity)
                                                      : MissionPassRewardView::GetFormatTimeReward(reward.Quantity));
        // Decided by the sprite's name, not the reward's; such a reward shows the x2 icon in place
        // of the clock, never both.
        const bool doubled = Contains(shown[i].second->name, "OTime");
        SetActive(templ->_iconTime ? templ->_iconTime->gameObject() : nullptr, !plain && !doubled);
        SetActive(templ->_iconX2 ? templ->_iconX2->gameObject() : nullptr, doubled);
        engine::GameObject* cell = engine::Instantiate(templ->gameObject(), bubble, false);
        cell->SetActive(true);
        listRewardObjectInMessage.emplace_back(cell);
    }
    // Skipped when there is neither a caption to measure nor a two-column grid with plus signs to
    // tidy. The routine gets its flags by value and reads the rest from members when it resumes.
    if ((twoColumns_ && usePlusSign) || !contentMessage.empty()) StartRoutine(C_LayoutPass(isOverlayUI, autoRotate));
}

engine::Routine ToolTipControl::C_LayoutPass(bool isOverlayUI, bool autoRotate) {
    // Waits until the frame's end, so the cells and the caption set by the show are in place
    // before anything is measured.
    co_await engine::Wait::EndOfFrame();
    if (isOverlayUI) PlaceBubble(-1, autoRotate);
    const std::string caption = _textMessageObject ? _textMessageObject->text() : "";
    if (!caption.empty()) {
        // The bubble becomes at least 50 wider than the caption, and the cells move down to make
        // room: 55 for one line, 80 when the caption contains a line break.
        if (layoutElement) layoutElement->minWidthValue = _textMessageObject->preferredWidth() + 50;
        if (gridLayout) gridLayout->padding.top = caption.find('\n') != std::string::npos ? 80 : 55;
    }
    if (!(twoColumns_ && usePlusSign) || !_rectTransformObjectBackground) co_return;
    // Rows are compared by position below, so the layout has to be up to date first.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_rectTransformObjectBackground.get());
    auto rowOf = [](engine::GameObject* go) {
        auto* rt = go->GetComponent<engine::RectTransform>();
        return rt ? rt->anchoredPosition().y : 0.0f;
    };
    // Cells and plus signs alternate: cell, plus, cell, plus, ...
    for (size_t i = 1; i + 1 < listRewardObjectInMessage.size(); i += 2) {
        engine::GameObject* plus = listRewardObjectInMessage[i].get();
        engine::GameObject* before = listRewardObjectInMessage[i - 1].get();
        engine::GameObject* after = listRewardObjectInMessage[i + 1].get();
        if (!plus || !before || !after) continue;
        // Exact comparison works because the grid gives cells of one row the same y.
        const float y = rowOf(plus);
        if (y == rowOf(before) && y == rowOf(after)) continue;
        // A plus separated from the cell before it only loses its picture and stays an active
        // object; one that ends its row, with the next cell on another, is switched off as a
        // whole.
        if (y != rowOf(before)) {
            if (auto* img = plus->GetComponent<engine::Image>()) img->SetEnabled(false);
        } else {
            plus->SetActive(false);
        }
        // At most one plus is changed in a pass; the positions read so far belong to the layout
        // before that change.
        break;
    }
}

bool ToolTipControl::PlaceBubble(int direction, bool autoRotate) {
    // Runs once per template so that both get the scales of the chosen direction. The direction
    // comes from the same inputs, so the second run repeats the bubble and arrow placement with
    // the same result.
    PlaceFor(_objectReward.get(), direction, autoRotate);
    return PlaceFor(_objectRewardFrame ? _objectRewardFrame.get() : _objectReward.get(), direction, autoRotate);
}

bool ToolTipControl::PlaceFor(ToolTipRewardItem* templ, int direction, bool autoRotate) {
    const bool rewardShown =
        _rectTransformObjectBackground && _rectTransformObjectBackground->gameObject()->activeSelf();
    _currentRectTransformBackground = rewardShown ? _rectTransformObjectBackground : _rectTransformBackground;
    engine::RectTransform* bubble = _currentRectTransformBackground.get();
    // -1 means "not chosen" at both levels: a ForceDirection of 2 beats any request, and only when
    // both are -1 does the anchor decide.
    int d = ForceDirection != -1 ? ForceDirection : direction;
    if (d == -1) {
        const Vector3 own = transform()->position();
        // The anchor is compared with the tooltip's own position: a target left of it and below
        // gives 2 with auto-rotate, left and above gives 0. Without auto-rotate the height is
        // ignored, and equal x counts as right.
        const bool left = anchor_.x < own.x, below = anchor_.y < own.y;
        d = !autoRotate ? (left ? 2 : 3) : (left ? (below ? 2 : 0) : (below ? 3 : 1));
    }
    const int k = std::clamp(d, 0, 3);
    lastDirection_ = k;
    const Placement& p = kPlacements[k];
    const Vector2 positions[4] = {_topLeftPosition, _topRightPosition, _bottomLeftPosition, _bottomRightPosition};
    const bool hasGrid = static_cast<bool>(gridLayout);
    // Without a grid the bubble counts as one column and takes the one-column arrow shift.
    const int columns = hasGrid ? gridLayout->constraintCount : 1;
    if (_rectTransformArrow) {
        const Vector3 shift = columns <= 1 ? offsetOverlayArray[k] : offset2LinesOverlayArray[k];
        _rectTransformArrow->SetPosition(arrowBase_ + shift);
    }
    if (bubble) {
        bubble->SetAnchoredPosition(positions[k]);
        // Only x and y come from the corner position; z is set to 0 to keep the bubble in the
        // plane of its parent.
        auto lp = bubble->localPosition();
        bubble->SetLocalPosition({lp.x, lp.y, 0});
        bubble->SetLocalEulerAngles(p.rotation);
    }
    // The text takes the same half turns as the bubble; a half turn applied twice cancels out, so
    // the message stays readable inside a turned bubble.
    if (_textMessage) _textMessage->transform()->SetLocalEulerAngles(p.rotation);
    if (hasGrid) {
        gridLayout->startCorner = p.corner;
        if (templ) templ->transform()->SetLocalScale(p.templateScale);
        if (_plusSignObject) _plusSignObject->transform()->SetLocalScale(p.plusScale);
        if (templ && templ->_textRewardQuantity) templ->_textRewardQuantity->transform()->SetLocalScale(p.amountScale);
        if (_textMessageObject) _textMessageObject->transform()->SetLocalScale(p.captionScale);
    }
    engine::Log::Info("---- " + std::to_string(k));
    return boolArray[k];
}

void ToolTipControl::HideMessage() {
    isShowed = false;
    if (_rectTransformArrow) {
        // Kills the scale-in as well, so it does not go on working on a hidden arrow. Hiding the
        // arrow is enough, as both bubbles hang from it.
        engine::Tweens::Kill(_rectTransformArrow.get());
        _rectTransformArrow->gameObject()->SetActive(false);
    }
}

engine::Routine ToolTipControl::C_Hide() {
    co_await engine::Wait::Seconds(kHideDelay);
    HideMessage();
}

void ToolTipControl::LateUpdate() {
    // Further touches during the delay do not restart it: the close comes 0.25 s after the first
    // one.
    if (isShowed && engine::Input::GetMouseButtonDown(0) && !hideRoutine_.IsRunning())
        hideRoutine_ = StartRoutine(C_Hide());
}

// ---- ToolTipInMailReward ----

void ToolTipInMailReward::ShowMessageObject(const std::vector<PlxGiftInfo>& rewards) {
    ShowMessageObject(ToolTipRewards::FromGifts(rewards, false, true));
}

void ToolTipInMailReward::ShowMessageObject(const std::vector<MissionPass::RewardData>& rewards) {
    if (rewards.empty()) {
        // Hides the whole component and returns early, so earlier cells stay in the list until the
        // next show with rewards.
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (contentSizeFitter) contentSizeFitter->SetEnabled(true);
    if (_rectTransformObjectBackground) _rectTransformObjectBackground->gameObject()->SetActive(true);
    for (auto& go : listRewardObjectInMessage)
        if (go) engine::Destroy(go.get());
    listRewardObjectInMessage.clear();
    std::vector<std::pair<const MissionPass::RewardData*, engine::SpritePtr>> shown;
    for (const auto& r : rewards)
        if (auto icon = ToolTipRewards::Icon(r.RewardType.AbbreviationName)) shown.emplace_back(&r, icon);
    // Rewards without any known icon leave the strip active but empty, as the old cells are
    // already gone.
    if (shown.empty()) return;
    if (_useScrollView) {
        const bool scrolls = shown.size() >= static_cast<size_t>(kMailScrollFrom);
        if (_scrollbarCanvasGroup) _scrollbarCanvasGroup->alpha = scrolls ? 1.0f : 0.0f;
        if (_horizontalLayoutGroup)
            _horizontalLayoutGroup->padding.left = _horizontalLayoutGroup->padding.right = scrolls ? 30 : 0;
        // The fitter is switched off before the fixed size is set, because an enabled one would
        // drive the size itself. Five rewards take the fixed size, six let the content grow and
        // scroll.
        if (contentSizeFitter) contentSizeFitter->SetEnabled(scrolls);
        if (!scrolls && _rectTransformObjectBackground) _rectTransformObjectBackground->SetSizeDelta({660, 129.36f});
    }
    engine::Transform* parent = _rectTransformObjectBackground ? _rectTransformObjectBackground.get() : transform();
    for (size_t i = 0; i < shown.size() && _objectReward; ++i) {
        const auto& reward = *shown[i].first;
        const std::string& abbrev = reward.RewardType.AbbreviationName;
        if (i > 0 && usePlusSign && _plusSignObject) {
            engine::GameObject* plus = engine::Instantiate(_plusSignObject.get(), parent, false);
            plus->SetActive(true);
            listRewardObjectInMessage.emplace_back(plus);
        }
        ToolTipRewardItem* templ = _objectReward.get();
        if (templ->_spriteReward) templ->_spriteReward->sprite = shown[i].second;
        const bool timed = ToolTipRewards::IsTimed(abbrev);
        std::string amount;
        // Three forms of amount: a duration for timed rewards while the infinite icon is in use, a
        // bare number for coins, and "x3" for a quantity of 3 of anything else.
        if (timed && _useInfiniteIcon)
            amount = MissionPassRewardView::GetFormatTimeReward(reward.Quantity);
        else if (Contains(abbrev, "Coin") || Contains(abbrev, "coin"))
            amount = std::to_string(reward.Quantity);
        else
            amount = "x" + std::to_string(reward.Quantity);
        if (templ->_textRewardQuantity) templ->_textRewardQuantity->SetText(amount);
        SetActive(templ->_iconTime ? templ->_iconTime->gameObject() : nullptr, timed && _useInfiniteIcon);
        engine::GameObject* cell = engine::Instantiate(templ->gameObject(), parent, false);
        cell->SetActive(true);
        listRewardObjectInMessage.emplace_back(cell);
    }
    // Started after all cells exist, so the resets act on the filled strip.
    StartRoutine(C_ScrollToStart());
}

void ToolTipInMailReward::ShowMessage() {
    if (_rectTransformObjectBackground) _rectTransformObjectBackground->gameObject()->SetActive(false);
}

engine::Routine ToolTipInMailReward::C_ScrollToStart() {
    for (int i = 0; i < kMailScrollResets; ++i) {
        co_await engine::Wait::EndOfFrame();
        if (_scrollView) {
            // Stops leftover scrolling speed first, or it would carry the content away from the
            // start again. Repeating over several frames holds the position while the layout
            // settles.
            _scrollView->StopMovement();
            _scrollView->SetNormalizedPosition({0, 0});
        }
    }
}

}  // namespace game
