#pragma once
// Stretches a 3D picture drawn smaller than the frame (see DynamicResolution) to the frame's size, filtered
// (bilinear, as GL's filtered blit samples it).
//
// Contract:
// - The software renderer's filtered blit shades every frame pixel with a bilinear read (about 4 ms at 540 x 960
//   on one core, more than the scaled scene saves); here the small picture is read back, each frame pixel blended
//   from four of it in fixed point on the CPU, and the result uploaded and copied 1:1 into the frame.
// - The stretch is made in the window's own order and copied by a WindowCopy (plain memory into the window).
// - `Stretch` matches the GL rule (texel centres at half steps, clamped at the border) to within 2 of 255.
#include <cstdint>
#include <vector>

#include "engine/render/frame_target.h"
#include "engine/render/window_copy.h"

namespace engine {

class SceneStretch {
  public:
    SceneStretch() = default;
    SceneStretch(const SceneStretch&) = delete;
    SceneStretch& operator=(const SceneStretch&) = delete;

    // Stretches `picture`'s `sceneWidth` x `sceneHeight` into the bound draw target over `width` x `height`;
    // false when the copy target cannot be made (nothing is drawn then). `unchanged` says the picture is the one
    // the last call stretched: its stretch is copied again, not made again.
    bool Apply(const FrameTarget& picture, int sceneWidth, int sceneHeight, int width, int height,
               bool unchanged = false);

    // Scratch `Stretch` keeps between calls: the column taps and two filtered rows.
    struct Scratch {
        std::vector<int> columns;       // per frame column: the first of its two source columns
        std::vector<uint16_t> weights;  // per frame column: the first's weight four times, the second's four times
        std::vector<uint16_t> rows[2];  // source rows filtered along x, 128 times their values
        int rowOf[2] = {-1, -1};
        int columnsFor[2] = {0, 0};  // the widths the column taps were made for
    };
    // `in` holds `inWidth` x `inHeight` RGBA pixels, `out` room for `width` x `height`, rows in the same order;
    // with `windowOrder` `out` takes the window's: blue, green, red, alpha, and the rows the other way round.
    static void Stretch(const uint8_t* in, int inWidth, int inHeight, uint8_t* out, int width, int height,
                        Scratch& scratch, bool windowOrder = false);

  private:
    WindowCopy copy_;
    std::vector<uint8_t> in_, out_;
    Scratch scratch_;
    int madeFrom_[2] = {0, 0};  // the picture's size the stretch in copy_ was made from
};

}  // namespace engine
