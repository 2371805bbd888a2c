/*
 * Fills the shared clip table in two ordered stages, driven by Start. Run either sets both flags
 * under the no-sound switch or awaits LoadAllAudio, which empties the table first. Flags and table
 * are static and outlive the component, and each stage iterates its own copy of the names.
 */
#include "game/audio/audio_load_helper.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "game/audio/audio_system.h"
#include "game/core/config/dev_setting.h"

namespace game {

namespace {
engine::StaticReset resetLoadFlags{[] {
    AudioLoadHelper::instance = nullptr;
    AudioLoadHelper::isLoadedPriority = false;
    AudioLoadHelper::isLoadedAll = false;
}};
}  // namespace

void AudioLoadHelper::Awake() { instance = this; }

void AudioLoadHelper::OnDestroy() {
    // A later loader may have taken the pointer in its Awake; an older one must not clear it.
    if (instance == this) instance = nullptr;
}

void AudioLoadHelper::Start() { Run(); }

engine::Task<> AudioLoadHelper::Run() {
    if (DevSetting::isUse_No_Load_Sound) {
        isLoadedPriority = true;
        isLoadedAll = true;
        co_return;
    }
    co_await LoadAllAudio();
}

engine::Task<> AudioLoadHelper::LoadAllAudio() {
    engine::Ref<AudioLoadHelper> self(this);  // the chain ends quietly if the loader goes away meanwhile
    AudioSystem::allMusic.clear();
    co_await LoadPriority();
    isLoadedPriority = true;
    // LoadAll reads a member list, so the loader must still exist here.
    if (!self) co_return;
    co_await LoadAll();
    isLoadedAll = true;
}

engine::Task<> AudioLoadHelper::LoadPriority() {
    engine::Log::Info("---- LoadPriority");
    const std::vector<std::string> names = listPriority;
    for (const std::string& name : names) co_await LoadAudio(name);
}

engine::Task<> AudioLoadHelper::LoadAll() {
    engine::Log::Info("---- LoadAll");
    const std::vector<std::string> names = list;
    for (const std::string& name : names) co_await LoadAudio(name);
}

engine::Task<> AudioLoadHelper::LoadAudio(std::string str) {
    if (AudioSystem::allMusic.count(str)) co_return;
    std::shared_ptr<engine::AudioClip> clip = co_await engine::AudioClip::LoadAsync(str);
    // Checked again because the name may have been added while this load was suspended.
    if (clip && !AudioSystem::allMusic.count(str)) AudioSystem::allMusic[str] = std::move(clip);
}

}  // namespace game
