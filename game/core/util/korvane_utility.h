#pragma once
// The framework's device helpers.
#include <string>

namespace Korvane {

class Utility {
  public:
    // The device's unique identifier, asked of the platform once per process (while it answers a non-empty text).
    static std::string GetUDID();

    static inline std::string sDeviceUDID;  // the cached identifier; empty until first asked
};

}  // namespace Korvane
