#pragma once
// Hard-level tables: the level labels ("LevelTag") and the reward multipliers ("HardLevelReward") by starting level,
// and the multiplier that winning the current hard or super-hard level pays.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "engine/math/vector.h"
#include "engine/ui/sprite.h"
#include "game/data/home_ui_ref_base.h"
#include "game/data/level_difficulty.h"

namespace engine {
class Image;
class Text;
class RectTransform;
class UIParticleSystem;
class GameObject;
}  // namespace engine

namespace game {

// One row of a hard-level table; `fromLevel` comes from its key "from<N>".
class HardLevelData {
  public:
    virtual ~HardLevelData() = default;
    int fromLevel = 0;
    virtual std::string ToLogString() const = 0;
    // True when the key is "from" followed by an (optionally signed) integer.
    bool HandleFromString(const std::string& key);
    virtual bool InitDataFromJson(const std::string& key, const engine::OrderedJson& value) = 0;
};

class HardLevelLabelData : public HardLevelData {
  public:
    int HardLevel = 0;
    int SuperHardLevel = 0;
    std::string ToLogString() const override;
    bool InitDataFromJson(const std::string& key, const engine::OrderedJson& value) override;
};

class HardLevelRewardData : public HardLevelData {
  public:
    int FirstHardMultiple = 0;
    int HardMultiple = 0;
    int FistSuperHardMultiple = 0;
    int SuperHardMultiple = 0;
    std::string ToLogString() const override;
    bool InitDataFromJson(const std::string& key, const engine::OrderedJson& value) override;
};

// The home screen part that dresses the play button, the pre-level and the fail screens for the level's
// difficulty; its tables and the won multiplier are static so the level flow reads them without it.
class LevelDifficultyRewardCtrl : public HomeUIRefBase {
  public:
    static std::vector<std::shared_ptr<HardLevelLabelData>> hardLevelLabelDataList;
    static std::vector<std::shared_ptr<HardLevelRewardData>> hardLevelRewardDataList;
    // Multiplier that winning the current level pays (0 or 1 = none), and its tag code.
    static inline int WinHardLevelReward = 1;
    static inline int WinHardLevelReward_TagDifficulty = 0;
    // The first-try multiplier was zero, so the repeat multiplier applies.
    static inline bool firstTryisZero = false;

    // Fill the tables from a JSON document (rows in document order); one bad row empties the table.
    static void InitHardRewardDataList(const engine::OrderedJson& root);
    static void InitLevelLabelDataList(const engine::OrderedJson& root);
    // Chooses the multiplier for a hard (false) or super-hard (true) level at the stored level; false (and the
    // multiplier unchanged) when no row applies.
    static bool IsHaveHardRewardFor(bool super);
    static bool IsHaveHardReward(LevelDifficulty difficulty) {
        return IsHaveHardRewardFor(difficulty == LevelDifficulty::Super);
    }
    // Difficulty of the level to play (the downloaded level database when there is one, else the scene's).
    static LevelDifficulty GetLevelDifficulty();
    // The same for the level before it.
    static LevelDifficulty GetLevelDifficulty_Last();
    // Multiplier and tag code shown on the pre-level (true) or fail (false) screen; sets `WinHardLevelReward` and
    // `WinHardLevelReward_TagDifficulty` (0 when no multiplier applies). Returns whether a label shows.
    static bool ComputeMultiplyLabel(bool& firstTryLayout);

    // ---- the component (configured fields) ----
    engine::Ref<engine::Image> playButton;
    std::vector<engine::Ref<engine::Image>> prePlayButtons;
    std::vector<engine::Ref<engine::Image>> pnlImgList;
    std::vector<engine::Ref<engine::Text>> prePlayBtnTMP;
    engine::Ref<engine::UIParticleSystem> homeBtnPs;
    engine::Ref<engine::Text> hardDescriptionTMP;
    engine::Vector2 originPosLvlText;
    std::string hardDes = "Hard Level";
    std::string extraHardDes = "Super Hard Level";
    std::string bonusLevelDes = "Bonus Level";
    // Per difficulty (Normal, Hard, Super, Bonus).
    std::vector<engine::SpritePtr> buttonSpriteList;
    std::vector<engine::SpritePtr> panelSpriteList;
    std::vector<std::string> homeBtnTextLightMatList;
    std::vector<std::string> homeBtnTextStrokeMatList;
    // Pre-level and fail-screen multiplier labels.
    engine::Ref<engine::Image> preBoosterMultiplyLabel;
    engine::Ref<engine::Text> preBoosterMultiplyText;
    engine::Ref<engine::RectTransform> preRewardTMPRect;
    engine::Ref<engine::GameObject> preFirstTryObject;
    engine::Ref<engine::Image> failMultiplyLabel;
    engine::Ref<engine::Text> failMultiplyText;
    engine::Ref<engine::RectTransform> failRewardTMPRect;
    engine::Ref<engine::GameObject> failFirstTryObject;
    engine::SpritePtr hardMultiplyFirstTrySprite, superHardMultiplyFirstTrySprite, hardMultiplySprite,
        superHardMultiplySprite;
    float posYMultiForFirstTry = 0, posYMultiForNotFirst = 0, posYRewardForFirstTry = 0, posYRewardForNotFirst = 0;
    bool _isChangingBtn = false;
    engine::Vector3 originPosBtnHome;

    // Multiplier label of the pre-level (true) or fail (false) screen.
    void UpdateMultiplyLabel(bool isFromPreBooster);
    // Restyles the play button and panels for the difficulty (with the squash effect when asked).
    void UpdateButtonsAndTags(bool isDoBtnFx);
    // Does nothing (kept for the screens that call it).
    void ChangeObjectsSprite(const std::vector<engine::Ref<engine::Image>>& images, const engine::SpritePtr& sprite) {
        (void)images;
        (void)sprite;
    }

  private:
    void ChangeLabelObject(bool isActive, bool isFromPreBooster, const engine::SpritePtr& sprite, bool isLastSibling,
                           bool isFirstTry);
    void SetupHomeLevelBtn(LevelDifficulty d, bool isDoBtnFx);
    void ApplyButtonState(LevelDifficulty d, bool isDoBtnFx);
};

}  // namespace game
