/*
 * These tests pin down how a collection hands listeners to its marks, which marks fire as time
 * checks arrive, and how it copies, compares and prints itself. Listeners go to marks already in
 * the list, so most tests add marks first, attach a recorder, then call CheckTime and read the
 * recorded values. The result of a check depends on the time of the check before it: a smaller
 * time counts as moving back and fires some passed marks again. Tests of that kind therefore make
 * one check to spend the marks, clear the recorder, and look at the second check alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include <array>
#include <string>
#include <vector>

#include "ModelPrinters.h"
#include "model/MarkCollection.h"

namespace marvisto {
namespace {

using testing::ElementsAre;

// Collects the values of the marks that fired, in order.
struct ValueRecorder {
  std::vector<float> values;
  // The lambda holds this, so a recorder must stay in place while its handler can be called; a
  // copied recorder would carry a handler that still writes to the first one.
  MarkChangedHandler handler =
      MakeMarkChangedHandler([this](float value, const std::optional<std::vector<float>>&,
                                    const std::optional<std::string>&) { values.push_back(value); });
};

// The mark added before the listeners is what makes the collection record one for the type. Marks
// added later with true as last argument receive the first recorded listener, not both.
TEST(MarkCollectionListeners, AddedMarkGetsTheFirstListenerRecordedForItsType) {
  MarkCollection collection("a", "a.mp4");
  collection.AddMark(MarkType::Speed, 1.0F, 2.0F, false);
  ValueRecorder first;
  ValueRecorder second;
  collection.AddChangeListener(MarkType::Speed, first.handler);
  collection.AddChangeListener(MarkType::Speed, second.handler);

  const MarkPtr attached = collection.AddMark(MarkType::Speed, 3.0F, 4.0F, true);
  const MarkPtr bare = collection.AddMark(MarkType::Speed, 5.0F, 6.0F, false);

  EXPECT_THAT(attached->OnChangeOccurs(), ElementsAre(first.handler));
  EXPECT_TRUE(bare->OnChangeOccurs().empty());
}

// AddChangeListener finds no speed mark here, so it has nothing to attach to and keeps nothing for
// later. The speed mark added afterwards asks for a listener and still gets none, and the jump
// mark is left alone because its type differs.
TEST(MarkCollectionListeners, NothingIsRecordedForATypeWithoutMarks) {
  MarkCollection collection("a", "a.mp4");
  collection.AddMark(MarkType::Jump, 1.0F, 9.0F, false);
  ValueRecorder recorder;
  collection.AddChangeListener(MarkType::Speed, recorder.handler);

  const MarkPtr speed = collection.AddMark(MarkType::Speed, 3.0F, 4.0F, true);

  EXPECT_TRUE(speed->OnChangeOccurs().empty());
  EXPECT_TRUE(collection.GetMarks().front()->OnChangeOccurs().empty());
}

// The mark to remove is found by value, and offsets do not take part in equality, so both first
// and twin match. The matchers compare pointers, which shows that the earlier of the two went.
TEST(MarkCollectionMarks, RemoveMarkTakesOnlyTheFirstEqualMark) {
  MarkCollection collection("a", "a.mp4");
  const MarkPtr first = collection.AddMark(MarkType::Speed, 1.0F, 2.0F, false);
  const MarkPtr other = collection.AddMark(MarkType::Zoom, 1.0F, 2.0F, false);
  const MarkPtr twin = collection.AddMark(MarkType::Speed, 1.0F, 2.0F, false, 0, std::vector<float>{1, 2, 3, 4});

  collection.RemoveMark(Mark(MarkType::Speed, 1.0F, 2.0F));

  EXPECT_THAT(collection.GetMarks(), ElementsAre(other, twin));
}

// Clearing the returned vector leaves the collection intact, yet both lists point to the same mark
// objects, so a change made to a mark through the copy is seen by the collection.
TEST(MarkCollectionMarks, GetMarksCopiesTheListButSharesTheMarks) {
  MarkCollection collection("a", "a.mp4");
  const MarkPtr mark = collection.AddMark(MarkType::Speed, 1.0F, 2.0F, false);

  std::vector<MarkPtr> copy = collection.GetMarks();
  copy.clear();

  ASSERT_EQ(collection.GetMarks().size(), 1U);
  EXPECT_EQ(collection.GetMarks().front(), mark);
}

class MarkCollectionCheckTime : public testing::Test {
 protected:
  // Passes false for the listener argument, so a mark stays silent until Listen has run.
  MarkPtr Add(MarkType type, float time, float value) { return collection.AddMark(type, time, value, false); }
  // Call this after the marks are added: a type that has no mark at that moment gets no listener.
  void Listen() {
    for (const MarkType type :
         {MarkType::Speed, MarkType::Zoom, MarkType::CropZoom, MarkType::Jump, MarkType::Loop, MarkType::Annotation}) {
      collection.AddChangeListener(type, recorder.handler);
    }
  }

  MarkCollection collection{"a", "a.mp4"};
  ValueRecorder recorder;
};

// The check at 20 passes both marks and spends them. Going back to 15 leaves both still behind the
// playhead, at 10 and 12, so their values are applied again, 2 and then 0.5, and the later one
// ends up in force.
TEST_F(MarkCollectionCheckTime, MovingBackReappliesPassedSpeedMarksInListOrder) {
  Add(MarkType::Speed, 10.0F, 2.0F);
  Add(MarkType::Speed, 12.0F, 0.5F);
  Listen();
  collection.CheckTime(20.0F);
  recorder.values.clear();

  collection.CheckTime(15.0F);

  EXPECT_THAT(recorder.values, ElementsAre(2.0F, 0.5F));
}

// On the way back from 40 to 6, the zoom at 2 and the jump at 5 are behind the playhead. The jump
// is the later one and fires alone; the annotation at 50 has not been reached.
TEST_F(MarkCollectionCheckTime, MovingBackFiresTheLatestPassedMarkOfAnyTypeAgain) {
  Add(MarkType::Zoom, 2.0F, 1.5F);
  Add(MarkType::Jump, 5.0F, 30.0F);
  Add(MarkType::Annotation, 50.0F, 0.0F);
  Listen();
  // This check falls between the jump's time 5 and its target 30, so the jump fires here. Going
  // straight to 40 would land beyond the target and spend it without a call.
  collection.CheckTime(6.0F);
  collection.CheckTime(40.0F);
  recorder.values.clear();

  collection.CheckTime(6.0F);

  EXPECT_THAT(recorder.values, ElementsAre(30.0F));
}

// Both marks are the latest ones passed at 7. The tie goes to the list position, so the zoom's 1
// is recorded and the annotation's 2 is not.
TEST_F(MarkCollectionCheckTime, EarliestInListWinsAmongLatestMarksWithEqualTimes) {
  Add(MarkType::Zoom, 5.0F, 1.0F);
  Add(MarkType::Annotation, 5.0F, 2.0F);
  Listen();
  collection.CheckTime(8.0F);
  recorder.values.clear();

  collection.CheckTime(7.0F);

  EXPECT_THAT(recorder.values, ElementsAre(1.0F));
}

// Going back from 20 to 15 with a type filter fires the crop zoom alone, but the speed mark is
// re-armed as well. The next check, at 15.1, moves forward without a filter and picks up the speed
// and zoom marks that are still waiting, while the crop zoom is spent and stays quiet.
TEST_F(MarkCollectionCheckTime, OnlyTheGivenTypesFireButMovingBackReArmsAll) {
  const MarkPtr speed = Add(MarkType::Speed, 10.0F, 2.0F);
  Add(MarkType::CropZoom, 12.0F, -1.0F);
  Add(MarkType::Zoom, 14.0F, 1.5F);
  Listen();
  const std::array paused{MarkType::CropZoom};
  collection.CheckTime(20.0F);
  recorder.values.clear();

  collection.CheckTime(15.0F, paused);
  EXPECT_THAT(recorder.values, ElementsAre(-1.0F));
  EXPECT_FALSE(speed->changeDone());

  collection.CheckTime(15.1F);
  EXPECT_THAT(recorder.values, ElementsAre(-1.0F, 2.0F, 1.5F));
}

// The annotation carries two listeners, the recorder and the one that removes the mark from the
// list being checked. The speed mark behind it must still get its turn in the same check, so
// CheckTime has to cope with a list that shrinks while it works.
TEST_F(MarkCollectionCheckTime, ListenerMayRemoveTheMarkThatFired) {
  Add(MarkType::Annotation, 1.0F, 7.0F);
  Add(MarkType::Speed, 2.0F, 2.0F);
  Listen();
  collection.AddChangeListener(MarkType::Annotation, MakeMarkChangedHandler([this](float, const auto&, const auto&) {
                                 collection.RemoveMark(Mark(MarkType::Annotation, 1.0F, 7.0F));
                               }));

  collection.CheckTime(3.0F);

  EXPECT_THAT(recorder.values, ElementsAre(7.0F, 2.0F));
  ASSERT_EQ(collection.GetMarks().size(), 1U);
  EXPECT_EQ(collection.GetMarks().front()->Type(), MarkType::Speed);
}

TEST_F(MarkCollectionCheckTime, MovingForwardReArmsNothing) {
  Add(MarkType::Speed, 10.0F, 2.0F);
  Listen();
  collection.CheckTime(11.0F);
  collection.CheckTime(12.0F);

  EXPECT_THAT(recorder.values, ElementsAre(2.0F));
}

// A listener added through the clone reaches a mark added later through the source, and that mark
// shows up in the clone too, so both see one list. Name and Volume belong to each collection
// separately.
TEST(MarkCollectionCopies, CloneSharesMarksAndListenersButNotItsOwnFields) {
  MarkCollection source("Intro", "a.mp4");
  source.AddMark(MarkType::Speed, 1.0F, 2.0F, false);
  MarkCollection clone = source.Clone();
  ValueRecorder recorder;

  clone.AddChangeListener(MarkType::Speed, recorder.handler);
  const MarkPtr later = source.AddMark(MarkType::Speed, 3.0F, 4.0F, true);
  clone.Name = "Renamed";
  clone.Volume = 0.25F;

  EXPECT_EQ(clone.GetMarks().size(), 2U);
  EXPECT_THAT(later->OnChangeOccurs(), ElementsAre(recorder.handler));
  EXPECT_EQ(source.Name, "Intro");
  EXPECT_EQ(source.Volume, 1.0F);
}

struct CollectionEqualityCase {
  std::string name;
  MarkCollection other;
  bool equal;
};

// Builds new marks from the type, time, value and repeat count of the given ones. Collections made
// from the same list thus share no mark objects, and comparing them tests the marks' values rather
// than their addresses.
MarkCollection WithMarks(std::optional<std::string> name, std::optional<std::string> path,
                         const std::vector<Mark>& marks) {
  MarkCollection collection(std::move(name), std::move(path));
  for (const Mark& mark : marks) {
    collection.AddMark(mark.Type(), mark.Time(), mark.Value(), false, mark.RepeatCount());
  }
  collection.DurationSec = 99.0F;
  return collection;
}

// Marks are compared position by position, so the same two marks in swapped order make the
// collections unequal.
TEST(MarkCollectionEquality, ComparesPathNameAndMarksPairwise) {
  const Mark speed(MarkType::Speed, 1.0F, 2.0F);
  const Mark jump(MarkType::Jump, 3.0F, 9.0F);
  const MarkCollection collection = WithMarks("A", "a.mp4", {speed, jump});
  const std::vector<CollectionEqualityCase> cases = {
      {"same marks, other duration", WithMarks("A", "a.mp4", {speed, jump}), true},
      {"other path", WithMarks("A", "b.mp4", {speed, jump}), false},
      {"other name", WithMarks("B", "a.mp4", {speed, jump}), false},
      {"no name", WithMarks(std::nullopt, "a.mp4", {speed, jump}), false},
      {"fewer marks", WithMarks("A", "a.mp4", {speed}), false},
      {"other order", WithMarks("A", "a.mp4", {jump, speed}), false},
  };
  for (const CollectionEqualityCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(collection == c.other, c.equal);
  }
}

TEST(MarkCollectionText, ListsItsMarksThenPathAndName) {
  const MarkCollection collection = WithMarks("Intro", "a.mp4", {Mark(MarkType::Speed, 12.5F, 2.0F)});
  EXPECT_EQ(collection.ToString(),
            "marks [1]\n"
            "Type: Speed  Time: 12.5  Value: 2  RepeatCount: 0  changeDone: False  firedCount: 0 resetFcTime: 0  "
            "resetFcCount: 0\n"
            "FilePath: a.mp4\n"
            "Name: Intro");
}

// A missing name prints as nothing after its label, and the count line is followed directly by the
// path.
TEST(MarkCollectionText, EmptyCollectionWithoutName) {
  EXPECT_EQ(MarkCollection(std::nullopt, "a.mp4").ToString(), "marks [0]\nFilePath: a.mp4\nName: ");
}

// At 2 the jump's time has been passed, but its target is not a number; the first speed mark has
// no usable time. Neither may reach a listener, and neither may keep the valid mark at 1.5 from
// firing.
TEST_F(MarkCollectionCheckTime, MarksThatAreNotPlayablePassUnfired) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Hides the fixture's collection of the same name, so the fixture's recorder sees none of these
  // marks.
  MarkCollection collection("a", "a.mp4");
  collection.AddMark(MarkType::Jump, 1, nan, false);
  collection.AddMark(MarkType::Speed, nan, 2, false);
  collection.AddMark(MarkType::Speed, 1.5F, 3, false);
  std::vector<float> fired;
  const auto handler = MakeMarkChangedHandler([&fired](float value, const auto&, const auto&) { fired.push_back(value); });
  collection.AddChangeListener(MarkType::Jump, handler);
  collection.AddChangeListener(MarkType::Speed, handler);

  collection.CheckTime(2);

  EXPECT_THAT(fired, ElementsAre(3.0F));
}

}  // namespace
}  // namespace marvisto
