#pragma once
// The chain offer's data: its remote configuration (a live-event entry of type "ferrow"), the records the host
// hands in (prices, event validations), the saved chain position and the keys the offer keeps.
//
// Contract:
// - `FerrowEventConfig::Parse` reads one entry's text; a text that is not JSON or a member of the wrong kind logs
//   "Ferrow: <key>: <field> ..." and answers none. Absent numbers read 0, absent flags false.
// - `IsCorrectConfigFormat` (FerrowManager) rejects a configuration the chain cannot walk; see ferrow_manager.h.
// - Saved status: "Fw_firstPackStatusInfo" holds the compact JSON of the first position. A text that does not read
//   logs "Cannot Load data!" and yields the default record (all -1), never a crash.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/default_event_config.h"

namespace FerrowPlugin {

enum class PackFormat { ThreeSlot = 0, SixSlot = 1 };
enum class SlotType { FirstPack = 0, EndPack = 1 };

struct EndlessReward {
    bool isSpecialObject = false;
    std::string name;
    int amount = 0;
    bool notInfinite = false;
    std::string eventName;
    std::string replaceReward;
    int replaceAmount = 0;
    bool operator==(const EndlessReward&) const = default;
};

struct EndlessSlotDto {
    std::vector<EndlessReward> rewardList;
    bool operator==(const EndlessSlotDto&) const = default;
};

struct EndlessPackDto {
    std::optional<EndlessSlotDto> buySlot;  // none or an empty list: the pack has no paid slot
    std::vector<EndlessSlotDto> freeSlotList;
    bool HasBuySlot() const { return buySlot && !buySlot->rewardList.empty(); }
    int FreeSlotCount() const { return static_cast<int>(freeSlotList.size()); }
    bool operator==(const EndlessPackDto&) const = default;
};

struct PackOrderDto {
    std::vector<int> fixedPack;
    std::vector<int> packLoop;
    bool operator==(const PackOrderDto&) const = default;
};

class FerrowEventConfig : public game::DefaultEventConfig {
  public:
    int levelToShow = 0;
    int uiStyle = 0;
    std::string rewardPrefix;
    std::optional<PackOrderDto> packOrder;
    std::vector<EndlessPackDto> endlessList;
    bool hasEndlessList = false;

    // Reads the entry; `key` names it in the log lines.
    static std::optional<FerrowEventConfig> Parse(const std::string& text, const std::string& key);
    // The reader the live-event framework calls (no log).
    bool FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

  private:
    bool Read(const nlohmann::json& json, const std::string& key, bool log);
};

// A slot's place in the endless sequence (and the record saved between runs).
struct PackStatusInfoDto {
    bool isDoneFixedLoop = false;
    int packIdOrderInLoop = -1;
    int packId = -1;
    int slotId = -1;
    int bgId = -1;
    bool operator==(const PackStatusInfoDto&) const = default;
    std::string ToJson() const;
    static std::optional<PackStatusInfoDto> FromJson(const std::string& text);
};

struct PackPriceDisplayDto {
    int packId = 0;
    std::string price;
};

struct EventValidation {
    std::string eventName;
    std::string objectName;
    int eventPhaseId = 0;
    bool isValid = false;
};

struct ConstHandler {
    static constexpr const char* CurrentSeason = "Fw_currentEventSeason";
    static constexpr const char* CurrentEventKey = "Fw_currentEventKey";
    static constexpr const char* FirstPackStatusInfo = "Fw_firstPackStatusInfo";
    static constexpr const char* EndPackStatusInfo = "Fw_endPackStatusInfo";
    static constexpr const char* ClaimedCheckPoint = "Fw_claimedCheckPoint";
    static constexpr const char* PluginAcronym = "Fw";
};

// The saved keys; all static.
class DataManager {
  public:
    static void SavePackStatusInfo(const PackStatusInfoDto& info, SlotType type);
    static PackStatusInfoDto LoadPackStatusInfo(SlotType type);
    static void SaveCurrentEventSeason(int season);
    static int LoadCurrentEventSeason();
    static void SaveCurrentEventKey(const std::string& key);
    static std::string LoadCurrentEventKey();
    static int GetClaimedCheckPoint();
    static void SetClaimedCheckPoint(int value);
    static void IncreaseClaimedCheckPoint();
    // Deletes the chain positions and the claimed check point; the season number and key stay.
    static void DeleteSavedData();
};

// Reward name -> sprite name: the names a configuration may use and their pictures (assets/Configs/Ferrow).
class DynamicRewardSO {
  public:
    struct Entry {
        std::string RewardName;
        std::string Sprite;
    };
    std::vector<Entry> dynamicRewards;

    // The table of the running game, read once from "Configs/Ferrow/FerrowDynamicReward".
    static const DynamicRewardSO& Default();
    static DynamicRewardSO FromJson(const std::string& text);
    std::optional<std::string> GetSpriteNameByRewardName(const std::string& rewardName) const;
    // True when some entry's name contains `text` (an empty text never matches).
    bool CheckHasNameInRewardList(const std::string& text) const;
};

}  // namespace FerrowPlugin
