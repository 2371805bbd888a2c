/*
 * Runs the popup stack and reads the template list behind popups built on demand. A request goes
 * from LoadPopup to TryOpen, which looks the id up among the registered popups; only an unknown id
 * takes the detour through CreateFromTemplate and a second TryOpen. Open and Close do the shared
 * work: they raise the events, change the stack, call the popup's hooks and pair shield requests
 * with releases. Start has to run before popups listed by the scene can be opened, since it fills
 * the id map the lookups use.
 */
#include "game/ui/screens/popup_manager.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/io/resources.h"
#include "engine/text/format.h"
#include "engine/tools/game_trace.h"
#include "engine/tools/screen_probe.h"
#include "game/data/game_data.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/ui/screens/overlay_popups.h"
#include "game/ui/screens/screen_shield.h"

namespace game {
namespace {

// A popup's place in the stack, compared through get(): a handle against a raw pointer is ambiguous for clang.
using PopupStack = std::vector<engine::Ref<GamePopup>>;
// Answers end() for a popup that is not on the stack; opening uses that to refuse a second entry,
// closing to refuse a popup that is not open.
PopupStack::iterator FindActive(PopupStack& stack, GamePopup* popup) {
    return std::find_if(stack.begin(), stack.end(), [popup](const auto& r) { return r.get() == popup; });
}

}  // namespace

// ---- DynamicPopupConfigs ----

const DynamicPopupConfigs::Template* DynamicPopupConfigs::GetGamePopup(PopupID popupID) const {
    for (const Template& t : DynamicPopups)
        if (t.id == popupID) return &t;
    return nullptr;
}

// Never answers null: a failed load still returns an empty configs object, so
// GetDynamicPopupConfigs keeps it and does not read the asset again on the next request.
std::shared_ptr<DynamicPopupConfigs> DynamicPopupConfigs::Load(const std::string& path) {
    auto configs = std::make_shared<DynamicPopupConfigs>();
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Warning("PopupManager: " + path + " is missing; no popup is built on demand");
        return configs;
    }
    // The false argument turns exceptions off: bad JSON comes back as a discarded value, which the
    // next test catches.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("DynamicPopups") ||
        !root["DynamicPopups"].is_array()) {
        engine::Log::Error("PopupManager: " + path +
                           " is malformed (expected {\"DynamicPopups\": [...]}); no popup is "
                           "built on demand");
        return configs;
    }
    const auto& list = root["DynamicPopups"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        std::string where = path + ": DynamicPopups[" + std::to_string(i) + "]";
        // The order of the tests matters: `e` is const, and reading a key that is absent from a
        // const json object is undefined, so `contains` has to come before each `[]`.
        if (!e.is_object() || !e.contains("template") || !e["template"].is_string() || !e.contains("id") ||
            !(e["id"].is_string() || e["id"].is_number_integer())) {
            engine::Log::Error("PopupManager: " + where + " needs \"id\" and \"template\"; skipped");
            continue;
        }
        // Both id forms end up as text and go through the same parser: the number 12 becomes "12".
        std::string idText = e["id"].is_string() ? e["id"].get<std::string>() : std::to_string(e["id"].get<int>());
        auto id = ParsePopupID(idText);
        if (!id) {
            engine::Log::Error("PopupManager: " + where + " has popup id '" + idText + "' outside the table; skipped");
            continue;
        }
        configs->DynamicPopups.push_back({*id, e["template"].get<std::string>()});
    }
    return configs;
}

// ---- PopupManager ----

void PopupManager::AddPopup(PopupID id, GamePopup* popup) {
    popups.push_back({id, popup});
    // Before Start the pair is only listed, and Start sets it up with the rest.
    if (started_) SetUp(id, popup);
}

void PopupManager::Start() {
    // Set before the loop below, so a popup added from within another popup's Init is set up at
    // once.
    started_ = true;
    _popupRefs.clear();
    _activePopups.clear();
    _currentFrontPopup = nullptr;
    // The reader captures a handle, not `this`, so it can notice that the manager is gone and
    // answer an empty name.
    engine::Ref<PopupManager> self(this);
    engine::ScreenProbe::SetPopupReader([self]() -> std::string {
        // A popup outside the stack draws above it.
        if (std::string overlay = OverlayPopups::Front(); !overlay.empty()) return overlay;
        if (!self || !self->_currentFrontPopup) return {};
        return ToString(self->_currentFrontPopup->id);
    });
    // Loops over a copy because an Init that calls AddPopup grows `popups`, which would invalidate
    // the iteration.
    for (const DictIDPopup& pair : std::vector<DictIDPopup>(popups)) SetUp(pair.key, pair.value.get());
    if (openLoadingOnStart) LoadPopup(PopupID::Loading);
}

void PopupManager::OnDestroy() {
    // An instance other than the current singleton leaves the reader alone, as it may belong to
    // the one still in use.
    if (s_instance.get() == this) engine::ScreenProbe::SetPopupReader(nullptr);
}

// Init runs before SetId, so Init cannot rely on the id given here. The emplace keeps an entry
// that is already there: when an id is listed twice, the first popup answers for it.
void PopupManager::SetUp(PopupID id, GamePopup* popup) {
    if (popup) {
        popup->Init();
        popup->SetId(id);
    }
    // A pair without a popup is registered too, so its opening reports it.
    _popupRefs.emplace(id, popup);
}

game::DynamicPopupConfigs* PopupManager::GetDynamicPopupConfigs() {
    if (!_dynamicPopupConfigs) _dynamicPopupConfigs = DynamicPopupConfigs::Load(kDynamicPopupConfigsPath);
    return _dynamicPopupConfigs.get();
}

// Takes the callback by reference and moves from it only once the popup is certain to be opened.
// After NotRegistered it is still intact, so LoadPopup can pass it again for the second try.
PopupManager::OpenResult PopupManager::TryOpen(PopupID id, std::function<void()>& onExitCallback) {
    auto it = _popupRefs.find(id);
    if (it == _popupRefs.end()) return OpenResult::NotRegistered;
    GamePopup* popup = it->second.get();
    if (!popup) {
        engine::Log::Warning(engine::Format("popup {0} can't be found", ToString(id)));
        return OpenResult::Missing;
    }
    if (FindActive(_activePopups, popup) != _activePopups.end()) return OpenResult::AlreadyOpen;
    GameData::OnPopupChanged().Raise();
    // Hiding the covered popup happens here and not in Open, because LoadPopupNotHidePreviousPopup
    // shares Open and must leave it visible.
    if (!_activePopups.empty() && _activePopups.back()) _activePopups.back()->SetVisible(false);
    popup->SetOnExitCallback(std::move(onExitCallback));
    Open(popup);
    return OpenResult::Opened;
}

void PopupManager::Open(GamePopup* popup) {
    engine::Ref<GamePopup> ref(popup);
    onLoadPopup.Raise(popup->gameObject()->name);
    // Has to come before the push: until then back() is the popup being covered, afterwards it is
    // the new one.
    if (!_activePopups.empty() && _activePopups.back()) _activePopups.back()->OnBecameEclipsed();
    _activePopups.push_back(ref);
    _currentFrontPopup = ref;
    ScreenShield* shield = ScreenShield::I();
    if (shield) shield->EnableShield(popup->gameObject());
    try {
        popup->SetVisible(true);
        popup->OnEnter(true, false);
    } catch (const std::exception& e) {
        // A screen that failed to open must not keep the shield up or stay on the stack.
        engine::Log::Error("PopupManager: popup " + ToString(popup->id) + " failed to open: " + e.what());
        // Close makes and releases a shield request of its own, so the one made above for the
        // opening is still released separately on the next line.
        if (ref) ClosePopup(ref->id, true);
        if (shield && ref) shield->DisableShield(ref->gameObject());
        return;
    }
    // A popup that leaves the level's clock running (it neither paused nor ended the level) loses the level for a
    // player who did not ask for it.
    // The level's own popups (its end, its pause, its purchases) stop or hold the clock themselves.
    static constexpr PopupID kLevelOwn[] = {PopupID::TimeUp, PopupID::OutOfBox,   PopupID::Fail, PopupID::Compliment,
                                            PopupID::Pause,  PopupID::BuyBooster, PopupID::Shop, PopupID::Loading};
    const bool levelOwn = std::find(std::begin(kLevelOwn), std::end(kLevelOwn), popup->id) != std::end(kLevelOwn);
    // Read after OnEnter, so a popup that paused or ended the level while entering is not
    // reported. With the state at Play, PreBooster gives true, while Pause gives false because it
    // is in the list.
    const bool overLevel = !levelOwn && GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Play;
    if (overLevel) engine::Log::Warning("PopupManager: popup " + ToString(popup->id) + " opened over a running level");
    Trace("popup_opened", popup->id, overLevel);
    StartRoutine(C_ReleaseAfter(ref, popup->DurationIn()));
}

engine::Routine PopupManager::C_ReleaseAfter(engine::Ref<GamePopup> popup, float seconds) {
    co_await engine::Wait::Seconds(seconds);
    // The shield is looked up again after the wait instead of being held across it, and the handle
    // tells whether the popup still exists.
    if (ScreenShield* shield = ScreenShield::I()) shield->DisableShield(popup ? popup->gameObject() : nullptr);
}

bool PopupManager::CreateFromTemplate(PopupID id) {
    for (const DictIDPopup& pair : popups)
        if (pair.key == id) return true;  // listed by the scene: nothing to build
    game::DynamicPopupConfigs* configs = GetDynamicPopupConfigs();
    const DynamicPopupConfigs::Template* t = configs ? configs->GetGamePopup(id) : nullptr;
    if (!t) {
        engine::Log::Warning("PopupManager: nothing answers popup " + ToString(id) +
                             " (no popup of the scene, no template); nothing opens");
        return false;
    }
    const engine::Prefab* prefab = engine::Prefabs::Get(t->prefab);
    if (!prefab) {
        engine::Log::Error("PopupManager: the template '" + t->prefab + "' of popup " + ToString(id) +
                           " is not registered");
        return false;
    }
    engine::GameObject* instance = engine::Instantiate(*prefab);
    GamePopup* popup = instance ? instance->GetComponent<GamePopup>() : nullptr;
    if (!popup) {
        engine::Log::Error("PopupManager: the template '" + t->prefab + "' of popup " + ToString(id) +
                           " builds no GamePopup");
        // The instance is already built at this point; without this an object no one refers to
        // would be left behind.
        if (instance) engine::Destroy(instance);
        return false;
    }
    // Listed as well as registered: Start clears the id map and refills it from this list.
    popups.push_back({id, popup});
    // Written before SetUp so that a lookup from within Init already finds the popup; the emplace
    // in SetUp then changes nothing.
    _popupRefs[id] = popup;
    SetUp(id, popup);
    return true;
}

bool PopupManager::LoadPopup(PopupID id, std::function<void()> onExitCallback) {
    if (!IsValid(id)) {
        engine::Log::Error("PopupManager: popup id " + std::to_string(static_cast<int>(id)) +
                           " is outside the table; nothing opens");
        return false;
    }
    try {
        OpenResult r = TryOpen(id, onExitCallback);
        // Missing and AlreadyOpen end here; a template is tried only for an id with no entry at
        // all.
        if (r != OpenResult::NotRegistered) return r == OpenResult::Opened;
        if (CreateFromTemplate(id)) return TryOpen(id, onExitCallback) == OpenResult::Opened;
    } catch (const std::exception& e) {
        engine::Log::Error("PopupManager: LoadPopup " + ToString(id) + " failed: " + e.what());
    }
    return false;
}

bool PopupManager::EnsureRegistered(PopupID id) {
    if (IsRegistered(id)) return true;
    try {
        // Checked again because CreateFromTemplate also answers true for a popup the scene lists,
        // and before Start such a popup is not registered yet.
        return CreateFromTemplate(id) && IsRegistered(id);
    } catch (const std::exception& e) {
        engine::Log::Error("PopupManager: building popup " + ToString(id) + " failed: " + e.what());
    }
    return false;
}

// Builds no template: an unregistered id just answers false. The popup below stays visible but
// still gets OnBecameEclipsed, which Open sends.
bool PopupManager::LoadPopupNotHidePreviousPopup(PopupID id) {
    auto it = _popupRefs.find(id);
    if (it == _popupRefs.end()) return false;
    GamePopup* popup = it->second.get();
    if (!popup) {
        engine::Log::Warning(engine::Format("state {0} can't be found", ToString(id)));
        return false;
    }
    if (FindActive(_activePopups, popup) != _activePopups.end()) return false;
    GameData::OnPopupChanged().Raise();
    Open(popup);
    return true;
}

bool PopupManager::ClosePopup(PopupID id, bool showPreviousPopup) {
    auto it = _popupRefs.find(id);
    if (it == _popupRefs.end() || !it->second) {
        engine::Log::Warning(engine::Format("state {0} is not active", ToString(id)));
        return false;
    }
    GamePopup* popup = it->second.get();
    auto pos = FindActive(_activePopups, popup);
    if (pos == _activePopups.end()) return false;
    GameData::OnPopupChanged().Raise();
    // Worked out before Close takes the popup off the stack. With Shop above Pause, closing Shop
    // gives true and Pause is shown again; closing Pause gives false and Shop stays in front.
    bool wasFront = pos + 1 == _activePopups.end();
    // Only the front popup uncovers the one below it.
    if (wasFront && _activePopups.size() > 1 && showPreviousPopup) {
        if (GamePopup* below = _activePopups[_activePopups.size() - 2].get()) below->SetVisible(true);
    }
    Close(popup, wasFront);
    return true;
}

void PopupManager::Close(GamePopup* popup, bool wasFront) {
    engine::Ref<GamePopup> ref(popup);
    onClosePopup.Raise();
    if (ref) onClosePopupNamed.Raise(ref->gameObject()->name);
    std::erase(_activePopups, ref);
    // Drops popups destroyed while on the stack, so the new front taken from back() is a live one.
    std::erase_if(_activePopups, [](const engine::Ref<GamePopup>& p) { return !p; });
    _currentFrontPopup = _activePopups.empty() ? engine::Ref<GamePopup>() : _activePopups.back();
    ScreenShield* shield = ScreenShield::I();
    if (shield) shield->EnableShield(popup->gameObject());
    // Copied before OnExit, so the log line and the trace below need not read it from the popup
    // afterwards.
    PopupID id = popup->id;
    try {
        popup->OnExit(true, false);
    } catch (const std::exception& e) {
        engine::Log::Error("PopupManager: popup " + ToString(id) + " failed while closing: " + e.what());
    }
    // Outside the try, so a popup whose OnExit threw is hidden too.
    if (ref) ref->SetVisible(false);
    if (wasFront && _currentFrontPopup) _currentFrontPopup->GoBack();
    if (shield && ref) shield->DisableShield(ref->gameObject());
    Trace("popup_closed", id);
}

void PopupManager::CloseAllPopups() {
    // Works on a copy because ClosePopup erases from the stack. Going bottom first, each popup but
    // the last is closed while another covers it, so no GoBack is sent on the way, unless an exit
    // opens something new.
    std::vector<engine::Ref<GamePopup>> copy = _activePopups;
    for (auto& p : copy)
        if (p) ClosePopup(p->id, false);
}

void PopupManager::OpenPopupShop() {
    if (!IsPopupActive(PopupID::Shop)) LoadPopup(PopupID::Shop);
}

bool PopupManager::IsPopupActive(PopupID id) const {
    return std::any_of(_activePopups.begin(), _activePopups.end(),
                       [id](const engine::Ref<GamePopup>& p) { return p && p->id == id; });
}

bool PopupManager::IsPopupAny() const {
    if (!_activePopups.empty()) return true;
    // Catches registered popups that are visible without having gone through the stack.
    return std::any_of(_popupRefs.begin(), _popupRefs.end(),
                       [](const auto& kv) { return kv.second && kv.second->IsVisible(); });
}

std::vector<PopupID> PopupManager::StackIds() const {
    std::vector<PopupID> ids;
    for (const auto& p : _activePopups)
        if (p) ids.push_back(p->id);
    return ids;
}

// Called after the stack has changed: opening Shop over Pause reports Pause, Shop, and closing it
// reports Pause alone. The running level field is written only when true.
void PopupManager::Trace(const char* event, PopupID id, bool overRunningLevel) const {
    nlohmann::json stack = nlohmann::json::array();
    for (PopupID s : StackIds()) stack.push_back(ToString(s));
    nlohmann::json fields{{"popup", ToString(id)}, {"stack", stack}};
    if (overRunningLevel) fields["runningLevelBehind"] = true;
    engine::GameTrace::Emit(event, fields);
}

}  // namespace game
