#include <gtest/gtest.h>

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
