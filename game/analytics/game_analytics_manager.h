#pragma once
// The bridge to the second analytics service: resource flows become its resource events and the catalogue's
// progression notifications its progression events, from this component's creation until its destruction.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class GameAnalyticsManager : public engine::Component {
  public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void TrackSource(const std::string& currency, int amount, const std::string& itemType,
                            const std::string& itemID);
    static void TrackSink(const std::string& currency, int amount, const std::string& itemType,
                          const std::string& itemID);
    static void TrackLevelStart(const std::string& mode, const std::string& level, const std::string& placement);
    static void TrackLevelCompleted(const std::string& mode, const std::string& level, const std::string& placement,
                                    int score);
    static void TrackLevelFailed(const std::string& mode, const std::string& level, const std::string& placement,
                                 const std::string& reason);

  private:
    engine::EventToken source_ = 0, sink_ = 0, start_ = 0, completed_ = 0, failed_ = 0;
};

}  // namespace game
