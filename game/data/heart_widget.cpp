// The lives widget of the home screen: count, timer text and icon.
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/heart.h"

namespace game {

// Keeps the timer's rect so the refreshes that follow need no component lookup. When this has not
// run, UpdateHeartUI looks the rect up on each call.
void Heart::DisplayHeartFromStart() {
    if (timer) timerRect_ = timer->gameObject()->GetComponent<engine::RectTransform>();
    UpdateHeartUI();
}

void Heart::UpdateHeartUI() {
    int count = GetHeart();
    engine::RectTransform* rect = timerRect_.get();
    if (!rect && timer) rect = timer->gameObject()->GetComponent<engine::RectTransform>();
    auto place = [&](float width, float x) {
        if (!rect) return;
        rect->SetSizeDelta({width, rect->sizeDelta().y});
        rect->SetAnchoredPositionX(x);
    };
    // Unlimited time wins over the count: the number is blanked, the timer shows the unlimited
    // time left, and the return keeps the normal branch from overwriting both.
    if (isUnlimitHeartTime()) {
        place(unlimitedWidth, fullHeartX);
        if (addIcon) addIcon->SetActive(false);
        if (heartIcon) heartIcon->sprite = unlimited;
        if (currentHeart) currentHeart->SetText("");
        if (timer) timer->SetText(getUnilimitHeartTime());
        return;
    }
    // At or above the maximum, the timer moves to fullHeartX and the add icon hides; with a
    // maximum of 5, count 4 still shows the icon.
    bool full = count >= GetMaxHeartBaseOnMissionPassActivated();
    place(normalWidth, full ? fullHeartX : normalX);
    if (heartIcon) heartIcon->sprite = normal;
    if (addIcon) addIcon->SetActive(!full);
    if (currentHeart) {
        currentHeart->bold = false;
        currentHeart->SetFontSize(50);
        currentHeart->SetText(std::to_string(count));
    }
    if (timer) timer->SetText(TimeToNextHeart());
}

void Heart::_Update() {
    // Redraws on each update, but only while the canvas is enabled.
    if (canvas && canvas->enabled() && AllowStart) UpdateHeartUI();
}

}  // namespace game
