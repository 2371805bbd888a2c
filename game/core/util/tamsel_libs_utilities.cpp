/*
 * Composes a support mail, does colour and grid arithmetic, turns numbers into column letters and
 * passes tween calls on to the engine by target or by id. The mail path runs subject and body
 * through MyEscapeURL before the mailto address goes to the URL opener. Grid turns have one entry
 * that picks the rotation and returns the result by value, leaving the input as it was. The
 * grey-scale conversion writes the shared tempColor, so a later call replaces the colour an
 * earlier one left there.
 */
#include "game/core/util/tamsel_libs_utilities.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/text/url.h"
#include "engine/tween/tweens.h"
#include "services/core/service_port.h"
#include "services/device/device_info.h"
#include "services/web/web.h"

namespace TamselLibs {

namespace {
// The in-class initialiser runs once per process, so this callback is what can bring tempColor
// back to white after a conversion has written it.
engine::StaticReset resetTempColor{[] { Utilities::tempColor = engine::Color::white(); }};

void LogRows(const Utilities::Grid& grid) {
    for (const auto& row : grid) {
        std::string line;
        for (int cell : row) line += cell == 1 ? '1' : '0';
        engine::Log::Info(line);
    }
}
}  // namespace

// The count is not capped and stays past maxTime until Reset. Timer(10) starts at 9, so it reaches
// its limit after 1 second of game time.
void Timer::Update() { timer += engine::Time::deltaTime; }

void Utilities::SendEmail(const std::string& str, const std::string& userId, bool adsStatus) {
    const services::DeviceInfo& device = services::ServicePort<services::IDeviceInfo>::Get().Info();
    const std::string body = "\n\n\n\n\n\nApp name: " + device.productName + "\nVersion: " + device.version +
                             "\nLanguage: " + device.systemLanguage + "\nModel: " + device.deviceModel +
                             "\nOS: " + device.operatingSystem + "\nUser ID: " + userId +
                             "\nAds Status: " + (adsStatus ? "Disable" : "Enable");
    // Subject and body must be escaped, since a raw & or line break in them would break up the
    // mailto query.
    services::ServicePort<services::IUrlOpener>::Get().OpenURL(
        "mailto:" + SupportAddress + "?subject=" + MyEscapeURL(str) + "&body=" + MyEscapeURL(body));
}

std::string Utilities::MyEscapeURL(const std::string& url) {
    std::string escaped = engine::UrlEscape(url);
    std::string out;
    // Mail clients may show a + in a mailto query literally, so blanks have to arrive as %20.
    for (char c : escaped) out += c == '+' ? std::string("%20") : std::string(1, c);
    return out;
}

engine::Color Utilities::InvertColor(engine::Color c) { return {1 - c.r, 1 - c.g, 1 - c.b, c.a}; }

engine::Color Utilities::CreateRandomColor() {
    float r = engine::Random::Range(0.0f, 1.0f);
    float g = engine::Random::Range(0.0f, 1.0f);
    float b = engine::Random::Range(0.0f, 1.0f);
    return {r, g, b, 1};
}

std::string Utilities::IntToLetters(int value) {
    std::string out;
    // There is no zero digit, hence the decrement first and the - 1 after each division. For 28:
    // 27 gives B, 27 / 26 - 1 = 0 gives A in front, then -1 ends the loop with "AB".
    for (--value; value >= 0; value = value / 26 - 1) out.insert(out.begin(), static_cast<char>('A' + value % 26));
    return out;
}

Utilities::Grid Utilities::GetRotatedMatrix(int rotate, const Grid& matrix) {
    Grid out;
    switch (rotate) {
        case 0:
            return matrix;
        case 1: {
            const size_t rows = matrix.size(), cols = rows ? matrix[0].size() : 0;
            out.assign(rows, std::vector<int>(cols));
            // Both indices run backwards: in a 2 x 3 grid, out[0][0] takes matrix[1][2]. The
            // column count comes from the first row, so the grid must be rectangular.
            for (size_t i = 0; i < rows; ++i)
                for (size_t j = 0; j < cols; ++j) out[i][j] = matrix[rows - 1 - i][cols - 1 - j];
            break;
        }
        case 2:
            out = RotateMatrixCounterClockwise(matrix);
            break;
        case 3:
            out = RotateMatrixClockwise(matrix);
            break;
        default:
            engine::Log::Error("GetRotatedMatrix: unknown rotation " + std::to_string(rotate));
            return matrix;
    }
    LogRows(out);
    return out;
}

void Utilities::PlayAnimation(const engine::Object* target) { engine::Tweens::Restart(target, true); }
void Utilities::PlayAnimation(const std::string& tweenId) { engine::Tweens::Restart(tweenId, true); }
void Utilities::StopAnimation(const engine::Object* target) { engine::Tweens::Pause(target); }
void Utilities::StopAnimation(const std::string& tweenId) { engine::Tweens::Pause(tweenId); }

engine::Color Utilities::ConvertToGrayScale(engine::Color c) {
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    // The weights add up to 1, so white stays white and black stays black; alpha is carried over.
    tempColor = {y, y, y, c.a};
    return tempColor;
}

}  // namespace TamselLibs
