// A downloaded asset bundle: the container read, every asset taken as text and as the record types the game asks
// bundles for.
#include "engine/io/asset_bundle.h"
#include "fuzz_support.h"
#include "game/gameplay/level/level_database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bundle = engine::AssetBundle::LoadFromText(fuzz::Text(data, size), "fuzz");
    if (!bundle) return 0;
    for (const std::string& name : bundle->GetAllAssetNames()) {
        if (!bundle->Contains(name)) fuzz::Broken("a listed asset is contained", name);
        (void)bundle->LoadAsset<engine::TextAsset>(name);
        if (auto db = bundle->LoadAsset<game::LevelDatabase>(name)) (void)db->IsValid();
    }
    bundle->Unload();
    for (const std::string& name : bundle->GetAllAssetNames())
        if (bundle->LoadAsset<engine::TextAsset>(name)) fuzz::Broken("an unloaded bundle gives nothing", name);
    return 0;
}
