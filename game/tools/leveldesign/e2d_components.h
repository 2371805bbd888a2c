#pragma once
// Small pieces of the level-design tool's scenes:
// - `E2DLoading`, the overlay that covers the screen while a request to the design store runs: `Enter` shows it
//   and starts its dots ("Loading", then one, two, three dots and none again, every 0.2 s; a second `Enter` keeps
//   the one routine); `StopLoading(mess)` stops the dots, writes `mess` into the label and hides the overlay.
//   `Exit(mess)` does the same from a routine of the overlay's own.
// - `E2DTest`, the check of a level's exchange form when its scene starts: the form of `levelSample` goes to the
//   log as an error line, is read back into the static `Level`, and "theme/timer/goals/props" of the read level
//   is logged.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/gameplay/level/level.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace game::leveldesign {

class E2DLoading : public engine::Component {
  public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> loadingText;

    void Enter();
    void StopLoading(const std::string& mess);
    void Exit(const std::string& mess);
    bool IsLoading() const { return dots_.IsRunning(); }

    // An overlay of its own over everything on screen (a canvas with a dimmed backdrop and a label), hidden.
    static E2DLoading* Create(engine::Transform* parent = nullptr);

  private:
    engine::Routine Dots();
    engine::Routine C_Exit(std::string mess);
    engine::Routine dots_;
};

class E2DTest : public engine::Component {
  public:
    ::game::Level levelSample;
    // The level read back from the form, none until a check ran.
    static inline std::optional<::game::Level> Level;
    void Start() override;
};

}  // namespace game::leveldesign
