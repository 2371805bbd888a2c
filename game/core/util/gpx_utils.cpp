/*
 * Stateless helpers for text formatting, smoothing, colours, UI rectangles, child removal,
 * durations and curves. Apart from formatting, which shares one buffer behind a lock, the methods
 * keep nothing between calls and work on their arguments alone.
 */
#include "game/core/util/gpx_utils.h"

#include <cctype>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace GPX_Utils {

// A function-local static is initialised on first use, so the lock is ready even for callers that
// run during static initialisation.
std::mutex& Utils::FormatLock() {
    static std::mutex lock;
    return lock;
}

std::string Utils::FormatStringArgs(std::string_view format, std::initializer_list<engine::FormatArg> args) {
    static std::string builder;  // shared builder, guarded by the lock
    std::string error;
    // The lock is not re-entrant, so nothing called below may format through this method again.
    // The returned string is copied out before the guard releases the buffer.
    std::lock_guard<std::mutex> guard(FormatLock());
    builder.clear();
    if (!engine::TryFormatArgs(builder, format, args, &error)) {
        engine::Log::Error("Utils.FormatString mFormatStringBudier try failure!!! string :" + std::string(format) +
                           "\n" + error);
        return std::string(format);
    }
    return builder;
}

float Utils::SmootherValue(float current, float target, float decay, float dt) {
    // The remaining distance shrinks by exp(-decay * dt), so two steps of dt give the same result
    // as one of 2 * dt, whatever the frame rate. From 0 towards 10 with decay * dt = 0.693, the
    // factor is about 0.5 and the result about 5.
    return (current - target) * std::exp(-decay * dt) + target;
}

engine::Color Utils::CustomAlpha(engine::Color color, float alpha) { return color.WithAlpha(alpha); }

engine::Color Utils::HexToColor(const std::string& hex, uint8_t alpha) {
    // A seven-character text loses its first character, so "#FF8000" is read as "FF8000": 255, 128
    // and 0, or about 1, 0.5 and 0. Digits after the sixth are ignored, as alpha comes from the
    // argument.
    std::string digits = hex.size() == 7 ? hex.substr(1) : hex;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    int bytes[3];
    bool ok = digits.size() >= 6;
    for (int i = 0; ok && i < 3; ++i) {
        int hi = nibble(digits[2 * i]), lo = nibble(digits[2 * i + 1]);
        ok = hi >= 0 && lo >= 0;
        bytes[i] = hi * 16 + lo;
    }
    if (!ok) {
        engine::Log::Error("Utils.HexToColor: not a colour: " + hex);
        return {0, 0, 0, alpha / 255.0f};
    }
    return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, alpha / 255.0f};
}

void Utils::SnapToTarget(engine::RectTransform* target, engine::Transform* placement, bool onlyTransform) {
    auto* rect = dynamic_cast<engine::RectTransform*>(placement);
    if (!target || !rect) {
        engine::Log::Error("Utils.SnapToTarget: the placement is not a RectTransform");
        return;
    }
    // The pivot goes first because the position set next is that of the pivot point.
    rect->SetPivot(target->pivot());
    rect->SetPosition(target->position());
    rect->SetRotation(target->rotation());
    if (onlyTransform) return;
    const engine::Vector3 world = target->lossyScale();
    // Dividing by the parent's scale turns a world scale into a local one: a target at 2 under a
    // parent at 4 needs 0.5.
    const engine::Vector3 parent = rect->parent() ? rect->parent()->lossyScale() : engine::Vector3::one();
    rect->SetLocalScale({world.x / parent.x, world.y / parent.y, world.z / parent.z});
    rect->SetSizeDelta({target->rect().width, target->rect().height});
    // With both anchors at one point, the size delta is the size itself rather than a difference
    // from a stretched area.
    rect->SetAnchorMax(rect->anchorMin());
}

void Utils::SetPivot(engine::RectTransform* rect, engine::Vector2 pivot) {
    if (!rect) return;
    const engine::Vector2 size{rect->rect().width, rect->rect().height};
    const engine::Vector2 old = rect->pivot();
    rect->SetPivot(pivot);
    engine::Vector3 p = rect->localPosition();
    // Moves the position by the pivot's shift so that an unscaled, unrotated rect stays in place:
    // at width 100, going from pivot 0 to 0.5 adds 50 to x.
    p.x -= size.x * (old.x - pivot.x);
    p.y -= size.y * (old.y - pivot.y);
    rect->SetLocalPosition(p);
}

void Utils::SetRect(engine::RectTransform* rect, float left, float top, float right, float bottom) {
    rect->SetOffsetMin({left, bottom});
    // Offsets from the upper right corner point outwards, so the right and top insets are negated:
    // a right inset of 30 becomes -30.
    rect->SetOffsetMax({-right, -top});
}

int Utils::RandomSign() { return engine::Random::value() < 0.5f ? 1 : -1; }

void Utils::DestroyChildren(engine::Transform* placement) {
    if (!placement) return;
    while (placement->childCount() > 0) {
        engine::Transform* child = placement->GetChild(0);
        if (engine::Application::isPlaying) {
            // Destroy takes effect later, so the child is detached first; otherwise childCount
            // would not fall and the loop would not end.
            child->SetParent(nullptr);
            engine::Destroy(child->gameObject());
        } else {
            engine::DestroyImmediate(child->gameObject());
        }
    }
}

std::string Utils::GetFormatTime(int minutes) {
    if (minutes <= 0) return "";
    // Parts that are zero are left out: 1505 minutes is 1440 + 60 + 5 and gives "1d1h5m", while
    // 1440 gives "1d".
    const int days = minutes / 1440;
    const int hours = (minutes % 1440) / 60;
    const int mins = minutes % 60;
    std::string out;
    if (days >= 1) out += std::to_string(days) + "d";
    if (hours >= 1) out += std::to_string(hours) + "h";
    if (mins >= 1) out += std::to_string(mins) + "m";
    return out;
}

engine::Vector3 Utils::CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                     engine::Vector3 p2) {
    // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25. t is not clamped, so values
    // outside 0 to 1 continue the curve past its ends.
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

}  // namespace GPX_Utils
