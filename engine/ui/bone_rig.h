#pragma once
// A small 2D skeleton for the UI: the bones are transforms below the rig (each may carry an Image, the part drawn on
// it, and pivots at its joint); a clip keys each bone's rotation, position and scale over time, and clips play by
// name, looping or once, at a speed.
//
// Contract:
// - Keys are offsets from the bone's rest pose, taken when the clip starts: rotation in degrees about the screen
//   axis and x / y in the parent's units are added, scale x / y multiply. A channel without keys stays at rest.
// - Between two keys the value eases in and out (smoothstep); before the first key it holds the first, after the last
//   the last.
// - A looping clip wraps at its duration; a clip played once holds its last pose and then counts as stopped.
// - `timeScale` 0 freezes the pose (a paused screen); time is the unscaled clock, so a paused game still animates
//   a rig whose owner leaves its speed at 1.
// - `Play` of an unknown clip logs and changes nothing; `Stop` puts every bone back at rest.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"

namespace engine {

enum class BoneChannel { Rotation, X, Y, ScaleX, ScaleY };

struct BoneKey {
    float time = 0;
    float value = 0;
};

struct BoneTrack {
    std::string bone;  // path below the rig ("Body/Head")
    BoneChannel channel = BoneChannel::Rotation;
    std::vector<BoneKey> keys;  // by time
};

struct BoneClip {
    float duration = 1;
    std::vector<BoneTrack> tracks;
};

class BoneRig : public Cloneable<BoneRig> {
  public:
    std::map<std::string, BoneClip> clips;
    float timeScale = 1;
    // A clip that starts looping when the rig starts (empty: none).
    std::string playOnStart;

    // Starts `name` from its beginning; false (logged) when the rig has no such clip.
    bool Play(const std::string& name, bool loop = true);
    void Stop();
    bool playing() const { return !current_.empty(); }
    const std::string& current() const { return current_; }
    float time() const { return time_; }

    void Start() override {
        if (!playOnStart.empty() && current_.empty()) Play(playOnStart, true);
    }
    void Update() override;
    // Poses the bones at clip time `t` (Update calls it; tests may too).
    void Sample(float t);

  private:
    struct Bound {
        Ref<Transform> bone;
        Vector3 restPosition;
        float restRotation = 0;
        Vector3 restScale;
    };
    Bound* BoneAt(const std::string& path);
    void RestoreRest();

    std::string current_;
    bool loop_ = true;
    float time_ = 0;
    std::map<std::string, Bound> bound_;
};

// The value of `keys` at time `t` (eased between keys, held outside them); `fallback` when there are none.
float SampleBoneKeys(const std::vector<BoneKey>& keys, float t, float fallback);

}  // namespace engine
