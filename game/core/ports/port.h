#pragma once
// How a lower folder asks a higher one without including it: the lower declares a port class whose virtual methods
// answer "nothing" by default, and start-up fills it with the module that answers (game/startup/port_wiring.cpp).
//
//   class LevelFlowPort : public Port<LevelFlowPort> { public: virtual bool IsPlaying() { return false; } };
//   LevelFlowPort::Get().IsPlaying();                      // the filled port, or the default
//   LevelFlowPort::Fill(std::make_unique<MyLevelFlow>());  // start-up
//
// The wiring is the program's composition: it lives for the process (an engine reset keeps it). Asking a port that
// nothing filled answers the defaults and logs one line naming the port, once.
#include <memory>
#include <typeinfo>

namespace game {

// Logs "<port> is not filled" the first time it is asked for that port.
void LogUnfilledPortOnce(const std::type_info& port);

template <typename P>
class Port {
  public:
    virtual ~Port() = default;
    static P& Get() {
        if (filled_) return *filled_;
        LogUnfilledPortOnce(typeid(P));
        static P nothing;
        return nothing;
    }
    // Replaces the filling (null leaves the port unfilled).
    static void Fill(std::unique_ptr<P> port) { filled_ = std::move(port); }
    static bool IsFilled() { return filled_ != nullptr; }

  private:
    static inline std::unique_ptr<P> filled_;
};

}  // namespace game
