#pragma once
// The live-event tooltip: a small panel at a point that shows a message or a list of reward rows, placed above or
// below the point (automatically by where the point lies against the tooltip's root), popped in with a slight
// overshoot and hidden by the next press anywhere. Rows and separators are pooled and reused across shows.
//
// Contract beyond the basic sequence: the message's inline-sprite asset is cleared for a show without sprites and
// restored from the template for the next show that asks for them.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "game/liveevents/dynamic_reward.h"
#include "game/liveevents/game_event.h"
#include "game/liveevents/game_event_extensions.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LayoutContext;
class GameEventGridLayoutGroup;

class GameEventToolTip : public GameEventElement {
  public:
    static constexpr int kDefaultMaxRewardInRow = 4;
    static constexpr float kPopIn = 0.3f;
    // Points closer than this (world units) to the root horizontally sit in the centre kinds.
    static constexpr float kCenterBand = 20;

    // The tooltip; built by the loader when there is none.
    static GameEventToolTip* Instance();
    // The tooltip when one exists (never builds one).
    static GameEventToolTip* Existing();

    // ---- set in the layout ----
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::RectTransform> textBox;
    engine::Ref<engine::RectTransform> rewardBox;
    engine::Ref<engine::RectTransform> arrow;
    engine::Ref<engine::Text> message;
    engine::Ref<GameEventGridLayoutGroup> grid;
    engine::Ref<engine::RectTransform> spawnedPool;
    std::string rewardSeparatorPrefab;
    int MaxRewardInRow = kDefaultMaxRewardInRow;
    float yOffset = 10;
    float gridSpacingForSeparator = -10;

    void Show(GameEventToolTipPosition position, engine::Vector3 point, const std::string& text, bool useSpriteAsset,
              float scale, const GameEventToolTipSprites* backgroundSprite);
    void Show(GameEventToolTipPosition position, engine::Vector3 point, const std::vector<RewardData>& rewardItems,
              float scale, bool enableSeparator, const GameEventToolTipSprites* backgroundSprite);
    void Hide();
    bool IsShown() const;
    // The placement kind `None` resolves to for a point.
    GameEventToolTipPosition ResolvePosition(GameEventToolTipPosition position, engine::Vector3 point) const;
    // The grid's fixed column count for n lines.
    static int ColumnCount(int n, int maxRewardInRow, bool useSeparator);
    int ActiveRows() const;
    // The reward box's size for n lines at the grid's current columns, cells, spacing and padding.
    engine::Vector2 RewardBoxSize(int n) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);

  private:
    void PopIn(float scale);
    void UpdateSprite(engine::Image* box, const GameEventToolTipSprites* sprites);
    void UpdateGrid(int n);
    void Place(engine::Vector3 point, GameEventToolTipPosition position);
    void ReturnPooled();
    engine::GameObject* TakeRow(const std::string& templatePath,
                                std::vector<std::pair<engine::Ref<engine::GameObject>, float>>& pool);
    engine::Routine AtEndOfFrame(engine::Vector3 point, GameEventToolTipPosition position, bool rewards, float scale);

    bool useSeparator = false;
    std::string _originalSpriteAsset;
    engine::SpritePtr originalBackgroundSprite;
    engine::SpritePtr originalArrowSprite;
    engine::Vector2 originGridLayoutGroupSpacing;
    bool _spacingSaved = false;
    engine::Vector2 _textBoxPos, _rewardBoxPos, _textBoxPivot, _rewardBoxPivot;
    // The grid's authored top (x) and bottom (y) padding; the boxes hanging below a point swap them.
    engine::Vector2 originHorizontalPadding;
    engine::Vector2 _rewardBoxAuthoredSize;
    std::vector<std::pair<engine::Ref<engine::GameObject>, float>> spawnedRewards;
    std::vector<std::pair<engine::Ref<engine::GameObject>, float>> spawnedSeparators;
    engine::Routine _placing;
};

// Builds the tooltip from "<PrefabFolderPath>/GE_ToolTip_Variant".
class GameEventToolTipLoader : public GameEventElement {
  public:
    static GameEventToolTipLoader* Instance();
    GameEventToolTip* Load();
};

}  // namespace game
