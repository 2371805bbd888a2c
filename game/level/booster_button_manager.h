#pragma once
// `BoosterButtonManager`: which button serves each booster. Buttons register themselves when they are created and
// live in the screens that own them; the manager holds references only. `BaseLockableButton` is the part of a
// booster button the rest of the game asks about (the in-level and pre-level buttons derive from it).
//
// Contract: the first button registered for a type stays; a missing button is ignored; an unregistered type has
// no button and 0 minutes left.
#include <map>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/data/booster_type.h"

namespace game {

class BaseLockableButton : public engine::Component {
  public:
    // Whole minutes left on an unlimited booster (0 for in-level buttons).
    virtual int GetTimeRemaining() const { return 0; }
};

class BoosterButtonManager {
  public:
    static BoosterButtonManager& I();
    void AddButton(BoosterType boosterType, BaseLockableButton* button);
    BaseLockableButton* GetButton(BoosterType boosterType) const;
    int GetTimeRemaining(BoosterType boosterType) const;

  private:
    std::map<BoosterType, engine::Ref<BaseLockableButton>> buttons_;
};

}  // namespace game
