/*
 * Teaches the layout builder to create the decorative effects and fill their fields from JSON.
 * RegisterEffectLayouts hands LayoutBuilder one lambda per type name; such a lambda adds its
 * component to the node, then copies values and binds parts through the LayoutContext. The small
 * readers above it hold what several types share: the flash fields, three-number vectors, bone
 * clips and RectTransform parts. Parts arrive through callbacks, which may run after a component
 * has started, so the blinking effect restarts itself as its parts come in. Wrongly shaped data is
 * reported through the context and skipped, and the rest of the node still loads.
 */
#include "game/ui/effects/effect_layouts.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/io/resources.h"
#include "engine/ui/bone_rig.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/ui/effects/decorative_effects.h"
#include "game/ui/rewards/small_reward_effects.h"
#include "game/ui/screens/layout_builder.h"

namespace game {

using nlohmann::json;

namespace {
// A template because the three flash components share field names but no base class; a type passed
// here must have all five fields under these names.
template <typename Flash>
void ReadFlash(Flash* fx, const json& f, LayoutContext& ctx) {
    ctx.Read(f, "randomRange", fx->randomRange);
    ctx.Read(f, "minSize", fx->minSize);
    ctx.Read(f, "maxSize", fx->maxSize);
    ctx.Read(f, "duration", fx->duration);
    ctx.Read(f, "loopTime", fx->loopTime);
}

// An absent field returns false without a report, while a wrong shape is also reported. `out` is
// written only once all three entries have proved to be numbers, so it is never half filled: [0,
// 0, 15] is stored, [0, 15] leaves it as it was.
bool ReadVector3(const json& f, const char* name, engine::Vector3& out, LayoutContext& ctx) {
    if (!f.contains(name)) return false;
    const json& v = f[name];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
        ctx.FieldError(name, "[x, y, z]");
        return false;
    }
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

// One clip of a bone rig: {"duration": 2, "tracks": [{"bone": "Body/Head", "rotation": [[0, 0], [1, 6]], "y": ...}]}.
bool ReadBoneClip(const json& c, engine::BoneClip& clip, LayoutContext& ctx, const std::string& field) {
    // False means the caller stores no clip under this name. Only the missing frame of a clip
    // counts as that; faulty tracks further down are reported one by one and leave the clip
    // usable.
    if (!c.is_object() || !c.contains("tracks") || !c["tracks"].is_array()) {
        ctx.FieldError(field, "{\"duration\": seconds, \"tracks\": [...]}");
        return false;
    }
    // Optional: without a numeric duration the clip keeps the one it was constructed with.
    if (c.contains("duration") && c["duration"].is_number()) clip.duration = c["duration"].get<float>();
    // Maps a track's JSON key to the channel it drives. Keys of a track that are not listed here
    // are passed over silently, so a new channel needs its entry.
    static const std::pair<const char*, engine::BoneChannel> kChannels[] = {{"rotation", engine::BoneChannel::Rotation},
                                                                            {"x", engine::BoneChannel::X},
                                                                            {"y", engine::BoneChannel::Y},
                                                                            {"scaleX", engine::BoneChannel::ScaleX},
                                                                            {"scaleY", engine::BoneChannel::ScaleY}};
    for (const json& t : c["tracks"]) {
        if (!t.is_object() || !t.contains("bone") || !t["bone"].is_string()) {
            ctx.FieldError(field, "tracks naming their \"bone\"");
            continue;
        }
        // One track object may drive several channels of its bone: {"bone": "Body", "rotation":
        // [...], "y": [...]} yields two BoneTracks, both for "Body".
        for (const auto& [name, channel] : kChannels) {
            if (!t.contains(name)) continue;
            engine::BoneTrack track{t["bone"].get<std::string>(), channel, {}};
            bool ok = t[name].is_array();
            // A value that is not an array is replaced by an empty one, so the loop does nothing
            // and `ok` stays false for the report below. The conditional yields a temporary copy,
            // which the range-for keeps alive until the loop ends.
            for (const json& k : ok ? t[name] : json::array()) {
                if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
                    ok = false;
                    break;
                }
                track.keys.push_back({k[0].get<float>(), k[1].get<float>()});
            }
            // Keys may be written in any order: [[1, 6], [0, 0]] becomes time 0, then time 1. Keys
            // of equal time have no guaranteed order, since std::sort is not stable.
            std::sort(track.keys.begin(), track.keys.end(),
                      [](const engine::BoneKey& a, const engine::BoneKey& b) { return a.time < b.time; });
            // One bad key drops the whole channel, not just that key, while the bone's other
            // channels stay. An empty list passes as a track without keys.
            if (ok)
                clip.tracks.push_back(std::move(track));
            else
                ctx.FieldError(field, std::string("\"") + name + "\" keys as [[time, value], ...]");
        }
    }
    return true;
}

// `out` is captured by reference and written when the part is bound, which can be after this call
// returns. Pass a field of the owner, never a local variable.
void Rect(LayoutContext& ctx, const json& f, const char* name, engine::Component* owner,
          engine::Ref<engine::RectTransform>& out) {
    ctx.Part<engine::RectTransform>(f, name, owner, [&out](engine::RectTransform* r) { out = r; });
}
}  // namespace

void RegisterEffectLayouts() {
    static bool done = false;
    if (done) return;
    done = true;
    LayoutBuilder::RegisterComponent("LightEffect", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        ReadFlash(go->AddComponent<LightEffect>(), f, ctx);
    });
    // Two classes are called LightEffect, so this one carries its namespace in the layout name;
    // the plain name above means the one in `game`.
    LayoutBuilder::RegisterComponent("TamselLibs.LightEffect",
                                     [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
                                         ReadFlash(go->AddComponent<TamselLibs::LightEffect>(), f, ctx);
                                     });
    LayoutBuilder::RegisterComponent("LightEffectNoLoop",
                                     [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
                                         ReadFlash(go->AddComponent<LightEffectNoLoop>(), f, ctx);
                                     });
    LayoutBuilder::RegisterComponent("JumpLoopYFx", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* fx = go->AddComponent<JumpLoopYFx>();
        // Nothing returns early after Require, so the remaining fields are read even when a
        // required part is absent.
        ctx.Require(f, {"mainRect", "originPosRect"});
        Rect(ctx, f, "mainRect", fx, fx->mainRect);
        Rect(ctx, f, "originPosRect", fx, fx->originPosRect);
        ctx.Read(f, "duration", fx->duration);
        ctx.Read(f, "distance", fx->distance);
    });
    LayoutBuilder::RegisterComponent("MoveLoopXPosFx", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* fx = go->AddComponent<MoveLoopXPosFx>();
        // The resting place is `originRectPos` here but `originPosRect` in JumpLoopYFx; the layout
        // keys follow the field names.
        ctx.Require(f, {"mainRect", "originRectPos"});
        Rect(ctx, f, "mainRect", fx, fx->mainRect);
        Rect(ctx, f, "originRectPos", fx, fx->originRectPos);
        ctx.Read(f, "duration", fx->duration);
        ctx.Read(f, "distance", fx->distance);
    });
    LayoutBuilder::RegisterComponent("RotateLoopByAngleFx",
                                     [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
                                         auto* fx = go->AddComponent<RotateLoopByAngleFx>();
                                         ctx.Require(f, {"rect"});
                                         Rect(ctx, f, "rect", fx, fx->rect);
                                         ctx.Read(f, "angle", fx->angle);
                                         ctx.Read(f, "duration", fx->duration);
                                     });
    LayoutBuilder::RegisterComponent("ShineBlinkEffect", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* fx = go->AddComponent<ShineBlinkEffect>();
        ctx.Require(f, {"rects"});
        ctx.Read(f, "timeDelay", fx->timeDelay);
        ctx.Read(f, "scaleTime", fx->scaleTime);
        ctx.Read(f, "minSize", fx->minSize);
        ctx.Read(f, "maxSize", fx->maxSize);
        if (!f.contains("rects")) return;
        if (!f["rects"].is_array()) {
            ctx.FieldError("rects", "a list of part paths");
            return;
        }
        for (std::size_t i = 0; i < f["rects"].size(); ++i) {
            // ctx.Part looks a path up by field name, so each list entry is wrapped in an object
            // of its own: ["A", "B"] is bound as {"rect": "A"}, then {"rect": "B"}.
            json one = {{"rect", f["rects"][i]}};
            ctx.Part<engine::RectTransform>(one, "rect", fx, [fx](engine::RectTransform* r) {
                fx->rect.emplace_back(r);
                // Blinks that began before their parts were bound start again with them.
                if (fx->isStarted() && fx->enabled()) {
                    // OnDisable goes first because it clears the started flag. The restart happens
                    // for each part bound while the effect is blinking, so that the newest one
                    // joins in.
                    fx->OnDisable();
                    fx->OnEnable();
                }
            });
        }
    });
    LayoutBuilder::RegisterComponent("BoneRig", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        auto* rig = go->AddComponent<engine::BoneRig>();
        ctx.Read(f, "play", rig->playOnStart);
        ctx.Read(f, "timeScale", rig->timeScale);
        // The clips inline, or from a file several layouts share ({"clips": {...}}).
        json clips = f.contains("clips") ? f["clips"] : json();
        std::string file;
        // A good file replaces the inline clips entirely; the two are not merged. If the file
        // fails, the error is reported and any inline clips stay in use.
        if (ctx.Read(f, "clipsFile", file)) {
            auto text = engine::Resources::LoadText(file);
            // With exceptions turned off, malformed text gives a discarded value instead of
            // throwing. That is no object, and neither is the null of a resource that did not
            // load, so both end in the report below.
            json shared = text ? json::parse(*text, nullptr, false) : json();
            if (shared.is_object() && shared.contains("clips"))
                clips = shared["clips"];
            else
                ctx.FieldError("clipsFile", "a resource holding {\"clips\": {...}}");
        }
        // Required only at this point, since a layout may supply its clips through `clipsFile`
        // alone.
        if (clips.is_null()) {
            ctx.Require(f, {"clips"});
            return;
        }
        if (!clips.is_object()) {
            ctx.FieldError("clips", "clips by name");
            return;
        }
        for (const auto& [name, c] : clips.items()) {
            engine::BoneClip clip;
            // Clips stand alone: a rejected one is left out and the others still load. The report
            // names it by its path, such as "clips.idle".
            if (ReadBoneClip(c, clip, ctx, "clips." + name)) rig->clips[name] = std::move(clip);
        }
    });
    LayoutBuilder::RegisterComponent("Rotater", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
        ctx.Read(f, "speed", go->AddComponent<Rotater>()->speed);
    });
    LayoutBuilder::RegisterComponent(
        "JumpAndDropEffect", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
            ctx.Read(f, "jumpDistance", go->AddComponent<JumpAndDropEffect>()->jumpDistance);
        });
    LayoutBuilder::RegisterComponent(
        "GiftBoxJumpAnimation", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
            ctx.Read(f, "jumpDistance", go->AddComponent<GiftBoxJumpAnimation>()->jumpDistance);
        });
    LayoutBuilder::RegisterComponent("AdBoxJumpAnimation",
                                     [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
                                         auto* fx = go->AddComponent<AdBoxJumpAnimation>();
                                         // Only the box itself is required; the icon, head and
                                         // coins are looked up but may be left out of a layout.
                                         ctx.Require(f, {"giftBox"});
                                         Rect(ctx, f, "giftBox", fx, fx->giftBox);
                                         Rect(ctx, f, "adIcon", fx, fx->adIcon);
                                         Rect(ctx, f, "head", fx, fx->head);
                                         Rect(ctx, f, "backCoin", fx, fx->backCoin);
                                         Rect(ctx, f, "frontCoin", fx, fx->frontCoin);
                                     });
    LayoutBuilder::RegisterComponent(
        "TrignometricRotation", [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
            auto* fx = go->AddComponent<TrignometricRotation>();
            // The results are ignored on purpose of the fallback: a vector that is absent or
            // malformed leaves the component's own value in place.
            ReadVector3(f, "angleLimit", fx->AngleLimit, ctx);
            ReadVector3(f, "rotationFrequency", fx->RotationFrequency, ctx);
            ctx.Part<engine::Button>(f, "button", fx, [fx](engine::Button* b) { fx->btn = b; });
        });
    LayoutBuilder::RegisterComponent("RotateZantorLightHomeBtn",
                                     [](engine::GameObject* go, const json& f, LayoutContext& ctx) {
                                         auto* fx = go->AddComponent<RotateZantorLightHomeBtn>();
                                         // The title parts are not required, so a layout may carry
                                         // the rays alone. `hasDeal` is code rather than data and
                                         // cannot be set from here.
                                         ctx.Require(f, {"lightEffect"});
                                         Rect(ctx, f, "lightEffect", fx, fx->lightEffect);
                                         Rect(ctx, f, "titleImgRect", fx, fx->titleImgRect);
                                         Rect(ctx, f, "titleImgRectPos", fx, fx->titleImgRectPos);
                                         ctx.Read(f, "scale", fx->scale);
                                         ctx.Read(f, "rotateSpeedDelay", fx->rotateSpeedDelay);
                                     });
}

}  // namespace game
