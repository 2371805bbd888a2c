/*
 * Opens an SDL2 window with a current OpenGL context, turns SDL's events into callbacks and shows
 * finished frames. `Open` sizes the software renderer's threading from the free cores first,
 * because the driver reads those environment values when the context is made. The point and pixel
 * sizes that `UpdateSize` stores are shared state: pointer events are scaled by them, and size
 * events refresh them. A caller opens the window, sets the callbacks it wants, then pumps events
 * and presents each frame.
 */
#include "engine/render/render_window.h"

#include <SDL2/SDL.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace engine {
namespace {

void* Resolve(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace

int FreeCores() {
    int cores = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    int allowed = cores;
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    // When the mask can't be read, `allowed` keeps the count of online cores.
    if (sched_getaffinity(0, sizeof(set), &set) == 0) allowed = CPU_COUNT(&set);
#endif
    int free = std::max(allowed, 1);
    // What other programs keep busy: the load beyond this process, spread over all the machine's cores.
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    // The load counts against the whole machine, while the affinity mask still caps the result.
    // With 8 cores online, 4 allowed and a load of 5.6, the load rounds to 6, 8 - 6 leaves 2, and
    // min(4, 2) gives 2. A load above the core count would go to zero or below, which the last
    // line lifts to 1.
    if (cores > 0 && load > 0) free = std::min(free, cores - static_cast<int>(std::lround(load)));
    return std::max(free, 1);
}

int RendererThreadsFor(int freeCores) { return std::clamp(freeCores - 1, 0, 2); }

std::unique_ptr<RenderWindow> RenderWindow::Open(const WindowSettings& settings, std::string& error) {
    // SDL picks its video driver during initialisation, so the hint has to come before it.
    if (settings.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // These attributes apply to windows and contexts created afterwards, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // From here on `w` owns the cleanup: an early return destroys it, which frees whatever exists
    // so far and balances the subsystem start above. The error text is copied before that happens.
    std::unique_ptr<RenderWindow> w(new RenderWindow());
    // Also asks SDL which driver it chose, since it can end up offscreen without the setting.
    w->offscreen_ = settings.offscreen || std::string(SDL_GetCurrentVideoDriver()) == "offscreen";
    // Read by the driver when the context is made; a value the user set stays.
    const int free = FreeCores();
    if (settings.driverThread && !w->offscreen_ && free > 1) setenv("mesa_glthread", "true", 0);
    const int threads = settings.rendererThreads >= 0 ? settings.rendererThreads : RendererThreadsFor(free);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
    // Read back rather than taken from `threads`, so a value already in the environment is the one
    // reported. Text that is no number, or a negative one, counts as 0.
    w->rendererThreads_ = std::max(0, std::atoi(std::getenv("LP_NUM_THREADS")));
    Log::Info("Window: " + std::to_string(free) + " free cores, the software renderer draws with " +
              std::string(std::getenv("LP_NUM_THREADS")) + " threads");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (w->offscreen_) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    const char* missing = nullptr;
    // Needs the current context that the creation above left behind.
    if (!gl::Load(&Resolve, &missing)) {
        error = std::string("OpenGL function missing: ") + (missing ? missing : "?");
        return nullptr;
    }
    if (!w->offscreen_) SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    w->UpdateSize();
    return w;
}

// Both handles may be null after a failed `Open`. The context goes before the window it was made
// for.
RenderWindow::~RenderWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderWindow::UpdateSize() {
    SDL_GetWindowSize(window_, &pointWidth_, &pointHeight_);
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
    // Without a usable drawable size, a point counts as one pixel.
    if (pixelWidth_ <= 0 || pixelHeight_ <= 0) {
        pixelWidth_ = pointWidth_;
        pixelHeight_ = pointHeight_;
    }
    pixelScale_ = pointWidth_ > 0 ? static_cast<float>(pixelWidth_) / pointWidth_ : 1.0f;
}

// Scales each axis by itself and flips y, as SDL counts it from the top. With 540x960 points on
// 1080x1920 pixels, (100, 200) becomes (200, 1920 - 400) = (200, 1520).
Vector2 RenderWindow::ToPixels(int x, int y) const {
    float sx = pointWidth_ > 0 ? static_cast<float>(pixelWidth_) / pointWidth_ : 1.0f;
    float sy = pointHeight_ > 0 ? static_cast<float>(pixelHeight_) / pointHeight_ : 1.0f;
    return {x * sx, pixelHeight_ - y * sy};
}

// A close request doesn't stop the loop: the queue is still drained, so callbacks can run after
// it. The false answer is given only by the call that met the request, as nothing stores it.
bool RenderWindow::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                // One resize can send both events; the sizes are simply read again.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateSize();
                if (onFocus && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) onFocus(true);
                if (onFocus && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) onFocus(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touch arrives as the primary mouse button too (SDL's default), which keeps one pointer only.
                if (e.button.button == SDL_BUTTON_LEFT && onPointer)
                    onPointer(e.type == SDL_MOUSEBUTTONDOWN ? WindowPointer::Down : WindowPointer::Up,
                              ToPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (onPointer) onPointer(WindowPointer::Move, ToPixels(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL:
                if (onScroll) onScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, so a held key reports down once.
                if (e.key.repeat == 0 && onKey) onKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                if (onText) onText(e.text.text);
                break;
            default:
                break;
        }
    }
    return open;
}

void RenderWindow::Present() {
    if (!offscreen_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
