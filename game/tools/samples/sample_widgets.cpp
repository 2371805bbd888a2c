/*
 * Creates UI objects in code and returns the component the caller goes on working with. The label
 * and the button both start from the rectangle builder, and the button makes its caption with the
 * label builder.
 */
#include "game/tools/samples/sample_widgets.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game::samples {

engine::RectTransform* SampleRect(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                  engine::Vector2 size) {
    auto* rt = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::Text* SampleLabel(engine::Transform* parent, const std::string& name, const std::string& text,
                          engine::Vector2 pos, engine::Vector2 size, float fontSize) {
    auto* t = SampleRect(name, parent, pos, size)->gameObject()->AddComponent<engine::Text>();
    t->SetFontSize(fontSize);
    t->bold = true;
    // A label may lie over a button, so it lets the pointer through to what is behind it.
    t->raycastTarget = false;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->SetText(text);
    return t;
}

engine::Button* SampleButton(engine::Transform* parent, const std::string& name, const std::string& text,
                             engine::Vector2 pos, engine::Vector2 size, engine::Color color,
                             std::function<void()> onClick, engine::Text** label) {
    engine::RectTransform* rt = SampleRect(name, parent, pos, size);
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->color = color;
    auto* b = rt->gameObject()->AddComponent<engine::Button>();
    b->targetGraphic = img;
    // The caption is 16 narrower and 8 lower than the button: a 300 by 100 button gets a 284 by 92
    // label.
    engine::Text* t = SampleLabel(rt, "Label", text, {0, 0}, size - engine::Vector2{16, 8}, 40);
    if (label) *label = t;
    // Calling an empty std::function throws, so an empty one is never added as a listener.
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b;
}

}  // namespace game::samples
