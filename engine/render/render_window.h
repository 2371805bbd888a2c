#pragma once
// The program's window: SDL2 with an OpenGL 3.3 core context, high-DPI aware and resizable.
//
// Contract:
// - `Open` with `offscreen` uses SDL's offscreen video driver: a real GL context (Mesa llvmpipe) with no display, for
//   headless screenshots. Without a display SDL falls back to it on its own.
// - Pointer positions are reported in drawable pixels with the origin at the bottom-left (the engine's screen space);
//   on a high-DPI screen window points are scaled to pixels.
// - Closing the window makes `PumpEvents` answer false; the caller quits through the engine.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/vector.h"

struct SDL_Window;

namespace engine {

// How to open the window.
struct WindowSettings {
    int width = 540;
    int height = 960;
    std::string title = "Sandlow";
    bool offscreen = false;  // no display: SDL's offscreen driver, window hidden
    bool vsync = true;
    // Lets a Mesa driver run its side of the GL calls on a thread of its own (its "mesa_glthread" option, unless
    // the environment sets it): on the software renderer that side (vertex work, binning) is most of a frame's
    // drawing, and it then runs beside the game's thread. Only for a window shown on a display, and only when more
    // than one core is free (see `FreeCores`): on one core the thread only adds a hand-off per batch of calls.
    bool driverThread = true;
    // Threads the software renderer draws with (Mesa's "LP_NUM_THREADS", unless the environment sets it): 0 draws
    // on the calling thread; below 0, `RendererThreadsFor(FreeCores())`. Every thread wakes for every target a
    // frame draws into and shares out its tiles, so each one costs CPU that the drawing does not need: on a loaded
    // machine the CPU a frame costs is what sets the frame rate.
    int rendererThreads = -1;
};

// Cores this process can have to itself: the ones it may run on (its affinity mask), less what the rest of the
// machine keeps busy (the last minute's load average); at least 1.
int FreeCores();
// The software renderer's threads for this many free cores: none on one (it draws on the game's thread, with no
// thread fighting it for the core), one on two, two beyond (more cost more CPU than they save time).
int RendererThreadsFor(int freeCores);

// Pointer phases the window reports.
enum class WindowPointer { Down, Move, Up };

class RenderWindow {
  public:
    // Opens the window and makes its GL context current, GL entry points loaded; null with `error` set on failure.
    static std::unique_ptr<RenderWindow> Open(const WindowSettings& settings, std::string& error);
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    // Handles pending window and input events; false once the window was asked to close.
    bool PumpEvents();
    // Shows the frame drawn into the default framebuffer.
    void Present();

    // Size in drawable pixels.
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // Pixels per window point (1 on ordinary screens, 2 on high-DPI ones).
    float pixelScale() const { return pixelScale_; }
    bool offscreen() const { return offscreen_; }
    // The threads the software renderer was told to draw with (0: on the calling thread).
    int rendererThreads() const { return rendererThreads_; }

    // Pointer events: phase and position in pixels (origin bottom-left).
    std::function<void(WindowPointer, Vector2)> onPointer;
    // Wheel scroll in lines (x right, y up).
    std::function<void(Vector2)> onScroll;
    // Keys by SDL key name ("Space", "C", "Escape") with down or up.
    std::function<void(const std::string&, bool)> onKey;
    // Text typed (UTF-8).
    std::function<void(const std::string&)> onText;
    // Focus gained or lost.
    std::function<void(bool)> onFocus;

  private:
    RenderWindow() = default;
    void UpdateSize();
    Vector2 ToPixels(int x, int y) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int rendererThreads_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    int pointWidth_ = 0;
    int pointHeight_ = 0;
    float pixelScale_ = 1;
    bool offscreen_ = false;
};

}  // namespace engine
