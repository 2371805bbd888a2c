#pragma once
// The template's UI pages: screens of the game scene (the in-level page...) shown and hidden by a page controller.
//
// Contract:
// - `UIPageController::Initialise` finds the pages among its children (inactive ones too), calls each page's
//   `Initialise` once and hides them all (inactive).
// - `ShowPage` activates the page, calls `PlayShowAnimation` and raises `pageOpened`; `HidePage` calls
//   `PlayHideAnimation` (whose base deactivates the page) and raises `pageClosed`. Showing a shown page or hiding a
//   hidden one does nothing.
// - `Unload` is the page's clean-up when the controller goes away.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace engine {

class UIPage : public Component {
  public:
    // Prepares the page once.
    virtual void Initialise() {}
    // Shows the page (the base does nothing more than the activation already done).
    virtual void PlayShowAnimation() {}
    // Hides the page: the base deactivates its object.
    virtual void PlayHideAnimation() { gameObject()->SetActive(false); }
    // Releases what the page holds.
    virtual void Unload() {}
    bool isShown() const { return shown_; }

  private:
    friend class UIPageController;
    bool shown_ = false;
};

class UIPageController : public Component {
  public:
    Event<UIPage*> pageOpened;
    Event<UIPage*> pageClosed;

    // Finds and initialises the child pages (once).
    void Initialise();
    void OnDestroy() override;
    void ShowPage(UIPage* page);
    void HidePage(UIPage* page);
    // The first page of type T, or null.
    template <typename T>
    T* GetPage() const {
        for (const auto& p : pages_)
            if (auto* t = dynamic_cast<T*>(p.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* ShowPage() {
        T* p = GetPage<T>();
        if (p) ShowPage(p);
        return p;
    }
    template <typename T>
    void HidePage() {
        if (T* p = GetPage<T>()) HidePage(p);
    }
    int pageCount() const { return static_cast<int>(pages_.size()); }

  private:
    bool initialised_ = false;
    std::vector<Ref<UIPage>> pages_;
};

}  // namespace engine
