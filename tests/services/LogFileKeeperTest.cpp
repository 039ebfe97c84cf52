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

// One run of the app: the previous run's log is kept, the player log is written afresh, the
// keeper starts, and the app quits unless it crashes.
void RunApp(const ScratchFolder& data, const ScratchFolder& persistent, const std::string& log, bool quits = true) {
  LogFileKeeper::KeepPreviousRun(data.Path(), persistent.Path());
  engine::Scene scene("run", std::make_shared<engine::ManualClock>());
  scene.Add<LogFileKeeper>(data.Path(), persistent.Path());
  std::ofstream(data.File("output_log.txt"), std::ios::trunc) << log;
  scene.Tick();
  if (quits) scene.Quit();
}

TEST(LogFiles, TheLogsOfTheLastTwoRunsSurvive) {
  ScratchFolder data;
  ScratchFolder persistent;
  RunApp(data, persistent, "first run");
  EXPECT_EQ(Read(persistent.File("output.log")), "first run");
  EXPECT_FALSE(std::filesystem::exists(persistent.File("output.old")));
  RunApp(data, persistent, "second run");
  RunApp(data, persistent, "third run");
  EXPECT_EQ(Read(persistent.File("output.log")), "third run");
  EXPECT_EQ(Read(persistent.File("output.old")), "second run");
}

TEST(LogFiles, ARunThatEndedWithoutQuittingIsKeptAtTheNextStart) {
  ScratchFolder data;
  ScratchFolder persistent;
  RunApp(data, persistent, "first run");
  RunApp(data, persistent, "second run, crashed", false);
  RunApp(data, persistent, "third run");
  EXPECT_EQ(Read(persistent.File("output.log")), "third run");
  EXPECT_EQ(Read(persistent.File("output.old")), "second run, crashed");
}

TEST(LogFiles, DuringARunBothCopiesHoldThePreviousRun) {
  ScratchFolder data;
  ScratchFolder persistent;
  RunApp(data, persistent, "first run");
  engine::Scene scene("run", std::make_shared<engine::ManualClock>());
  scene.Add<LogFileKeeper>(data.Path(), persistent.Path());
  scene.Tick();
  EXPECT_EQ(Read(persistent.File("output.log")), "first run");
  EXPECT_EQ(Read(persistent.File("output.old")), "first run");
}

TEST(LogFiles, WithoutAPlayerLogNothingIsCopied) {
  ScratchFolder data;
  ScratchFolder persistent;
  engine::Scene scene("run", std::make_shared<engine::ManualClock>());
  scene.Add<LogFileKeeper>(data.Path(), persistent.Path());
  scene.Tick();
  scene.Quit();
  EXPECT_TRUE(std::filesystem::is_empty(persistent.Path()));
}

}  // namespace
}  // namespace marvisto
