/*
 * Checks that a port answers with its base class's defaults while nothing fills it, and with the
 * supplied object once it is filled.
 */
#include "game/core/ports/port.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"

namespace game {
namespace {

class AskedPort : public Port<AskedPort> {
  public:
    virtual int Count() { return 0; }
};

class Filled : public AskedPort {
  public:
    int Count() override { return 7; }
};

TEST(PortTest, UnfilledAnswersNothingAndLogsOnceThenTheFillingAnswers) {
    engine::LogCapture log;
    // The slot belongs to the type and outlives a test, so it is emptied first.
    AskedPort::Fill(nullptr);
    EXPECT_FALSE(AskedPort::IsFilled());
    EXPECT_EQ(AskedPort::Get().Count(), 0);
    EXPECT_EQ(AskedPort::Get().Count(), 0);
    EXPECT_EQ(log.Count("AskedPort is not filled"), 1);

    AskedPort::Fill(std::make_unique<Filled>());
    EXPECT_EQ(AskedPort::Get().Count(), 7);
    AskedPort::Fill(nullptr);
    EXPECT_EQ(AskedPort::Get().Count(), 0);
    // Emptying the port again does not bring a second message: the count is still 1.
    EXPECT_EQ(log.Count("is not filled"), 1);
}

}  // namespace
}  // namespace game
