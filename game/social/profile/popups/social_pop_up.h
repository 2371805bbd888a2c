#pragma once
// The social pop-up kit: every dialog of the social layer is a `SocialPopUp` shown by the one `SocialPopUpManager`
// of the scene, on its own canvas above the game's popup stack. The manager keeps one template (a registered
// prefab) per type, creates a pop-up on its first show and re-uses it, keeps the front-most pop-up last among the
// children of `PopUpParent` with the dim background just below it, and owns the loading overlay (`SocialLoading`).
//
// Contract:
// - `ShowPopUp(type, data, yes, no)`: `None` is ignored; a type without a template hides the loading overlay and logs
//   "PopUp '<type>' Not Found!"; otherwise the pop-up receives the data, then keeps the two actions (replacing the
//   ones of an earlier show), enters (scale-in, background placed below it), and the loading overlay vanishes.
// - Exit drops both actions; the close button runs `actionNo` first, then hides the pop-up.
// - The loading overlay counts down by 0.02 per fixed step and hides itself at zero; `HideLoading` with a text shows
//   it (again) for the given seconds, an empty text keeps the previous one.
// - The trace gets "social_popup" {"popup", "shown"} for every entry and exit, and the screen probe answers the
//   front-most social pop-up as the popup on top while one shows.
#include <any>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/screens/layout_builder.h"

namespace Plexa {

enum class SocialPopUpType {
    None = 0,
    DeleteAccount = 1,
    SetUpProfile = 2,
    LoginFailedFB = 3,
    LoginFailedApple = 4,
    NewAccountFB = 5,
    NewAccountApple = 6,
    SwitchAccount = 7,
    GuildInfor = 8,
    Notice = 9,
    SubView = 10,
    SendMailPopup = 11,
    SelectBadge = 12,
    ToolTip = 13,
    UserProfile = 14,
    EditProfile = 15,
    LoginFailedGoogle = 16,
    NewAccountGoogle = 17,
    TeamChest = 18,
    TeamChestLayer = 19,
};
// The member's name ("Notice"); "" for a value that is not a member.
std::string ToString(SocialPopUpType type);

using PopUpActionYes = std::function<void(const std::any&)>;
using PopUpActionNo = std::function<void()>;

class SocialPopUpManager;

class SocialPopUp : public engine::Component {
  public:
    // The visible body: activated and scaled in on entry, deactivated on exit.
    engine::Ref<engine::RectTransform> Panel;
    float DurationIn = 0.2f;
    float BGAlpha = 0.9f;
    PopUpActionYes actionYes;
    PopUpActionNo actionNo;
    bool IsShow = false;

    virtual SocialPopUpType PopUpType() const = 0;
    // Once, right after creation.
    virtual void Init() {}
    // Hands the data over first (the previous actions are still in place), then keeps the new actions.
    void SetUp(const std::any& data, PopUpActionYes yes, PopUpActionNo no);
    virtual void ReceiveData(const std::any& data) { (void)data; }
    virtual void OnEnter();
    virtual void OnExit();
    // Runs `actionNo`, then hides this pop-up's type.
    virtual void OnClickClose();
    // Runs `actionYes` with no value; the pop-up stays (subclasses that close on yes hide themselves).
    virtual void OnClickYes();

    // Layout fields every pop-up reads: "panel" (path of the body), "buttonClose", "buttonYes" (paths of buttons
    // wired to the two handlers), "durationIn", "bgAlpha".
    static void ReadBaseFields(SocialPopUp* popup, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class SocialLoading : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> txtInfor;
    float timeRemain = 0;

    void Show(const std::string& msg, float seconds);
    // Keeps (or brings back) the overlay for `timeDelay` more seconds with `msg` (the previous text when empty).
    void Hide(const std::string& msg, float timeDelay);
    void HideInstant();
    bool IsShowing() const;
    std::string Text() const { return txtInfor ? txtInfor->text() : std::string(); }

    void OnEnable() override;
    void FixedUpdate() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class SocialPopUpManager : public engine::Component {
  public:
    // The first manager that woke; null when there is none.
    static SocialPopUpManager* Instance();

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Graphic> background;
    engine::Ref<engine::RectTransform> PopUpParent;
    engine::Ref<SocialLoading> loading;
    bool usingLoading = true;

    // Shows the pop-up of `type` (see the contract above).
    void ShowPopUp(SocialPopUpType type, const std::any& data = {}, PopUpActionYes actionYes = nullptr,
                   PopUpActionNo actionNo = nullptr);
    void HidePopUp(SocialPopUpType type);
    void HideAllPopUp();
    bool IsAnyPopUpShowing() const;
    bool IsPopUpShowing(SocialPopUpType type) const;
    bool HasPopup(SocialPopUpType type) const;
    // Registers the template (a prefab path whose root carries a pop-up of `type`); false when that type has one.
    bool AddPopup(SocialPopUpType type, const std::string& prefabPath);
    // The created pop-up of that type, or null (tests and the game's restyling).
    SocialPopUp* Created(SocialPopUpType type) const;
    // The front-most showing pop-up, or null.
    SocialPopUp* FrontPopUp() const;

    void SetBackground(float alpha, bool active);
    void SetAlphaBG(float alpha);
    void SetSiblingBG();
    void SetRaycastBG(bool on);
    void ShowCanvas();
    void HideCanvas();
    void ShowLoading(const std::string& msg, float timeRemain);
    void HideLoading(const std::string& msg, float timeDelay);
    void HideLoadingInstant();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    struct Template {
        SocialPopUpType type;
        std::string prefab;
    };
    void Enter(SocialPopUp* popup, const std::any& data, PopUpActionYes yes, PopUpActionNo no);
    std::vector<Template> listPopUp_;
    std::vector<engine::Ref<SocialPopUp>> listPopUpSpawn_;
    bool started_ = false;
};

// The pop-up layout, the loading overlay and the manager's layout component types; the manager's layout as the
// template "Social/SocialPopUpManager". Start-up calls it once before the main scene is built.
void RegisterSocialPopUpKit();

}  // namespace Plexa
