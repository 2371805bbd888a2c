// The social samples' scenes: a frame with the sample's window once a guest is signed in, or the shell with its
// own sign-in window and tabs.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "game/core/config/plexa_scriptable.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/sign_in_const.h"
#include "game/tools/samples/sample_registry.h"
#include "game/tools/samples/sample_ui.h"
#include "game/tools/samples/social_chat_samples.h"
#include "game/tools/samples/social_shell_sample.h"
#include "game/tools/samples/social_team_samples.h"
#include "game/ui/screens/layout_builder.h"

namespace game::samples {
namespace {

using Plexa::Demo::Basic::SampleConsole;

// The builder must know the component names before it meets them in a layout, so both ways of
// opening a sample call this ahead of their first Build.
void RegisterComponents() { Plexa::Demo::Basic::RegisterSocialSampleComponents(); }

// The frame of one sample: the console, the status line, and the sample's window once a guest is signed in.
engine::GameObject* BuildFrame(const std::string& title) {
    RegisterComponents();
    // A sample exists to show the client's answers: its info lines are on for the run.
    if (Plexa::PlexaScriptable* s = Plexa::PlexaScriptable::I()) s->EnableInfoLog = true;
    engine::GameObject* frame = LayoutBuilder::Build("Layouts/SampleFrame");
    if (!frame) return nullptr;
    Plexa::Demo::Basic::SetText(frame, "Title", title);
    // Attached before any sign-in begins, so that its messages already appear in this frame's
    // console.
    SampleConsole::Attach(LayoutContext::FindIn<engine::Text>(frame, "Console/Text"));
    return frame;
}

// Signs the device's guest in once the back end is ready, then builds the window (once).
class SampleGuestHost : public engine::Component {
  public:
    engine::Ref<engine::GameObject> frame;
    std::string windowLayout;

    // Subscribes before the routine starts, so the answer to its sign-in cannot come before there
    // is a handler for it.
    void Start() override {
        engine::Ref<SampleGuestHost> self(this);
        signedIn_ = Plexa::SocialListener::OnLoggedIn().Subscribe([self](bool ok) {
            if (self) self->OnSignedIn(ok);
        });
        StartRoutine(SignInWhenReady());
    }
    // The event is shared and outlives this host, so the handler is taken off by its token.
    void OnDestroy() override { Plexa::SocialListener::OnLoggedIn().Unsubscribe(signedIn_); }

  private:
    // A player who is already signed in is passed on directly, since no sign-in is started that
    // would raise the event. Otherwise the guest sign-in is requested and its result reaches
    // OnSignedIn through the subscription.
    engine::Routine SignInWhenReady() {
        co_await engine::Wait::Until([] { return Plexa::FirebaseManager::IsInitialized(); });
        if (Plexa::LoginManager::IsLoggedIn()) co_return OnSignedIn(true);
        if (Plexa::LoginManager* login = Plexa::LoginManager::instance()) login->SignIn(Plexa::SignInType::Guest);
    }
    // Can run several times, as it answers each login event. The status line follows every result,
    // but the window is built only at the first success; a failure leaves built_ false, so a later
    // success still builds it.
    void OnSignedIn(bool ok) {
        Plexa::Demo::Basic::SetText(frame.get(), "Status",
                                    ok ? "Signed in: " + Plexa::LoginManager::UserId() : std::string("Sign-in failed"));
        if (!ok) {
            SampleConsole::LogError("Login failed.");
            return;
        }
        if (built_ || !frame) return;
        // Set before building, so a layout that builds nothing is reported once and not tried
        // again at the next login.
        built_ = true;
        engine::Transform* window = frame->transform()->Find("Window");
        if (!LayoutBuilder::Build(windowLayout, window))
            SampleConsole::LogError("Sample: " + windowLayout + " builds nothing");
    }
    bool built_ = false;
    engine::EventToken signedIn_ = 0;
};

// The host is placed on the managers object, not in the frame. Without that object the frame still
// appears, but nobody signs in and its window stays empty.
void BuildSingle(SampleContext& ctx, const std::string& title, const std::string& layout) {
    engine::GameObject* frame = BuildFrame(title);
    if (!frame || !ctx.managers) return;
    auto* host = ctx.managers->AddComponent<SampleGuestHost>();
    // OnSignedIn reads both fields, so they have to be set before the host's routine gets that
    // far.
    host->frame = frame;
    host->windowLayout = layout;
}

}  // namespace

void BuildChatSample(SampleContext& ctx) { BuildSingle(ctx, "Chat sample", "Layouts/SampleChat"); }
void BuildMailSample(SampleContext& ctx) { BuildSingle(ctx, "Mail sample", "Layouts/SampleMail"); }
void BuildTeamSample(SampleContext& ctx) { BuildSingle(ctx, "Team sample", "Layouts/SampleTeam"); }
void BuildLeaderboardSample(SampleContext& ctx) { BuildSingle(ctx, "Leaderboard sample", "Layouts/SampleLeaderboard"); }

// Uses no SampleGuestHost: signing in is left to the shell. All five windows are therefore built
// at once, before anyone is signed in, and each must cope with that state.
void BuildShellSample(SampleContext&) {
    RegisterComponents();
    if (Plexa::PlexaScriptable* s = Plexa::PlexaScriptable::I()) s->EnableInfoLog = true;
    engine::GameObject* shell = LayoutBuilder::Build("Layouts/SampleShell");
    if (!shell) return;
    SampleConsole::Attach(LayoutContext::FindIn<engine::Text>(shell, "Console/Text"));
    Plexa::Demo::Basic::SetText(shell, "Status", "");
    const std::pair<const char*, const char*> windows[] = {{"Windows/TabChat", "Layouts/SampleChat"},
                                                           {"Windows/TabMail", "Layouts/SampleMail"},
                                                           {"Windows/TabTeam", "Layouts/SampleTeam"},
                                                           {"Windows/TabBoard", "Layouts/SampleLeaderboard"},
                                                           {"Windows/TabProfile", "Layouts/SampleProfile"}};
    // Each layout is built under the tab object found at its path, so the paths have to match the
    // shell layout.
    for (auto [path, layout] : windows) LayoutBuilder::Build(layout, shell->transform()->Find(path));
    // Has to follow the loop, because the profile component exists only once the
    // "Layouts/SampleProfile" window has been built.
    if (auto* ui = shell->GetComponent<Plexa::Demo::Basic::SocialUIDemo>())
        ui->profileUI =
            LayoutContext::FindIn<Plexa::Demo::Basic::SocialProfileDemo>(shell, "Windows/TabProfile/ProfileSample");
}

}  // namespace game::samples

namespace Plexa::Demo::Basic {

void RegisterSocialSampleComponents() {
    RegisterChatSampleComponents();
    RegisterTeamSampleComponents();
    RegisterShellSampleComponents();
    // Runs each time a sample is opened, and "Dropdown" is a general name that may be registered
    // already. The existing registration is then kept.
    if (!game::LayoutBuilder::HasComponent("Dropdown"))
        game::LayoutBuilder::RegisterComponent(
            "Dropdown", [](engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
                auto* d = go->AddComponent<engine::Dropdown>();
                // Options that are missing or not an array are ignored, and entries that are not
                // strings are left out: ["A", 3, "B"] gives the two choices A and B.
                if (auto it = f.find("options"); it != f.end() && it->is_array()) {
                    std::vector<std::string> texts;
                    for (const auto& o : *it)
                        if (o.is_string()) texts.push_back(o.get<std::string>());
                    d->AddOptions(texts);
                }
                ctx.Read(f, "itemHeight", d->itemHeight);
                ctx.Part<engine::Text>(f, "captionText", d, [d](engine::Text* t) { d->captionText = t; });
                ctx.Part<engine::RectTransform>(f, "listTemplate", d,
                                                [d](engine::RectTransform* r) { d->listTemplate = r; });
            });
}

}  // namespace Plexa::Demo::Basic
