/*
 * Checks the arithmetic that lines up a background video with a webcam picture, and the tool that
 * collects the marks for it. Four marks come in a fixed order, webcam top and bottom, then video
 * top and bottom; they yield a pivot, a move and a scale, or nothing when refused. The tool tests
 * play the dialogue: StartAlignment shows a prompt, the marker is dragged, the stored callback
 * confirms, and the next prompt or a refusal follows.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSlider>
#include <array>
#include <cmath>
#include <limits>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/media/SimulatedPlayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StillTexture.h"
#include "screens/VideoAlignmentTool.h"

namespace marvisto {
namespace {

using Markers = VideoAlignment::Markers;

struct RefusedCase {
  std::string name;
  Markers markers;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of its raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

TEST(VideoAlignment, ExampleMarksGiveThePivotTheMoveAndTheScale) {
  // The webcam marks are 400 apart and the video marks 200, so the scale is 400 / 200 = 2. The
  // webcam centre (0, 0) less the video centre (100, 0) gives the move, and the pivot x is 0.5 +
  // 100 / 1420, about 0.570.
  const auto alignment = VideoAlignment::FromMarkers({{{0, 200}, {0, -200}, {100, 100}, {100, -100}}});
  ASSERT_TRUE(alignment);
  EXPECT_NEAR(alignment->pivot.x, 0.570, 0.0005);
  EXPECT_FLOAT_EQ(alignment->pivot.y, 0.5F);
  EXPECT_EQ(alignment->move, (Vector2{-100, 0}));
  EXPECT_FLOAT_EQ(alignment->scale, 2);
}

// A tenth of the 968-unit area apart and a scale of exactly five or a fifth still align.
TEST(VideoAlignment, TheBoundsThemselvesAreAccepted) {
  // The smallest distance is 96.8. Here 500 / 100 gives 5; below, webcam marks exactly 96.8 apart
  // over 484 give 0.2.
  const auto five = VideoAlignment::FromMarkers({{{0, 250}, {0, -250}, {0, 50}, {0, -50}}});
  ASSERT_TRUE(five);
  EXPECT_FLOAT_EQ(five->scale, 5);
  const auto fifth = VideoAlignment::FromMarkers({{{0, 48.4F}, {0, -48.4F}, {0, 242}, {0, -242}}});
  ASSERT_TRUE(fifth);
  EXPECT_FLOAT_EQ(fifth->scale, 0.2F);
}

TEST(VideoAlignment, TwoCrossedPairsGiveAPositiveScaleThatStands) {
  // Both differences are negative, -400 and -200, so the signs cancel. One crossed pair would give
  // -2, which the table below refuses.
  const auto alignment = VideoAlignment::FromMarkers({{{0, -200}, {0, 200}, {100, -100}, {100, 100}}});
  ASSERT_TRUE(alignment);
  EXPECT_FLOAT_EQ(alignment->scale, 2);
}

class VideoAlignmentRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(VideoAlignmentRefused, GivesNoAlignment) { EXPECT_FALSE(VideoAlignment::FromMarkers(GetParam().markers)); }

// Ordered comparisons with NaN are false, so a check that merely looks for values below or above a
// bound would let it through.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// The last four rows each break a limit: distances of 5 and 60 are under 96.8, while 600 / 100 = 6
// and 100 / 600, about 0.17, lie outside 0.2 to 5 although both distances are long enough. The
// lambda makes the row's name part of the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, VideoAlignmentRefused,
    testing::Values(RefusedCase{"AllMarkersEqual", {}},
                    RefusedCase{"EqualWebcamMarkers", {{{0, 50}, {0, 50}, {0, 100}, {0, -100}}}},
                    RefusedCase{"EqualVideoMarkers", {{{0, 200}, {0, -200}, {30, 10}, {80, 10}}}},
                    RefusedCase{"OneCrossedPair", {{{0, 200}, {0, -200}, {0, -100}, {0, 100}}}},
                    RefusedCase{"NotANumber", {{{0, nan}, {0, -200}, {0, 100}, {0, -100}}}},
                    RefusedCase{"WebcamMarksNearlyTogether", {{{0, -150}, {0, -155}, {0, -140}, {0, -520}}}},
                    RefusedCase{"VideoMarksNearlyTogether", {{{0, 200}, {0, -200}, {0, 10}, {0, -50}}}},
                    RefusedCase{"ScaleAboveFive", {{{0, 300}, {0, -300}, {0, 50}, {0, -50}}}},
                    RefusedCase{"ScaleBelowAFifth", {{{0, 50}, {0, -50}, {0, 300}, {0, -300}}}}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// The tool on the editor's layout: a 1420 x 968 mask, its video panel and the marker, a prompt
// that records what it shows, and a simulated background video.
class VideoAlignmentToolTest : public testing::Test {
 protected:
  VideoAlignmentToolTest() {
    mask.SetRootRect({-710, -484, 1420, 968});
    mask.sizeDelta = {1420, 968};
    panel.SetParent(&mask);
    panel.FillParent();
    marker.SetParent(&mask);
    marker.SetActive(false);
    slider.setRange(0, 100);
    video = &scene.Add<SimulatedPlayer>([](const std::string&) { return 10000.0; }, 0);
    tool = &scene.Add<VideoAlignmentTool>();
    tool->alignmentMarker = &marker;
    for (RectTransform& mark : placed) {
      mark.SetParent(&mask);
      mark.SetActive(false);
      tool->placedMarkers.push_back(&mark);
    }
    tool->videoPanel = &panel;
    tool->videoPanelMask = &mask;
    tool->maskColour = &backdrop;
    tool->webcamAlphaSlider = &slider;
    tool->videoPlayer = video;
    tool->lockedControls = {&fullScreenButton};
    // Reads the field when asked, so a test can change the answer after the tool is set up.
    tool->sourcesPresent = [this] { return sourcesPresent; };
    tool->showAlignmentPrompt = [this](const std::string& prompt, std::function<void()> onConfirm) {
      prompts.push_back(prompt);
      confirm = std::move(onConfirm);
    };
    video->OpenMedia("background.mp4");
    Frames(2);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock->Advance(1.0 / 60);
      scene.Tick();
    }
  }

  // Drags the marker from the centre to a point and confirms the step.
  void MarkAt(Vector2 point) {
    tool->SetCursorStartPosition({0, 0});
    // The drag is relative, so the marker's present place is taken off: from a refused mark at
    // (40, 100), reaching (40, -100) takes a drag of (0, -200).
    tool->DragAlignmentMarker(point - marker.anchoredPosition);
    ConfirmStep();
  }

  void ConfirmStep() {
    // Needs a prompt to have been shown first, as calling an empty std::function throws.
    confirm();
    Frames(1);
  }

  RectTransform mask{"videoPanelMask"};
  RectTransform panel{"backgroundVideo"};
  RectTransform marker{"alignmentMarker"};
  // Three are enough, because the fourth accepted mark ends the alignment.
  std::array<RectTransform, 3> placed{RectTransform{"placed1"}, RectTransform{"placed2"}, RectTransform{"placed3"}};
  StillTexture backdrop{"backdrop", Qt::red};
  QSlider slider;
  QPushButton fullScreenButton;
  bool sourcesPresent = true;
  std::vector<std::string> prompts;
  std::function<void()> confirm;
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  // Declared after the panels and widgets the tool points to: members are destroyed in reverse, so
  // the scene goes before them.
  engine::Scene scene{"alignment", clock};
  SimulatedPlayer* video = nullptr;
  VideoAlignmentTool* tool = nullptr;
};

TEST_F(VideoAlignmentToolTest, FourMarksMoveAndScaleTheVideoAndColourTheBackdrop) {
  panel.localScale = {3, 3};
  tool->StartAlignment();
  EXPECT_FALSE(fullScreenButton.isEnabled());
  EXPECT_TRUE(marker.ActiveSelf());
  EXPECT_EQ(backdrop.Colour(), QColor(Qt::black));
  std::vector<int> opacities;
  for (const Vector2 point : std::vector<Vector2>{{0, 200}, {0, -200}, {100, 100}, {100, -100}}) {
    // Read before the mark is placed: 100 during the two webcam marks, 0 during the two video
    // marks.
    opacities.push_back(slider.value());
    MarkAt(point);
  }
  EXPECT_EQ(prompts, VideoAlignmentTool::Prompts());
  EXPECT_EQ(opacities, (std::vector<int>{100, 100, 0, 0}));
  EXPECT_FALSE(marker.ActiveSelf());
  EXPECT_EQ(marker.anchoredPosition, (Vector2{0, 0}));
  EXPECT_EQ(slider.value(), 50);
  EXPECT_TRUE(fullScreenButton.isEnabled());
  // Started from the plain panel: the earlier scale is gone.
  EXPECT_NEAR(panel.pivot.x, 0.570, 0.0005);
  EXPECT_EQ(panel.anchoredPosition, (Vector2{-100, 0}));
  EXPECT_EQ(panel.localScale, (Vector2{2, 2}));
  Frames(2);
  EXPECT_EQ(backdrop.Colour(), QColor(Qt::darkGray));
}

TEST_F(VideoAlignmentToolTest, MarksTooCloseAreAskedAgainWithTheMarkerKept) {
  tool->StartAlignment();
  MarkAt({0, 100});
  MarkAt({40, 100});
  EXPECT_EQ(prompts.back(), VideoAlignmentTool::RefusedPrompt(1));
  EXPECT_EQ(marker.anchoredPosition, (Vector2{40, 100}));
  // The webcam marks differ by 40 in x, yet the final scale is exactly 200 / 100 = 2, so only the
  // height between marks counts.
  MarkAt({40, -100});
  MarkAt({0, 50});
  // The video person's bottom above its top: one crossed pair.
  MarkAt({0, 80});
  EXPECT_EQ(prompts.back(), VideoAlignmentTool::RefusedPrompt(3));
  EXPECT_EQ(panel.localScale, (Vector2{1, 1}));
  EXPECT_TRUE(marker.ActiveSelf());
  MarkAt({0, -50});
  // The first prompt, three after accepted marks and two refusals make six; the last mark adds
  // none.
  EXPECT_EQ(prompts.size(), 6u);
  EXPECT_FALSE(tool->IsAligning());
  EXPECT_EQ(panel.localScale, (Vector2{2, 2}));
}

// The webcam marks five units apart: refused, saying which mark is asked for again.
TEST_F(VideoAlignmentToolTest, MarksNearlyOnTopOfEachOtherAreRefusedNamingTheMarkAskedFor) {
  tool->StartAlignment();
  MarkAt({0, -150});
  MarkAt({0, -155});
  EXPECT_EQ(prompts.back(), "Move the markers further apart. Move the marker to the bottom of the person in the webcam.");
  MarkAt({0, -400});
  MarkAt({0, -140});
  MarkAt({0, -470});
  EXPECT_FALSE(tool->IsAligning());
  // Webcam -150 to -400 is 250 and video -140 to -470 is 330; the refused -155 has no part in it.
  EXPECT_FLOAT_EQ(panel.localScale.x, 250.0F / 330);
}

// Each accepted step leaves its mark shown where it was put; a refused one adds none, and the
// marks go when the alignment ends.
TEST_F(VideoAlignmentToolTest, TheMarksAlreadyPlacedAreShownUntilTheEnd) {
  const auto shown = [this] {
    std::vector<Vector2> at;
    for (const RectTransform& mark : placed) {
      if (mark.ActiveSelf()) at.push_back(mark.anchoredPosition);
    }
    return at;
  };
  tool->StartAlignment();
  EXPECT_TRUE(shown().empty());
  MarkAt({10, 200});
  MarkAt({10, 190});
  EXPECT_EQ(shown(), (std::vector<Vector2>{{10, 200}}));
  MarkAt({10, -200});
  MarkAt({30, 100});
  EXPECT_EQ(shown(), (std::vector<Vector2>{{10, 200}, {10, -200}, {30, 100}}));
  MarkAt({30, -100});
  EXPECT_FALSE(tool->IsAligning());
  EXPECT_TRUE(shown().empty());
}

TEST_F(VideoAlignmentToolTest, TheMarkerStaysInsideTheMaskAndAnUnmovedMarkIsTheCentre) {
  tool->StartAlignment();
  tool->SetCursorStartPosition({0, 0});
  tool->DragAlignmentMarker({700, 0});
  // The mask reaches 710 across and 484 up from its centre. A drag that would pass either edge is
  // ignored whole, not cut back to it, so 720 and then 500 leave the marker at (700, 0).
  tool->DragAlignmentMarker({720, 0});
  EXPECT_EQ(marker.anchoredPosition, (Vector2{700, 0}));
  tool->DragAlignmentMarker({700, 500});
  EXPECT_EQ(marker.anchoredPosition, (Vector2{700, 0}));
  ConfirmStep();
  EXPECT_EQ(tool->markerPositions[0], (Vector2{700, 0}));
  // The accepted mark sent the marker back to the centre, so confirming without a drag marks (0,
  // 0). That is level with the first mark at height 0 and is refused.
  ConfirmStep();
  ConfirmStep();
  EXPECT_EQ(tool->markerPositions[1], (Vector2{0, 0}));
  EXPECT_EQ(prompts.back(), VideoAlignmentTool::RefusedPrompt(1));
}

TEST_F(VideoAlignmentToolTest, WithoutBothSourcesNothingStarts) {
  sourcesPresent = false;
  tool->StartAlignment();
  EXPECT_TRUE(prompts.empty());
  EXPECT_FALSE(marker.ActiveSelf());
  EXPECT_TRUE(fullScreenButton.isEnabled());
}

TEST_F(VideoAlignmentToolTest, CancellingLeavesTheVideoPlainAndTheControlsFree) {
  tool->StartAlignment();
  MarkAt({0, 200});
  tool->CancelAlignment();
  EXPECT_FALSE(tool->IsAligning());
  EXPECT_FALSE(marker.ActiveSelf());
  EXPECT_TRUE(fullScreenButton.isEnabled());
  Frames(2);
  // One prompt from the start and one after the accepted mark; cancelling brings no further one.
  EXPECT_EQ(prompts.size(), 2u);
  EXPECT_EQ(panel.localScale, (Vector2{1, 1}));
  tool->StartAlignment();
  EXPECT_EQ(prompts.back(), VideoAlignmentTool::Prompts().front());
}

TEST(VideoAlignmentToolColour, AverageOfAllPixels) {
  QImage picture(2, 1, QImage::Format_RGB32);
  picture.setPixelColor(0, 0, QColor(200, 0, 100));
  picture.setPixelColor(1, 0, QColor(0, 50, 100));
  // Each channel is averaged on its own: red (200 + 0) / 2 = 100, green (0 + 50) / 2 = 25, blue
  // (100 + 100) / 2 = 100.
  EXPECT_EQ(VideoAlignmentTool::AverageColour(picture), QColor(100, 25, 100));
}

}  // namespace
}  // namespace marvisto
