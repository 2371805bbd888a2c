#pragma once
// The golden name: a player who holds the pass frame ("FrameMP" in "unlockedFrames") with an end time still ahead
// shows the name in gold on every social screen (leaderboard rows, podium, profile card, team chat, team members).
//
// Contract:
// - `IsGoldenName` never fails: a missing map, a missing key or an end that is not a whole number of Unix seconds
//   reads as plain. Golden while now <= end.
// - `GoldenNameTextHelper` keeps the text's own colour and material the first time and puts them back for a plain
//   name, so one text can switch both ways as rows are recycled.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/io/value.h"
#include "engine/math/color.h"

namespace engine {
class Text;
}  // namespace engine

namespace Plexa {

constexpr const char* kGoldenFrameCode = "FrameMP";

// `info` is a profile map or a row's "moreInfo" (either key kind); now in Unix seconds.
bool IsGoldenName(const engine::Value* info, int64_t nowUnixSeconds);
bool IsGoldenName(const engine::Value::Map& info, int64_t nowUnixSeconds);
// Against the server-anchored clock.
bool IsGoldenName(const engine::Value::Map& info);

class GoldenNameTextHelper : public engine::Cloneable<GoldenNameTextHelper> {
  public:
    static inline const engine::Color kGold{0.93f, 0.62f, 0.04f, 1.0f};
    static constexpr const char* kGoldenMaterial = "mat_golden";

    GoldenNameTextHelper() = default;
    // A copy takes its own text's look on first use, never the original's.
    GoldenNameTextHelper(const GoldenNameTextHelper& o) : Cloneable(o) {}

    void Init();
    void SetGoldenName(bool isGoldenName);
    bool IsGolden() const { return golden_; }
    // Adds the helper to the text's object when it has none. A null text does nothing.
    static void SetGoldenName(engine::Text* text, bool isGoldenName);

  private:
    engine::Text* txtMain_ = nullptr;
    bool initialized_ = false, golden_ = false;
    std::string material_;
    engine::Color color_;
};

}  // namespace Plexa
