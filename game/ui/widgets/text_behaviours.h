#pragma once
// Small components that format or guard texts, and a few one-line behaviours placed in screen layouts.
//
// Contract:
// - `NumberFormatsBitmapBehavior::ReFormat` keeps only the characters of "0123456789+-x/=" and, for style 1, 2 or 3,
//   writes each as the inline sprite tag of its position (+0, +15, +30); any other style keeps the characters.
// - The behaviours that act "every 0.1 s" sum frame times and act once the sum exceeds 0.1 s, then restart at 0.
// - `TextBubble::Setup` places a bubble beside a target with its pointer on the edge facing the target; a size
//   below 100 on either side takes `defaultSize`.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/time/time_span.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

// Digits and signs drawn as inline sprites (three styles of the 15 symbols in one sheet).
class NumberFormatsBitmapBehavior : public engine::Cloneable<NumberFormatsBitmapBehavior> {
  public:
    engine::Ref<engine::Text> txtContent;
    // The symbols in sheet order.
    static constexpr const char* kSymbols = "0123456789+-x/=";
    // The sprite-tag text of `text` in `bitmapFormat` (1-3); it also becomes `txtContent`'s text.
    std::string ReFormat(const std::string& text, int bitmapFormat);
    // The same without a label.
    static std::string Format(const std::string& text, int bitmapFormat);
};

// Countdown label: the game's duration text of a time span.
class TimerUpdater : public engine::Cloneable<TimerUpdater> {
  public:
    engine::Ref<engine::Text> timer;
    bool DHMFormat = false;
    engine::Text* Timer() const { return timer.get(); }
    std::string UpdateTime(engine::TimeSpan timeSpan);
};

class TextBubble : public engine::Cloneable<TextBubble> {
  public:
    enum class TextBubbleDirection { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    engine::Ref<engine::Text> content;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::GameObject> pointy;
    float pointyHeight = 0;
    engine::Vector2 defaultSize{300, 150};

    engine::Text* Content() const { return content.get(); }
    engine::Vector2 DefaultSize() const { return defaultSize; }
    void Setup(engine::Vector3 position, engine::Vector2 size, TextBubbleDirection direction,
               const std::string& txtContent, float distance);
    void SetDimension(engine::Vector2 dimension);

    float verticalDistanceToTarget() const { return _verticalDistanceToTarget; }
    float horizontalDistanceToTarget() const { return _horizontalDistanceToTarget; }

  private:
    float _verticalY = 0, _horizontalX = 0, _verticalDistanceToTarget = 0, _horizontalDistanceToTarget = 0;
};

// Cuts a label's text to `maxLength` characters followed by `suffix`, every frame.
class TextShorterHelper : public engine::Cloneable<TextShorterHelper> {
  public:
    engine::Ref<engine::Text> txt;
    int maxLength = 8;
    std::string suffix = "...";
    void Start() override;
    void LateUpdate() override;
};

// Mirrors one label's text into another.
class TextCopyHelper : public engine::Cloneable<TextCopyHelper> {
  public:
    engine::Ref<engine::Text> txtFrom;
    engine::Ref<engine::Text> txtFromTMP;
    engine::Ref<engine::Text> txtTo;
    void Update() override;
};

// Shows its label exactly while the button is not interactable (checked every 0.1 s).
class TextEnableWhenButtonDisable : public engine::Cloneable<TextEnableWhenButtonDisable> {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    float timeUpdate = 0;
    void LateUpdate() override;
};

// A button that needs a non-empty input.
class LimitTextDisableBtn : public engine::Cloneable<LimitTextDisableBtn> {
  public:
    engine::Ref<engine::InputField> textToLimitTMP;
    engine::Ref<engine::Button> btnToDisable;
    void Start() override;

  private:
    bool listening_ = false;
};

class DisableWhenStart : public engine::Cloneable<DisableWhenStart> {
  public:
    void Awake() override;
};

// Sends a run that starts in a later scene through start-up first.
class AutoSwitchToFirstScene : public engine::Cloneable<AutoSwitchToFirstScene> {
  public:
    void Awake() override;
};

// Collects played sound names (kept for the audio service's calls; it records nothing).
class CollectString : public engine::Cloneable<CollectString> {
  public:
    static CollectString* instance();
    std::vector<std::string> list;
    void Awake() override;
    void AddString(const std::string& str);
    void OnDestroy() override;
};

// Authoring aid: fills a sound-name list with every clip of the sound folder.
class Slave : public engine::Cloneable<Slave> {
  public:
    std::vector<std::string> soundData;
    void DoSomething();
};

}  // namespace game
