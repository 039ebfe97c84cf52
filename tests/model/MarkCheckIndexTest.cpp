#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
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

TwinMarks MakeTwins(std::mt19937& random, int count) {
  TwinMarks twins;
  std::uniform_real_distribution<float> time(0.0F, 20.0F);
  for (int id = 0; id < count; ++id) {
    const MarkType type = allTypes[static_cast<std::size_t>(random()) % allTypes.size()];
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

}  // namespace
}  // namespace marvisto
