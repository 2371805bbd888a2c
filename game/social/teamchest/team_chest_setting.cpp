/*
 * Holds one shared settings object and fills it from a JSON resource laid over the defaults its
 * struct starts with. I() creates the object on demand and passes it to Load, which finds the
 * section and hands each field to Read. Later calls get the same object until Reload or the static
 * reset drops it, after which the next I() reads the resource again.
 */
#include "game/social/teamchest/team_chest_setting.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/resources.h"
#include "game/social/client/editor_assets.h"

namespace Plexa {
namespace {

std::unique_ptr<PlxEventSetting> s_setting;
engine::StaticReset s_reset{[] { s_setting.reset(); }};

// A missing key returns without a log, while a value get<T> cannot convert throws and is logged.
// Either way out keeps its default, because the assignment runs only once the conversion has
// succeeded.
template <typename T>
void Read(const engine::OrderedJson& section, const char* name, T& out) {
    auto it = section.find(name);
    if (it == section.end()) return;
    try {
        out = it->get<T>();
    } catch (const std::exception&) {
        engine::Log::Warning(std::string("PlxEventSetting: TeamChest.") + name + " has the wrong kind; default kept");
    }
}

void Load(PlxEventSetting& s) {
    auto json = engine::Resources::Load<engine::OrderedJson>(
        EditorAssets::ResourceName(PlxEventSetting::kFolder, PlxEventSetting::kName));
    if (!json || !json->is_object()) {
        engine::Log::Warning("PlxEventSetting: Plexa/Event/PlxEventSetting is missing; defaults kept");
        return;
    }
    auto chest = json->find("TeamChest");
    if (chest == json->end() || !chest->is_object()) {
        engine::Log::Warning("PlxEventSetting: no section \"TeamChest\"; defaults kept");
        return;
    }
    PlxTeamChestSetting& t = s.TeamChest;
    Read(*chest, "hourCountDownToOpen", t.hourCountDownToOpen);
    Read(*chest, "hourCountDownToClose", t.hourCountDownToClose);
    Read(*chest, "levelCanJoin", t.levelCanJoin);
    Read(*chest, "event_countdownToOpen_text", t.event_countdownToOpen_text);
    Read(*chest, "event_countdownToEnd_text", t.event_countdownToEnd_text);
    Read(*chest, "event_endTime_text", t.event_endTime_text);
    Read(*chest, "event_close_text", t.event_close_text);
    Read(*chest, "chest_checkpoint_content_message", t.chest_checkpoint_content_message);
    Read(*chest, "chest_leaderboard_content_message", t.chest_leaderboard_content_message);
    Read(*chest, "chest_checkpoint_claimed_content_message", t.chest_checkpoint_claimed_content_message);
    Read(*chest, "chest_checkpoint_completed_without_contribution_message",
         t.chest_checkpoint_completed_without_contribution_message);
    Read(*chest, "guild_team_name", t.guild_team_name);
    Read(*chest, "popup_title", t.popup_title);
    Read(*chest, "popup_content", t.popup_content);
    Read(*chest, "popup_conditionJoinEvent", t.popup_conditionJoinEvent);
    Read(*chest, "popup_startButton", t.popup_startButton);
    Read(*chest, "popup_continueButton", t.popup_continueButton);
    Read(*chest, "chest_full_text", t.chest_full_text);
    Read(*chest, "chest_first_text", t.chest_first_text);
    Read(*chest, "chest_second_text", t.chest_second_text);
    Read(*chest, "chest_third_text", t.chest_third_text);
    Read(*chest, "chest_n_text", t.chest_n_text);
}

}  // namespace

PlxEventSetting& PlxEventSetting::I() {
    // The object is stored before Load runs, so a resource that fails to load still leaves the
    // defaults in place, and later calls neither retry nor log again until a reset.
    if (!s_setting) {
        s_setting = std::make_unique<PlxEventSetting>();
        Load(*s_setting);
    }
    return *s_setting;
}

bool PlxEventSetting::HasSetting() { return EditorAssets::HasSetting(kFolder, kName); }

// This destroys the object, so a reference taken from I() earlier must not be used afterwards;
// call I() again instead.
void PlxEventSetting::Reload() { s_setting.reset(); }

}  // namespace Plexa
