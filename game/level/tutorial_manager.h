#pragma once
// `TutorialManager`: the teaching steps around a level.
// - First level: the text under the goal bar ("Drag around to move\nthe hole.", then "Collect items shown on goal
//   bar!" on the first eaten prop, then "Collect all goal items to win!" once the first goal card is removed); each
//   step runs once.
// - Pre-level booster tutorial: when the pre-level popup opens on the level at which lightning or extra time unlocks
//   and its tutorial key ("<Type>_tutorial") is not set, the first such booster is free for the coming level and
//   stays selected once pressed; the key is set when the level starts with it.
// - The fail popup offers every booster unlocking at this level free for the retry, whatever its key.
// - In-level booster tutorial: on the level at which an in-level booster unlocks, the first button whose key is not
//   set gets one free use; the use sets the key. On the first bomb level the bomb panel comes first and the booster
//   tutorial follows when it is hidden.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/core/singletons/mono_singleton.h"

namespace engine {
class Text;
}

namespace game {

class PreBoosterButton;
class BaseInGameBoosterButton;

class TutorialManager : public MonoSingleton<TutorialManager> {
  public:
    static constexpr const char* kFirstText = "Drag around to move\nthe hole.";
    static constexpr const char* kSecondText = "Collect items shown on goal bar!";
    static constexpr const char* kLastText = "Collect all goal items to win!";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The pre-level popup opens / the fail popup opens.
    void CheckPreTutorial();
    void CheckPreTutorialFail();
    // The goal cards' entry finished: the in-level checks (bomb panel, booster tutorial).
    void CheckTutorial();
    // First level: a prop was eaten / the first goal card was removed or every prop collected.
    void SetupTutorialSecondLevelTxt();
    void TurnOffAllFirstTutText();
    // The first level's tutorial is over (the win popup's Continue after level 1): its text is hidden at once.
    void CompleteTutLv1();
    // The in-level view left: the text and the bubbles shrink away.
    void ResetTutComponents();

    // An in-level tutorial holds the level.
    bool Tut() const { return _inGameTut; }
    void SetTut(bool value) { _inGameTut = value; }
    bool PreTut() const { return _preTut; }
    // The text under the goal bar now ("" when hidden).
    std::string LowerText() const;
    // The place where the first-level text is drawn (the in-level view's).
    engine::Ref<engine::Text> descriptionBelowBox;

  private:
    void StartInLevelBoosterTutorial();
    void TurnOffPreTut();
    void TurnOffTut();
    void SetLowerText(const std::string& text, bool shown);

    bool _isDoneText = false;
    bool _isDoneText2 = false;
    bool _preTut = false;
    bool _inGameTut = false;
    engine::Ref<PreBoosterButton> _currentPreBoost;
    engine::Ref<BaseInGameBoosterButton> _currentBoost;
    engine::EventToken preEnter_{}, failEnter_{}, cardsDone_{}, eatProp_{}, viewExit_{}, boostUse_{};
    std::vector<std::pair<engine::Ref<PreBoosterButton>, engine::EventToken>> pressTokens_;
};

}  // namespace game
