/*
 * Checks where ExportPlanner draws each screen and how many frames it gives, with no media files:
 * the document is built in memory, and a video is just a path and a length in milliseconds. The
 * layout table feeds one parameterised test, which looks at the first planned frame. The other
 * tests drain a planner and compare it with the static CountFrames, then check what counting
 * leaves behind on the document's marks.
 */
#include <gtest/gtest.h>

#include <QRectF>
#include <vector>

#include "app/ExportPlanner.h"
#include "model/Cuevane.h"

namespace marvisto {
namespace {

struct LayoutCase {
  const char* name;
  ScreenLayout layout;
  // Per screen in drawing order: where it lands in a 640x360 output, and its opacity.
  std::vector<std::pair<QRectF, float>> pictures;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// messages instead of the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class PlannedLayouts : public testing::TestWithParam<LayoutCase> {};

// No media needed: the dry run's players only know each video's length.
TEST_P(PlannedLayouts, EachScreenIsDrawnWhereAndHowTheStageDrawsIt) {
  auto document = std::make_shared<Cuevane>();
  document->playbackType = PlaybackType::MultiScreen;
  std::vector<TimelineScene::Video> videos;
  // The expected pictures decide how many videos there are, so the Grid case with four rectangles
  // plays four. The collection and the video at each index share one path.
  for (std::size_t i = 0; i < GetParam().pictures.size(); ++i) {
    const std::string path = "/videos/" + std::to_string(i) + ".mp4";
    document->markCollections.emplace_back(path, path);
    videos.push_back({path, 2000});
  }
  ExportPlanner planner(document, videos, GetParam().layout, QSize(640, 360), 30, 10);

  const std::optional<ExportFrame> frame = planner.Next();

  // Both checks are fatal because the loop below dereferences the frame and indexes the expected
  // pictures by the frame's own count.
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->pictures.size(), GetParam().pictures.size());
  for (std::size_t i = 0; i < frame->pictures.size(); ++i) {
    EXPECT_EQ(frame->pictures[i].screen, static_cast<int>(i));
    EXPECT_EQ(frame->pictures[i].target, GetParam().pictures[i].first) << i;
    EXPECT_FLOAT_EQ(frame->pictures[i].alpha, GetParam().pictures[i].second) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PlannedLayouts,
                         testing::Values(LayoutCase{"SideBySide",
                                                    ScreenLayout::SideBySide,
                                                    {{QRectF(0, 0, 320, 360), 1}, {QRectF(320, 0, 320, 360), 1}}},
                                         LayoutCase{"Overlaid",
                                                    ScreenLayout::Overlaid,
                                                    {{QRectF(0, 0, 640, 360), 1},
                                                     {QRectF(0, 0, 640, 360), overlaidScreenAlpha}}},
                                         LayoutCase{"Grid",
                                                    ScreenLayout::Grid,
                                                    {{QRectF(0, 0, 320, 180), 1},
                                                     {QRectF(320, 0, 320, 180), 1},
                                                     {QRectF(0, 180, 320, 180), 1},
                                                     {QRectF(320, 180, 320, 180), 1}}}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(ExportPlanner, CountsTheFramesItGivesUntilTheFirstVideoEnds) {
  auto document = std::make_shared<Cuevane>();
  document->markCollections.emplace_back("/videos/a.mp4", "/videos/a.mp4");
  const std::vector<TimelineScene::Video> videos{{"/videos/a.mp4", 1500}};
  ExportPlanner planner(document, videos, ScreenLayout::One, QSize(640, 360), 30, 10);

  std::int64_t frames = 0;
  while (planner.Next()) ++frames;

  EXPECT_EQ(frames, ExportPlanner::CountFrames(*document, videos, ScreenLayout::One, 30, 10));
  // 1.5 s at 30 frames per second is 45 frames, so the 10 s limit is not reached. With a limit of
  // 1 s the same video gives 30.
  EXPECT_EQ(frames, 45);
  EXPECT_EQ(ExportPlanner::CountFrames(*document, videos, ScreenLayout::One, 30, 1), 30);
}

// A listener left on a mark by the counting scene would call into that scene after it is gone.
TEST(ExportPlanner, CountingTheFramesLeavesNoListenerOnThePresentationsMarks) {
  auto document = std::make_shared<Cuevane>();
  document->markCollections.emplace_back("/videos/a.mp4", "/videos/a.mp4");
  // The check at the end reads the first mark, so the collection needs one.
  document->markCollections.front().AddMark(MarkType::Speed, 0.5F, 2.0F, false);
  const std::vector<TimelineScene::Video> videos{{"/videos/a.mp4", 1500}};

  ExportPlanner::CountFrames(*document, videos, ScreenLayout::One, 30, 10);

  EXPECT_TRUE(document->markCollections.front().GetMarks().front()->OnChangeOccurs().empty());
}

}  // namespace
}  // namespace marvisto
