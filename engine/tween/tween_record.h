#pragma once
// What the tween recorder keeps of each tween, for headless runs and tests: what it animated, between which values,
// with which settings, and in which frames it began, completed and died.
#include <string>

namespace engine {

struct TweenRecord {
    std::string target;    // the target's object name; empty without a target
    std::string property;  // what it animates ("position", "localScale.y", "value", "sequence"...)
    std::string from;      // value when it began, as text (empty for kinds without one value)
    std::string to;        // end value, as text
    float duration = 0;
    float delay = 0;
    int loops = 1;
    std::string ease;  // ease name, or "Curve"
    std::string id;
    bool nested = false;  // inside a sequence
    int createdFrame = 0;
    int beganFrame = -1;
    int completedFrame = -1;
    int killedFrame = -1;
};

}  // namespace engine
