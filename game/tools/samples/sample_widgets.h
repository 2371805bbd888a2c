#pragma once
// Small builders of the sample scenes' own screens (a rectangle, a label, a coloured button), made in code.
#include <functional>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game::samples {

// A rectangle centred at `pos` of its parent.
engine::RectTransform* SampleRect(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                  engine::Vector2 size);
// A bold, centred label that takes no clicks.
engine::Text* SampleLabel(engine::Transform* parent, const std::string& name, const std::string& text,
                          engine::Vector2 pos, engine::Vector2 size, float fontSize);
// A button of one colour with its label ("Label"); `onClick` may be empty (listeners added later).
engine::Button* SampleButton(engine::Transform* parent, const std::string& name, const std::string& text,
                             engine::Vector2 pos, engine::Vector2 size, engine::Color color,
                             std::function<void()> onClick, engine::Text** label = nullptr);

}  // namespace game::samples
