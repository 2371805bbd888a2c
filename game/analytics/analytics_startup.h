#pragma once
// Start-up of the analytics layer in a running program: a persistent "TrackingManager" object with the fan-out,
// the attribution back end started from the keys setting, the catalogue's ad funnel connected, and the recorder
// flushed when the app loses focus, pauses or quits.
namespace game {

class AnalyticsStartup {
  public:
    // Creates everything once per run (later calls do nothing).
    static void Install();
};

}  // namespace game
