#pragma once
// Rating the game, writing to support and reading the privacy policy.
//
// Contract:
// - "rate" (int) is 1 once the player was sent to the store review at least once; it is set as soon as the review is
//   requested. A failed in-app review falls back to opening the store page "market://details?id=" + package id.
// - `StateRating` (`PopupID::Rating`): five stars and Send; with the remote flag "FakeReview" off Send goes straight
//   to the store review; with it on four or five stars show the good page, one to three the bad page with the
//   feedback field. Rate and Close both leave to the home view with every popup closed.
// - E-mails: "mailto:" + address + "?subject=" + escape(subject) + "&body=" + escape(body), escape being the URL
//   form escaping with every "+" then written "%20". The feedback mail is sent only for a signed-in player.
// - `PolicyController` shows the privacy-policy page in an in-app web view over its canvas (input shield held),
//   copying a page shipped with the app (".jpg", ".js", ".html") into the data folder first.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/sprite.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"
#include "services/web/web.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class RatingCotroller {
  public:
    static bool isRated();
    static void Rate();
    static void RedirectRate();
};

// The mail link of a message ("mailto:" + address + "?subject=" + ... + "&body=" + ...).
std::string MailLink(const std::string& address, const std::string& subject, const std::string& body);

class StateRating : public GamePopup {
  public:
    std::vector<engine::Ref<engine::GameObject>> starsButton;  // the five lit stars, in star order
    engine::Ref<engine::GameObject> fistPopup;
    engine::Ref<engine::GameObject> goodRatingPopup;
    engine::Ref<engine::GameObject> badRatingPopup;
    engine::Ref<engine::InputField> feedBackField;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> submitButton;
    engine::SpritePtr okBtnActive;
    engine::SpritePtr okBtnInactive;
    engine::Ref<engine::Text> okTMP;
    std::string activeMat = "Active";
    std::string inactiveMat = "Inactive";
    int _chosenIndex = -1;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;

    void OnClickStarButton(int index);
    void OnSendStarClick();
    void OnRateClicked();
    void OnCloseClicked();
    void OnSubmitTextChange(const std::string& value);
    void SendEmail();
    // The feedback mail's body for `text`.
    static std::string FeedbackBody(const std::string& text);

  private:
    void SetOkInteractable(bool on);
    void SetSubmitInteractable(bool on);
    static void LeaveToHome();
};

class PolicyController : public engine::Component {
  public:
    std::string Url;  // an address, or the file name of a page shipped with the app
    std::shared_ptr<services::IWebView> webViewObject;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> panelClosePolicy;
    int topMargin = 120;

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);
    void Awake() override;
    void Start() override;
    void ShowPolicy();
    void HidePolicy();
    void SendEmail();
    float ConvertScreenToGameWorld(float value) const;

  private:
    engine::Routine C_ShowPolicy();
};

}  // namespace game
