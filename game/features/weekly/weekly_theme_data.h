#pragma once
// `ThemeData`: one season's look, one per weekly object number (data: "Configs/Weekly/WeeklyThemes"). Sprites are
// names of the common atlas, template objects are layout files ("Layouts/...") or, for the object spawned into
// levels, a prop model ("Props/..."), colours are "#RRGGBB[AA]" texts, sounds are clip names and the font material
// is a text material name. An empty name means "none"; the manager's getters turn the fields into what they hand out.
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "engine/math/vector.h"

namespace WeeklyChallenge {

struct ThemeData {
    std::string WeeklyChallengeThemeColor = "#FFB020";
    std::string WeeklyChallengeTextureColor = "#22304D";
    std::string WeeklyChallengeSubBackgroundColor = "#2E4066";
    std::string PlayButtonEffect;  // layout
    std::string PlayButtonSprite;
    std::string OfferButtonSprite;
    std::string OfferButtonTimeBackground;
    std::string OfferButtonBackground;
    std::string ObjectIcon;
    std::string NotUnlockYetBorder;
    std::string WeeklyButtonTextColor;
    std::string WeeklyButtonTextFontMaterial;
    std::string ClockBackground = "Weekly_ClockBack";
    std::string NormalButton;
    std::string CurrentButton;
    std::string Background;
    std::string PanelBehindProgressBar;
    std::string ProgressBarForeground;
    std::string ProgressBarBackground;
    std::string TimeBox;
    std::string Pole;
    std::string NormalNumberBox;
    std::string CurrentNumberBox;
    std::string CloseButtonColor;
    std::string Decoration;  // layout
    std::string StartSound;
    std::string WeeklyChallengeTitle = "Weekly Treasure";
    std::string WeeklyOfferUI;            // layout
    std::string WeeklyOfferBackgroundUI;  // layout
    std::string WeeklyOfferButtonEffect;  // layout
    std::string WeeklyOfferCloseButtonColor;
    std::string WeeklyOfferOfferButtonImage;
    std::string WeeklyOfferStartSound;
    std::string WeeklyNotificationTexture = "Weekly_NotifyTexture";
    std::string WeeklyNotificationDecoration = "Layouts/WeeklyDecoration";
    std::string WeeklyNotificationEffect;  // layout
    std::string WeeklyNotificationTitle = "New Weekly Treasure!";
    std::string WeeklyNotificationDescription = "Collect objects in levels\\nto open the treasure chain.";
    std::string WillLoseObjectIcon;
    std::string GameplayObjectIcon;
    std::string WeeklyChallengeObject;  // prop model
    engine::Vector2 WillLoseObjectIconPosition;
    engine::Vector2 GameplayObjectIconPosition;
    bool IsEventDecorate = false;

    static const engine::RecordFields<ThemeData>& Fields();
};

struct ThemeList {
    std::vector<ThemeData> themes;
    static const engine::RecordFields<ThemeList>& Fields();
};

}  // namespace WeeklyChallenge
