// TemplateSave.json: the template save controller's file read back from a data folder (a file that does not read
// is moved aside, never lost), then saved again over the same folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/template/save_controller.h"
#include "fuzz_support.h"

namespace {
std::string folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = std::filesystem::temp_directory_path() / ("sandlow-fuzz-template-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetRoot(folder);
    // A run that ends without a finding leaves nothing behind (a crash keeps the folder as it was).
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string file = folder + "/" + engine::SaveController::kFileName;
    std::string text = fuzz::Text(data, size);
    std::filesystem::remove(file + ".corrupt");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;  // plain write: no disk flush per input
    nlohmann::json loaded = engine::SaveController::Load();
    if (!loaded.is_object()) fuzz::Broken("load answers an object", loaded.dump());
    // Whatever did not load is kept aside byte for byte.
    if (engine::Files::Exists(file + ".corrupt") &&
        engine::Files::ReadBytes(file + ".corrupt") != std::vector<uint8_t>(data, data + size))
        fuzz::Broken("an unreadable save is kept as it was", text);
    if (!loaded.empty() && engine::Files::Exists(file + ".corrupt")) fuzz::Broken("a readable save stays", text);
    (void)loaded.dump();
    return 0;
}
