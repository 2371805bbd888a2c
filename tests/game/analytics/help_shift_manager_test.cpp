/*
 * Runs the help desk manager against a local desk that records its calls, so the tests read back
 * what was installed, logged in and opened. SetUp binds that desk to the service port first; a
 * test then takes the manager from instance() and compares its flags with the recorded calls. The
 * last test leaves the desk aside and checks the device id and the support mail link through a
 * bound URL opener.
 */
#include "game/analytics/help_shift_manager.h"

#include <gtest/gtest.h>

#include "game/analytics/game_event_log.h"
#include "game/core/util/korvane_utility.h"
#include "game/core/util/tamsel_libs_utilities.h"
#include "services/core/service_port.h"
#include "services/device/device_info.h"
#include "services/helpdesk/help_desk_overlay.h"
#include "services/web/web.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace game {
namespace {

class HelpShiftManagerTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        desk = std::make_shared<services::LocalHelpDesk>();
        // Has to come before a test's first instance() call, because the install is expected as
        // the very first entry on this desk.
        services::ServicePort<services::IHelpDesk>::Bind(desk);
    }
    std::shared_ptr<services::LocalHelpDesk> desk;
};

TEST_F(HelpShiftManagerTest, InstallsWithTheSettingsAppIdAndDomain) {
    auto* manager = HelpShiftManager::instance();
    ASSERT_NE(manager->Config(), nullptr);
    EXPECT_TRUE(desk->installed());
    ASSERT_FALSE(desk->Calls().empty());
    EXPECT_EQ(desk->Calls()[0],
              "Install " + manager->Config()->Android.APP_ID + " " + manager->Config()->Android.DOMAIN_NAME);
    EXPECT_FALSE(manager->Config()->Android.APP_ID.empty());
}

TEST_F(HelpShiftManagerTest, NoLoginWithoutAVouchedIdentity) {
    auto* manager = HelpShiftManager::instance();
    manager->ShowFAQs("player-1", "", "");
    manager->ShowFAQs("", "", "");
    // std::count compares whole entries, so this relies on a login being recorded as the bare word
    // "Login", without its arguments.
    EXPECT_EQ(std::count(desk->Calls().begin(), desk->Calls().end(), "Login"), 0);
    EXPECT_EQ(std::count(desk->Calls().begin(), desk->Calls().end(), "ShowFAQs"), 2);
    EXPECT_FALSE(manager->isFailToLogin());
}

TEST_F(HelpShiftManagerTest, OneLoginPerRunForAVouchedIdentity) {
    // The voucher decides who may log in: an id that yields no token still opens the FAQs but
    // causes no login.
    HelpShiftManager::identityVoucher = [](const std::string& id) -> std::optional<std::string> {
        if (id == "player-1") return "token-1";
        return std::nullopt;
    };
    auto* manager = HelpShiftManager::instance();
    manager->ShowFAQs("stranger", "", "");
    EXPECT_FALSE(manager->isFailToLogin());
    manager->ShowFAQs("player-1", "", "a@b.c");
    // The flag reads true once the vouched login has gone out; after the stranger, who had no
    // token, it was still false.
    EXPECT_TRUE(manager->isFailToLogin());
    EXPECT_EQ(desk->user().at("userId"), "player-1");
    EXPECT_EQ(desk->user().at("identityToken"), "token-1");
    EXPECT_EQ(desk->user().at("userEmail"), "a@b.c");
    // The empty name is left out of the user data instead of being stored as an empty value.
    EXPECT_EQ(desk->user().count("userName"), 0u);
    manager->ShowFAQs("player-1", "", "");
    EXPECT_EQ(std::count(desk->Calls().begin(), desk->Calls().end(), "Login"), 1);
}

TEST_F(HelpShiftManagerTest, ComingBackFromTheDeskClearsTheFlags) {
    auto* manager = HelpShiftManager::instance();
    manager->ShowFAQs();
    EXPECT_TRUE(manager->isShowingHelpShift);
    EXPECT_TRUE(GameEventLog::sessionFlag);
    Step(3);  // the desk's screen keeps the app off the front while the player reads it
    EXPECT_TRUE(manager->isShowingHelpShift);
    services::HelpDeskOverlay::Install()->Close();
    EXPECT_FALSE(manager->isShowingHelpShift);
    EXPECT_FALSE(GameEventLog::sessionFlag);
}

TEST_F(HelpShiftManagerTest, MissingSettingsAreLoggedAndNothingIsInstalled) {
    auto* go = engine::GameObject::Create("Desk");
    // Keeping the object inactive leaves room to empty _Config before Init is called by hand.
    go->SetActive(false);
    auto* manager = go->AddComponent<HelpShiftManager>();
    manager->_Config = nullptr;
    manager->Init();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Help shift config not found!!!"));
    EXPECT_FALSE(desk->installed());
}

TEST_F(HelpShiftManagerTest, DeviceIdIsAskedOnceAndTheSupportMailIsEscaped) {
    testing_support::TempDataFolder data;  // the device id is kept in the data folder
    const std::string id = Korvane::Utility::GetUDID();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(Korvane::Utility::GetUDID(), id);

    auto opener = std::make_shared<services::LocalUrlOpener>();
    services::ServicePort<services::IUrlOpener>::Bind(opener);
    TamselLibs::Utilities::SendEmail("Sandlow Feedback", "u 1", true);
    ASSERT_EQ(opener->Opened().size(), 1u);
    const std::string& url = opener->Opened()[0];
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the link
    // starts with this text.
    EXPECT_EQ(url.rfind("mailto:" + TamselLibs::Utilities::SupportAddress + "?subject=Sandlow%20Feedback&body=", 0),
              0u);
    EXPECT_NE(url.find("%0A%0A%0A%0A%0A%0AApp%20name%3A%20"), std::string::npos);
    EXPECT_NE(url.find("User%20ID%3A%20u%201"), std::string::npos);
    EXPECT_NE(url.find("Ads%20Status%3A%20Disable"), std::string::npos);
    // Spaces must be written as %20, since a plus sign in a mailto link stands for itself and
    // would show up in the mail.
    EXPECT_EQ(url.find('+'), std::string::npos);
}

}  // namespace
}  // namespace game
