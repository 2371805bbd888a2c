#pragma once
// A screen stage for tests: a shield, a popup manager, a state registry and popups built in code that record the
// framework's calls to them.
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/state_setting.h"
#include "test_engine.h"

namespace game::test {

// A popup that records the calls the stack makes on it.
class RecordingPopup : public GamePopup {
  public:
    std::vector<std::string>* journal = nullptr;
    int eclipsed = 0;
    int goBacks = 0;
    void OnEnter(bool isAnim, bool isSlide) override {
        GamePopup::OnEnter(isAnim, isSlide);
        Note("enter");
    }
    void OnExit(bool isAnim, bool isSlide) override {
        GamePopup::OnExit(isAnim, isSlide);
        Note("exit");
    }
    void GoBack() override {
        GamePopup::GoBack();
        ++goBacks;
        Note("goback");
    }
    void OnBecameEclipsed() override {
        ++eclipsed;
        Note("eclipsed");
    }

  private:
    void Note(const std::string& what) {
        if (journal) journal->push_back(gameObject()->name + ":" + what);
    }
};

class ScreenFixture : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        RegisterScreenFramework();
        engine::GameObject* shieldObject = engine::GameObject::Create("Shield");
        shieldObject->AddComponent<engine::RectTransform>();
        shieldObject->AddComponent<engine::Canvas>()->sortingOrder = 1000;
        shieldObject->AddComponent<engine::GraphicRaycaster>();
        shield = shieldObject->AddComponent<ScreenShield>();
        auto* g = shieldObject->AddComponent<engine::Image>();
        g->color = engine::Color(0, 0, 0, 0);
        shield->shield = g;
        g->raycastTarget = false;
        managers = engine::GameObject::Create("Managers");
        popups = managers->AddComponent<PopupManager>();
        popups->_dynamicPopupConfigs = std::make_shared<game::DynamicPopupConfigs>();
    }

    // A popup on its own canvas with a panel and a full-screen button "Back" (to test what taps reach).
    RecordingPopup* MakePopup(const std::string& name, int sortingOrder = 10) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        go->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* panel = engine::GameObject::Create("Panel", go->transform());
        auto* rt = panel->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({600, 400});
        auto* popup = go->AddComponent<RecordingPopup>();
        popup->moveablePanel = rt;
        popup->journal = &journal;
        return popup;
    }

    // Lists the popups and starts the manager (its first frame).
    void Start(std::vector<std::pair<PopupID, GamePopup*>> list) {
        for (auto& [id, p] : list) popups->AddPopup(id, p);
        Step(1);
    }

    // A log line containing `fragment` was written.
    bool Logged(const std::string& fragment) const { return log->Count(fragment) > 0; }

    ScreenShield* shield = nullptr;
    PopupManager* popups = nullptr;
    engine::GameObject* managers = nullptr;
    std::vector<std::string> journal;
};

}  // namespace game::test
