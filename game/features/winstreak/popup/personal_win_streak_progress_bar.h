#pragma once
// `PersonalWinStreakProgressBar`: the vertical bar beside the win-streak map: one marker per check point (the wins
// needed to reach it), one separator per win between two markers, and a fill with the streak number riding on it.
// Every win of the season has exactly one stop on the bar; the fill moves with the avatar's flight (same time and
// shape), lighting markers and revealing their chests as it passes them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/features/winstreak/user_progress_data.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace PersonalWinStreak {

class PersonalWinStreakCheckpoint;
class PersonalWinStreakCheckpointMarker;

enum class VisualProgressType { CheckPoint = 0, Line = 1 };
struct CheckPointAndLine {
    float PositionY;
    VisualProgressType ProgressType;
    int IndexInOriginalList;
};

class PersonalWinStreakProgressBar : public engine::Component {
  public:
    // The avatar has started its flight; its flight time, which the fill takes.
    static inline bool startMoving = false;
    static inline float timeMove = 0;
    engine::Ref<engine::RectTransform> progressBarFill;
    engine::Ref<engine::Text> progressionNumber;
    std::vector<engine::Ref<PersonalWinStreakCheckpointMarker>> checkPointMarkerList;
    std::vector<engine::Ref<engine::Image>> lineImageList;
    std::vector<CheckPointAndLine> containAllLineAndCheckPointWorld;
    // Heights of the stops in bar units: stop e is the (e+1)-th win of the season.
    void InitProgressBar(const std::vector<PersonalWinStreakCheckpoint*>& checkpoints, float stepHeight);
    // Moves the fill to the progress; answers the stop index the avatar belongs at (-1: the base).
    int UpdateProgress(const UserProgressData& p, bool isAnim);
    void ResetToBase(bool isAnim);
    void UpdateCheckPointMarker(int current, bool isFull);
    // Separators whose stop is at or below `currentStop` turn white, the others black.
    void UpdateSeperators(int currentStop);
    float StopHeight(int stop) const;
    int StopOf(const UserProgressData& p) const;
    float FillHeight() const { return _fill; }

  private:
    void FillTo(int stop, bool isAnim);
    float _fill = 0;
    int _shown = -1;
    engine::Tween _tween;
};

}  // namespace PersonalWinStreak
