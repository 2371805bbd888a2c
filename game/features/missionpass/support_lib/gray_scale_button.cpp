/*
 * Switches a set of graphics between their recorded colours and the matching greys, which are kept
 * in two lists parallel to the graphics. Both switches record again first when the number of
 * graphics no longer matches the recorded colours.
 */
#include "game/features/missionpass/support_lib/gray_scale_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace MissionPass {

engine::Color GrayScaleButton::ConvertToGrayScale(engine::Color c) {
    // The weights add up to 1, so white stays white and black stays black, while pure red becomes
    // 0.299 in all three channels.
    const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {grey, grey, grey, c.a};
}

void GrayScaleButton::Awake() { Record(); }

void GrayScaleButton::Record() {
    if (!_imageButton) _imageButton = gameObject()->GetComponent<engine::Image>();
    if (_maskableGraphics.empty() && _imageButton) _maskableGraphics.emplace_back(_imageButton.get());
    originColor.clear();
    grayScaleColor.clear();
    for (const auto& g : _maskableGraphics) {
        // An empty reference takes a white placeholder, so index i means the same graphic in all
        // three lists.
        const engine::Color c = g ? g->color : engine::Color::white();
        originColor.push_back(c);
        grayScaleColor.push_back(ConvertToGrayScale(c));
    }
}

void GrayScaleButton::SetGrayScale() {
    if (originColor.size() != _maskableGraphics.size()) Record();
    _gray = true;
    for (size_t i = 0; i < _maskableGraphics.size(); ++i)
        if (engine::Graphic* g = _maskableGraphics[i].get()) g->color = grayScaleColor[i];
    if (_imageButton) _imageButton->materialEffectAmount = 1;
}

void GrayScaleButton::SetNormal() {
    if (originColor.size() != _maskableGraphics.size()) Record();
    _gray = false;
    for (size_t i = 0; i < _maskableGraphics.size(); ++i)
        if (engine::Graphic* g = _maskableGraphics[i].get()) g->color = originColor[i];
    if (_imageButton) _imageButton->materialEffectAmount = 0;
}

}  // namespace MissionPass
