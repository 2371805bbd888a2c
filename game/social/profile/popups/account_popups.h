#pragma once
// The small pop-ups of the social layer: delete account (typed confirmation word), sign-in failed and new account
// per provider, switch account, notice, the action menu (sub view) and the tooltip. Their texts live in their
// layouts (assets/Layouts/Social/); the code decides what each button does.
#include <functional>
#include <string>

#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/widgets/social_widgets.h"

namespace Plexa {

class SocialPopUpDeleteAccount : public SocialPopUp {
  public:
    engine::Ref<engine::GameObject> panelDelete, panelDeleteConfirm;
    engine::Ref<engine::InputField> txtConfirm;
    engine::Ref<engine::Button> btnConfirm;
    engine::Ref<engine::Text> txtDelete;
    std::string confirmWord = "CONFIRM";
    // Runs the deletion once the word matches (the account flow sets it; it shows the loading overlay itself).
    std::function<void()> deleteAccount;

    SocialPopUpType PopUpType() const override { return SocialPopUpType::DeleteAccount; }
    void Init() override;
    void OnEnter() override;
    void OnClickYes() override;
    void OnTextConfirmChanged(const std::string& value);
    void OnClickConfirm();
    // The typed word matches: not empty and, upper-cased, equal to the word.
    bool Matches(const std::string& value) const;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

template <SocialPopUpType Type>
class SocialPopUpLoginFailed : public SocialPopUp {
  public:
    SocialPopUpType PopUpType() const override { return Type; }
    // Its one button (OK) closes it.
    void OnClickYes() override { OnClickClose(); }
};
using SocialPopUpLoginFailedFB = SocialPopUpLoginFailed<SocialPopUpType::LoginFailedFB>;
using SocialPopUpLoginFailedApple = SocialPopUpLoginFailed<SocialPopUpType::LoginFailedApple>;
using SocialPopUpLoginFailedGoogle = SocialPopUpLoginFailed<SocialPopUpType::LoginFailedGoogle>;

// Yes runs the opener's action and hides; close leads to the same provider's sign-in-failed pop-up.
template <SocialPopUpType Type, SocialPopUpType Failed>
class SocialPopUpNewAccount : public SocialPopUp {
  public:
    SocialPopUpType PopUpType() const override { return Type; }
    void OnClickYes() override {
        SocialPopUp::OnClickYes();
        if (SocialPopUpManager* m = SocialPopUpManager::Instance()) m->HidePopUp(Type);
    }
    void OnClickClose() override {
        SocialPopUp::OnClickClose();
        if (SocialPopUpManager* m = SocialPopUpManager::Instance()) m->ShowPopUp(Failed);
    }
};
using SocialPopUpNewAccountFB = SocialPopUpNewAccount<SocialPopUpType::NewAccountFB, SocialPopUpType::LoginFailedFB>;
using SocialPopUpNewAccountApple =
    SocialPopUpNewAccount<SocialPopUpType::NewAccountApple, SocialPopUpType::LoginFailedApple>;
using SocialPopUpNewAccountGoogle =
    SocialPopUpNewAccount<SocialPopUpType::NewAccountGoogle, SocialPopUpType::LoginFailedGoogle>;

class SocialPopUpSwitchAccount : public SocialPopUp {
  public:
    engine::Ref<engine::Text> txtName, txtLevel;
    SocialPopUpType PopUpType() const override { return SocialPopUpType::SwitchAccount; }
    // A user document (engine::Value::Map): its "displayName" ("NoName") and "gameData" -> "level" (0).
    void ReceiveData(const std::any& data) override;
    void OnClickYes() override;
    // The level the document shows: 0 when "gameData" is no map or its "level" is missing or no number.
    static int LevelOf(const engine::Value::Map& document);
};

class SocialPopUpNotice : public SocialPopUp {
  public:
    engine::Ref<engine::Text> txtDetail;
    // The panel grows with the message.
    engine::Ref<AutoScaleCanvasText> autoScale;
    std::optional<std::string> Message;
    SocialPopUpType PopUpType() const override { return SocialPopUpType::Notice; }
    void ReceiveData(const std::any& data) override;
};

class SocialPopUpSubView : public SocialPopUp {
  public:
    engine::Ref<PlxSubView> subView;
    SocialPopUpType PopUpType() const override { return SocialPopUpType::SubView; }
    void Init() override;
    void ReceiveData(const std::any& data) override;
    // Not dimmed, not scaled in, not counted as showing.
    void OnEnter() override {}

  private:
    std::optional<SubViewData> _subViewData;
};

class SocialPopUpToolTip : public SocialPopUp {
  public:
    engine::Ref<PlxToolTip> toolTip;
    SocialPopUpType PopUpType() const override { return SocialPopUpType::ToolTip; }
    void ReceiveData(const std::any& data) override;
    void OnEnter() override {}
};

// The pop-up component types and the templates of the account and notice pop-ups ("Social/<Class>").
void RegisterAccountPopUps();
// Registers every template above with the manager.
void AddAccountPopUps(SocialPopUpManager& manager);

}  // namespace Plexa
