/*
 * Checks that a webcam entry's preview takes the width that suits the picture's shape at a fixed
 * height of 300. Tests hand the preview a fake texture, or none, and read its size, either after
 * calling FitWebcamOptionPreview or after SetTexture alone.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "../platform/ui/FakeTexture.h"
#include "platform/ui/FeedPreview.h"
#include "screens/WebcamOptionEntry.h"

namespace marvisto {
namespace {

struct FitCase {
  QSize native;
  QSize fitted;
};

class FitWebcamOptionPreviewTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitWebcamOptionPreviewTest, KeepsThePicturesShapeAtTheFixedHeight) {
  QImage still(GetParam().native, QImage::Format_RGB32);
  still.fill(Qt::gray);
  // Declared before the entry, so it outlives the preview that is given its address.
  FakeTexture texture(still);
  WebcamOptionEntry entry("Desk Camera", true);
  entry.Preview().SetTexture(&texture);
  FitWebcamOptionPreview(entry);
  EXPECT_EQ(entry.Preview().size(), GetParam().fitted);
}

// The width is 300 times native width over native height, rounded to the nearest pixel: 640 x 360
// gives 533.3 and so 533, 360 x 640 gives 168.75 and so 169.
INSTANTIATE_TEST_SUITE_P(NativeSizes, FitWebcamOptionPreviewTest,
                         testing::Values(FitCase{{640, 360}, {533, 300}}, FitCase{{640, 480}, {400, 300}},
                                         FitCase{{1920, 1080}, {533, 300}}, FitCase{{300, 300}, {300, 300}},
                                         FitCase{{360, 640}, {169, 300}}, FitCase{{150, 100}, {450, 300}}));

TEST(WebcamOptionEntry, WithoutAPictureThePreviewKeepsItsSize) {
  WebcamOptionEntry entry("Desk Camera", false);
  const QSize before = entry.Preview().size();
  // No texture means no shape to follow, so the call must leave the size alone.
  FitWebcamOptionPreview(entry);
  EXPECT_EQ(entry.Preview().size(), before);
  EXPECT_EQ(entry.Preview().height(), WebcamOptionEntry::previewHeight);
}

TEST(WebcamOptionEntry, APictureFittedOnItsOwnWhenItsSizeIsKnown) {
  QImage still(640, 480, QImage::Format_RGB32);
  FakeTexture texture(still);
  WebcamOptionEntry entry("Desk Camera", true);
  entry.Preview().SetTexture(&texture);
  // No fit call came before this: setting the texture was enough, and 640 * 300 / 480 = 400.
  EXPECT_EQ(entry.Preview().size(), QSize(400, 300));
  EXPECT_EQ(entry.DeviceName(), "Desk Camera");
  EXPECT_EQ(entry.Button().text(), "Desk Camera");
  EXPECT_TRUE(entry.Preview().Mirrored());
}

}  // namespace
}  // namespace marvisto
