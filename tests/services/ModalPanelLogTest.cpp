/*
 * Writes log entries and checks which of them open the modal panel and how the errorIsDetected
 * flag follows. Log passes an entry to the log view, which drops ignored texts and those its
 * predicate claims, and asks the panel to show the remaining errors and exceptions. The flag is
 * static and outlives a scene, so the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <QPixmap>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ModalPanelRig.h"
#include "platform/log/Log.h"
#include "services/ModalPanelLog.h"

namespace marvisto {
namespace {

class ModalPanelLogTest : public testing::Test {
 protected:
  ModalPanelLogTest() {
    // This body runs after the member initializers, so the log view is already in the scene and
    // the one frame lets it start before a test logs anything.
    ModalPanelLog::errorIsDetected = false;
    rig.Frames(1);
  }
  ~ModalPanelLogTest() override { ModalPanelLog::errorIsDetected = false; }

  // The order of these members matters: log is added to rig's scene in its own initializer, and
  // its predicate reads probing, so both must stand above it.
  ModalPanelRig rig;
  bool probing = false;
  ModalPanelLog& log = rig.scene.Add<ModalPanelLog>(QPixmap(4, 4), std::vector<std::string>{"Shader Warning"},
                                                    [this](const std::string& message) {
                                                      // The predicate reads probing when a message
                                                      // arrives, so a test can switch it on after the log
                                                      // view has been built.
                                                      return probing && message.find("video device") != std::string::npos;
                                                    });
};

struct LogCase {
  std::string name;
  LogKind kind;
  bool shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its output
// instead of the struct's raw bytes.
void PrintTo(const LogCase& logCase, std::ostream* out) { *out << logCase.name; }

class ModalPanelLogKindTest : public ModalPanelLogTest, public testing::WithParamInterface<LogCase> {};

TEST_P(ModalPanelLogKindTest, OnlyErrorsAndExceptionsReachThePanel) {
  Log::Write(GetParam().kind, "disk is full");
  EXPECT_EQ(rig.panel.Showing(), GetParam().shown);
  EXPECT_EQ(ModalPanelLog::errorIsDetected, GetParam().shown);
  if (!GetParam().shown) return;
  EXPECT_EQ(rig.Message(), "disk is full");
  // An error uses the one-button form, which sits on the cancel button with its label changed to
  // OK.
  EXPECT_EQ(rig.Label(*rig.cancelButton), "OK");
  EXPECT_TRUE(rig.icon->isVisibleTo(rig.panelObject));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ModalPanelLogKindTest,
                         testing::Values(LogCase{"Error", LogKind::Error, true},
                                         LogCase{"Exception", LogKind::Exception, true},
                                         LogCase{"Warning", LogKind::Warning, false},
                                         LogCase{"Assertion", LogKind::Assertion, false},
                                         LogCase{"Message", LogKind::Message, false}),
                         [](const testing::TestParamInfo<LogCase>& info) { return info.param.name; });

TEST_F(ModalPanelLogTest, AnExceptionShowsItsText) {
  Log::Exception(std::runtime_error("cannot open file"));
  EXPECT_TRUE(rig.panel.Showing());
  EXPECT_NE(rig.Message().find("cannot open file"), std::string::npos);
}

TEST_F(ModalPanelLogTest, OkClearsTheFlag) {
  Log::Error("disk is full");
  rig.cancelButton->click();
  EXPECT_FALSE(ModalPanelLog::errorIsDetected);
  EXPECT_FALSE(rig.panel.Showing());
}

TEST_F(ModalPanelLogTest, AnIgnoredTextInAnyCaseOpensNothing) {
  Log::Error("SHADER warning: fallback used");
  EXPECT_FALSE(rig.panel.Showing());
  // The ignored entry is "Shader Warning". It is looked for inside the message without regard to
  // case, so the message must contain the whole entry: "shader" alone is not ignored.
  EXPECT_TRUE(log.IsIgnored("a shader WARNING"));
  EXPECT_FALSE(log.IsIgnored("shader"));
}

TEST_F(ModalPanelLogTest, WhileProbingOnlyTheProbedErrorIsHidden) {
  probing = true;
  Log::Error("Cannot open video device");
  EXPECT_FALSE(rig.panel.Showing());
  // Hiding the probed error keeps the panel shut, yet the flag is still set.
  EXPECT_TRUE(ModalPanelLog::errorIsDetected);
  Log::Error("disk is full");
  EXPECT_TRUE(rig.panel.Showing());
  EXPECT_EQ(rig.Message(), "disk is full");
}

TEST_F(ModalPanelLogTest, AnErrorWhileThePanelShowsIsQueued) {
  // Two empty actions still make a yes/no question, which occupies the panel. Clicking yes ends it
  // and brings up the error that waited.
  rig.panel.Choice("save?", ModalPanel::Action{}, ModalPanel::Action{});
  Log::Error("disk is full");
  EXPECT_EQ(rig.Message(), "save?");
  rig.yesButton->click();
  EXPECT_EQ(rig.Message(), "disk is full");
}

TEST_F(ModalPanelLogTest, ADisabledLogViewStopsListening) {
  log.SetEnabled(false);
  Log::Error("disk is full");
  EXPECT_FALSE(rig.panel.Showing());
  log.SetEnabled(true);
  Log::Error("disk is full");
  EXPECT_TRUE(rig.panel.Showing());
}

// The report of the missing panel is itself an error and goes out to the log's listeners, where
// the view could answer it with another report. The expected list shows it once, right after
// "first", and not again after "second".
TEST(ModalPanelLogWithoutPanelTest, AMissingPanelIsReportedOnceWithoutRecursion) {
  std::vector<std::string> errors;
  const auto id = Log::AddListener([&](const std::string& message, const std::string&, LogKind kind) {
    if (kind == LogKind::Error) errors.push_back(message);
  });
  {
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Scene scene("no panel", clock);
    scene.Add<ModalPanelLog>(QPixmap(), std::vector<std::string>{}, nullptr);
    scene.Tick();
    Log::Error("first");
    Log::Error("second");
    EXPECT_EQ(ModalPanel::Instance(), nullptr);
  }
  // The listener holds a reference to errors, so it must be removed before that vector goes out of
  // scope.
  Log::RemoveListener(id);
  EXPECT_EQ(errors,
            (std::vector<std::string>{"first", "One active modal panel must be present in the scene", "second"}));
  EXPECT_FALSE(ModalPanelLog::errorIsDetected);
}

}  // namespace
}  // namespace marvisto
