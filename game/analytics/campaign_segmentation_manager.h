#pragma once
// Install-campaign treatments: installs from the marked campaigns see no banners and interstitials for a few days
// after the first launch.
//
// Contract: a campaign name containing "IAP_Opt1" (exact, case-sensitive) gets treatment 1 while the first-day
// server time (else now) plus 3 days is later than the network clock; otherwise one containing "IAP_Opt2" gets
// treatment 2 within 7 days. A treatment switches banners and interstitials off for this run only; the accepted
// conversion data is cached under "AF_ConversionData" so later launches apply it without waiting.
#include <map>
#include <optional>
#include <string>

#include "nlohmann/json.hpp"

class CampaignSegmentationManager {
  public:
    static void Initialize();
    static void OnGetConversionSuccess();
    static void OnGetConversionFail();
    // Applies the treatment of the data's "campaign"; 0 when none applies, else 1 or 2.
    static int UseTreatment(const std::map<std::string, std::string>& data);
    static std::optional<std::map<std::string, std::string>> GetCacheConversionData();
    static void CacheConversionData(const std::map<std::string, std::string>& data);
};
