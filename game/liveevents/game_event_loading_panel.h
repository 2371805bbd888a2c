#pragma once
// `GameEventLoadingPanel`: the game's modal wait panel for the live events. Shown with a message, it blocks the
// screen, turns its spinner and counts the frames it has been up. When the device loses reachability it shows
// "NO INTERNET", after `kTimeOutFrames` frames "TIME OUT", and either way hides itself `hideDelay` real seconds
// later. A panel belongs to whoever showed it: hiding for another owner leaves it up.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LayoutContext;

class GameEventLoadingPanel : public engine::Component {
  public:
    static constexpr int kTimeOutFrames = 1750;
    static constexpr const char* kNoInternetText = "NO INTERNET";
    static constexpr const char* kTimeOutText = "TIME OUT";

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::RectTransform> spinner;
    // Real seconds the "NO INTERNET" / "TIME OUT" text stays before the panel hides.
    float hideDelay = 1.5f;
    // Degrees a second.
    float spinSpeed = 360;

    static GameEventLoadingPanel* I();
    // Shows the panel for `owner` with `message`, restarting its time-out count.
    void Show(const engine::Object* owner, const std::string& message);
    // Hides at once when `owner` showed it; a panel another owner opened stays.
    void Hide(const engine::Object* owner);
    bool IsShowing() const { return _showing; }
    const std::string& Message() const { return _message; }
    int FramesShown() const { return _frames; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);

  private:
    void SetMessage(const std::string& message);
    void Close();
    bool _showing = false;
    const engine::Object* _owner = nullptr;
    std::string _message;
    int _frames = 0;
    // Seconds left before a closing panel hides; below 0 while it is not closing.
    float _closingIn = -1;
};

}  // namespace game
