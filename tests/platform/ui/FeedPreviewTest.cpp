/*
 * Shows live feeds and still pictures in a FeedPreview and checks the picture, its size and who
 * lets go of what. The preview only borrows its texture: clearing it leaves the feed running for
 * its owner, while a failed or destroyed feed must drop out of the preview by itself. Live frames
 * come from a real decoder, so they are awaited.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "FakeTexture.h"
#include "platform/sys/Webcams.h"
#include "platform/ui/FeedPreview.h"

namespace marvisto {
namespace {

// Generous: these wait for a real decoder on a possibly busy machine, they time nothing.
constexpr int deadlineMs = 15000;
// Only the sound is turned off, since these tests need the pictures.
constexpr MpvPlayer::Config previewFeed{.audio = false};

// A live stand-in camera whose left half is blue and right half red.
const std::string halvesSource =
    "av://lavfi:color=c=blue:size=320x180:rate=30,drawbox=x=160:y=0:w=160:h=180:color=red:t=fill";

// The bounds leave room for the small shifts in colour that video conversion brings.
bool IsBlue(QRgb pixel) { return qBlue(pixel) > 200 && qRed(pixel) < 60; }
bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qBlue(pixel) < 60; }

TEST(FeedPreview, ShowsTheLiveFeedsFramesMirroredWhenAsked) {
  WebcamFeed feed("Stand-in", halvesSource, previewFeed);
  FeedPreview preview;
  preview.resize(320, 180);
  preview.show();
  bool sizeKnown = false;
  // Connected before the texture is set, because a still announces its size during that very call.
  QObject::connect(&preview, &FeedPreview::NativeSizeKnown, [&] { sizeKnown = true; });
  preview.SetTexture(&feed);
  feed.Start();

  ASSERT_TRUE(QTest::qWaitFor([&] { return sizeKnown; }, deadlineMs));
  EXPECT_EQ(preview.NativeSize(), QSize(320, 180));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // The halves meet at x = 160, so x = 40 and x = 280 lie well inside them, at the middle
        // height.
        const QImage picture = preview.Picture();
        return picture.size() == QSize(320, 180) && IsBlue(picture.pixel(40, 90)) && IsRed(picture.pixel(280, 90));
      },
      deadlineMs))
      << "the feed's own frame, left half blue";

  preview.SetMirrored(true);
  // Grabbing paints the widget, so this checks what is drawn. The preview is as large as the
  // frame, so the same two points apply with their colours swapped.
  const QImage shown = preview.grab().toImage();
  EXPECT_TRUE(IsRed(shown.pixel(40, 90))) << "mirrored, the red half is on the left";
  EXPECT_TRUE(IsBlue(shown.pixel(280, 90)));

  preview.SetTexture(nullptr);
  EXPECT_TRUE(preview.Picture().isNull());
  EXPECT_FALSE(feed.Released()) << "the feed is its owner's to let go";
}

TEST(FeedPreview, LetsGoOfAFeedWhoseDeviceFails) {
  const auto feed = Webcams::Open({"Ghost Camera", "/dev/marvisto-no-such-camera"}, previewFeed);
  FeedPreview preview;
  preview.SetTexture(feed.get());
  feed->Start();
  // The test never calls Release itself, so the feed of a failed device is let go without its
  // owner's help.
  ASSERT_TRUE(QTest::qWaitFor([&] { return feed->Released(); }, deadlineMs));
  EXPECT_EQ(preview.Texture(), nullptr);
  EXPECT_TRUE(preview.Picture().isNull());
}

TEST(FeedPreview, AStillIsShownAtItsOwnSize) {
  QImage still(64, 48, QImage::Format_RGB32);
  still.fill(Qt::green);
  FakeTexture texture(still);
  FeedPreview preview;
  bool sizeKnown = false;
  QObject::connect(&preview, &FeedPreview::NativeSizeKnown, [&] { sizeKnown = true; });
  preview.SetTexture(&texture);
  // No event loop has run, so the signal came from within SetTexture.
  EXPECT_TRUE(sizeKnown);
  EXPECT_EQ(preview.NativeSize(), QSize(64, 48));
  EXPECT_EQ(preview.Picture().pixel(10, 10), QColor(Qt::green).rgb());
}

// A feed that goes first leaves the preview with nothing to draw, not with a dangling player.
TEST(FeedPreview, AFeedDestroyedFirstLeavesNothingBehind) {
  auto feed = std::make_unique<WebcamFeed>("Stand-in", halvesSource, previewFeed);
  FeedPreview preview;
  preview.SetTexture(feed.get());
  feed->Start();
  // Destroyed while the preview still shows it and without a SetTexture(nullptr) first; the
  // preview must forget the pointer, or the grab below would draw from freed memory.
  feed.reset();
  EXPECT_EQ(preview.Texture(), nullptr);
  EXPECT_EQ(preview.grab().toImage().pixel(1, 1), qRgb(48, 48, 48)) << "drawn as no picture";
}

}  // namespace
}  // namespace marvisto
