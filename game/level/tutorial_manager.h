#pragma once
// `TutorialManager`: the in-level and pre-level teaching steps: the first-level texts, the booster tutorials, the
// bomb tutorial and the booster-unlock check.
#include "engine/core/component.h"
#include "game/core/singletons/mono_singleton.h"

namespace game {

class TutorialManager : public MonoSingleton<TutorialManager> {
  public:
    // The first level's tutorial is over (the win popup's Continue after level 1): its text is hidden at once.
    void CompleteTutLv1();
    // An in-level tutorial holds the level (the clock starts frozen, the level does not start by itself).
    bool Tut() const { return _inGameTut; }
    void SetTut(bool value) { _inGameTut = value; }

  private:
    bool _inGameTut = false;
};

}  // namespace game
