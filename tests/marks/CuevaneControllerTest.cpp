/*
 * Plays documents with marks through the engine on simulated players and checks what the marks do
 * to time, rate, zoom, volume and the annotation panel. Document builds a one-video document, the
 * rig loads it and advances a clock frame by frame, and FiredMarks or a log listener records what
 * happened on the way. Many cases depend on the order of times: a mark acts when playback passes
 * it, a seek may undo or repeat its effect, and after a jump the checks pause for a while.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "MarkEngineRig.h"
#include "model/Cuevane.h"
#include "platform/log/Log.h"

namespace marvisto {
namespace {

using test::MarkEngineRig;
using test::AddPlannedMarks;
using test::PlannedMark;

const std::string video = "talk.mp4";
constexpr float videoSeconds = 20;
// Top, right, bottom, left: a 1200 x 700 frame in the 1600 x 900 area, fitted by its height.
const std::vector<float> cropArea{-100, -200, 100, 200};
// The frame is 1600 - 400 = 1200 wide and 900 - 200 = 700 high. Filling the width would take 1600
// / 1200 = 1.33, the height 900 / 700 = 1.29; the smaller factor keeps the whole frame in view.
constexpr float cropScale = 900.0F / 700.0F;

// The duration is set on the collection just added, before the marks go in, and the same length is
// passed along with them.
std::shared_ptr<Cuevane> Document(const std::vector<PlannedMark>& marks, const std::string& path = video) {
  auto document = std::make_shared<Cuevane>();
  document->AddCollection(path);
  document->markCollections.back().DurationSec = videoSeconds;
  AddPlannedMarks(*document, path, videoSeconds, marks);
  return document;
}

// Counts what the listeners did, by type.
struct FiredMarks {
  // The listener keeps a pointer to this object, so the object must not be copied or moved and has
  // to live for as long as marks can fire.
  explicit FiredMarks(CuevaneController& engine) {
    engine.onMarkFired.AddListener([this](MarkType type, float, const std::optional<std::vector<float>>&,
                                          const std::optional<std::string>&) { types.push_back(type); });
  }
  int Count(MarkType type) const { return static_cast<int>(std::ranges::count(types, type)); }
  std::vector<MarkType> types;
};

TEST(CuevaneController, StartsWithAnEmptyDocumentForTheScreens) {
  MarkEngineRig rig;
  ASSERT_NE(rig.Engine().cuevane(), nullptr);
  EXPECT_EQ(rig.Engine().cuevane()->fileName, "tempfilename.cvn");
  EXPECT_EQ(rig.Engine().cuevane()->playbackType, PlaybackType::SingleScreen);
  EXPECT_TRUE(rig.Engine().cuevane()->markCollections.empty());
}

TEST(CuevaneController, ANewDocumentAfterTwoScreensFilledIsMultiScreen) {
  MarkEngineRig rig(2);
  rig.Load(Document({}, "a.mp4"), {"a.mp4", "a.mp4"});
  ASSERT_EQ(rig.Panels().ScreenCount(), 2);
  rig.Engine().SetNewCuevane();
  EXPECT_EQ(rig.Engine().cuevane()->playbackType, PlaybackType::MultiScreen);
}

TEST(CuevaneController, PlayingPastAJumpSeeksEveryScreen) {
  MarkEngineRig rig(2);
  rig.Load(Document({{MarkType::Jump, 2, 8}}), {video, video});
  // Playing to 2.1 crosses the jump at 2, so both players must be at its target of 8 or later, not
  // just the first.
  rig.PlayUntil(2.1);
  EXPECT_GE(rig.MediaSeconds(0), 8);
  EXPECT_GE(rig.MediaSeconds(1), 8);
}

TEST(CuevaneController, APausedScrubAcrossAJumpDoesNotJumpButAppliesACropZoom) {
  MarkEngineRig rig;
  rig.Load(Document({{MarkType::Jump, 2, 8}, {MarkType::CropZoom, 3, -1, 0, cropArea}}), {video});
  // Seeking from 0 to 4 without playing crosses both marks. Had the jump fired, the time would be
  // 8; it stays exactly 4 while the crop zoom takes effect.
  rig.Panels().SeekAll(4000);
  rig.Frames(3);
  EXPECT_DOUBLE_EQ(rig.MediaSeconds(), 4);
  EXPECT_FLOAT_EQ(rig.ZoomArea().localScale.x, cropScale);
}

// The loop at 3 goes back to 1. The first pass plus three returns make four plays of the section,
// so three steps back and three log messages are expected.
TEST(CuevaneController, ALoopWithRepeatCountThreePlaysItsSectionFourTimes) {
  MarkEngineRig rig;
  rig.Load(Document({{MarkType::Loop, 3, 1, 3}}), {video});
  std::vector<std::string> messages;
  const auto id = Log::AddListener([&](const std::string& message, const std::string&, LogKind) {
    if (message.starts_with("time: ")) messages.push_back(message);
  });
  rig.Panels().PlayAll();
  int loopsBack = 0;
  double previous = rig.MediaSeconds();
  while (rig.MediaSeconds() < 4) {
    rig.Frame();
    const double now = rig.MediaSeconds();
    // Time that runs backwards between two frames is the sign of a loop return; it must land
    // exactly on the loop's start.
    if (now < previous) {
      ++loopsBack;
      EXPECT_DOUBLE_EQ(now, 1);
      EXPECT_TRUE(rig.Engine().WaitingOnLoop());
      EXPECT_FLOAT_EQ(rig.Engine().ResumeTime(), 1);
    }
    // The wait for the loop start ends only once the players are past it.
    if (rig.Engine().WaitingOnLoop()) {
      EXPECT_LE(now, 1.0 + 2 * MarkEngineRig::frameSeconds);
    }
    previous = now;
    // Ends the test if the loop returns more than three times, since the time would then not reach
    // 4 and the while loop would not finish.
    ASSERT_LT(loopsBack, 4);
  }
  Log::RemoveListener(id);
  EXPECT_EQ(loopsBack, 3);
  EXPECT_EQ(messages.size(), 3u);
}

struct AfterSeekCase {
  std::string name;
  float rateAfterJump;
  // How the wait ends: the player's time past the target, or two seconds of real time.
  bool endsByTime;
};

void PrintTo(const AfterSeekCase& c, std::ostream* out) { *out << c.name; }

class AfterJump : public testing::TestWithParam<AfterSeekCase> {};

// The jump goes from 1 to 5, and its wait ends once the player is past 5010 ms or two seconds have
// gone by. The zoom must stay at 1 during the wait and change on the next frame after it.
TEST_P(AfterJump, NoMarkIsExaminedUntilThePlayerArrivesOrTwoSecondsPass) {
  MarkEngineRig rig;
  // The crop mark lies before the target, so the first check after the jump fires it.
  rig.Load(Document({{MarkType::Jump, 1, 5}, {MarkType::CropZoom, 4.5F, -1, 0, cropArea}}), {video});
  rig.PlayUntil(1.01);
  rig.FrameUntil([&] { return rig.Engine().IsAfterSeekRunning(); });
  // Set once the wait has begun. At half speed the 10 ms past the target take about 20 ms of clock
  // time, well below the 0.1 limit; at 0 the player stays at 5000 and the two seconds decide.
  rig.Player().SetPlaybackRate(GetParam().rateAfterJump);
  rig.FrameUntil([&] { return !rig.Player().IsSeeking(); });
  // The two seconds are counted from the end of the seek, not from the jump, so the clock is read
  // here.
  const double seekEnded = rig.clock->Now();
  while (rig.Engine().IsAfterSeekRunning()) {
    EXPECT_FLOAT_EQ(rig.ZoomArea().localScale.x, 1);
    rig.Frame();
  }
  const double waited = rig.clock->Now() - seekEnded;
  if (GetParam().endsByTime) {
    EXPECT_GT(rig.Player().CurrentTimeMs(), 5010);
    EXPECT_LT(waited, 0.1);
  } else {
    EXPECT_DOUBLE_EQ(rig.Player().CurrentTimeMs(), 5000);
    EXPECT_GE(waited, 2.0);
    EXPECT_LT(waited, 2.0 + 2 * MarkEngineRig::frameSeconds);
  }
  rig.Frame();
  EXPECT_FLOAT_EQ(rig.ZoomArea().localScale.x, cropScale);
}

INSTANTIATE_TEST_SUITE_P(Table, AfterJump,
                         testing::Values(AfterSeekCase{"PlayerPassesTheTarget", 0.5F, true},
                                         AfterSeekCase{"PlayerStandsStill", 0, false}),
                         [](const testing::TestParamInfo<AfterSeekCase>& info) { return info.param.name; });

TEST(CuevaneController, ASecondJumpDuringTheWaitSeeksButStartsNoSecondWait) {
  MarkEngineRig rig;
  // Both fire in the same check; the first one's wait, for 7010 ms, stays the only one.
  rig.Load(Document({{MarkType::Jump, 1, 7}, {MarkType::Jump, 1.001F, 3}}), {video});
  FiredMarks fired(rig.Engine());
  rig.PlayUntil(1.01);
  rig.FrameUntil([&] { return fired.Count(MarkType::Jump) == 2; });
  EXPECT_DOUBLE_EQ(rig.MediaSeconds(), 3);
  const double jumped = rig.clock->Now();
  rig.FrameUntil([&] { return !rig.Engine().IsAfterSeekRunning(); });
  // The player resumes at 3 and gets to about 5 in two seconds, far from 7010 ms, so the wait can
  // end only by time. A wait for the second jump's own target would have ended much sooner.
  EXPECT_GE(rig.clock->Now() - jumped, 2.0);
}

TEST(CuevaneController, TheJumpIsLoggedWithBothTimes) {
  MarkEngineRig rig;
  rig.Load(Document({{MarkType::Jump, 1, 5}}), {video});
  std::vector<std::string> messages;
  const auto id = Log::AddListener([&](const std::string& message, const std::string&, LogKind) {
    if (message.starts_with("onChangedListener")) messages.push_back(message);
  });
  rig.PlayUntil(1.1);
  Log::RemoveListener(id);
  ASSERT_EQ(messages.size(), 1u);
  // The frame that passes the mark at 1 s does not fall on an exact time, so the prefix accepts
  // any value from 1000 to 1099 ms.
  EXPECT_TRUE(messages[0].starts_with("onChangedListener - current: 10"));
  EXPECT_TRUE(messages[0].ends_with("  jump to: 5000"));
}

struct BackStepCase {
  std::string name;
  double from;
  double back;
  float rate;
};

void PrintTo(const BackStepCase& c, std::ostream* out) { *out << c.name; }

class MovingBack : public testing::TestWithParam<BackStepCase> {};

// The speed mark at 1 sets the rate to 2. From 1.25 a step of 0.4 leads to 0.85 and keeps the rate
// although the mark is ahead again; a step of 0.6 leads to 0.65 and resets it to 1. From 2 the
// same 0.6 leads to 1.4, behind which the mark still lies, so the rate is 2 again.
TEST_P(MovingBack, ResetsTheRateOnlyPastHalfASecond) {
  MarkEngineRig rig;
  rig.Load(Document({{MarkType::Speed, 1, 2}}), {video});
  rig.PlayUntil(GetParam().from);
  ASSERT_FLOAT_EQ(rig.Player().PlaybackRate(), 2);
  rig.Panels().SeekAll(rig.Player().CurrentTimeMs() - GetParam().back * 1000);
  rig.Frames(2);
  EXPECT_FLOAT_EQ(rig.Player().PlaybackRate(), GetParam().rate);
}

INSTANTIATE_TEST_SUITE_P(Table, MovingBack,
                         testing::Values(BackStepCase{"BackByFourTenthsKeepsTheRate", 1.25, 0.4, 2},
                                         BackStepCase{"BackBySixTenthsResetsIt", 1.25, 0.6, 1},
                                         // The speed mark still lies behind the new position and sets it again.
                                         BackStepCase{"BackBySixTenthsPastTheMarkSetsItAgain", 2, 0.6, 2}),
                         [](const testing::TestParamInfo<BackStepCase>& info) { return info.param.name; });

// Back before every zoom mark the picture is not zoomed; back to between them, the zoom mark
// behind the new position sets its zoom again.
TEST(CuevaneController, MovingBackBeforeEveryZoomMarkTakesTheZoomOff) {
  // The two zooms act on different objects: the zoom mark scales the screen object, the crop zoom
  // the zoom area. Back at 200 ms both are undone; at 1200 ms, between the marks at 1 and 1.5 s,
  // the screen keeps 1.5 and just the crop goes.
  for (const auto& [backToMs, screenScaleAfter] : {std::pair{200.0, 1.0F}, std::pair{1200.0, 1.5F}}) {
    MarkEngineRig rig;
    rig.Load(Document({{MarkType::Zoom, 1, 1.5F}, {MarkType::CropZoom, 1.5F, -1, 0, cropArea}}), {video});
    rig.PlayUntil(2);
    ASSERT_FLOAT_EQ(rig.ZoomArea().localScale.x, cropScale);
    ASSERT_FLOAT_EQ(rig.ScreenObject().localScale.x, 1.5F);
    rig.Panels().SeekAll(backToMs);
    rig.Frames(6);
    // Makes sure the six frames have not carried playback over the crop mark again, which would
    // set the zoom anew and spoil the checks below.
    EXPECT_LT(rig.MediaSeconds(), 1.5) << backToMs;
    EXPECT_EQ(rig.ZoomArea().localScale, (Vector2{1, 1})) << backToMs;
    EXPECT_EQ(rig.ZoomArea().anchoredPosition, (Vector2{0, 0})) << backToMs;
    EXPECT_FLOAT_EQ(rig.ScreenObject().localScale.x, screenScaleAfter) << backToMs;
  }
}

TEST(CuevaneController, AnAnnotationShowsItsLinesOnThePanel) {
  MarkEngineRig rig;
  // Hidden first, so that a panel found open at the end was opened by the mark.
  rig.annotationPanel.hide();
  rig.Load(Document({{MarkType::Annotation, 1, 0, 0, std::nullopt, R"({"a":"x","b":[1,2],"c":{"d":true}})"}}), {video});
  rig.PlayUntil(1.1);
  EXPECT_EQ(rig.annotationText->text().toStdString(), "a:     x\nb:     (1, 2)\nc:\n\td:     true");
  EXPECT_FALSE(rig.annotationPanel.isHidden());
}

TEST(CuevaneController, ASecondAnnotationKeepsThePanelEightSecondsAfterIt) {
  MarkEngineRig rig;
  rig.Load(Document({{MarkType::Annotation, 1, 0, 0, std::nullopt, R"({"n":1})"},
                     {MarkType::Annotation, 5, 0, 0, std::nullopt, R"({"n":2})"}}),
           {video});
  // The first annotation alone would close the panel at 1 + 8 = 9, so at 9.5 it is open because of
  // the second, which moves the end to 5 + 8 = 13. The checks at 12.9 and 13.1 lie on either side
  // of that.
  rig.PlayUntil(9.5);
  EXPECT_TRUE(rig.Engine().GetAnnotationDisplay().IsShown());
  EXPECT_EQ(rig.annotationText->text().toStdString(), "n:     2");
  rig.PlayUntil(12.9);
  EXPECT_FALSE(rig.annotationPanel.isHidden());
  rig.PlayUntil(13.1);
  EXPECT_TRUE(rig.annotationPanel.isHidden());
}

TEST(CuevaneController, ARegisteredListenerIsAttachedOnlyOnce) {
  MarkEngineRig rig;
  rig.Load(Document({{MarkType::Speed, 1, 2}}), {video});
  // Load has already registered this video's speed listener. A second one would make the mark fire
  // twice, and the count below would be 2.
  rig.Engine().RegisterMarkOnChangedListener(video, MarkType::Speed);
  FiredMarks fired(rig.Engine());
  rig.PlayUntil(1.1);
  EXPECT_EQ(fired.Count(MarkType::Speed), 1);
}

TEST(CuevaneController, AMultiScreenDocumentGetsNoListenersWhenItsVideoIsSent) {
  MarkEngineRig rig;
  auto document = Document({{MarkType::Speed, 1, 2}});
  // Has to be set before Load, because sending the video is the moment at which listeners are
  // registered or left out. Without one, the speed mark at 1 leaves the rate at 1.
  document->playbackType = PlaybackType::MultiScreen;
  rig.Load(document, {video});
  rig.PlayUntil(1.5);
  EXPECT_TRUE(rig.Engine().RegisteredListeners().empty());
  EXPECT_FLOAT_EQ(rig.Player().PlaybackRate(), 1);
}

TEST(CuevaneController, ANewDocumentForgetsTheRegisteredListeners) {
  MarkEngineRig rig;
  rig.Load(Document({{MarkType::Speed, 1, 2}}), {video});
  ASSERT_EQ(rig.Engine().RegisteredListeners().size(), 1u);
  rig.Engine().SetDocument(Document({}));
  EXPECT_TRUE(rig.Engine().RegisteredListeners().empty());
}

TEST(CuevaneController, WithoutADocumentTheCheckStopsSilently) {
  MarkEngineRig rig;
  rig.Engine().SetDocument(nullptr);
  // Called directly with a time of 1. LastTime staying at 0 shows that the check returned before
  // it recorded that time.
  rig.Engine().CheckMarks(1);
  EXPECT_FALSE(rig.Engine().checks);
  EXPECT_FLOAT_EQ(rig.Engine().LastTime(), 0);
}

// Four of the five marks hold a NaN or an infinity, one of them in a single edge of its crop area.
// They must not fire or disturb playback, so the jump from 3 to 6 is the one event. Playing on to
// 7 takes many frames, so a warning repeated per check would push the count above 4.
TEST(CuevaneController, MarksThatAreNotFiniteAreSkippedWithOneWarningEachAndPlaybackGoesOn) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  MarkEngineRig rig;
  std::vector<std::string> warnings;
  const auto id = Log::AddListener([&](const std::string& message, const std::string&, LogKind kind) {
    if (kind == LogKind::Warning) warnings.push_back(message);
  });
  rig.Load(Document({{MarkType::Jump, 1, nan},
                     {MarkType::Speed, 1.5F, std::numeric_limits<float>::infinity()},
                     {MarkType::Loop, 2.5F, nan},
                     {MarkType::CropZoom, 2.6F, 0, 0, std::vector<float>{0, nan, 0, 0}},
                     {MarkType::Jump, 3, 6}}),
           {video});
  const FiredMarks fired(rig.Engine());
  rig.Panels().PlayAll();
  rig.PlayUntil(7);
  Log::RemoveListener(id);

  EXPECT_EQ(fired.types, std::vector<MarkType>{MarkType::Jump});
  EXPECT_FLOAT_EQ(rig.Player().PlaybackRate(), 1);
  EXPECT_GE(rig.MediaSeconds(), 7);
  ASSERT_EQ(warnings.size(), 4U);
  EXPECT_NE(warnings[0].find("'talk.mp4' is skipped"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("Type: Jump  Time: 1  Value: NaN"), std::string::npos) << warnings[0];
}

// NaN needs its own case because comparisons with it are false, so it has no place in an ordinary
// range check; here it must come out as 1. The infinity shows the lower bound, 1.5 the upper, and
// 0.25 passes unchanged.
TEST(CuevaneController, VolumesFromTheFileAreKeptWithinZeroToOneNotANumberCountingAsFull) {
  const std::vector<std::pair<float, float>> cases = {{1.5F, 1},
                                                      {-std::numeric_limits<float>::infinity(), 0},
                                                      {std::numeric_limits<float>::quiet_NaN(), 1},
                                                      {0.25F, 0.25F}};
  for (const auto& [stored, played] : cases) {
    SCOPED_TRACE(stored);
    MarkEngineRig rig;
    auto document = Document({});
    document->markCollections[0].Volume = stored;
    rig.Load(document, {video});
    EXPECT_FLOAT_EQ(rig.Player().Volume(), played);
  }
}

// The volume is set on the collection before loading, and the player must have it without playback
// having started.
TEST(CuevaneController, TheCollectionsVolumeReachesTheScreenThatShowsIt) {
  MarkEngineRig rig;
  auto document = Document({{MarkType::Speed, 1, 2}});
  document->SetCollectionVolume(video, 0.4F);
  rig.Load(document, {video});
  EXPECT_FLOAT_EQ(rig.Player().Volume(), 0.4F);
}

}  // namespace
}  // namespace marvisto
