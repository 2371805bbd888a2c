#pragma once
// A horizontal banner strip that pages by swiping and turns to the next page by itself every `autoSlideTime`
// seconds (wrapping to the first), with page dots that follow the page and the number of active banners.
//
// Contract:
// - Enabled: listens to the pager's begin-drag (stops the turning), end-drag (starts it again: the next turn comes
//   a full interval later) and page change (the dots follow); starts at page 0. Disabled: no listeners, no routine.
// - The automatic turn cycles over the pages that show something: the dots of active banners, so a deactivated
//   dot is never visited. While the shop is open each turn also closes the tooltip.
// - With more than one page the banner is 843.5 x 470, otherwise 843.5 x 409.
// - The dots: shown only with more than one active banner; missing dots are cloned from the template, surplus ones
//   deactivated (never destroyed).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_snap.h"

namespace game {

class PaginationDotReactor : public engine::Cloneable<PaginationDotReactor> {
  public:
    engine::Ref<engine::GameObject> paginationPrefab;
    engine::Ref<engine::Transform> paginationContainerTrans;
    engine::Ref<engine::Transform> bannerContainerTrans;
    std::vector<engine::Ref<engine::GameObject>> avaiBannerList, avaiPaginationList;
    std::vector<engine::Ref<engine::Image>> dots;
    engine::SpritePtr enabledDotSprite, disabledDotSprite;

    int DotCount() const { return static_cast<int>(dots.size()); }
    // Dots that are active (the pages the automatic turn visits).
    int ActiveDotCount() const;
    void ChangeToDotNum(int number);
    int GetAvailableBanner();
    int GetAvailablePagination();
    void PaginationPointController();

  private:
    void HandlePaginationSpawn(int banners, int paginations);
};

class AutoSlideScrollSnap : public engine::Cloneable<AutoSlideScrollSnap> {
  public:
    AutoSlideScrollSnap() = default;
    AutoSlideScrollSnap(const AutoSlideScrollSnap& o);

    enum class Direction { Horizontal = 0, Vertical = 1 };

    bool hideOutSideRect = false;
    float autoSlideTime = 4;
    Direction direction = Direction::Horizontal;
    engine::Ref<engine::RectTransform> mainRect;
    engine::Ref<engine::ScrollSnap> scrollSnap;
    engine::Ref<PaginationDotReactor> pageDotReactor;
    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> layoutGroup;
    engine::Ref<engine::RectTransform> scrollRectTransform;
    bool IsInShop = false;

    int currentPage() const { return _currentPage; }
    bool isSliding() const { return _isSliding; }

    void Start() override;
    void OnEnable() override { StartSetUp(); }
    void OnDisable() override { CancelSetUp(); }
    void OnDestroy() override;
    void LateUpdate() override;

    void StartSetUp();
    void CancelSetUp();
    void ResetWhenOpenShop();
    void ResetWhenCloseShop() { IsInShop = false; }
    void ChangePagination(int number);
    void StartAutoSlide();
    void StopAutoSlide();
    int GetAvailableBanner();

  private:
    engine::Routine C_AutoSlide();
    void HandleRectSize();

    engine::Routine _autoSlideCoroutine;
    int _currentPage = 0;
    int _totalPageNum = -1;
    bool _isSliding = false;
    engine::Ref<engine::RectTransform> _currentRect;
    engine::Ref<engine::Canvas> _parentCanvas;
    std::vector<engine::EventToken> snapTokens_;
    engine::EventToken pageToken_{};
    bool shopSubscribed_ = false;
};

}  // namespace game
