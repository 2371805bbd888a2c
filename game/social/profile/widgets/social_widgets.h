#pragma once
// Widgets of the social screens: notification dots kept in the preference store, a text with a default, the tooltip
// bubble and the small action menu of the tooltip and sub-view pop-ups, a grid helper by line, the input overlay,
// the keyboard controller, a canvas that grows with its text and the two tab controllers.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/social/profile/widgets/social_utils.h"
#include "game/ui/screens/layout_builder.h"

namespace Plexa {

// ---- data of the tooltip and the menu ----

struct ToolTipData {
    engine::Vector3 Position;
    std::string Message;
    int FontSize = 0;  // below 1: the tooltip's default
};

enum class SubViewButtonType { ViewTeam = 0, KickMember = 1, ViewProfile = 2 };

struct SubViewButton {
    SubViewButtonType SubType = SubViewButtonType::ViewTeam;
    std::string Content;  // empty keeps the authored label
    std::string Sprite;   // empty keeps the authored image
    std::function<void()> OnClicked;
};

struct SubViewData {
    std::vector<SubViewButton> Buttons;
    engine::Vector3 Position;
};

}  // namespace Plexa

template <>
struct Plexa::EnumStrings<Plexa::SubViewButtonType> {
    static constexpr std::pair<Plexa::SubViewButtonType, const char*> table[] = {
        {Plexa::SubViewButtonType::ViewTeam, "ViewTeam"},
        {Plexa::SubViewButtonType::KickMember, "KickMember"},
        {Plexa::SubViewButtonType::ViewProfile, "ViewProfile"}};
};

namespace Plexa {

// ---- notification dots ----

enum class NotificationType { SocialLeaderboard = 0, SocialTeam = 1, SocialSetupProfile = 2, Custom = 3, Nope = 4 };

class NotificationDot : public engine::Component {
  public:
    static constexpr const char* NotificationRootKey = "NotificationCenter_";
    // Every dot that ever initialised, in order.
    static std::vector<engine::Ref<NotificationDot>>& AllDots();

    engine::Ref<engine::GameObject> _TargetObject;
    NotificationType NotificationKey = NotificationType::Nope;
    std::string CustomNotificationKey;

    void SetAdditiveTriggerFunc(std::function<bool()> f);
    void InitIfNeed();
    bool NeedToShowDot() const;
    void RefreshNotificationStatus();
    void SetNotificationStatus(bool enable);

    static void SetNotificationStatus(NotificationType key, bool enable);
    static void SetCustomNotificationStatus(const std::string& key, bool enable);
    static void SaveNotificationStatus(const std::string& key, bool enable);
    static void RefreshNotificationDots(NotificationType key);
    static void RefreshAllNotificationDots() { RefreshNotificationDots(NotificationType::Nope); }
    static std::string KeyName(NotificationType key);

    void Awake() override { InitIfNeed(); }
    void Start() override { InitIfNeed(); }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    std::function<bool()> _additiveTriggerFunc;
    bool inited = false;
};

class PlxText : public engine::Component {
  public:
    std::string _defaultValue;
    engine::Ref<engine::Text> _text;
    // Shows `value`, or the default when it is empty.
    void UpdateValue(const std::string& value);
};

// ---- tooltip bubble ----

// The text's second layer: a copy of it stretched over it (its child `name`, made at the first call), which draws
// the sprites while the text itself only lays out.
engine::Text* TextLayerOver(engine::Text* text, const std::string& name);

class PlxToolTip : public engine::Component {
  public:
    float durationIn = 0.2f;
    int defaultSize = 48;
    engine::Ref<engine::RectTransform> rectTransformFullScreen;
    engine::Ref<engine::RectTransform> rectTransformMessage;
    engine::Ref<engine::RectTransform> rectTransformArrow;
    engine::Ref<engine::LayoutElement> layoutElementPanelMessage;
    engine::Ref<engine::Text> textMessage;
    engine::Ref<engine::Text> textSubMessage;
    engine::Vector2 panelMessageOffset;
    engine::Vector2 arrowOffset;

    void SetData(const ToolTipData& data);
    void Hide();
    // The font size the last `SetData` chose.
    int FontSize() const { return fontSize_; }
    void LateUpdate() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Routine ShowRoutine(engine::Vector3 position, std::string message);
    int fontSize_ = 0;
};

// ---- small action menu ----

class PlxSubView;

class PlxSubViewGraphic : public engine::Component {
  public:
    bool IsMySeft = false;
    EnumString<SubViewButtonType> ViewButtonType;
    engine::Ref<engine::Button> _viewButton;
    engine::Ref<engine::Text> _viewText;
    std::function<void()> OnClicked;

    void UpdateGraphic(const SubViewButton& button, PlxSubView* menu);
    void OnViewButtonClicked() {
        if (OnClicked) OnClicked();
    }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class PlxSubView : public engine::Component {
  public:
    bool allowRotate = true;
    float startScale = 0.7f;
    float subViewDurationIn = 0.2f;
    std::function<void()> HideAction;
    bool areAllMySelf = false;

    const std::vector<engine::Ref<PlxSubViewGraphic>>& SubViewGraphics();
    void SetData(const SubViewData* data);
    void Hide() {
        if (HideAction) HideAction();
    }
    // A press began (`down`) or ended; the menu closes on a press outside its buttons.
    void OnPress(bool down);
    void LateUpdate() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    std::vector<engine::Ref<PlxSubViewGraphic>> _subViewGraphics;
    bool found_ = false;
};

// ---- grid by line ----

struct LineData {
    int Line = 0;
    int Spacing = 0;
    int CellSize = 0;
    int ConstraintCount = 1;
};

class LayoutHelper : public engine::Component {
  public:
    engine::Ref<engine::GridLayoutGroup> LayoutGroup;
    std::vector<LineData> ListLineDataLayout;
    virtual void UpdateLayout(int line);
    // The last entry when the list is shorter than `line`, else the first entry of that line, or none.
    virtual const LineData* GetLineData(int line) const;
};

// ---- text input overlay and keyboard ----

class InputEditor : public engine::Component {
  public:
    engine::Ref<engine::InputField> _inputField;
    std::function<void(const std::string&)> _Action;
    void Show(std::function<void(const std::string&)> action);
    // Hides, then runs the action with the text unless it was empty (so the action may show the overlay again).
    void OnClickOK();
    void Hide();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// No on-screen keyboard exists on this platform: text comes through the input overlay, made from its template
// under `_parent` on first use, or placed in the layout already (`_inputEditor`).
class TouchScreenKeyboardController : public engine::Component {
  public:
    std::string overlayTemplate;  // prefab path of the input overlay
    engine::Ref<engine::Transform> _parent;
    engine::Ref<InputEditor> _inputEditor;
    std::function<void(const std::string&)> _action;
    void SetActionOK(std::function<void(const std::string&)> action) { _action = std::move(action); }
    void OpenKeyBoard() { CreateInputEditor(); }
    void CreateInputEditor();
    // Fields: "overlayTemplate", "parent", "inputEditor" (a placed overlay).
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class AutoScaleCanvasText : public engine::Component {
  public:
    float _defaultHeightCanvas = 0;
    std::vector<engine::Ref<engine::RectTransform>> _canvases;
    engine::Ref<engine::Text> _text;
    bool isPivot01 = false;
    void RefreshCanvas();
    void Start() override { RefreshCanvas(); }
    // Fields: "defaultHeight", "canvases" (paths), "text" (path), "isPivot01".
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// ---- tabs ----

// A tab: its view and its button, whose image takes the selected or the default look (a sprite name, and a tint
// where the tab's art is one sprite in two colours).
class ItemGroupView : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _view;
    engine::Ref<engine::Button> _button;
    std::string _spriteDefault, _spriteSelected;
    std::optional<engine::Color> _colorDefault, _colorSelected;
    engine::Button* Button() const { return _button.get(); }
    virtual void Show();
    virtual void Hide();
    bool IsViewShowing() const;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void Look(const std::string& sprite, const std::optional<engine::Color>& color);
};

struct GroupViewData {
    engine::Ref<ItemGroupView> Item;
    std::string Details;
    bool IsShowDetails = false;
};

class GroupViewController : public engine::Component {
  public:
    std::vector<GroupViewData> _groupViewData;
    engine::Ref<engine::Text> _textDetail;
    engine::Ref<ItemGroupView> _defaultItem;
    engine::Ref<ItemGroupView> _currentItem;

    void SetCurrentView(ItemGroupView* item);
    void SetDefault() { SetCurrentView(_defaultItem.get()); }
    ItemGroupView* Item(size_t index) const {
        return index < _groupViewData.size() ? _groupViewData[index].Item.get() : nullptr;
    }
    void Awake() override;
    void OnEnable() override { SetDefault(); }
    // Fields: "tabs" [{"item": path of an ItemGroupView, "view" (its view, when not named by the item), "details",
    // "showDetails"}], "default", "textDetail".
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    // Entries whose button is wired already (the layout's entries arrive after the controller).
    size_t wired_ = 0;
};

// What a canvas tab shows: a view with its own show and hide (the team screens' views derive it).
class TabView : public engine::Component {
  public:
    bool IsShow = false;
    virtual void Show() { IsShow = true; }
    virtual void Hide() { IsShow = false; }
};

// A tab over a view that shows and hides itself (team screens).
class ItemGroupViewCanvas : public engine::Component {
  public:
    engine::Ref<TabView> customViewCanvas;
    engine::Ref<engine::Button> button;
    std::string spriteDefault, spriteSelected;
    std::optional<engine::Color> colorDefault, colorSelected;
    TabView* View() const { return customViewCanvas.get(); }
    engine::Button* Button() const { return button.get(); }
    bool IsShow() const { return customViewCanvas && customViewCanvas->IsShow; }
    virtual void Show();
    virtual void Refresh() {}
    virtual void Hide();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class GroupViewControllerCanvas : public engine::Component {
  public:
    std::vector<engine::Ref<ItemGroupViewCanvas>> groupViewData;
    engine::Ref<ItemGroupViewCanvas> defaultItem;
    engine::Ref<ItemGroupViewCanvas> currentItem;
    bool isFirstShow = true;

    void SetDefault();
    void SetCurrentView(ItemGroupViewCanvas* item);
    void Show();
    void HideAll();
    ItemGroupViewCanvas* Item(size_t index) const {
        return index < groupViewData.size() ? groupViewData[index].get() : nullptr;
    }
    void Awake() override;
    // The default tab, unless the screen chose one before the first frame.
    void Start() override {
        if (!chosen_) SetDefault();
    }
    // Fields: "tabs" [{"item": path of an ItemGroupViewCanvas, "view": path of its view}], "default".
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    size_t wired_ = 0;
    bool chosen_ = false;
};

// The social layer's hub of notifications that screens subscribe to while active.
struct SocialAdvanceListener {
    struct LogIn {
        static engine::Event<bool, const std::string&>& OnUpdateProviderName();
    };
    struct PopUp {
        static engine::Event<engine::Component*>& OnUpdateUINotice();
    };
    struct Profile {
        static engine::Event<>& OnSetupProfile();
    };
};

// The widget layout component types ("NotificationDot", "PlxToolTip", "PlxSubView", "PlxSubViewGraphic",
// "InputEditor", "ItemGroupView").
void RegisterSocialWidgets();

}  // namespace Plexa
