/*
 * Ties the keys of a season theme's record to the members of ThemeData, and the key of the
 * enclosing list to ThemeList. A reader that walks these tables can fill both types without code
 * of its own for each member. The tables only pair names with members: colours, sprite names,
 * layouts and positions are neither checked nor loaded here.
 */
#include "game/features/weekly/weekly_theme_data.h"

namespace WeeklyChallenge {

// A member takes part in reading through this table only if it has an entry here, so a new theme
// setting needs both the member and a line below. The key strings match the member names, but
// renaming a member does not change its key, and changing a key cuts off existing assets that use
// the old one.
const engine::RecordFields<ThemeData>& ThemeData::Fields() {
    using T = ThemeData;
    // Built on the first call and shared afterwards. As a function-local static it does not depend
    // on the order in which other files initialise their globals, and the returned reference stays
    // valid until the program ends.
    static const engine::RecordFields<T> f{
        engine::Field("WeeklyChallengeThemeColor", &T::WeeklyChallengeThemeColor),
        engine::Field("WeeklyChallengeTextureColor", &T::WeeklyChallengeTextureColor),
        engine::Field("WeeklyChallengeSubBackgroundColor", &T::WeeklyChallengeSubBackgroundColor),
        engine::Field("PlayButtonEffect", &T::PlayButtonEffect),
        engine::Field("PlayButtonSprite", &T::PlayButtonSprite),
        engine::Field("OfferButtonSprite", &T::OfferButtonSprite),
        engine::Field("OfferButtonTimeBackground", &T::OfferButtonTimeBackground),
        engine::Field("OfferButtonBackground", &T::OfferButtonBackground),
        engine::Field("ObjectIcon", &T::ObjectIcon),
        engine::Field("NotUnlockYetBorder", &T::NotUnlockYetBorder),
        engine::Field("WeeklyButtonTextColor", &T::WeeklyButtonTextColor),
        engine::Field("WeeklyButtonTextFontMaterial", &T::WeeklyButtonTextFontMaterial),
        engine::Field("ClockBackground", &T::ClockBackground),
        engine::Field("NormalButton", &T::NormalButton),
        engine::Field("CurrentButton", &T::CurrentButton),
        engine::Field("Background", &T::Background),
        engine::Field("PanelBehindProgressBar", &T::PanelBehindProgressBar),
        engine::Field("ProgressBarForeground", &T::ProgressBarForeground),
        engine::Field("ProgressBarBackground", &T::ProgressBarBackground),
        engine::Field("TimeBox", &T::TimeBox),
        engine::Field("Pole", &T::Pole),
        engine::Field("NormalNumberBox", &T::NormalNumberBox),
        engine::Field("CurrentNumberBox", &T::CurrentNumberBox),
        engine::Field("CloseButtonColor", &T::CloseButtonColor),
        engine::Field("Decoration", &T::Decoration),
        engine::Field("StartSound", &T::StartSound),
        engine::Field("WeeklyChallengeTitle", &T::WeeklyChallengeTitle),
        engine::Field("WeeklyOfferUI", &T::WeeklyOfferUI),
        engine::Field("WeeklyOfferBackgroundUI", &T::WeeklyOfferBackgroundUI),
        engine::Field("WeeklyOfferButtonEffect", &T::WeeklyOfferButtonEffect),
        engine::Field("WeeklyOfferCloseButtonColor", &T::WeeklyOfferCloseButtonColor),
        engine::Field("WeeklyOfferOfferButtonImage", &T::WeeklyOfferOfferButtonImage),
        engine::Field("WeeklyOfferStartSound", &T::WeeklyOfferStartSound),
        engine::Field("WeeklyNotificationTexture", &T::WeeklyNotificationTexture),
        engine::Field("WeeklyNotificationDecoration", &T::WeeklyNotificationDecoration),
        engine::Field("WeeklyNotificationEffect", &T::WeeklyNotificationEffect),
        engine::Field("WeeklyNotificationTitle", &T::WeeklyNotificationTitle),
        engine::Field("WeeklyNotificationDescription", &T::WeeklyNotificationDescription),
        engine::Field("WillLoseObjectIcon", &T::WillLoseObjectIcon),
        engine::Field("GameplayObjectIcon", &T::GameplayObjectIcon),
        engine::Field("WeeklyChallengeObject", &T::WeeklyChallengeObject),
        engine::Field("WillLoseObjectIconPosition", &T::WillLoseObjectIconPosition),
        engine::Field("GameplayObjectIconPosition", &T::GameplayObjectIconPosition),
        engine::Field("IsEventDecorate", &T::IsEventDecorate)};
    return f;
}

// The list sits under a single "themes" key, so the record is an object holding the list, not a
// bare array.
const engine::RecordFields<ThemeList>& ThemeList::Fields() {
    static const engine::RecordFields<ThemeList> f{engine::Field("themes", &ThemeList::themes)};
    return f;
}

}  // namespace WeeklyChallenge
