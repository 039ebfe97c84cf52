/*
 * These tests pin down the handler, which remembers a file path and passes playback on to one
 * player. They run against a simulated player in a small scene, where the duration and the arrival
 * of a seek take a tick to come through. Several tests set the player up behind the handler's
 * back, to show which calls depend on the handler's own path and which act on the player
 * regardless. The last test uses a handler with no player at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/media/SimulatedPlayer.h"
#include "playback/VideoPanelHandler.h"

namespace marvisto {
namespace {

// The members depend on each other in the order declared: the scene uses the clock, the player
// lives in the scene, and the handler points to the player.
class VideoPanelHandlerTest : public ::testing::Test {
 protected:
  VideoPanelHandlerTest() { Frames(1); }

  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      // The clock moves before the tick, so components see the new time within that same frame.
      clock->Advance(1.0 / 60);
      scene.Tick();
    }
  }

  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Scene scene{"handler", clock};
  // The function gives the player a duration in milliseconds for a path; -1 stands for a path that
  // cannot be opened, such as missing.mp4.
  SimulatedPlayer& player = scene.Add<SimulatedPlayer>([](const std::string& path) {
    if (path == "a.mp4") return 120000.0;
    return path == "b.mp4" ? 60000.0 : -1.0;
  });
  VideoPanelHandler handler{&player};
};

TEST_F(VideoPanelHandlerTest, PlayWithoutAFileStartsNothing) {
  handler.Play();
  EXPECT_FALSE(handler.IsPlaying());
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(VideoPanelHandlerTest, DurationIsZeroUntilThePlayerHasReadIt) {
  int loaded = 0;
  handler.onFileLoaded.AddListener([&] { ++loaded; });
  handler.SetVideo("a.mp4");
  // The listener runs inside SetVideo, when the duration still reads 0, so code reacting to it
  // must not rely on the length yet.
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(handler.FilePath(), "a.mp4");
  EXPECT_EQ(handler.GetDurationMs(), 0);
  Frames(1);
  EXPECT_EQ(handler.GetDurationMs(), 120000);
}

TEST_F(VideoPanelHandlerTest, StopRewindsAndPauseKeepsThePosition) {
  handler.SetVideo("a.mp4");
  Frames(2);
  player.Seek(7000);
  handler.Play();
  Frames(1);
  handler.Pause();
  EXPECT_FALSE(handler.IsPlaying());
  // The time is still exactly 7000 after a frame of playing, because playback moves on only once
  // the seek has arrived.
  EXPECT_EQ(handler.GetCurrentTimeMs(), 7000);
  handler.Play();
  handler.Stop();
  EXPECT_FALSE(handler.IsPlaying());
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(handler.GetCurrentTimeMs(), 0);
}

TEST_F(VideoPanelHandlerTest, UnloadClosesAndForgetsThePath) {
  handler.SetVideo("a.mp4");
  Frames(2);
  handler.Unload();
  EXPECT_EQ(handler.FilePath(), "");
  EXPECT_EQ(player.MediaPath(), "");
}

// Closing depends on the handler's own path: b.mp4 was opened directly on the player, so Unload
// stops it but leaves it open.
TEST_F(VideoPanelHandlerTest, UnloadOfAnEmptyHandlerStopsThePlayerAndClosesNothing) {
  player.OpenMedia("b.mp4");
  Frames(2);
  player.Play();
  handler.Unload();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.MediaPath(), "b.mp4");
  EXPECT_EQ(handler.FilePath(), "");
}

// Unlike Unload, this forgets the path without closing the media, so handler and player disagree
// afterwards.
TEST_F(VideoPanelHandlerTest, ClearFilePathLeavesThePlayerAlone) {
  handler.SetVideo("a.mp4");
  handler.ClearFilePath();
  EXPECT_FALSE(handler.HasFile());
  EXPECT_EQ(player.MediaPath(), "a.mp4");
  EXPECT_EQ(handler.GetDurationMs(), 0);
}

TEST_F(VideoPanelHandlerTest, UnopenedPathReadsZeroAndKeepsThePath) {
  handler.SetVideo("missing.mp4");
  Frames(2);
  EXPECT_EQ(handler.FilePath(), "missing.mp4");
  EXPECT_EQ(handler.GetCurrentTimeMs(), 0);
}

// Without a player SetVideo must not announce a loaded file either, hence the count of 0.
TEST(VideoPanelHandlerWithoutPlayerTest, EveryOperationIsANoOpAndEveryReadingZero) {
  VideoPanelHandler handler;
  int loaded = 0;
  handler.onFileLoaded.AddListener([&] { ++loaded; });
  handler.SetVideo("a.mp4");
  handler.Play();
  handler.SetVolume(0.5F);
  handler.Stop();
  handler.Unload();
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(handler.IsPlaying());
  EXPECT_EQ(handler.GetDurationMs(), 0);
  EXPECT_EQ(handler.GetCurrentTimeMs(), 0);
}

}  // namespace
}  // namespace marvisto
