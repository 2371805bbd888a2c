/*
 * Drives the small account pop-ups: it fills them from the data their opener passes, gates account
 * deletion behind a typed word, and registers their components and templates. Data arrives as
 * std::any and must hold the exact type expected; on a mismatch a pop-up keeps its texts, clears
 * itself or closes, depending on its kind. Part references are tested before use, so a layout may
 * leave parts out. One table supplies the template names both to the layout builder and to the
 * pop-up manager, which keeps the two in step.
 */
#include "game/social/profile/popups/account_popups.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/popups/select_badge.h"

namespace Plexa {

namespace {
// Works byte by byte; the unsigned char parameter matters because toupper is undefined for
// negative values.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Reader for pop-ups whose layout has no fields beyond the base ones; each instantiation gives a
// plain function to register.
template <typename T>
void ReadPopUp(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    SocialPopUp::ReadBaseFields(go->AddComponent<T>(), f, ctx);
}
}  // namespace

// ---- delete account ----

bool SocialPopUpDeleteAccount::Matches(const std::string& value) const {
    // Only the typed text is upper-cased, so `confirmWord` must itself be in upper case: "confirm"
    // matches "CONFIRM", but a layout word of "Confirm" could never be matched.
    return !value.empty() && Upper(value) == confirmWord;
}

void SocialPopUpDeleteAccount::Init() {
    if (!txtConfirm) return;
    // The placeholder shows the word to type. It is changed only if it is a text; another kind of
    // graphic is left alone.
    if (txtConfirm->placeholder)
        if (auto* t = dynamic_cast<engine::Text*>(txtConfirm->placeholder.get())) t->SetText(confirmWord);
    // The listener holds a Ref and tests it on each call, so it does nothing once the Ref is
    // empty.
    engine::Ref<SocialPopUpDeleteAccount> self(this);
    txtConfirm->onValueChanged.AddListener([self](std::string v) {
        if (self) self->OnTextConfirmChanged(v);
    });
}

// Returns to the first panel on each entry, so a pop-up left at the typing step starts over when
// it is opened again.
void SocialPopUpDeleteAccount::OnEnter() {
    SocialPopUp::OnEnter();
    if (panelDelete) panelDelete->SetActive(true);
    if (panelDeleteConfirm) panelDeleteConfirm->SetActive(false);
}

// Yes on the first panel deletes nothing; it only leads to the typing step, and OnClickConfirm
// does the deletion.
void SocialPopUpDeleteAccount::OnClickYes() {
    if (txtConfirm) txtConfirm->SetText("");
    // Called directly so that the button starts disabled whether or not setting the text raises
    // the field's own change event.
    OnTextConfirmChanged("");
    if (panelDelete) panelDelete->SetActive(false);
    if (panelDeleteConfirm) panelDeleteConfirm->SetActive(true);
}

// Runs for each edit and for the reset in OnClickYes. The label takes the button's normal or
// disabled colour, so the two look enabled or disabled together.
void SocialPopUpDeleteAccount::OnTextConfirmChanged(const std::string& value) {
    const bool on = Matches(value);
    if (btnConfirm) btnConfirm->SetInteractable(on);
    if (txtDelete && btnConfirm)
        txtDelete->color = on ? btnConfirm->colors.normalColor : btnConfirm->colors.disabledColor;
}

void SocialPopUpDeleteAccount::OnClickConfirm() {
    // The word is checked again at the click, so the deletion doesn't depend on the button's state
    // alone.
    if (!txtConfirm || !Matches(txtConfirm->text())) return;
    // A handler set by the opener replaces the default path entirely, including the loading
    // overlay shown below.
    if (deleteAccount) return deleteAccount();
    // The answer reaches the sign-in manager, which ends the overlay and closes this pop-up.
    if (UserManager* users = UserManager::instance()) {
        users->DeleteAccount();
        if (SocialPopUpManager* m = SocialPopUpManager::Instance()) m->ShowLoading("Deleting your account...", 35);
    }
}

void SocialPopUpDeleteAccount::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<SocialPopUpDeleteAccount>();
    SocialPopUp::ReadBaseFields(p, f, ctx);
    ctx.Read(f, "confirmWord", p->confirmWord);
    ctx.Part<engine::GameObject>(f, "panelDelete", p, [p](engine::GameObject* g) { p->panelDelete = g; });
    ctx.Part<engine::GameObject>(f, "panelDeleteConfirm", p, [p](engine::GameObject* g) { p->panelDeleteConfirm = g; });
    ctx.Part<engine::InputField>(f, "txtConfirm", p, [p](engine::InputField* i) { p->txtConfirm = i; });
    ctx.Part<engine::Text>(f, "txtDelete", p, [p](engine::Text* t) { p->txtDelete = t; });
    engine::Ref<SocialPopUpDeleteAccount> self(p);
    // The click listener is added here, once the button is handed over; it uses a Ref for the same
    // reason as the listener in Init.
    ctx.Part<engine::Button>(f, "btnConfirm", p, [self](engine::Button* b) {
        if (!self) return;
        self->btnConfirm = b;
        b->onClick.AddListener([self] {
            if (self) self->OnClickConfirm();
        });
    });
}

// ---- switch account ----

int SocialPopUpSwitchAccount::LevelOf(const engine::Value::Map& document) {
    // A document without "gameData" gives 0 quietly; a value of the wrong kind also logs a
    // warning.
    auto g = document.find("gameData");
    const engine::Value::Map* gameData = g == document.end() ? nullptr : g->second.AsMap();
    if (!gameData) {
        if (g != document.end()) engine::Log::Warning("SocialPopUpSwitchAccount: \"gameData\" is not a map; level 0");
        return 0;
    }
    auto l = gameData->find("level");
    if (l == gameData->end()) return 0;
    std::string text;
    if (l->second.TryGet(text)) {
        int v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be an int: "42" gives 42, while "42a", " 42", an empty text or a
        // number too large for int gives 0.
        return ec == std::errc() && end == text.data() + text.size() ? v : 0;
    }
    double d = 0;
    // A numeric level loses its fraction: 7.9 shows as 7.
    return l->second.TryGetNumber(d) ? static_cast<int>(d) : 0;
}

void SocialPopUpSwitchAccount::ReceiveData(const std::any& data) {
    // The any must hold the map itself; a pointer to one or any other type leaves the texts as
    // they were.
    const auto* doc = std::any_cast<engine::Value::Map>(&data);
    if (!doc) return;
    // The default stands only for a missing key; a "displayName" that is present replaces it, even
    // when empty.
    std::string name = "NoName";
    if (auto it = doc->find("displayName"); it != doc->end()) {
        name.clear();
        it->second.TryGet(name);
    }
    if (txtName) txtName->SetText(name);
    if (txtLevel) txtLevel->SetText(std::to_string(LevelOf(*doc)));
    engine::GameTrace::Emit("switch_account_shown", {{"name", name}, {"level", LevelOf(*doc)}});
}

void SocialPopUpSwitchAccount::OnClickYes() {
    // The base handling runs first, and the pop-up is hidden only afterwards.
    SocialPopUp::OnClickYes();
    if (SocialPopUpManager* m = SocialPopUpManager::Instance()) m->HidePopUp(PopUpType());
}

// ---- notice ----

void SocialPopUpNotice::ReceiveData(const std::any& data) {
    // Needs a std::string: a string literal put into the any is a const char* and doesn't match,
    // so the notice would come up empty.
    if (const auto* s = std::any_cast<std::string>(&data))
        Message = *s;
    else
        Message.reset();
    if (txtDetail) txtDetail->SetText(Message.value_or(""));
    // Has to follow SetText, so that the panel is sized for the new message and not the previous
    // one. The event comes last, when listeners can already read the updated `Message`.
    if (autoScale) autoScale->RefreshCanvas();
    SocialAdvanceListener::PopUp::OnUpdateUINotice().Raise(this);
}

// ---- sub view and tooltip ----

void SocialPopUpSubView::Init() {
    // The view's own hide request is routed to OnClickClose, so it closes the whole pop-up and not
    // just the view.
    if (!subView) return;
    engine::Ref<SocialPopUpSubView> self(this);
    subView->HideAction = [self] {
        if (self) self->OnClickClose();
    };
    subView->gameObject()->SetActive(true);
}

void SocialPopUpSubView::ReceiveData(const std::any& data) {
    // The data is copied into a member because the view gets a pointer to it, and that pointer
    // must not refer to the caller's any. Without matching data the view gets null.
    if (const auto* d = std::any_cast<SubViewData>(&data))
        _subViewData = *d;
    else
        _subViewData.reset();
    if (subView) subView->SetData(_subViewData ? &*_subViewData : nullptr);
    // OnEnter is empty for this pop-up, so the panel is switched on here.
    if (Panel) Panel->gameObject()->SetActive(true);
}

void SocialPopUpToolTip::ReceiveData(const std::any& data) {
    const auto* d = std::any_cast<ToolTipData>(&data);
    // With nothing to show, or no view to show it in, the pop-up closes itself instead of staying
    // open empty.
    if (!d || !toolTip) {
        OnClickClose();
        return;
    }
    toolTip->gameObject()->SetActive(true);
    if (Panel) Panel->gameObject()->SetActive(true);
    toolTip->SetData(*d);
}

// ---- registration ----

namespace {
struct Entry {
    SocialPopUpType type;
    const char* name;
};
// One row per pop-up, used by both functions below. The name gives the template key and the layout
// path: "SocialPopUpNotice" becomes "Social/SocialPopUpNotice" and
// "Layouts/Social/SocialPopUpNotice". A new pop-up needs a row here as well as its component
// registration.
constexpr Entry kTemplates[] = {
    {SocialPopUpType::DeleteAccount, "SocialPopUpDeleteAccount"},
    {SocialPopUpType::LoginFailedFB, "SocialPopUpLoginFailedFB"},
    {SocialPopUpType::LoginFailedApple, "SocialPopUpLoginFailedApple"},
    {SocialPopUpType::LoginFailedGoogle, "SocialPopUpLoginFailedGoogle"},
    {SocialPopUpType::NewAccountFB, "SocialPopUpNewAccountFB"},
    {SocialPopUpType::NewAccountApple, "SocialPopUpNewAccountApple"},
    {SocialPopUpType::NewAccountGoogle, "SocialPopUpNewAccountGoogle"},
    {SocialPopUpType::SwitchAccount, "SocialPopUpSwitchAccount"},
    {SocialPopUpType::Notice, "SocialPopUpNotice"},
    {SocialPopUpType::SubView, "SocialPopUpSubView"},
    {SocialPopUpType::ToolTip, "SocialPopUpToolTip"},
    {SocialPopUpType::SelectBadge, "SocialPopUpSelectBadge"},
};
}  // namespace

void RegisterAccountPopUps() {
    game::RegisterLayoutComponent<SocialPopUpDeleteAccount>("SocialPopUpDeleteAccount");
    game::LayoutBuilder::RegisterComponent("SocialPopUpLoginFailedFB", &ReadPopUp<SocialPopUpLoginFailedFB>);
    game::LayoutBuilder::RegisterComponent("SocialPopUpLoginFailedApple", &ReadPopUp<SocialPopUpLoginFailedApple>);
    game::LayoutBuilder::RegisterComponent("SocialPopUpLoginFailedGoogle", &ReadPopUp<SocialPopUpLoginFailedGoogle>);
    game::LayoutBuilder::RegisterComponent("SocialPopUpNewAccountFB", &ReadPopUp<SocialPopUpNewAccountFB>);
    game::LayoutBuilder::RegisterComponent("SocialPopUpNewAccountApple", &ReadPopUp<SocialPopUpNewAccountApple>);
    game::LayoutBuilder::RegisterComponent("SocialPopUpNewAccountGoogle", &ReadPopUp<SocialPopUpNewAccountGoogle>);
    // From here on, pop-ups with parts of their own get a reader that takes the base fields first
    // and then those parts.
    game::LayoutBuilder::RegisterComponent(
        "SocialPopUpSwitchAccount", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            auto* p = go->AddComponent<SocialPopUpSwitchAccount>();
            SocialPopUp::ReadBaseFields(p, f, ctx);
            ctx.Part<engine::Text>(f, "txtName", p, [p](engine::Text* t) { p->txtName = t; });
            ctx.Part<engine::Text>(f, "txtLevel", p, [p](engine::Text* t) { p->txtLevel = t; });
        });
    game::LayoutBuilder::RegisterComponent(
        "SocialPopUpNotice", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            auto* p = go->AddComponent<SocialPopUpNotice>();
            SocialPopUp::ReadBaseFields(p, f, ctx);
            ctx.Part<engine::Text>(f, "txtDetail", p, [p](engine::Text* t) { p->txtDetail = t; });
            ctx.Part<AutoScaleCanvasText>(f, "autoScale", p, [p](AutoScaleCanvasText* a) { p->autoScale = a; });
        });
    game::LayoutBuilder::RegisterComponent(
        "SocialPopUpSubView", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            auto* p = go->AddComponent<SocialPopUpSubView>();
            SocialPopUp::ReadBaseFields(p, f, ctx);
            ctx.Part<PlxSubView>(f, "subView", p, [p](PlxSubView* v) { p->subView = v; });
        });
    game::LayoutBuilder::RegisterComponent(
        "SocialPopUpToolTip", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
            auto* p = go->AddComponent<SocialPopUpToolTip>();
            SocialPopUp::ReadBaseFields(p, f, ctx);
            ctx.Part<PlxToolTip>(f, "toolTip", p, [p](PlxToolTip* t) { p->toolTip = t; });
        });
    game::RegisterLayoutComponent<SocialPopUpSelectBadge>("SocialPopUpSelectBadge");
    // A component type only: it has no row in the table, so it gets no template and is not added
    // to the manager.
    game::RegisterLayoutComponent<ItemBadge>("ItemBadge");
    for (const Entry& e : kTemplates)
        game::LayoutBuilder::RegisterTemplate(std::string("Social/") + e.name, std::string("Layouts/Social/") + e.name);
}

void AddAccountPopUps(SocialPopUpManager& manager) {
    // The key must be built exactly as in RegisterAccountPopUps, or the manager would ask for a
    // template that was never registered.
    for (const Entry& e : kTemplates) manager.AddPopup(e.type, std::string("Social/") + e.name);
}

}  // namespace Plexa
