#pragma once
// A fresh temporary folder for one test, removed with everything in it at the end. `TempDataFolder` also makes it
// the data folder and gives the test its own preference store file there.
#include <string>

namespace testing_support {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's absolute path.
    const std::string& path() const { return path_; }
    // path() + "/" + name.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// A temporary data folder in use for the test's lifetime; its preference store opens there on first use. At the end
// the store is saved and replaced by a memory store, and the default root is restored.
class TempDataFolder : public TempFolder {
  public:
    TempDataFolder();
    ~TempDataFolder();
};

}  // namespace testing_support
