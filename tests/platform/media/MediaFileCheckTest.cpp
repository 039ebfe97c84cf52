/*
 * Checks the verdict on real clips, text files, a folder and a missing path, first by a direct
 * call and then through the background version. The background check hands its verdict to a
 * callback tied to a context object, so the test has to run the event loop to hear it. Destroying
 * the context must silence the callback.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/MediaFileCheck.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

TEST(MediaFileCheck, OnlyAFileWithPictureOrSoundThatDecodesIsPlayable) {
  ScratchFolder scratch;
  std::ofstream(scratch.File("notes.log")) << "[info] opened\n[error] gone\n";
  // The ending promises music but the content is text, so a verdict based on the name would be
  // wrong.
  std::ofstream(scratch.File("words.mp3")) << "no sound in here";
  const struct {
    std::string path;
    MediaFileVerdict verdict;
  } cases[] = {
      {TestMedia::Video({.seconds = 2, .audio = false}).string(), MediaFileVerdict::Playable},
      {TestMedia::Audio(2).string(), MediaFileVerdict::Playable},
      {scratch.File("absent.mp4").string(), MediaFileVerdict::Missing},
      {"", MediaFileVerdict::Missing},
      {scratch.File("notes.log").string(), MediaFileVerdict::NotMedia},
      {scratch.File("words.mp3").string(), MediaFileVerdict::NotMedia},
      {scratch.Path().string(), MediaFileVerdict::NotMedia},
  };
  for (const auto& [path, verdict] : cases) EXPECT_EQ(CheckMediaFile(path), verdict) << path;
}

TEST(MediaFileCheck, TheVerdictArrivesOnTheMainThreadAndNotAfterItsContextIsGone) {
  const std::string clip = TestMedia::Video({.seconds = 2, .audio = false}).string();
  QObject context;
  std::optional<MediaFileVerdict> heard;
  CheckMediaFileInBackground(clip, context, [&](MediaFileVerdict verdict) {
    EXPECT_EQ(QThread::currentThread(), context.thread());
    heard = verdict;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return heard.has_value(); }, 15000));
  EXPECT_EQ(*heard, MediaFileVerdict::Playable);

  bool lateCall = false;
  auto gone = std::make_unique<QObject>();
  CheckMediaFileInBackground(clip, *gone, [&](MediaFileVerdict) { lateCall = true; });
  // The context goes away while its check may still be running or its verdict may already be
  // queued.
  gone.reset();
  bool after = false;
  // A later check with a living context shows that verdicts are still delivered.
  CheckMediaFileInBackground(clip, context, [&](MediaFileVerdict) { after = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return after; }, 15000));
  // The checks may finish in a different order, so the pool is drained and queued events are
  // handled before `lateCall` is read. Without this a late call could go unseen.
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  EXPECT_FALSE(lateCall);
}

}  // namespace
}  // namespace marvisto
