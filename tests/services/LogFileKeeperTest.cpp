#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "services/LogFileKeeper.h"
#include "support/ScratchFolder.h"

namespace marvisto {
namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The folders of the app's runs, one after another.
class LogFiles : public testing::Test {
 protected:
  // One run: the previous run's log is kept, the keeper starts, this run's player log is written
  // afresh (none when log is empty), and the app quits unless it crashes.
  void RunApp(const std::string& log, bool quits = true) {
    LogFileKeeper::KeepPreviousRun(data.Path(), persistent.Path());
    engine::Scene scene("run", std::make_shared<engine::ManualClock>());
    scene.Add<LogFileKeeper>(data.Path(), persistent.Path());
    if (!log.empty()) std::ofstream(data.File("output_log.txt"), std::ios::trunc) << log;
    scene.Tick();
    if (quits) scene.Quit();
  }

  std::string Kept(const char* name) const { return Read(persistent.File(name)); }

  ScratchFolder data;
  ScratchFolder persistent;
};

TEST_F(LogFiles, TheLogsOfTheLastTwoRunsSurvive) {
  RunApp("first run");
  EXPECT_EQ(Kept("output.log"), "first run");
  EXPECT_FALSE(std::filesystem::exists(persistent.File("output.old")));
  RunApp("second run");
  RunApp("third run");
  EXPECT_EQ(Kept("output.log"), "third run");
  EXPECT_EQ(Kept("output.old"), "second run");
}

TEST_F(LogFiles, ARunThatEndedWithoutQuittingIsKeptAtTheNextStart) {
  RunApp("first run");
  RunApp("second run, crashed", false);
  RunApp("third run");
  EXPECT_EQ(Kept("output.log"), "third run");
  EXPECT_EQ(Kept("output.old"), "second run, crashed");
}

TEST_F(LogFiles, DuringARunBothCopiesHoldThePreviousRun) {
  RunApp("first run");
  RunApp("second run", false);
  EXPECT_EQ(Kept("output.log"), "first run");
  EXPECT_EQ(Kept("output.old"), "first run");
}

TEST_F(LogFiles, WithoutAPlayerLogNothingIsCopied) {
  RunApp("");
  EXPECT_TRUE(std::filesystem::is_empty(persistent.Path()));
}

}  // namespace
}  // namespace marvisto
