#include "game/level/shopping_basket_complete_level.h"

#include <algorithm>

#include "engine/text/format.h"
#include "game/data/game_data.h"

namespace game {
namespace {
std::string StepText(int step) { return engine::Format("{0}/3", step); }
}  // namespace

int ShoppingBasketCompleteLevel::PictureOf(int step) { return std::clamp(step - 1, 0, 2); }

bool ShoppingBasketCompleteLevel::Active() const { return GameData::GetCurrentDisplayLevel() >= kFirstLevel; }

void ShoppingBasketCompleteLevel::SetupData(bool isWin) {
    (void)isWin;
    if (!Active()) return;
    prev_ = std::clamp(GameData::GetShoppingBasketPrevProgress(), 0, 3);
    text_ = StepText(prev_);
    picture_ = PictureOf(prev_);
    target_ = std::clamp(GameData::GetShoppingBasketProgress(), 0, 3);
    fill_ = static_cast<float>(prev_) / 3.0f;
}

void ShoppingBasketCompleteLevel::OnPlayAnimation(bool isWin) {
    if (!Active()) return;
    CancelInvoke();
    Invoke([this] { bannerIn_ = true; }, animTime * 0.3f, "BasketBanner");
    Invoke(
        [this] {
            fill_ = static_cast<float>(target_) / 3.0f;
            text_ = StepText(target_);
        },
        animTime * 0.6f, "BasketFill");
    Invoke(
        [this, isWin] {
            punches_ += 2;
            if (isWin) {
                light_ = true;
                ++winBursts_;
                picture_ = PictureOf(target_);
            } else {
                light_ = false;
                ++failBursts_;
            }
        },
        animTime * 0.4f, "BasketReact");
    // A loss switches the pictures when the second punch ends (0.1 s delay, 0.2 s punch).
    if (!isWin) Invoke([this] { picture_ = PictureOf(target_); }, animTime * 0.4f + 0.3f, "BasketPicture");
}

void ShoppingBasketCompleteLevel::OnResetShoppingBasketAnim() {
    if (!Active()) return;
    CancelInvoke();
    fill_ = static_cast<float>(target_) / 3.0f;
    bannerIn_ = false;
    light_ = false;
}

}  // namespace game
