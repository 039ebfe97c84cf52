#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/ui/FramePacer.h"

namespace marvisto {
namespace {

using Role = FramePacer::Role;

// Times in microseconds on mpv's clock; pictures every 16.7 ms, frames every 33.3 ms.
constexpr std::int64_t picture = 16667;
constexpr std::int64_t frame = 33333;

class FramePacerTest : public testing::Test {
 protected:
  bool Show(std::int64_t nowUs, std::optional<std::int64_t> dueUs, Role role) {
    return pacer.MayShowAt(nowUs, dueUs, role);
  }

  FramePacer pacer;
};

TEST_F(FramePacerTest, AFrameWaitsForThePictureNearestItsTime) {
  const std::int64_t due = 1000000;
  EXPECT_FALSE(Show(due - 2 * picture, due, Role::Own));
  EXPECT_FALSE(Show(due - picture, due, Role::Own));
  EXPECT_TRUE(Show(due - 5000, due, Role::Own));
  EXPECT_TRUE(Show(due + picture, due, Role::Leader));
}

TEST_F(FramePacerTest, RedrawsShowAtOnceAndNoFrameShowsNothing) {
  EXPECT_TRUE(Show(0, 0, Role::Follower));
  EXPECT_FALSE(Show(0, std::nullopt, Role::Leader));
}

TEST_F(FramePacerTest, AFollowerChangesFrameInThePictureItsLeaderDoes) {
  const std::int64_t leaderDue = 1000000;
  pacer.BeginPicture(leaderDue - frame);
  ASSERT_TRUE(pacer.MayShow(leaderDue - frame, Role::Leader));
  // The follower's twin falls due 9 ms before the leader's frame: by its own time it would go a
  // picture early.
  const std::int64_t followerDue = leaderDue - 9000;
  const std::int64_t early = leaderDue - picture;
  EXPECT_TRUE(FramePacer().MayShowAt(early, followerDue, Role::Own));
  pacer.BeginPicture(early);
  EXPECT_FALSE(pacer.MayShow(leaderDue, Role::Leader));
  EXPECT_FALSE(pacer.MayShow(followerDue, Role::Follower));
  pacer.BeginPicture(leaderDue);
  EXPECT_TRUE(pacer.MayShow(leaderDue, Role::Leader));
  EXPECT_TRUE(pacer.MayShow(followerDue, Role::Follower));
  // A twin due 12 ms after the leader's frame still goes with it; the frame after it does not.
  EXPECT_TRUE(pacer.MayShow(leaderDue + 12000, Role::Follower));
  EXPECT_FALSE(pacer.MayShow(leaderDue + frame, Role::Follower));
}

// At twice the speed a frame lasts 16.7 ms: a twin is then only what falls due within half of that.
TEST_F(FramePacerTest, TheTwinsToleranceFollowsTheLeadersFramePeriod) {
  const std::int64_t fast = frame / 2;
  std::int64_t due = 1000000;
  for (int i = 0; i < 3; ++i, due += fast) ASSERT_TRUE(pacer.MayShowAt(due, due, Role::Leader));
  due -= fast;
  EXPECT_TRUE(pacer.MayShow(due + 6000, Role::Follower));
  EXPECT_FALSE(pacer.MayShow(due + 12000, Role::Follower)) << "closer to the leader's next frame";
}

TEST_F(FramePacerTest, AFollowerOfAQuietLeaderGoesByItsOwnTime) {
  ASSERT_TRUE(Show(0, 1000, Role::Leader));
  // The leader then shows nothing timed (paused, seeking, ended) for longer than a few frames.
  const std::int64_t later = 500000;
  EXPECT_FALSE(Show(later, later + 3 * picture, Role::Follower));
  EXPECT_TRUE(Show(later, later + 2000, Role::Follower));
}

}  // namespace
}  // namespace marvisto

namespace marvisto {
namespace {

// Which waiting frames are taken without being shown. mpv hands the frames of playing on over
// ahead of their time (20 ms), and the first frame of a seek when it is due already.
TEST(FramePacerDiscards, FramesPastTheCutAndThoseOfTheStretchASeekLeaves) {
  using Sighting = FramePacer::Sighting;
  struct Case {
    const char* name;
    Sighting frame;
    bool seekPending;
    std::optional<double> cutMs;
    bool discarded;
  };
  const std::vector<Case> cases = {
      {"the frame that holds the cut's time", {1000000, 20000, 1000.0}, false, 1000.0, false},
      {"the frame after it", {1033333, 20000, 1033.3}, false, 1000.0, true},
      {"the cut's frame reckoned a little late from jittering due times", {1000400, 20000, 1000.4}, false, 1000.0,
       false},
      {"a frame a quarter of a 60 fps frame past the cut", {1004200, 20000, 1004.2}, false, 1000.0, true},
      {"a frame with no cut ahead", {1033333, 20000, 1033.3}, false, std::nullopt, false},
      {"a frame of unknown time (seeking, paused)", {1033333, 20000, std::nullopt}, false, 1000.0, false},
      {"a redraw past the cut", {0, 0, std::nullopt}, false, 1000.0, false},
      {"no frame at all", {std::nullopt, 0, std::nullopt}, true, 1000.0, false},
      {"playing on while a seek is asked for", {1066667, 20000, std::nullopt}, true, std::nullopt, true},
      {"a redraw of the old picture while a seek is asked for", {0, 0, std::nullopt}, true, std::nullopt, true},
      {"the seek's first frame, due at once", {1050000, -3000, std::nullopt}, true, std::nullopt, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(FramePacer::Discards(each.frame, each.seekPending, each.cutMs), each.discarded);
  }
}

}  // namespace
}  // namespace marvisto

namespace marvisto {
namespace {

// A frame's time in the media when the stage first sees it. mpv reports the time a little after
// it hands the frame over, and under load the stage may see the frame first: the report then
// still holds the frame before's time. The frame before holds the cut's time (1000 ms) and was due
// at 1 s on mpv's clock.
TEST(FramePacerFrameTimes, AFrameSeenBeforeItsTimeIsReportedIsJudgedByItsDueTime) {
  using Sighting = FramePacer::Sighting;
  const Sighting cutFrame{1000000, 20000, 1000.0};
  struct Case {
    const char* name;
    Sighting before;
    std::int64_t dueUs;
    std::optional<double> reportedMs;
    double speed;
    std::optional<double> frameMs;
    bool discarded;
  };
  const std::vector<Case> cases = {
      {"its time reported already", cutFrame, 1033333, 1033.333, 1, 1033.333, true},
      {"seen before its report", cutFrame, 1033333, 1000.0, 1, 1033.333, true},
      {"seen before its report, at twice the speed", cutFrame, 1016667, 1000.0, 2, 1033.333, true},
      {"seen before its report, after a frame mpv dropped", cutFrame, 1066667, 1000.0, 1, 1066.667, true},
      {"the second in a row seen before its report", {1033333, 20000, 1033.333}, 1066667, 1000.0, 1, 1066.667, true},
      {"the frame that holds the cut's time, seen before its report", {966667, 20000, 966.667}, 1000000, 966.667, 1,
       1000.0, false},
      {"the report already a frame further on", cutFrame, 1033333, 1066.667, 1, 1066.667, true},
      {"no frame before in this stretch of play", {}, 1033333, 1000.0, 1, 1000.0, false},
      {"not playing steadily (paused, seeking)", cutFrame, 1033333, std::nullopt, 1, std::nullopt, false},
      {"due long after the frame before (playing stalled)", cutFrame, 1500000, 1000.0, 1, 1000.0, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const std::optional<double> frameMs = FramePacer::FrameMsOf(each.before, each.dueUs, each.reportedMs, each.speed);
    ASSERT_EQ(frameMs.has_value(), each.frameMs.has_value());
    if (frameMs) {
      EXPECT_NEAR(*frameMs, *each.frameMs, 0.01);
    }
    EXPECT_EQ(FramePacer::Discards(Sighting{each.dueUs, 20000, frameMs}, false, 1000.0), each.discarded);
  }
}

}  // namespace
}  // namespace marvisto
