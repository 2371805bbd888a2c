/*
 * Formats, trims, mirrors and places small pieces of screen text, with a few one-step scene
 * behaviours beside them. The components do not call one another: each works on the labels,
 * buttons and rects it holds references to, and does nothing with one that is unset. Some poll in
 * Update or LateUpdate, the others act in Awake or Start, on an input event or when called. Only
 * the sound-name collector has shared state, one static reference to its current instance.
 */
#include "game/ui/widgets/text_behaviours.h"

#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/io/resources.h"
#include "game/core/util/util_helper.h"
#include "game/data/firebase_remote_config_mgr.h"

namespace game {

namespace {
constexpr float kCheckInterval = 0.1f;
constexpr float kBubbleMinSide = 100;
constexpr float kBubbleGap = 100;
// Pulls the pointer this far into the bubble, so the two overlap and no seam shows between them.
constexpr float kPointerInset = 8;
constexpr int kStyleStride = 15;
constexpr int kStartUpScene = 1;
}  // namespace

// ---- NumberFormatsBitmapBehavior ----

std::string NumberFormatsBitmapBehavior::Format(const std::string& text, int bitmapFormat) {
    std::string out;
    for (char ch : text) {
        // strchr also finds the terminating zero, so a zero character in the text would count as
        // symbol 15; the test on ch keeps it out.
        const char* at = ch ? std::strchr(kSymbols, ch) : nullptr;
        if (!at) continue;
        // The position in kSymbols picks the sprite: '-' is at 11, so style 1 writes <sprite=11>,
        // style 2 <sprite=26> and style 3 <sprite=41>.
        const int k = static_cast<int>(at - kSymbols);
        if (bitmapFormat >= 1 && bitmapFormat <= 3)
            out += "<sprite=" + std::to_string(k + (bitmapFormat - 1) * kStyleStride) + ">";
        else
            out += ch;
    }
    return out;
}

std::string NumberFormatsBitmapBehavior::ReFormat(const std::string& text, int bitmapFormat) {
    std::string out = Format(text, bitmapFormat);
    if (txtContent) txtContent->SetText(out);
    return out;
}

// ---- TimerUpdater ----

std::string TimerUpdater::UpdateTime(engine::TimeSpan timeSpan) {
    std::string text = UtilHelper::ConvertTimer(timeSpan.Ticks() / engine::TimeSpan::TicksPerSecond, false);
    if (timer) timer->SetText(text);
    return text;
}

// ---- TextBubble ----

void TextBubble::SetDimension(engine::Vector2 dimension) {
    if (!rectTransform) return;
    rectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, dimension.x);
    rectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, dimension.y);
}

void TextBubble::Setup(engine::Vector3 position, engine::Vector2 size, TextBubbleDirection direction,
                       const std::string& txtContent, float distance) {
    if (!rectTransform) {
        engine::Log::Error("TextBubble: " + gameObject()->name + " has no bubble rect");
        return;
    }
    // One short side replaces both: 400 x 90 becomes the whole defaultSize, not 400 x 150.
    if (size.x < kBubbleMinSide || size.y < kBubbleMinSide) size = defaultSize;
    SetDimension(size);
    // Read back after SetDimension, so the distances follow the size just applied. With 300 x 150
    // and a pointer of 40, the bubble's centre moves 215 vertically or 290 horizontally before the
    // caller's distance is added, and the pointer sits 87 or 162 from the centre.
    const float w = rectTransform->width(), h = rectTransform->height(), p = pointyHeight;
    _verticalDistanceToTarget = p + h / 2 + kBubbleGap;
    _horizontalDistanceToTarget = p + w / 2 + kBubbleGap;
    _verticalY = h / 2 + p / 2 - kPointerInset;
    _horizontalX = w / 2 + p / 2 - kPointerInset;
    if (content) content->SetText(txtContent);
    rectTransform->SetPosition(position);
    rectTransform->SetLocalScale(1);
    rectTransform->SetLocalRotation(engine::Quaternion::identity());
    engine::Transform* pt = pointy ? pointy->transform() : nullptr;
    const float z = pt ? pt->localPosition().z : 0;
    engine::Vector2 move;
    float angle = 0;
    engine::Vector3 pointer;
    switch (direction) {
        // The direction names the side of the target the bubble goes to, so the pointer takes the
        // opposite edge: a bubble on the left carries it on its right.
        case TextBubbleDirection::Left:
            angle = 90, pointer = {_horizontalX, 0, z}, move = {-(_horizontalDistanceToTarget + distance), 0};
            break;
        case TextBubbleDirection::Right:
            angle = -90, pointer = {-_horizontalX, 0, z}, move = {_horizontalDistanceToTarget + distance, 0};
            break;
        case TextBubbleDirection::Top:
            angle = 0, pointer = {0, -_verticalY, z}, move = {0, _verticalDistanceToTarget + distance};
            break;
        case TextBubbleDirection::Bottom:
            angle = 180, pointer = {0, _verticalY, z}, move = {0, -(_verticalDistanceToTarget + distance)};
            break;
        default:
            // An unknown direction leaves the bubble sized and filled but still on the given
            // position, with the pointer unchanged.
            return;
    }
    if (pt) {
        pt->SetLocalEulerAngles({0, 0, angle});
        pt->SetLocalPosition(pointer);
    }
    // Relative to the position set above, so a repeated Setup starts from the target again and
    // shifts do not add up.
    rectTransform->SetAnchoredPosition(rectTransform->anchoredPosition() + move);
}

// ---- small behaviours ----

void TextShorterHelper::Start() {
    if (!txt) txt = gameObject()->GetComponent<engine::Text>();
}

void TextShorterHelper::LateUpdate() {
    if (!txt || maxLength < 0) return;
    const std::string& t = txt->text();
    // A cut text is still longer than maxLength, so it is cut again next frame, but with the same
    // result: "abcdefghij" gives "abcdefgh...", whose first 8 characters are unchanged. Length
    // counts bytes of the string.
    if (static_cast<int>(t.size()) > maxLength) txt->SetText(t.substr(0, static_cast<size_t>(maxLength)) + suffix);
}

void TextCopyHelper::Update() {
    // txtFrom wins when both sources are set. Comparing first avoids setting an unchanged text
    // every frame.
    if (txtFrom && txtTo) {
        if (txtFrom->text() != txtTo->text()) txtTo->SetText(txtFrom->text());
    } else if (txtFromTMP && txtTo && txtFromTMP->text() != txtTo->text()) {
        txtTo->SetText(txtFromTMP->text());
    }
}

void TextEnableWhenButtonDisable::LateUpdate() {
    timeUpdate += engine::Time::deltaTime;
    if (timeUpdate <= kCheckInterval) return;
    timeUpdate = 0;
    if (button && text) text->SetEnabled(!button->interactable());
}

void LimitTextDisableBtn::Start() {
    // The flag keeps a repeated Start from adding a second listener; without an input field it
    // stays false, so a later Start can still subscribe.
    if (listening_ || !textToLimitTMP) return;
    listening_ = true;
    engine::Ref<LimitTextDisableBtn> self(this);
    textToLimitTMP->onValueChanged.AddListener([self](std::string value) {
        if (self && self->btnToDisable) self->btnToDisable->SetInteractable(!value.empty());
    });
}

void DisableWhenStart::Awake() { gameObject()->SetActive(false); }

void AutoSwitchToFirstScene::Awake() {
    // Once the remote config fetch is complete, start-up has nothing left to do here and the scene
    // stays.
    if (FirebaseRemoteConfigMgr::fetchComplete) return;
    engine::Log::Info("Auto switch to first scene");
    engine::SceneManager::LoadScene(kStartUpScene);
}

namespace {
engine::Ref<CollectString>& CollectStringInstance() {
    static engine::Ref<CollectString> instance;
    return instance;
}
}  // namespace

CollectString* CollectString::instance() { return CollectStringInstance().get(); }

void CollectString::Awake() {
    CollectStringInstance() = this;
    engine::DontDestroyOnLoad(gameObject());
}

void CollectString::AddString(const std::string&) {}

void CollectString::OnDestroy() {
    // Only the current instance clears the reference; an older one destroyed after a newer Awake
    // must not wipe the newer one.
    if (CollectStringInstance().get() == this) CollectStringInstance() = nullptr;
}

void Slave::DoSomething() {
    soundData.clear();
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept;
    // "Sounds/click" gives "click".
    for (const auto& path : engine::Resources::ListFolder("Sounds"))
        soundData.push_back(path.substr(path.rfind('/') + 1));
}

}  // namespace game
