#pragma once
// Small utilities of the in-house library: a countdown timer, URL escaping, colour operations, spreadsheet column
// letters and grid rotations.
//
// Contract:
// - `MyEscapeURL` is the engine's URL escaping (`engine::UrlEscape`) with every "+" (a blank) then written "%20".
// - `GetRotatedMatrix`: 0 the same grid, 1 a half turn, 2 a quarter counter-clockwise, 3 a quarter clockwise (rows and
//   columns swapped for 2 and 3); 1 to 3 log each row of the result as "1" for cells equal to 1 and "0" otherwise.
//   Decided: any other rotation logs "GetRotatedMatrix: unknown rotation " + the value and answers the grid unchanged.
// - Random colours come from the shared random source.
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine {
class Object;
}

namespace TamselLibs {

// A timer that counts the frame's game time up to a limit; a new one starts nine tenths full.
class Timer {
  public:
    explicit Timer(float maxTime) : timer(0.9f * maxTime), maxTime(maxTime) {}
    // Adds the frame's scaled time.
    void Update();
    bool IsReachLimitTime() const { return timer >= maxTime; }
    void Reset() { timer = 0; }
    void SetFull() { timer = maxTime; }

    float timer;
    float maxTime;
};

// Folder name of the library's build-symbol tool.
struct ScriptingDefineSymbolsUtilities {
    static inline const std::string FOLDER = "Tamsel Games/Scripting Define Symbols";
};

class Utilities {
  public:
    using Grid = std::vector<std::vector<int>>;

    // White at start; the last grey-scale colour.
    static inline engine::Color tempColor = engine::Color::white();

    // The support address of `SendEmail`.
    static inline const std::string SupportAddress = "support@sandlow.game";

    // Opens the mail client with a support mail: the subject `str` and a body of app, device, user and ads facts.
    static void SendEmail(const std::string& str, const std::string& userId, bool adsStatus);
    // Standard URL escaping with blanks as "%20".
    static std::string MyEscapeURL(const std::string& url);
    // (1 - r, 1 - g, 1 - b, a).
    static engine::Color InvertColor(engine::Color color);
    // r, g, b uniform in [0, 1], alpha 1.
    static engine::Color CreateRandomColor();
    // Column letters: 1 A, 26 Z, 27 AA; empty for 0 and below.
    static std::string IntToLetters(int value);
    // The grid turned by `rotate` (see the contract).
    static Grid GetRotatedMatrix(int rotate, const Grid& matrix);
    // A quarter turn of any grid.
    template <typename T>
    static std::vector<std::vector<T>> RotateMatrix(const std::vector<std::vector<T>>& matrix, bool clockwise) {
        return clockwise ? RotateMatrixClockwise(matrix) : RotateMatrixCounterClockwise(matrix);
    }
    // new[i][j] = old[rows - 1 - j][i].
    template <typename T>
    static std::vector<std::vector<T>> RotateMatrixClockwise(const std::vector<std::vector<T>>& m) {
        const size_t rows = m.size(), cols = rows ? m[0].size() : 0;
        std::vector<std::vector<T>> out(cols, std::vector<T>(rows));
        for (size_t i = 0; i < cols; ++i)
            for (size_t j = 0; j < rows; ++j) out[i][j] = m[rows - 1 - j][i];
        return out;
    }
    // new[i][j] = old[j][cols - 1 - i].
    template <typename T>
    static std::vector<std::vector<T>> RotateMatrixCounterClockwise(const std::vector<std::vector<T>>& m) {
        const size_t rows = m.size(), cols = rows ? m[0].size() : 0;
        std::vector<std::vector<T>> out(cols, std::vector<T>(rows));
        for (size_t i = 0; i < cols; ++i)
            for (size_t j = 0; j < rows; ++j) out[i][j] = m[j][cols - 1 - i];
        return out;
    }
    // Restarts every tween of that target (or id), delays included.
    static void PlayAnimation(const engine::Object* target);
    static void PlayAnimation(const std::string& tweenId);
    // Pauses every tween of that target (or id).
    static void StopAnimation(const engine::Object* target);
    static void StopAnimation(const std::string& tweenId);
    // Luma grey (0.299 r + 0.587 g + 0.114 b), kept in `tempColor`.
    static engine::Color ConvertToGrayScale(engine::Color color);
};

}  // namespace TamselLibs
