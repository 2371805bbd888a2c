// Every game test runs with the ports wired as start-up wires them: a lower folder's tests see the higher modules
// answer as they do in the game. Wired again before each test, so a test that fills a port its own way leaves the
// next one the game's wiring.
#include <gtest/gtest.h>

#include "game/startup/port_wiring.h"

namespace {

class WirePortsEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { game::WireGamePorts(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new WirePortsEachTest);
    return true;
}();

}  // namespace
