#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "model/MarkCollection.h"

namespace marvisto {
namespace {

constexpr std::array<MarkType, 6> allTypes{MarkType::Speed, MarkType::Zoom, MarkType::CropZoom,
                                           MarkType::Jump,  MarkType::Loop, MarkType::Annotation};

// The same marks twice, one set checked through a list (which passes over quiet marks), the other
// mark by mark, with what each told its listeners.
struct TwinMarks {
  std::vector<MarkPtr> listed;
  std::vector<MarkPtr> single;
  std::vector<std::string> listedHeard;
  std::vector<std::string> singleHeard;
};

MarkChangedHandler Recorder(std::vector<std::string>& heard, int id) {
  return MakeMarkChangedHandler([&heard, id](float value, const std::optional<std::vector<float>>&,
                                             const std::optional<std::string>&) {
    heard.push_back(std::to_string(id) + ":" + std::to_string(value));
  });
}

TwinMarks MakeTwins(std::mt19937& random, int count, std::span<const MarkType> types = allTypes) {
  TwinMarks twins;
  std::uniform_real_distribution<float> time(0.0F, 20.0F);
  for (int id = 0; id < count; ++id) {
    const MarkType type = types[static_cast<std::size_t>(random()) % types.size()];
    const float at = time(random);
    const float value = time(random);
    const int repeats = static_cast<int>(random() % 3);
    const bool done = random() % 2 == 0;
    for (auto* list : {&twins.listed, &twins.single}) {
      list->push_back(std::make_shared<Mark>(type, at, value, repeats, done));
    }
    if (random() % 4 != 0) {
      twins.listed.back()->AddChangeListener(Recorder(twins.listedHeard, id));
      twins.single.back()->AddChangeListener(Recorder(twins.singleHeard, id));
    }
  }
  return twins;
}

std::vector<std::string> States(const std::vector<MarkPtr>& marks) {
  std::vector<std::string> states;
  for (const MarkPtr& mark : marks) states.push_back(mark->ToString());
  return states;
}

// Forward and standing still: the list fires and leaves every mark exactly as checking each mark
// on its own does. The marks on their own are checked first, so that no check from outside makes
// the list read its marks anew while it plays.
TEST(MarkCheckIndex, ListChecksMatchCheckingEveryMarkOnItsOwn) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    TwinMarks twins = MakeTwins(random, 40);
    std::vector<float> times;
    float t = 0.0F;
    for (int frame = 0; frame < 600; ++frame) {
      t += random() % 8 == 0 ? 0.0F : 1.0F / 30.0F;
      times.push_back(t);
    }
    std::vector<std::vector<std::string>> expected;
    std::vector<std::size_t> expectedHeard;
    for (const float at : times) {
      for (const MarkPtr& mark : twins.single) mark->CheckTime(at);
      expected.push_back(States(twins.single));
      expectedHeard.push_back(twins.singleHeard.size());
    }
    MarkCollection collection("a", "a.mp4", twins.listed);
    for (std::size_t frame = 0; frame < times.size(); ++frame) {
      collection.CheckTime(times[frame]);
      ASSERT_EQ(States(twins.listed), expected[frame]) << "round " << round << " at " << times[frame];
      ASSERT_EQ(twins.listedHeard.size(), expectedHeard[frame]) << "round " << round << " at " << times[frame];
    }
    EXPECT_EQ(twins.listedHeard, twins.singleHeard);
  }
}

// A mark checked on its own while in a list is read anew by the list's next check.
TEST(MarkCheckIndex, MarkCheckedOnItsOwnIsReadAgain) {
  MarkCollection collection("a", "a.mp4");
  std::vector<std::string> heard;
  const MarkPtr mark = collection.AddMark(MarkType::Speed, 5.0F, 2.0F, false);
  mark->AddChangeListener(Recorder(heard, 1));
  collection.CheckTime(6.0F);
  ASSERT_EQ(heard.size(), 1U);
  mark->CheckTime(1.0F);  // re-armed from outside the list
  collection.CheckTime(6.5F);
  EXPECT_EQ(heard.size(), 2U);
}


// Checks that go back and forth, with marks added and removed between them, leave every mark as a
// list that reads all its marks anew on every check does. The reference plays first: the check
// from outside that makes it read anew would make the other list read anew too. Without speed and
// area marks, going back before every mark re-arms nothing from outside the list.
TEST(MarkCheckIndex, SeeksAndListChangesMatchReadingEveryMarkAnew) {
  constexpr std::array<MarkType, 4> notReappliedTypes{MarkType::Zoom, MarkType::Jump, MarkType::Loop,
                                                      MarkType::Annotation};
  std::mt19937 random(11);
  for (int round = 0; round < 40; ++round) {
    TwinMarks twins = round % 2 == 0 ? MakeTwins(random, 40) : MakeTwins(random, 40, notReappliedTypes);
    struct Step {
      float t;
      int change;  // 0: none, 1: a mark added, 2: the mark at `which` removed
      std::size_t which;
    };
    std::vector<Step> steps;
    std::uniform_real_distribution<float> anyTime(-1.0F, 21.0F);
    float t = 0.0F;
    for (int frame = 0; frame < 600; ++frame) {
      const unsigned kind = random() % 16;
      t = kind == 0 ? anyTime(random) : kind == 1 ? t : kind == 2 ? -0.5F : t + 1.0F / 30.0F;
      const int change = random() % 20 == 0 ? static_cast<int>(1 + random() % 2) : 0;
      steps.push_back({t, change, random() % 40});
    }
    const auto play = [&steps](std::vector<MarkPtr> marks, bool readAnew, std::vector<std::string>& heard) {
      MarkCollection collection("a", "a.mp4", marks);
      std::vector<std::vector<std::string>> states;
      Mark outside;
      for (const Step& step : steps) {
        if (step.change == 1) {
          collection.AddMark(MarkType::Annotation, step.t + 0.1F, 0.0F, false)->AddChangeListener(Recorder(heard, -1));
        } else if (step.change == 2 && step.which < collection.GetMarks().size()) {
          collection.RemoveMark(*collection.GetMarks()[step.which]);
        }
        if (readAnew) outside.CheckTime(0.0F);
        collection.CheckTime(step.t);
        states.push_back(States(collection.GetMarks()));
        states.back().push_back(std::to_string(heard.size()));
      }
      return states;
    };
    const auto expected = play(twins.single, true, twins.singleHeard);
    const auto played = play(twins.listed, false, twins.listedHeard);
    for (std::size_t frame = 0; frame < steps.size(); ++frame) {
      ASSERT_EQ(played[frame], expected[frame]) << "round " << round << " at " << steps[frame].t;
    }
    EXPECT_EQ(twins.listedHeard, twins.singleHeard);
  }
}

// A listener that checks the list again at an earlier time while its mark fires, before or after
// removing an earlier mark: what that inner check read of the marks must not outlive the outer
// check, which changes them after it. Going back before every mark re-arms both, so both fire again.
TEST(MarkCheckIndex, ListCheckedByAListenerWhileItsMarkFiresIsReadAgain) {
  for (const bool removeEarlier : {false, true}) {
    MarkCollection collection("a", "a.mp4");
    const MarkPtr earlier = collection.AddMark(MarkType::Zoom, 3.0F, 2.0F, false);
    const MarkPtr fired = collection.AddMark(MarkType::Annotation, 5.0F, 0.0F, false);
    const MarkPtr later = collection.AddMark(MarkType::Zoom, 5.5F, 2.0F, false);
    std::vector<std::string> heard;
    int firings = 0;
    fired->AddChangeListener(
        MakeMarkChangedHandler([&](float, const std::optional<std::vector<float>>&, const std::optional<std::string>&) {
          if (++firings > 1) return;
          if (removeEarlier) collection.RemoveMark(*earlier);
          collection.CheckTime(0.5F);
        }));
    earlier->AddChangeListener(Recorder(heard, 1));
    later->AddChangeListener(Recorder(heard, 3));
    for (const float t : {4.0F, 6.0F, 0.1F, 6.0F}) collection.CheckTime(t);
    EXPECT_EQ(firings, 2) << "removing the earlier mark: " << removeEarlier;
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "3:2.000000"), 2) << "removing the earlier mark: " << removeEarlier;
  }
}

}  // namespace
}  // namespace marvisto

namespace marvisto {
namespace {

// Where playing on leaves for a jump or loop target, after the checks so far: the first mark from
// the last check on whose check just past its time would tell its listeners to leap.
TEST(MarkCheckIndex, NextLeapIsTheFirstJumpOrLoopThatWouldFireAhead) {
  struct Placed {
    MarkType type;
    float time;
    float value;
    int repeats;
    bool listened;
  };
  struct Case {
    const char* name;
    std::vector<Placed> marks;
    std::vector<float> checks;
    std::optional<float> leap;
  };
  const std::vector<Case> cases = {
      {"a jump forward ahead", {{MarkType::Jump, 5, 8, 0, true}}, {1}, 5.0F},
      {"the sooner of two, whatever their order", {{MarkType::Jump, 9, 12, 0, true}, {MarkType::Loop, 6, 4, 2, true}},
       {1}, 6.0F},
      {"a jump at the time checked, not yet passed", {{MarkType::Jump, 5, 8, 0, true}}, {1, 5}, 5.0F},
      {"a jump already passed", {{MarkType::Jump, 5, 8, 0, true}}, {1, 5.1F}, std::nullopt},
      {"a jump back, which never fires", {{MarkType::Jump, 5, 2, 0, true}}, {1}, std::nullopt},
      {"a mark that leaps nowhere", {{MarkType::Speed, 5, 2, 0, true}}, {1}, std::nullopt},
      {"a jump nobody listens to", {{MarkType::Jump, 5, 8, 0, false}}, {1}, std::nullopt},
      {"a loop without repeats, again after looping", {{MarkType::Loop, 5, 3, 0, true}}, {1, 5.1F, 3}, 5.0F},
      {"a loop with repeats left", {{MarkType::Loop, 5, 3, 2, true}}, {1, 5.1F, 3}, 5.0F},
      {"a loop whose repeats are spent", {{MarkType::Loop, 5, 3, 1, true}}, {1, 5.1F, 3}, std::nullopt},
      {"a spent loop armed again from before its start", {{MarkType::Loop, 5, 3, 1, true}}, {1, 5.1F, 2}, 5.0F},
      {"a spent loop behind a jump further on", {{MarkType::Loop, 5, 3, 1, true}, {MarkType::Jump, 7, 9, 0, true}},
       {1, 5.1F, 3}, 7.0F},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    MarkCollection collection;
    std::vector<std::string> heard;
    for (const Placed& placed : each.marks) {
      const MarkPtr mark = collection.AddMark(placed.type, placed.time, placed.value, false, placed.repeats);
      if (placed.listened) mark->AddChangeListener(Recorder(heard, 0));
    }
    for (const float t : each.checks) collection.CheckTime(t);
    EXPECT_EQ(collection.NextLeap(each.checks.back()), each.leap);
  }
}

}  // namespace
}  // namespace marvisto
