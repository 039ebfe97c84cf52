/*
 * These tests drive single marks through sequences of time checks and pin down when they fire,
 * when they count as spent, and what arms them again. A mark fires on a check past its time, is
 * then spent, and is re-armed by a check before its time; jumps and loops add rules for their
 * target or start. A mark without listeners is neither spent nor counted, so the firing tests
 * attach a recorder before the first check. The remaining tests cover listener lists, equality,
 * text output, counters at their limit and values that cannot be played.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ModelPrinters.h"
#include "model/Mark.h"

namespace marvisto {
namespace {

// As a check time this lies before any finite mark time or loop start, so it re-arms a mark
// wherever it sits.
constexpr float minusInfinity = -std::numeric_limits<float>::infinity();

// Records the index of every check during which the listener was called.
struct FiringRecorder {
  std::vector<int> firings;
  int check = 0;
  // Holds this, so the recorder must not move while a mark can call its handler.
  MarkChangedHandler handler =
      MakeMarkChangedHandler([this](float, const std::optional<std::vector<float>>&,
                                    const std::optional<std::string>&) { firings.push_back(check); });

  // The index goes up after each check, so it starts at 0 and runs on across calls. Times {6, 4.9,
  // 6} with firings at the first and last check give {0, 2}.
  void Feed(Mark& mark, const std::vector<float>& times) {
    for (const float t : times) {
      mark.CheckTime(t);
      ++check;
    }
  }
};

// The times are fed in order to one new mark; firings lists the indexes of the checks that called
// the listener, and changeDone and firedCount are the state after the last check. For a jump,
// value is its target; for a loop, it is the start of the section.
struct FiringCase {
  std::string name;
  MarkType type;
  float time;
  float value;
  int repeatCount;
  std::vector<float> times;
  std::vector<int> firings;
  bool changeDone;
  int firedCount;
  // Comes last with a default, so that table rows can leave it out.
  bool withListener = true;

  // Prints the name in failure messages; without it GoogleTest would show the struct as raw bytes.
  friend void PrintTo(const FiringCase& c, std::ostream* out) { *out << c.name; }
};

class MarkFiring : public testing::TestWithParam<FiringCase> {};

TEST_P(MarkFiring, FiresAtTheExpectedChecksAndEndsInTheExpectedState) {
  const FiringCase& c = GetParam();
  Mark mark(c.type, c.time, c.value, c.repeatCount);
  FiringRecorder recorder;
  if (c.withListener) mark.AddChangeListener(recorder.handler);

  recorder.Feed(mark, c.times);

  EXPECT_THAT(recorder.firings, testing::ElementsAreArray(c.firings));
  EXPECT_EQ(mark.changeDone(), c.changeDone);
  EXPECT_EQ(mark.firedCount(), c.firedCount);
}

// The counted loop runs from 5 to 10 with a count of 2. The checks at 10.1 with indexes 1 and 3
// fire; the one at index 5 passes without a call but still counts, so firedCount ends at 3. A
// check at 5.1 keeps the count because it is inside the section, while one at 4 starts it anew. A
// check at 10.5 still fires the loop, but 10.6 is past the margin and spends it with a count of 0.
// A jump from 10 to 20 fires at 10.5, yet at 20 or 25 it is spent without a call.
const std::vector<FiringCase> firingCases = {
    {"CheckAtExactlyTimeDoesNotFireTheNextOneDoes", MarkType::Speed, 5, 2, 0, {5, 5.01F}, {1}, true, 1},
    {"StaysSpentAtAndPastTime", MarkType::Speed, 5, 2, 0, {6, 5, 7}, {0}, true, 1},
    {"ReArmedByACheckBeforeTime", MarkType::Zoom, 5, 2, 0, {6, 4.9F, 6}, {0, 2}, true, 2},
    {"SeekingForwardOverItFires", MarkType::Annotation, 5, 0, 0, {1, 100}, {1}, true, 1},
    {"JumpFiresOnceBeforeItsTarget", MarkType::Jump, 10, 20, 0, {9, 10.5F, 11}, {1}, true, 1},
    {"JumpLandingAtItsTargetIsSpentWithoutFiring", MarkType::Jump, 10, 20, 0, {9, 20}, {}, true, 0},
    {"JumpLandingBeyondItsTargetIsSpentWithoutFiring", MarkType::Jump, 10, 20, 0, {9, 25, 9.5F, 25}, {}, true, 0},
    {"JumpReArmedBySeekingBackBeforeItsStart", MarkType::Jump, 10, 20, 0, {9, 10.5F, 30, 5, 10.5F}, {1, 4}, true, 2},
    {"CountedLoopPassesOnTheArrivalAfterItsCount",
     MarkType::Loop,
     10,
     5,
     2,
     {9.9F, 10.1F, 5.1F, 10.1F, 5.1F, 10.1F, 10.2F},
     {1, 3},
     true,
     3},
    {"CountedLoopFullyReArmedBelowItsStart",
     MarkType::Loop,
     10,
     5,
     2,
     {10.1F, 5.1F, 10.1F, 5.1F, 10.1F, 4, 10.1F},
     {0, 2, 6},
     false,
     1},
    {"LoopSkippedByAForwardSeekPastTheMargin", MarkType::Loop, 10, 5, 2, {10.6F, 11}, {}, true, 0},
    {"SkippedLoopReArmedBelowItsStart", MarkType::Loop, 10, 5, 2, {10.6F, 4, 10.1F}, {2}, false, 1},
    {"CheckWithinTheMarginStillFiresTheLoop", MarkType::Loop, 10, 5, 2, {9, 10.5F}, {1}, false, 1},
    {"UnlimitedLoopFiresAtEveryArrival",
     MarkType::Loop,
     10,
     5,
     0,
     {9.9F, 10.1F, 5.1F, 10.1F, 5.1F, 10.1F},
     {1, 3, 5},
     true,
     3},
    {"UnlimitedLoopLeftByMovingPastTheMargin",
     MarkType::Loop,
     10,
     5,
     0,
     {9.9F, 10.1F, 5.1F, 10.6F, 10.7F},
     {1},
     true,
     0},
    {"WithoutListenersNeverSpentNorCounted", MarkType::Speed, 5, 2, 0, {6, 7, 4, 8}, {}, false, 0, false},
    {"LoopWithoutListenersNeverCounted", MarkType::Loop, 10, 5, 2, {10.1F, 10.2F}, {}, false, 0, false},
};

// GoogleTest builds the test names from these, so each case name has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EdgeCases, MarkFiring, testing::ValuesIn(firingCases),
                         [](const testing::TestParamInfo<FiringCase>& info) { return info.param.name; });

// Plays like a real listener would: the callback moves the playhead back to 1 while the check is
// still running. Two calls send it back, and the third arrival at 3 goes through, so the section
// is heard once plus its two repeats.
TEST(MarkFiring, LoopWithCountTwoPlaysItsSectionThreeTimesWhenTheListenerSeeksBack) {
  Mark loop(MarkType::Loop, 3.0F, 1.0F, 2);
  float playhead = 0.0F;
  int calls = 0;
  loop.AddChangeListener(MakeMarkChangedHandler(
      [&](float value, const std::optional<std::vector<float>>&, const std::optional<std::string>&) {
        ++calls;
        playhead = value;
      }));

  int arrivalsPastEnd = 0;
  float previous = playhead;
  // About 80 steps are enough: 30 to reach 3, twice 20 for the repeats and 10 more to reach 4. The
  // frame limit ends the test if the loop never lets go.
  for (int frame = 0; frame < 1000 && playhead < 4.0F; ++frame) {
    playhead += 0.1F;
    // Must be counted before the check, because the check may set the playhead back to 1 and the
    // arrival would no longer show.
    if (previous <= 3.0F && playhead > 3.0F) ++arrivalsPastEnd;
    loop.CheckTime(playhead);
    previous = playhead;
  }

  EXPECT_EQ(calls, 2);
  EXPECT_EQ(arrivalsPastEnd, 3);
  EXPECT_TRUE(loop.changeDone());
}

struct ReArmCase {
  std::string name;
  MarkType type;
  int repeatCount;
};

TEST(MarkFiring, MinusInfinityReArmsEveryKindOfSpentMark) {
  const std::vector<ReArmCase> cases = {
      {"speed", MarkType::Speed, 0},           {"zoom", MarkType::Zoom, 0},
      {"crop zoom", MarkType::CropZoom, 0},    {"jump", MarkType::Jump, 0},
      {"annotation", MarkType::Annotation, 0}, {"unlimited loop", MarkType::Loop, 0},
      {"counted loop", MarkType::Loop, 2},
  };
  for (const ReArmCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A jump's target lies after its time; a loop's start before it.
    const float value = c.type == MarkType::Loop ? 5.0F : 20.0F;
    Mark mark(c.type, 10.0F, value, c.repeatCount);
    FiringRecorder recorder;
    mark.AddChangeListener(recorder.handler);
    // One firing does not spend a counted loop, so the check is repeated until the mark is spent;
    // the limit keeps a mark that is never spent from hanging the test.
    for (int i = 0; i < 5 && !mark.changeDone(); ++i) mark.CheckTime(10.1F);
    ASSERT_TRUE(mark.changeDone());
    const auto callsBefore = recorder.firings.size();

    mark.CheckTime(minusInfinity);

    EXPECT_FALSE(mark.changeDone());
    EXPECT_EQ(mark.lastCheckTime(), minusInfinity);
    // The extra call shows that the repeat count was cleared too. A counted loop that was re-armed
    // but kept its full count would pass here silently.
    mark.CheckTime(10.1F);
    EXPECT_EQ(recorder.firings.size(), callsBefore + 1);
  }
}

TEST(MarkListeners, ListenerReceivesTheMarksValueOffsetsAndExtraData) {
  Mark mark(MarkType::CropZoom, 1.0F, -1.0F, 0, false, 0, std::vector<float>{-10, -20, 30, 40}, "{\"a\":1}");
  testing::MockFunction<void(float, const std::optional<std::vector<float>>&, const std::optional<std::string>&)>
      listener;
  mark.AddChangeListener(MakeMarkChangedHandler(listener.AsStdFunction()));

  // The expectation has to be set before CheckTime, since the mock must know it when the call
  // arrives.
  EXPECT_CALL(listener, Call(-1.0F, testing::Optional(testing::ElementsAre(-10, -20, 30, 40)),
                             testing::Optional(std::string("{\"a\":1}"))));
  mark.CheckTime(2.0F);
}

// With the list first, second, first, removing first drops the entry at the end, so the order left
// is first, second. Dropping the front entry would have left second, first.
TEST(MarkListeners, SameHandlerTwiceIsCalledTwiceAndRemovalTakesTheLastOccurrence) {
  Mark mark(MarkType::Speed, 1.0F, 2.0F);
  FiringRecorder first;
  FiringRecorder second;
  mark.AddChangeListener(first.handler);
  mark.AddChangeListener(second.handler);
  mark.AddChangeListener(first.handler);

  mark.RemoveChangeListener(first.handler);

  EXPECT_THAT(mark.OnChangeOccurs(), testing::ElementsAre(first.handler, second.handler));
  // A handler that was never added is not found, and the list stays as it is.
  mark.RemoveChangeListener(MakeMarkChangedHandler([](float, const auto&, const auto&) {}));
  EXPECT_EQ(mark.OnChangeOccurs().size(), 2U);
  mark.AddChangeListener(first.handler);
  mark.CheckTime(2.0F);
  EXPECT_EQ(first.firings.size(), 2U);
  EXPECT_EQ(second.firings.size(), 1U);
}

// Clearing puts the mark back in the state of one that never had a listener: passing its time
// leaves it armed and its count at 0.
TEST(MarkListeners, ClearedMarkNoLongerCountsOrSpends) {
  Mark mark(MarkType::Speed, 1.0F, 2.0F);
  FiringRecorder recorder;
  mark.AddChangeListener(recorder.handler);
  mark.ClearChangeListeners();

  mark.CheckTime(2.0F);

  EXPECT_TRUE(recorder.firings.empty());
  EXPECT_FALSE(mark.changeDone());
  EXPECT_EQ(mark.firedCount(), 0);
}

// The changer runs first and edits the list in the middle of a firing. The listener it removes has
// not had its turn yet and is not called any more, while the one it adds has to wait for the next
// firing.
TEST(MarkListeners, ChangesMadeDuringAFiringTakeEffectAtTheNextFiring) {
  Mark mark(MarkType::Speed, 1.0F, 2.0F);
  FiringRecorder removed;
  FiringRecorder added;
  int changerCalls = 0;
  const MarkChangedHandler changer = MakeMarkChangedHandler([&](float, const auto&, const auto&) {
    // Edits the list on the first call only; otherwise the second firing would add the same
    // handler once more.
    if (++changerCalls > 1) return;
    mark.RemoveChangeListener(removed.handler);
    mark.AddChangeListener(added.handler);
  });
  mark.AddChangeListener(changer);
  mark.AddChangeListener(removed.handler);

  mark.CheckTime(2.0F);

  EXPECT_TRUE(removed.firings.empty());
  EXPECT_TRUE(added.firings.empty());
  EXPECT_THAT(mark.OnChangeOccurs(), testing::ElementsAre(changer, added.handler));
  // Goes back before the mark's time to arm it again, so that the next check can fire.
  mark.CheckTime(0.0F);
  mark.CheckTime(2.0F);
  EXPECT_EQ(changerCalls, 2);
  EXPECT_EQ(added.firings.size(), 1U);
}

struct EqualityCase {
  std::string name;
  Mark other;
  bool equal;
};

// The first case differs in offsets, extra data and state and is still equal, which lets a mark be
// looked up with a bare Mark built from the four compared fields.
TEST(MarkEquality, ComparesTimeValueTypeAndRepeatCountOnly) {
  const Mark mark(MarkType::Loop, 10.0F, 5.0F, 2, false, 0, std::vector<float>{1, 2, 3, 4}, "x");
  const std::vector<EqualityCase> cases = {
      {"other offsets, extra data and state", Mark(MarkType::Loop, 10.0F, 5.0F, 2, true, 3, std::nullopt, "y"), true},
      {"other time", Mark(MarkType::Loop, 10.5F, 5.0F, 2), false},
      {"other value", Mark(MarkType::Loop, 10.0F, 4.0F, 2), false},
      {"other type", Mark(MarkType::Jump, 10.0F, 5.0F, 2), false},
      {"other repeat count", Mark(MarkType::Loop, 10.0F, 5.0F, 3), false},
  };
  for (const EqualityCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mark == c.other, c.equal);
  }
}

// Floating-point comparison makes NaN differ from itself, so looking for such a mark by equality
// does not find it.
TEST(MarkEquality, NaNTimeIsNeverEqualNotEvenToItself) {
  const Mark mark(MarkType::Speed, std::numeric_limits<float>::quiet_NaN(), 1.0F);
  EXPECT_FALSE(mark == mark);
}

// The spacing is part of the format: two spaces between most fields, but one between firedCount
// and resetFcTime. Whole numbers print without a decimal part.
TEST(MarkText, NewSpeedMark) {
  EXPECT_EQ(Mark(MarkType::Speed, 12.5F, 2.0F).ToString(),
            "Type: Speed  Time: 12.5  Value: 2  RepeatCount: 0  changeDone: False  firedCount: 0 resetFcTime: 0  "
            "resetFcCount: 0");
}

// The check lies below the loop's start, so it is recorded as a reset even though the loop has not
// fired and has no listener.
TEST(MarkText, CountedLoopReArmedFromMinusInfinity) {
  Mark loop(MarkType::Loop, 10.0F, 5.0F, 3);
  loop.CheckTime(minusInfinity);
  EXPECT_EQ(loop.ToString(),
            "Type: Loop  Time: 10  Value: 5  RepeatCount: 3  changeDone: False  firedCount: 0 resetFcTime: -Infinity  "
            "resetFcCount: 1");
}

// Both counters start at the largest 32-bit value. The first mark fires at 2.1 and the second is
// reset at 0.5, below its start 1, and each counter must stay put, since adding one would overflow
// a signed integer.
TEST(MarkCounters, StopAtTheLargestValueTheFileCanHold) {
  constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
  Mark unlimited(MarkType::Loop, 2, 1, 0, false, largest);
  unlimited.AddChangeListener(MakeMarkChangedHandler([](float, const auto&, const auto&) {}));
  unlimited.CheckTime(2.1F);
  EXPECT_EQ(unlimited.firedCount(), largest);

  Mark counted(MarkType::Loop, 2, 1, 3, false, 0, std::nullopt, std::nullopt, largest);
  counted.CheckTime(0.5F);
  EXPECT_EQ(counted.resetFcCount(), largest);
}

// Negative numbers and zeros are fine, including a crop zoom value of -1. One NaN or infinity in
// the time, the value or an offset is enough to make a mark unplayable.
TEST(MarkPlayability, OnlyFiniteTimesValuesAndAreasArePlayable) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(Mark(MarkType::CropZoom, 1, -1, 0, false, 0, std::vector<float>{0, -1, 1, 0}).IsPlayable());
  EXPECT_FALSE(Mark(MarkType::Jump, nan, 2).IsPlayable());
  EXPECT_FALSE(Mark(MarkType::Speed, 1, -infinity).IsPlayable());
  EXPECT_FALSE(Mark(MarkType::CropZoom, 1, 0, 0, false, 0, std::vector<float>{0, infinity, 0, 0}).IsPlayable());
}

}  // namespace
}  // namespace marvisto
