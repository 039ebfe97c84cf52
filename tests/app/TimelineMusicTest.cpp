#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/TimelineCommand.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

// A presentation of one simulated video with real music files, whose lengths the run measures.
class TimelineMusicTest : public ::testing::Test {
 protected:
  std::string Run(const std::string& marks, float videoSeconds, const std::vector<std::string>& tracks) {
    std::string audio;
    for (const std::string& track : tracks) {
      if (!audio.empty()) audio += ",";
      audio += R"({"ow":")" + track + R"(","ox":0.5})";
    }
    const std::filesystem::path file = folder.File("music.cvn");
    std::ofstream(file) << R"({"markCollections":[{"marks":[)" << marks << R"(],"DurationSec":)" << videoSeconds
                        << R"(,"bl":"Talk","bm":"/videos/talk.mp4","bp":1.0,"bq":1.0}],"audioTracks":[)" << audio
                        << R"(],"playbackType":0})";
    std::ostringstream out;
    exitCode = RunTimelineCommand({.file = file.string(), .fps = 30}, out, err);
    return out.str();
  }

  ScratchFolder folder;
  std::ostringstream err;
  int exitCode = -1;
  const std::string minute = TestMedia::Audio(60).string();
  const std::string minuteAndHalf = TestMedia::Audio(90).string();
};

TEST_F(TimelineMusicTest, TracksFollowEachOtherAndTheMusicPausesAtItsEnd) {
  const std::string out = Run("", 200, {minute, minuteAndHalf});
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(err.str(), "");
  // The second track starts where the first ends; the encoded tone runs a frame past 90 s.
  EXPECT_EQ(out, "0.033 music 1 from 0.000\n60.033 music 2 from 0.000\n150.067 music pause\nend 200.000\n");
}

TEST_F(TimelineMusicTest, JumpsDoNotMoveTheMusicAndTheEndOfTheVideoPausesIt) {
  // A jump from 2 s to 100 s: the music plays on, 98 s short of the video's time.
  const std::string out = Run(R"({"bc":2.0,"bd":100.0,"be":3,"bf":0})", 110, {minute, minuteAndHalf});
  EXPECT_EQ(out, "0.033 music 1 from 0.000\n2.033 2.033 Jump seek 100\n12.033 music pause\nend 12.033\n");
}

TEST_F(TimelineMusicTest, ATrackWithoutALengthIsNamedAndLeftOut) {
  const std::string missing = folder.File("missing.m4a").string();
  const std::string out = Run("", 70, {missing, minute});
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(err.str(), "warning: the music track '" + missing + "' has no length and is left out\n");
  EXPECT_EQ(out, "0.033 music 1 from 0.000\n60.033 music pause\nend 70.000\n");
}

}  // namespace
}  // namespace marvisto
