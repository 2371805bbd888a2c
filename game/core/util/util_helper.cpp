/*
 * Splits a number of seconds into days, hours, minutes and seconds, then prints the largest
 * fitting unit and usually one smaller unit beside it.
 */
#include "game/core/util/util_helper.h"

namespace game {

std::string UtilHelper::ConvertTimer(int64_t totalSeconds, bool useShort) {
    const int64_t t = totalSeconds;
    const int64_t days = t / 86400;
    const int64_t dayRest = t % 86400;
    const int64_t hours = dayRest / 3600;
    const int64_t minutes = (t % 3600) / 60;
    const int64_t seconds = t % 60;
    auto n = [](int64_t v) { return std::to_string(v); };
    if (t >= 86400 && dayRest >= 3600) return useShort ? n(days) + "d " : n(days) + "d " + n(hours) + "h";
    // Here the hours are 0, so minutes take their place: 86700 gives "1d 5m", while 90000 matched
    // the row above as "1d 1h".
    if (t >= 86400) return useShort ? n(days) + "d " : n(days) + "d " + n(minutes) + "m";
    if (dayRest >= 3600) return useShort ? n(hours) + "h " : n(hours) + "h " + n(minutes) + "m";
    if (t % 3600 >= 60) return useShort ? n(minutes) + "m " : n(minutes) + "m " + n(seconds) + "s";
    return useShort ? n(seconds) + "s " : n(seconds) + "s";
}

}  // namespace game
