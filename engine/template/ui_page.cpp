/*
 * Gathers the pages beneath its object once, prepares and hides them, then shows and hides them on
 * request. A flag on each page makes repeated requests do nothing, so every event marks a real
 * change.
 */
#include "engine/template/ui_page.h"

namespace engine {

void UIPageController::Initialise() {
    if (initialised_) return;
    initialised_ = true;
    // The argument includes inactive objects, so pages switched off in the scene are found too.
    for (UIPage* page : gameObject()->GetComponentsInChildren<UIPage>(true)) {
        pages_.emplace_back(page);
        page->Initialise();
        page->shown_ = false;
        page->gameObject()->SetActive(false);
    }
}

void UIPageController::OnDestroy() {
    for (auto& page : pages_)
        if (page) page->Unload();
    pages_.clear();
}

void UIPageController::ShowPage(UIPage* page) {
    if (!page || page->shown_) return;
    // Set before the animation and the event, so a nested request for the same page returns at
    // once.
    page->shown_ = true;
    page->gameObject()->SetActive(true);
    page->PlayShowAnimation();
    pageOpened.Raise(page);
}

void UIPageController::HidePage(UIPage* page) {
    if (!page || !page->shown_) return;
    page->shown_ = false;
    page->PlayHideAnimation();
    pageClosed.Raise(page);
}

}  // namespace engine
