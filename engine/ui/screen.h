#pragma once
// The screen the UI lays out on: size in pixels, dpi and the safe area. Headless the values are settable; the windowed
// program sets them from its window. Default: a 1080 x 1920 portrait phone with the whole screen safe.
#include "engine/math/rect.h"

namespace engine {

class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    // The area free of notches and rounded corners, in pixels, origin bottom-left.
    static Rect safeArea();
    // Changes the screen size (the safe area becomes the whole new screen).
    static void SetResolution(int width, int height, bool fullScreen = true);
    static void SetDpi(float dpi);
    // Insets the safe area from the screen edges (a notch at the top, a home bar at the bottom).
    static void SetSafeAreaInsets(float left, float right, float top, float bottom);
    static void SetSafeArea(Rect area);
    static bool fullScreen();
    // A desktop window: its dots per inch say nothing of a device's size (the windowed program sets it).
    static bool desktopWindow();
    static void SetDesktopWindow(bool desktop);
};

}  // namespace engine
