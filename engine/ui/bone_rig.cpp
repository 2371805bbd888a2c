/*
 * Poses a tree of transforms from keyed clips. Play puts the bones back at rest, forgets the old
 * bindings and samples time 0; Update then moves the clock and samples again. Sample finds bones
 * through BoneAt, which stores each rest pose on first use, and writes every pose as rest plus
 * offset, so nothing builds up from frame to frame.
 */
#include "engine/ui/bone_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// Keys must be sorted by time. With keys 0 at time 0 and 10 at time 1, t = 0.25 gives u = 0.0625 x
// 2.5 = 0.15625, so the value is 1.5625.
float SampleBoneKeys(const std::vector<BoneKey>& keys, float t, float fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The first key later than t. The two returns above ensure that it exists and has a key before
    // it; of two keys at the same time, the later one wins from that time on.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const BoneKey& k) { return v < k.time; });
    const BoneKey& b = *next;
    const BoneKey& a = *(next - 1);
    const float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1;
    u = u * u * (3 - 2 * u);
    return a.value + (b.value - a.value) * u;
}

bool BoneRig::Play(const std::string& name, bool loop) {
    if (clips.find(name) == clips.end()) {
        Log::Error("BoneRig: " + gameObject()->name + " has no clip '" + name + "'");
        return false;
    }
    // Must come before the bindings are cleared: Sample(0) reads the rest poses anew, and would
    // otherwise take a half-played pose as rest.
    RestoreRest();
    bound_.clear();
    current_ = name;
    loop_ = loop;
    time_ = 0;
    Sample(0);
    return true;
}

// Also works after a clip played once has ended, since the bindings outlive current_.
void BoneRig::Stop() {
    RestoreRest();
    current_.clear();
    time_ = 0;
}

void BoneRig::Update() {
    if (current_.empty() || timeScale == 0) return;
    const BoneClip& clip = clips[current_];
    time_ += Time::unscaledDeltaTime * timeScale;
    // Also keeps fmod from getting a zero divisor, which would give NaN.
    if (clip.duration <= 0) return;
    if (loop_) {
        time_ = std::fmod(time_, clip.duration);
        // fmod keeps the sign, so a negative speed needs this: with duration 2, time -0.25 becomes
        // 1.75.
        if (time_ < 0) time_ += clip.duration;
    } else if (time_ >= clip.duration) {
        // Sampled before the name is cleared, because Sample looks the clip up by current_.
        Sample(clip.duration);
        current_.clear();
        return;
    }
    Sample(time_);
}

// A path without a bone is stored too, so its error is logged once per Play rather than every
// frame.
BoneRig::Bound* BoneRig::BoneAt(const std::string& path) {
    auto it = bound_.find(path);
    if (it == bound_.end()) {
        Bound b;
        b.bone = path.empty() || path == "." ? transform() : transform()->Find(path);
        if (!b.bone) Log::Error("BoneRig: " + gameObject()->name + " has no bone '" + path + "'");
        if (b.bone) {
            b.restPosition = b.bone->localPosition();
            b.restRotation = b.bone->localEulerAngles().z;
            b.restScale = b.bone->localScale();
        }
        it = bound_.emplace(path, b).first;
    }
    return it->second.bone ? &it->second : nullptr;
}

void BoneRig::Sample(float t) {
    auto clip = clips.find(current_);
    if (clip == clips.end()) return;
    // Channels of one bone are gathered first, so a bone keyed on several channels is posed once.
    struct Pose {
        Vector3 offset;
        float rotation = 0;
        Vector2 scale{1, 1};
    };
    // Keying by pointer works because map entries do not move when BoneAt adds more.
    std::map<Bound*, Pose> poses;
    for (const BoneTrack& track : clip->second.tracks) {
        Bound* b = BoneAt(track.bone);
        if (!b) continue;
        Pose& p = poses[b];
        switch (track.channel) {
            case BoneChannel::Rotation:
                p.rotation = SampleBoneKeys(track.keys, t, 0);
                break;
            case BoneChannel::X:
                p.offset.x = SampleBoneKeys(track.keys, t, 0);
                break;
            case BoneChannel::Y:
                p.offset.y = SampleBoneKeys(track.keys, t, 0);
                break;
            case BoneChannel::ScaleX:
                p.scale.x = SampleBoneKeys(track.keys, t, 1);
                break;
            case BoneChannel::ScaleY:
                p.scale.y = SampleBoneKeys(track.keys, t, 1);
                break;
        }
    }
    // Written only after all tracks are bound, so rest poses are read before this call moves a
    // bone. A rest rotation of 30 with a key of 15 gives 45; a rest scale of 2 with a key of 0.5
    // gives 1.
    for (auto& [b, p] : poses) {
        b->bone->SetLocalPosition(b->restPosition + p.offset);
        b->bone->SetLocalEulerAngles({0, 0, b->restRotation + p.rotation});
        b->bone->SetLocalScale({b->restScale.x * p.scale.x, b->restScale.y * p.scale.y, b->restScale.z});
    }
}

void BoneRig::RestoreRest() {
    for (auto& [path, b] : bound_) {
        if (!b.bone) continue;
        b.bone->SetLocalPosition(b.restPosition);
        b.bone->SetLocalEulerAngles({0, 0, b.restRotation});
        b.bone->SetLocalScale(b.restScale);
    }
}

}  // namespace engine
