#pragma once
// Random identifiers made once and kept in the data folder (device id, app-instance id, install id).
//
// Contract: `Get(file)` answers the id stored in that data-folder file; when the file is missing, empty or holds
// anything but 8 to 64 characters of [0-9a-f-], a new random id (32 hex digits in UUID form) is made and written
// atomically. When the write fails, the id still serves this run.
#include <string>

namespace services {

class StoredId {
  public:
    static std::string Get(const std::string& file);
    // A new random id "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    static std::string NewUuid();
};

}  // namespace services
