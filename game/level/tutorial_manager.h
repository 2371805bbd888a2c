#pragma once
// `TutorialManager`: the teaching steps around a level.
// - First level: the guide box and the text under the goal bar ("Drag around to move\nthe hole.", then "Collect
//   items shown on goal bar!" on the first eaten prop, then "Collect all goal items to win!" once the first goal card
//   is removed); each step runs once.
// - Pre-level booster tutorial: when the pre-level popup opens on the level at which lightning or extra time unlocks
//   and its tutorial key ("<Type>_tutorial") is not set, the first such booster is lifted above a dark cover with a
//   bubble, a "FREE" tag and a hand tapping at it; it is free for the coming level and stays selected once pressed;
//   the key is set when the level starts with it. Closing the popup without pressing it leaves the key unset.
// - The fail popup offers every booster unlocking at this level free for the retry, whatever its key (no hand).
// - In-level booster tutorial: on the level at which an in-level booster unlocks, the first button whose key is not
//   set is lifted above a cover with its bubble, tag and hand; the level waits (no start on the first touch) until
//   that booster is used for free, which sets the key and starts the level. On the first bomb level the bomb panel
//   comes first and the booster tutorial follows when it is hidden. While either waits for its tap the hole and the
//   world wait too: the hole's control is off and physics does not step, so nothing falls in meanwhile.
// - The parts (cover, hands, bubbles, tags, guide box) are the in-level view's "TutorialLayer" and the pre-level
//   popup's "Panel/Tutorial"; a screen without them teaches the same without the pictures.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/singletons/mono_singleton.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class PreBoosterButton;
class BaseInGameBoosterButton;

class TutorialBoxCollider;

class TutorialManager : public MonoSingleton<TutorialManager> {
  public:
    static constexpr const char* kFirstText = "Drag around to move\nthe hole.";
    static constexpr const char* kSecondText = "Collect items shown on goal bar!";
    static constexpr const char* kLastText = "Collect all goal items to win!";
    static constexpr float kCoverAlpha = 0.8f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The pre-level popup opens / the fail popup opens.
    void CheckPreTutorial();
    void CheckPreTutorialFail();
    // The goal cards' entry finished: the in-level checks (bomb panel, booster tutorial).
    void CheckTutorial();
    // First level: the cards' entry finished (guide box, walls flag) / its first text.
    void StartTutorialNewVersion();
    void OnEnterCheckTutorialLvl1();
    // First level: a prop was eaten / the first goal card was removed or every prop collected.
    void SetupTutorialSecondLevelTxt();
    void TurnOffAllFirstTutText();
    // The guide box scales in over `duration` (end value above 0) or out in half of it.
    void TutorialGuideFade(float duration, float endValue);
    // The first level's tutorial is over (the win popup's Continue after level 1): its text is hidden at once.
    void CompleteTutLv1();
    // The in-level view left: the text, the guide box and the bubble shrink to nothing.
    void ResetTutComponents();

    // An in-level tutorial holds the level.
    bool Tut() const { return _inGameTut; }
    void SetTut(bool value) { SetInGameTut(value); }
    // The world (physics, and with it every fall into the hole) is stopped while an in-level tutorial waits.
    bool IsWorldHeld() const { return worldHeld_; }
    bool PreTut() const { return _preTut; }
    // The in-level checks of the current level are done.
    bool IsCheckingTutDone() const { return _isCheckTutDone; }
    // A level is being prepared: its own check has not run yet.
    void OnLevelPrepared() { _isCheckTutDone = false; }
    // The first level's start area is in force.
    bool IsStartTutorial() const { return _isStartTutorial; }
    // The text under the goal bar now ("" when hidden).
    std::string LowerText() const;
    // The place where the first-level text is drawn (the in-level view's).
    engine::Ref<engine::Text> descriptionBelowBox;
    // The pre-level "free" tag (the pre-level buttons read whether it shows).
    engine::GameObject* freePreboosterTag() const;
    // What a script or test sees of the tutorial's pictures.
    bool HandShown() const;
    bool CoverShown() const;
    std::string BubbleText() const;

    // Scale to 1.1, 0.9 and 1 over `d` (0.4, 0.3 and 0.3 of it).
    static void DoScaleInPopup(engine::Transform* rect, float d);

  private:
    // The pictures of one tutorial (pre-level or in-level).
    struct Parts {
        engine::Ref<engine::RectTransform> panel, hand, cover, right, left, tag, tapFx, arrow;
        engine::Ref<engine::Text> rightText, leftText;
        bool Bound() const { return static_cast<bool>(panel); }
    };
    struct PartPaths;
    static Parts BindParts(engine::Component* screen, const std::string& base, const PartPaths& paths);
    void BindPreParts();
    void BindInLevelParts();
    void StartInLevelBoosterTutorial();
    void TurnOffPreTut();
    // The pre-level tutorial's pictures hidden and its booster back in its row (whether pressed or not).
    void PutPreButtonBack();
    void TurnOffTut();
    void SetLowerText(const std::string& text, bool shown);
    void PunchLowerText();
    void KillHandSequence();

    bool _isStartTutorial = false;
    bool _isDoneText = false;
    bool _isDoneText2 = false;
    bool _preTut = false;
    bool _inGameTut = false;
    bool _isCheckTutDone = false;
    bool worldHeld_ = false;
    void SetInGameTut(bool value);
    bool _isPreTutLeft = false;
    bool _isBoostTutLeft = false;
    Parts pre_, in_;
    engine::Ref<engine::RectTransform> tutorialBoxRect;
    // The first level's start-area walls while they stand.
    engine::Ref<TutorialBoxCollider> tutorialBoxComponent;
    void RemoveWalls();
    engine::Ref<engine::Transform> preBoostPlacement, boosterPlacement;
    int preSiblingIndex_ = 0, _currentBoosterSiblingIndex = 0;
    engine::Sequence _mainSeq;
    engine::Ref<PreBoosterButton> _currentPreBoost;
    engine::Ref<BaseInGameBoosterButton> _currentBoost;
    engine::EventToken preEnter_{}, failEnter_{}, cardsDone_{}, eatProp_{}, viewExit_{}, boostUse_{};
    bool firstLevelAttached_ = false;
    std::vector<std::pair<engine::Ref<PreBoosterButton>, engine::EventToken>> pressTokens_;
};

}  // namespace game
