/*
 * Backs each folder object with a unique directory from mkdtemp. The derived destructor runs
 * before the base one, so the data root has already moved away when the directory is deleted.
 */
#include "temp_folder.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/io/data_folder.h"
#include "engine/io/prefs.h"

namespace testing_support {

TempFolder::TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "sandlow-test-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    path_ = made ? std::string(made) : tmpl;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TempDataFolder::TempDataFolder() {
    engine::DataFolder::SetRoot(path());
    engine::Prefs::Close();
}

TempDataFolder::~TempDataFolder() {
    // Closing after the root change makes the next use reopen the store under the new root.
    engine::Prefs::UseMemory();
    engine::DataFolder::SetRoot("");
}

}  // namespace testing_support
