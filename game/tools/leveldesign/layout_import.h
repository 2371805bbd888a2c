#pragma once
// Screens exported from a vector design tool, turned into the game's layout files: the export's node records with
// their defaults, the small conversions of the importer, and `LayoutImport::ToLayout`, which places every node of an
// export (positions and sizes on a 1080 x 1920 screen, y downwards, anchors MIN / CENTER / MAX) as a child of a
// full-screen root: text nodes as texts, every other node as an image (layouts have no rotation: it is dropped).
#include <optional>
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class GameObject;
}

namespace game::leveldesign {

struct FigmaAnchor {
    std::string horizontal = "CENTER";
    std::string vertical = "CENTER";
    // MIN -1, MAX 1, otherwise 0.
    float getX() const;
    // MIN 1, MAX 0, otherwise 0.5.
    float getY() const;
};

struct FontName {
    std::string family = "Arial";
    std::string style = "Regular";
};

struct LineHeight {
    std::string unit = "PIXELS";
    float value = 0;
};

struct FigmaValue {
    std::string unit;
    float value = 0;
};

struct GradientStop {
    engine::Color color;
    float position = 0;
};

struct Gradient {
    std::string type;
    bool visible = true;
    float opacity = 1;
    std::string blendMode;
    engine::Color color{1, 1, 1, 1};
    std::vector<GradientStop> gradientStops;
    // Top corners take the first stop's colour, bottom corners the second's; fewer stops: the paint's own colour.
    std::vector<engine::Color> GetVertexGradient() const;
};

struct Stroke {
    std::string type;
    bool visible = true;
    float opacity = 1;
    std::string blendMode;
    engine::Color color;
};

struct Effect {
    std::string type;
    bool visible = true;
    engine::Color color;
    engine::Vector2 offset;
    float radius = 0;
};

struct FigmaData {
    std::string type = "image";
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;
    std::string name;
    std::string image;
    FigmaAnchor anchor;
    std::string characters;
    FontName fontName;
    float fontSize = 0;
    int fontWeight = 0;
    LineHeight lineHeight;
    std::string textAlignHorizontal = "LEFT";
    std::string textAlignVertical = "TOP";
    std::string textAutoResize = "NONE";
    Gradient fills;
    float strokeWeight = 0;
    std::vector<Stroke> strokes;
    std::vector<Effect> effects;
    FigmaValue characterSpacing;
    FigmaValue lineSpacing;
    float paragraphSpacing = 0;

    std::string ShowLog() const;
    // None with `error` naming the member of the wrong kind.
    static std::optional<FigmaData> FromJson(const engine::OrderedJson& node, std::string* error);
};

struct FigmaDefines {
    // Where the importer writes what it generates (data, fonts, textures), under the assets folder.
    static constexpr const char* FolderGenerateData = "Assets/_ydGenerated";
    static constexpr const char* FolderGenerateFonts = "Assets/_ydGenerated/Fonts";
    static constexpr const char* FolderGenerateTextures = "Assets/_ydGenerated/Textures";
    static constexpr int DefaultScreenWidth = 1080;
    static constexpr int DefaultScreenHeight = 1920;
};

// Positions of an imported node among the interface objects it was rebuilt as.
struct FigmaUtils {
    // wantPosGlobal - curPosGlobal.
    static engine::Vector3 ConvertToLocalPos(engine::Vector3 curPosGlobal, engine::Vector3 wantPosGlobal);
    // The sum of the local positions of the object and its parents, up to (not with) the first parent whose name
    // holds "(Environment)" or "Canvas", or to the root.
    static engine::Vector3 GetGlobalPos(const engine::GameObject* object);
    // Moves the object so that its summed position becomes (data.x, data.y, 0).
    static void UpdatePositionGameObject(const FigmaData& data, engine::GameObject* object);
};

// The importer's settings asset ("Settings/DevToolsSettings"): the web font service's access key, set on the
// asset by the developer (shipped empty). The key is never logged.
class DevToolsSettings {
  public:
    std::string _apiFontKey;
    const std::string& ApiFontKey() const { return _apiFontKey; }
    // The asset, or an empty one (logged) when it is missing or unreadable.
    static DevToolsSettings Load();
    static const engine::RecordFields<DevToolsSettings>& Fields();
};

struct FontUtils {
    // 100 ... 900 in hundreds; any other weight is Regular (400), with a warning.
    static int ConvertIntToFontWeight(int weight);
};

struct LayoutImport {
    // The layout of an export (a list of nodes, or an object with "nodes"); none with `error` naming the node.
    static std::optional<engine::OrderedJson> ToLayout(const std::string& exportText, const std::string& rootName,
                                                       std::string* error);
    // A layout name that stays a plain file name under the layouts folder: letters, digits, "_" and "-".
    static bool IsLayoutName(const std::string& name);
};

}  // namespace game::leveldesign
