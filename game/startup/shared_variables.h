#pragma once
// Shared variable assets of start-up: values that several components of different scenes read and write, as the
// engine's shared configuration assets do. The splash bar and the loading popup show one loading percent; the
// loading popup raises the stop flag that ends the splash's fake progress.
#include <memory>

namespace game {

// A shared boolean (one asset, held by every component that names it).
struct BoolVariable {
    bool Value = false;
};

// A shared float.
struct FloatVariable {
    float Value = 0;
};

class StartupVariables {
  public:
    // "stopLoad": set by the loading popup when it is created; the splash's fake progress stops on it.
    static std::shared_ptr<BoolVariable> StopLoad();
    // The loading bar's value, 0..1, shared by the splash bar and the loading popup's bar.
    static std::shared_ptr<FloatVariable> LoadingPercent();
};

}  // namespace game
