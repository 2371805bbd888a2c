/*
 * Sends the player out of the game to rate it, write a mail or read the privacy policy. In
 * `StateRating` a star click stores `_chosenIndex`, Send picks the next page from it, and the
 * rating path goes through `RatingCotroller` to `ReviewGame`, with the store page as fallback.
 * Both mail paths fill a template with device facts, escape it in `MailLink` and hand it to the
 * URL opener. `PolicyController` pairs `ShowPolicy` with `HidePolicy`: the first takes the input
 * shield and creates a web view, the second gives both back.
 */
#include "game/startup/rating.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/text/url.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/util/tamsel_libs_utilities.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/level/game_ref_manager.h"
#include "game/social/client/login_manager.h"
#include "game/startup/app_links.h"
#include "game/startup/review_game.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_shield.h"
#include "game/ui/screens/screens.h"
#include "game/ui/screens/view_manager.h"
#include "services/core/service_port.h"
#include "services/device/device_info.h"

namespace game {
namespace {

// The scene's level controller, never made here (tests and scenes without one).
GameRefManager* Flow() {
    return GameRefManager::IsInstanceValid() ? GameRefManager::I() : engine::FindObjectOfType<GameRefManager>();
}

}  // namespace
namespace {

const services::DeviceInfo& Device() { return services::ServicePort<services::IDeviceInfo>::Get().Info(); }
void Open(const std::string& url) { services::ServicePort<services::IUrlOpener>::Get().OpenURL(url); }

// Replaces each "{i}" by `values[i]`, one index after another. The search goes on behind the
// inserted value, so a value that contains its own mark cannot loop forever. A mark of a higher
// index inside a value is still replaced: with the values "{1}" and "x", the text "{0}" ends as
// "x".
std::string Fill(std::string text, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size()))
            text.replace(at, mark.size(), values[i]);
    }
    return text;
}

}  // namespace

std::string MailLink(const std::string& address, const std::string& subject, const std::string& body) {
    return "mailto:" + address + "?subject=" + TamselLibs::Utilities::MyEscapeURL(subject) +
           "&body=" + TamselLibs::Utilities::MyEscapeURL(body);
}

// ---- RatingCotroller ----

bool RatingCotroller::isRated() { return engine::Prefs::GetInt("rate", 0) == 1; }

void RatingCotroller::Rate() {
    const bool rated = isRated();
    RedirectRate();
    if (!rated) engine::Prefs::SetInt("rate", 1);
}

void RatingCotroller::RedirectRate() {
    ReviewGame::I()->RequestReviewInfo([] { Open("market://details?id=" + Device().packageName); });
}

// ---- StateRating ----

void StateRating::ReadLayout(engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
    // The parts arrive through callbacks, and the other methods test each reference before using
    // it, so a layout may leave a part out.
    auto* p = go->AddComponent<StateRating>();
    ReadGamePopupFields(p, f, ctx);
    ctx.Part<engine::GameObject>(f, "fistPopup", p, [p](engine::GameObject* g) { p->fistPopup = g; });
    ctx.Part<engine::GameObject>(f, "goodRatingPopup", p, [p](engine::GameObject* g) { p->goodRatingPopup = g; });
    ctx.Part<engine::GameObject>(f, "badRatingPopup", p, [p](engine::GameObject* g) { p->badRatingPopup = g; });
    ctx.Part<engine::InputField>(f, "feedBackField", p, [p](engine::InputField* i) { p->feedBackField = i; });
    ctx.Part<engine::Button>(f, "okButton", p, [p](engine::Button* b) { p->okButton = b; });
    ctx.Part<engine::Button>(f, "submitButton", p, [p](engine::Button* b) { p->submitButton = b; });
    ctx.Part<engine::Text>(f, "okTMP", p, [p](engine::Text* t) { p->okTMP = t; });
    // One pair of sprites serves both `okButton` and `submitButton`.
    p->okBtnActive = ctx.Sprite("Button_Green", {400, 140});
    p->okBtnInactive = ctx.Sprite("Button_Grey", {400, 140});
}

void StateRating::Awake() {
    // The objects are named Star1 to Star5 but stored at 0 to 4. A star that is not found still
    // takes its slot, so an index keeps meaning the same star.
    for (int i = 1; i <= 5; ++i)
        starsButton.emplace_back(
            FindPart<engine::GameObject>(this, "Panel/First/Stars/Star" + std::to_string(i) + "/Lit"));
    // The listeners keep this reference and test it before each call, since a button may fire when
    // the popup is already gone. `this` is used only while binding, to find the button.
    engine::Ref<StateRating> self(this);
    auto bind = [this, self](const std::string& path, std::function<void(StateRating*)> action) {
        if (auto* b = FindPart<engine::Button>(this, path))
            b->onClick.AddListener([self, action] {
                if (self) action(self.get());
            });
    };
    // `i` is captured by value, so each button keeps its own index; Star4 reports 3.
    for (int i = 0; i < 5; ++i)
        bind("Panel/First/Stars/Star" + std::to_string(i + 1), [i](StateRating* s) { s->OnClickStarButton(i); });
    bind("Panel/First/Send", [](StateRating* s) { s->OnSendStarClick(); });
    bind("Panel/Good/Rate", [](StateRating* s) { s->OnRateClicked(); });
    bind("Panel/Bad/Submit", [](StateRating* s) { s->SendEmail(); });
    bind("Panel/buttonClose", [](StateRating* s) { s->OnCloseClicked(); });
    if (feedBackField)
        feedBackField->onValueChanged.AddListener([self](std::string value) {
            if (self) self->OnSubmitTextChange(value);
        });
}

void StateRating::SetOkInteractable(bool on) {
    if (okButton) {
        okButton->SetInteractable(on);
        if (auto* image = okButton->gameObject()->GetComponent<engine::Image>())
            image->sprite = on ? okBtnActive : okBtnInactive;
    }
    if (okTMP) okTMP->material = on ? activeMat : inactiveMat;
}

void StateRating::SetSubmitInteractable(bool on) {
    if (!submitButton) return;
    submitButton->SetInteractable(on);
    if (auto* image = submitButton->gameObject()->GetComponent<engine::Image>())
        image->sprite = on ? okBtnActive : okBtnInactive;
}

void StateRating::OnEnter(bool isAnim, bool isSlide) {
    if (goodRatingPopup) goodRatingPopup->SetActive(false);
    if (badRatingPopup) badRatingPopup->SetActive(false);
    if (fistPopup) fistPopup->SetActive(true);
    SetOkInteractable(false);
    SetSubmitInteractable(false);
    for (auto& star : starsButton)
        if (star) star->SetActive(false);
    // Back to "no star", so the first click of a new visit passes the equality test in
    // `OnClickStarButton`, even on the star chosen last time.
    _chosenIndex = -1;
    GamePopup::OnEnter(isAnim, isSlide);
}

void StateRating::OnExit(bool isAnim, bool isSlide) { GamePopup::OnExit(isAnim, isSlide); }

void StateRating::OnClickStarButton(int index) {
    // Send opens with the first star and stays open, because there is no way to take a choice back
    // to none.
    if (okButton && !okButton->interactable()) SetOkInteractable(true);
    if (index == _chosenIndex) return;
    _chosenIndex = index;
    // Lights every star up to the chosen one: index 2 lights slots 0, 1 and 2 and darkens 3 and 4.
    for (int i = 0; i < static_cast<int>(starsButton.size()); ++i)
        if (starsButton[i]) starsButton[i]->SetActive(i <= index);
}

void StateRating::OnSendStarClick() {
    // With the flag off the chosen number of stars is not used or passed on.
    if (!FirebaseRemoteConfigMgr::FakeReview) {
        OnRateClicked();
        return;
    }
    if (fistPopup) fistPopup->SetActive(false);
    // The index is zero-based: four stars give 3 and pass, three stars give 2 and lead to the
    // feedback page.
    if (_chosenIndex > 2) {
        if (goodRatingPopup) goodRatingPopup->SetActive(true);
    } else if (badRatingPopup) {
        badRatingPopup->SetActive(true);
    }
}

// Shared by Rate and Close. Each manager is tested on its own, so a scene that lacks one still
// runs the remaining steps.
void StateRating::LeaveToHome() {
    if (GameRefManager* flow = Flow()) flow->OnGameToHome();
    if (PopupManager* popups = PopupManager::I()) popups->CloseAllPopups();
    if (ViewManager* views = ViewManager::I()) views->ChangeToHomeView(true, false);
}

void StateRating::OnRateClicked() {
    RatingCotroller::Rate();
    LeaveToHome();
}

void StateRating::OnCloseClicked() { LeaveToHome(); }

// Submit follows the field on each change: deleting the text closes the button again. Blanks alone
// count as text.
void StateRating::OnSubmitTextChange(const std::string& value) { SetSubmitInteractable(!value.empty()); }

std::string StateRating::FeedbackBody(const std::string& text) {
    const services::DeviceInfo& d = Device();
    // The player's text is joined on after `Fill` has run, so a "{0}" typed by the player stays as
    // typed. The blank lines keep the device facts apart from the message.
    return text + Fill(
                      "\n\n\n\n\nApp name: {0}\nVersion: {1}\nLanguage: {2}\nModel: {3}\nSystem version: {4}\nUser ID: "
                      "{5}\nCurrent Level: {6}",
                      {d.productName, d.version, d.systemLanguage, d.deviceModel, d.operatingSystem,
                       Plexa::LoginManager::UserId(), std::to_string(GameData::GetCurrentDisplayLevel())});
}

void StateRating::SendEmail() {
    // Without a signed-in player the click does nothing, and the popup stays as it is in either
    // case.
    if (!Plexa::LoginManager::IsLoggedIn()) return;
    Open(MailLink(AppLinks::Get().supportEmail, "Varnolt - Feedback",
                  FeedbackBody(feedBackField ? feedBackField->text() : std::string())));
}

// ---- PolicyController ----

void PolicyController::ReadLayout(engine::GameObject* go, const nlohmann::json& f, LayoutContext& ctx) {
    auto* p = go->AddComponent<PolicyController>();
    ctx.Read(f, "Url", p->Url);
    ctx.Read(f, "topMargin", p->topMargin);
    ctx.Part<engine::RectTransform>(f, "panelClosePolicy", p,
                                    [p](engine::RectTransform* r) { p->panelClosePolicy = r; });
}

void PolicyController::Awake() {
    canvas = gameObject()->GetComponent<engine::Canvas>();
    // An address from the layout wins; the app's own link only fills an empty `Url`.
    if (Url.empty()) Url = AppLinks::Get().privacyPolicyUrl;
    if (auto* close = FindPart<engine::Button>(this, "ClosePolicy/buttonClose")) {
        engine::Ref<PolicyController> self(this);
        close->onClick.AddListener([self] {
            if (self) self->HidePolicy();
        });
    }
}

// The page starts hidden: the canvas is only disabled and the object stays active, while the close
// panel is switched off as an object.
void PolicyController::Start() {
    if (canvas) canvas->SetEnabled(false);
    if (panelClosePolicy) panelClosePolicy->gameObject()->SetActive(false);
}

void PolicyController::ShowPolicy() {
    if (canvas) canvas->SetEnabled(true);
    // The shield is held under this game object, and `HidePolicy` has to release it with the same
    // one.
    if (ScreenShield* shield = ScreenShield::I()) shield->EnableShield(gameObject());
    StartRoutine(C_ShowPolicy());
}

engine::Routine PolicyController::C_ShowPolicy() {
    if (panelClosePolicy) panelClosePolicy->gameObject()->SetActive(true);
    webViewObject = services::ServicePort<services::IWebViewFactory>::Get().Create("WebViewObject");
    // The view is given these callbacks, so they hold it weakly; a shared pointer here could make
    // the view keep itself alive after `HidePolicy` drops it.
    std::weak_ptr<services::IWebView> view = webViewObject;
    engine::Ref<PolicyController> self(this);
    services::WebViewCallbacks callbacks;
    callbacks.onMessage = [](const std::string& m) { engine::Log::Info("PolicyController: page message " + m); };
    callbacks.onError = [](const std::string& e) { engine::Log::Warning("PolicyController: page error " + e); };
    callbacks.onLoaded = [view](const std::string&) {
        if (auto v = view.lock()) v->EvaluateJS("postMessage('ua=' + navigator.userAgent)");
    };
    callbacks.onStarted = [self](const std::string& url) {
        // Only a link to exactly the privacy address is caught. It opens a mail with the device
        // facts already filled in, and a "mailto:" link with anything added does not match.
        if (self && url == "mailto:" + AppLinks::Get().privacyEmail) self->SendEmail();
    };
    webViewObject->Init(callbacks, true);
    webViewObject->SetMargins(0, topMargin, 0, 0);
    webViewObject->SetVisibility(true);
    if (Url.rfind("http", 0) == 0) {
        std::string address = Url;
        // Escapes blanks only and leaves the rest of the address alone. The search resumes three
        // characters on, behind the "%20" just written: "a b" becomes "a%20b".
        for (size_t at = address.find(' '); at != std::string::npos; at = address.find(' ', at + 3))
            address.replace(at, 1, "%20");
        webViewObject->LoadURL(address);
        co_return;
    }
    // A page shipped with the app is copied with its picture and script into the data folder first.
    for (const char* ext : {".jpg", ".js", ".html"}) {
        std::string name = Url;
        // Swaps the five characters of ".html" for the current extension: "page.html" gives
        // "page.jpg", "page.js" and then "page.html". The page comes last so that its picture and
        // script are already in the data folder when it loads.
        if (size_t at = name.rfind(".html"); at != std::string::npos) name.replace(at, 5, ext);
        auto text = engine::Files::ReadText(engine::Resources::Root() + "/" + name);
        // One unreadable file ends the routine before the page is loaded; files already copied
        // stay in the data folder.
        if (!text) {
            engine::Log::Warning("PolicyController: cannot read the shipped page " + name);
            co_return;
        }
        engine::DataFolder::WriteText(name, *text);
        if (std::string(ext) == ".html") {
            if (auto path = engine::DataFolder::Join(name)) webViewObject->LoadURL(engine::FileUrl(*path));
        }
    }
}

void PolicyController::HidePolicy() {
    if (canvas) canvas->SetEnabled(false);
    if (ScreenShield* shield = ScreenShield::I()) shield->DisableShield(gameObject());
    if (panelClosePolicy) panelClosePolicy->gameObject()->SetActive(false);
    if (webViewObject) webViewObject->SetVisibility(false);
    // Drops this component's hold on the view; the next `ShowPolicy` creates a fresh one and loads
    // the page again.
    webViewObject.reset();
}

void PolicyController::SendEmail() {
    const services::DeviceInfo& d = Device();
    Open(MailLink(AppLinks::Get().privacyEmail, "Tessary - Privacy Policy Question",
                  Fill("\n\n\n\n\nApp name: {0}\nVersion: {1}\nLanguage: {2}\nModel: {3}",
                       {d.productName, d.version, d.systemLanguage, d.deviceModel})));
}

float PolicyController::ConvertScreenToGameWorld(float value) const {
    return engine::Screen::height() > 0 ? value * 1920.0f / static_cast<float>(engine::Screen::height()) : value;
}

}  // namespace game
