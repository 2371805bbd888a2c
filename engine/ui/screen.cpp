/*
 * Holds one process-wide record of screen size, density and safe area, which the setters fill in
 * and the UI code reads.
 */
#include "engine/ui/screen.h"

#include "engine/core/static_reset.h"

namespace engine {
namespace {

struct State {
    int width = 1080;
    int height = 1920;
    float dpi = 440;
    bool fullScreen = true;
    bool desktop = false;
    Rect safe{0, 0, 1080, 1920};
};

// Built on first use, so other static initialisers may call it in any order.
State& S() {
    static State s;
    return s;
}

StaticReset reset_{[] { S() = State{}; }};

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
Rect Screen::safeArea() { return S().safe; }
bool Screen::fullScreen() { return S().fullScreen; }
bool Screen::desktopWindow() { return S().desktop; }
void Screen::SetDesktopWindow(bool desktop) { S().desktop = desktop; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
    S().fullScreen = fullScreen;
    // Discards earlier insets, so a safe area has to be set after the resolution.
    S().safe = Rect(0, 0, static_cast<float>(S().width), static_cast<float>(S().height));
}

void Screen::SetDpi(float dpi) { S().dpi = dpi; }

// The origin is at the bottom: with height 1920, top 80 and bottom 40, y is 40 and the height
// 1800.
void Screen::SetSafeAreaInsets(float left, float right, float top, float bottom) {
    S().safe =
        Rect(left, bottom, static_cast<float>(S().width) - left - right, static_cast<float>(S().height) - top - bottom);
}

void Screen::SetSafeArea(Rect area) { S().safe = area; }

}  // namespace engine
