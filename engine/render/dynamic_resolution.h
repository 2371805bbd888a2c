#pragma once
// Picks the size the 3D scene is drawn at, as a share of the window, from how long frames take: when a machine
// cannot give a frame its work within the 60 fps interval, fewer scene pixels are shaded (the software renderer
// pays per pixel) and the UI stays at the window's size, sharp.
//
// Contract:
// - `Record` takes one frame's work time. Each sample counts at most twice the interval (a level load or a hitch
//   moves the average as one slow frame does) and goes into an average over about sixteen frames.
// - It steps down when that average stays over the interval (plus a twentieth) for 20 frames in a row: to the next
//   size, or further to the first one whose share of pixels brings the average within it. It steps up one size when
//   the average, grown by the larger size's share of pixels, stays under four fifths of the interval for 120
//   frames in a row. After a step it waits 20 frames before it counts again, from the average the new size should
//   give. The gap between the two thresholds is wider than one step's change in pixels, so it settles on a
//   size instead of going back and forth.
// - A fixed scale (`Fix`) disables the stepping; `Fix(1)` keeps the scene at the window's size. Stepping starts at
//   the full size, or where `StartAt` puts it.
#include <cstddef>

namespace engine {

class DynamicResolution {
  public:
    // The sizes, largest first.
    static constexpr float kSteps[] = {1.0f, 0.85f, 0.7f, 0.6f, 0.5f};
    static constexpr size_t kStepCount = sizeof(kSteps) / sizeof(kSteps[0]);
    // The frame interval at 60 fps, in milliseconds.
    static constexpr double kBudgetMs = 1000.0 / 60.0;

    // One frame's work time in milliseconds; true when the scale changed with it.
    bool Record(double workMs);
    // The share of the window's width and height the scene draws at (1 the window's size).
    float scale() const { return fixed_ > 0 ? fixed_ : kSteps[step_]; }
    // Whether the last change was a step down.
    bool steppedDown() const { return down_; }
    // Fixes the scale (clamped to 0.25..1); 0 or less goes back to stepping, from the full size.
    void Fix(float scale);
    // Stepping starts from the largest size not above `scale` (a machine known to be short of cores starts small
    // instead of spending its first frames finding out); it steps up from there when frames have room.
    void StartAt(float scale);
    bool fixed() const { return fixed_ > 0; }
    // The smoothed work time (milliseconds).
    double average() const { return average_; }

    // A side of `size` pixels at `scale`, at least one pixel.
    static int Scaled(int size, float scale);

  private:
    size_t step_ = 0;
    float fixed_ = 0;
    double average_ = 0;
    bool primed_ = false;
    bool down_ = false;
    int over_ = 0;
    int room_ = 0;
    int wait_ = 0;
};

}  // namespace engine
