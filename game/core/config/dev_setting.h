#pragma once
// Developer switches: set on the component in the scene data, copied into static flags once when it wakes. The static
// flags start false, so code that runs before the component wakes (or without one) sees every switch off.
//
// The main scene carries one (`Place`); its scene values are the developer's stored switches (`StoreKeys`, flipped
// on the developer's panel), which read 0 outside a developer run, so a player's run has every switch off. A switch
// flipped on the panel counts from the next start, when the component wakes again.
#include <array>

#include "engine/core/component.h"

namespace game {

class DevSetting : public engine::Component {
  public:
    // Scene-data switches.
    bool use_Stop_At_Loading = false;      // the splash screen stays and does nothing
    bool use_Faster_Loading = false;       // the loading popup counts ten times faster
    bool use_No_Load_Sound = false;        // no clip is loaded; music calls do nothing
    bool use_Shorter_AutoShow = false;     // the home queue's popup block is replaced by the two entries below
    bool use_CloudQuest_AutoShow = false;  // with the shorter queue: the win-streak entry
    bool use_Tournament_AutoShow = false;  // with the shorter queue: the tournament entry

    // The switches as the game reads them.
    static inline bool isUse_Stop_At_Loading = false;
    static inline bool isUse_Faster_Loading = false;
    static inline bool isUse_No_Load_Sound = false;
    static inline bool isUse_Shorter_AutoShow = false;
    static inline bool isUse_CloudQuest_AutoShow = false;
    static inline bool isUse_Tournament_AutoShow = false;

    static constexpr size_t kSwitchCount = 6;
    // The stored switches ("Cheat*" keys, 0 or 1), in the order of the fields above.
    static const std::array<const char*, kSwitchCount>& StoreKeys();
    // Makes the main scene's component with its scene values from the stored switches; it wakes at once.
    static DevSetting* Place();

    void Awake() override;

  private:
    std::array<bool*, kSwitchCount> Fields();
};

}  // namespace game
