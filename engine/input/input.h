#pragma once
// Pointer, touch and keyboard input, polled once a frame.
//
// Contract (tested in tests/engine/input/input_test.cpp):
// - Everything arrives through the injection calls (`PointerDown`, `KeyDown`, ...): tests call them directly, the
//   windowed program feeds its window events into them. Injected events queue up and are applied at the next
//   `FramePhase::BeginFrame`, so the whole frame (Update, LateUpdate, UI dispatch) sees one consistent state.
// - "Down" and "Up" flags hold for exactly the frame in which the change was applied; a press and a release
//   injected before the same frame give Down and Up together in that frame and no held state.
// - Pointer ids are finger ids; mouse button b is pointer id b (0 is the primary pointer). Every held pointer is also
//   a touch. `mousePosition` is the position of the pointer that changed last.
// - With `multiTouchEnabled` off, a second pointer pressed while another is held is ignored until it lifts (the
//   game switches multi-touch off).
// - Axes "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W): `GetAxisRaw` is -1, 0 or 1;
//   `GetAxis` moves towards the raw value at 3 units per second, falls back to 0 at 3 units per second, and snaps
//   to 0 when the direction reverses. An unknown axis name logs "Input Axis <name> is not setup." and reads 0.
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

// Keys by the usual key-code values (letters are their lower-case ASCII codes).
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger this frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// A pointer change as applied this frame, in injection order (the UI event system replays these).
struct PointerChange {
    enum Kind { Down, Move, Up, Scroll };
    Kind kind = Down;
    int id = 0;
    Vector2 position;
    Vector2 scrollDelta;
};

class Input {
  public:
    // Off: only one pointer at a time is seen.
    static inline bool multiTouchEnabled = true;

    // Position of the pointer that changed last, in screen pixels (origin bottom-left).
    static Vector2 mousePosition();
    // Scroll wheel movement applied this frame.
    static Vector2 mouseScrollDelta();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Any pointer went down / was released this frame.
    static bool anyPointerDown();
    static bool anyPointerUp();

    static int touchCount();
    // Touch i of this frame (held pointers plus those released this frame); a default touch when out of range.
    static Touch GetTouch(int i);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame (for the focused input field).
    static const std::string& inputString();

    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);

    // Pointer changes applied this frame, in order.
    static const std::vector<PointerChange>& pointerChanges();

    // ---- injection (queued until the next frame's poll) ----
    static void PointerDown(Vector2 screenPos, int id = 0);
    static void PointerMove(Vector2 screenPos, int id = 0);
    static void PointerUp(Vector2 screenPos, int id = 0);
    static void PointerUp(int id = 0);
    static void ScrollWheel(Vector2 delta);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void TypeText(const std::string& utf8);

    // Applies the queued events (runs in BeginFrame; installs its hook on first use of any call).
    static void Poll();
    // Makes sure the BeginFrame hook is registered.
    static void Install();
};

}  // namespace engine
