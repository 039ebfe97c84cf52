/*
 * Tests coroutines that a Component starts and a Scene resumes while it ticks. The fixture moves a
 * ManualClock by 0.25 seconds after a tick, so waits end in predictable frames, and journal labels
 * carry the frame number plus "/end" once rendering has happened. Lifetimes are checked with
 * shared_ptr tokens passed as coroutine parameters: a coroutine frame holds its own copy, so the
 * use count returns to 1 when those frames are destroyed. The cases range over resume times,
 * stopping, routines that await other routines, and exceptions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ManualClock.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Wait.h"

namespace marvisto::engine {
namespace {

using Journal = std::vector<std::string>;
using Note = std::function<void(const std::string&)>;

class Host : public Component {
 public:
  void Update() override {
    // Calling an empty std::function would throw std::bad_function_call, and most tests leave this
    // one unset.
    if (onUpdate) {
      onUpdate();
    }
  }

  std::function<void()> onUpdate;
};

// Both parameters are taken by value so that the coroutine frame keeps its own copies; references
// to a caller's temporaries would dangle after the first suspension.
Routine AwaitThen(Wait wait, std::function<void()> then) {
  co_await wait;
  then();
}

// The token's use count tells whether this frame is still alive; its value counts steps.
Routine Forever(std::shared_ptr<int> token) {
  for (;;) {
    co_await NextFrame();
    // Runs after a resume, so the count stays 0 through the first step, which StartRoutine runs.
    ++*token;
  }
}

// Tells a finished step from a further resume: if act stops this routine, the first increment
// still happens and the token ends at 1, while another resume would make it 2.
Routine ActThenContinue(std::function<void()> act, std::shared_ptr<int> token) {
  co_await NextFrame();
  act();
  ++*token;
  co_await NextFrame();
  ++*token;
}

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() {
    scene.onRoutineException.AddListener([this](const std::string& message) { errors.push_back(message); });
    scene.onRender.AddListener([this] { rendered = true; });
  }

  // Frame k starts at 0.25 * (k - 1) seconds.
  void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      // Cleared before the tick rather than after it, so "/end" refers to the current frame and a
      // test can still read the flag once RunFrames returns.
      rendered = false;
      scene.Tick();
      clock->Advance(0.25);
    }
  }

  // Gives "0" before the first tick, "2" in frame 2 before onRender and "2/end" after it.
  std::string Moment() const { return std::to_string(scene.GetTime().FrameCount()) + (rendered ? "/end" : ""); }

  Note Noter() {
    return [this](const std::string& label) { journal.push_back(label + "@" + Moment()); };
  }

  // Members are initialized in declaration order: the scene needs the clock, and host is a
  // reference to a component created in the scene.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  Scene scene{"routines", clock};
  Host& host = scene.Add<Host>();
  Journal journal;
  Journal errors;
  bool rendered = false;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceUpToTheFirstWait) {
  const Note note = Noter();
  // The lambda takes note as a parameter instead of capturing it. Parameters are copied into the
  // coroutine frame, but captures would stay in the temporary closure, which is gone before the
  // first resume.
  const RoutineHandle handle = host.StartRoutine([](Note note) -> Routine {
    note("first");
    co_await NextFrame();
    note("second");
  }(note));

  EXPECT_EQ(journal, Journal{"first@0"});
  EXPECT_TRUE(handle.Running());

  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"first@0", "second@1"}));
  EXPECT_FALSE(handle.Running());
}

struct WaitCase {
  std::string name;
  // A factory instead of a finished Wait, because the table is built during static initialization,
  // while a scene and its Time exist only inside a running test.
  std::function<Wait(const Time&)> make;
  // 0 starts before the first frame, otherwise from the Update of that frame.
  int startFrame;
  std::string resumedAt;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const WaitCase& waitCase, std::ostream* out) { *out << waitCase.name; }

class WaitKindTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKindTest, ResumesAtTheExpectedMoment) {
  const WaitCase& waitCase = GetParam();
  auto start = [&] {
    host.StartRoutine(AwaitThen(waitCase.make(scene.GetTime()), [this] { journal.push_back(Moment()); }));
  };
  if (waitCase.startFrame == 0) {
    start();
  }
  // The frame count is already 1 in the first Update, so a case with startFrame 0 is not started a
  // second time here.
  host.onUpdate = [&] {
    if (scene.GetTime().FrameCount() == waitCase.startFrame) {
      start();
    }
  };

  RunFrames(6);

  EXPECT_EQ(journal, Journal{waitCase.resumedAt});
}

// A wait started in frame 2 begins at 0.25 seconds. Adding 0.5 gives 0.75, exactly the start of
// frame 4; adding 0.6 gives 0.85, which is first passed by frame 5 at 1.0. Waits that are already
// satisfied, such as zero seconds or a true condition, still resume in frame 3 and not within the
// Update that started them.
const std::vector<WaitCase> waitCases = {
    {"NextFrameBeforeTheFirstFrame", [](const Time&) { return NextFrame(); }, 0, "1"},
    {"NextFrameFromUpdate", [](const Time&) { return NextFrame(); }, 2, "3"},
    {"EndOfFrameBeforeTheFirstFrame", [](const Time&) { return EndOfFrame(); }, 0, "1/end"},
    {"EndOfFrameFromUpdate", [](const Time&) { return EndOfFrame(); }, 2, "2/end"},
    {"ZeroSecondsIsTheNextFrame", [](const Time&) { return Seconds(0.0F); }, 2, "3"},
    {"SecondsReachedExactly", [](const Time&) { return Seconds(0.5F); }, 2, "4"},
    {"SecondsBetweenFrames", [](const Time&) { return Seconds(0.6F); }, 2, "5"},
    {"RealSeconds", [](const Time&) { return RealSeconds(0.5); }, 2, "4"},
    {"UntilAlreadyTrue", [](const Time&) { return Until([] { return true; }); }, 2, "3"},
    {"UntilBecomesTrue", [](const Time& time) { return Until([&time] { return time.FrameCount() >= 4; }); }, 0, "4"},
    {"WhileAlreadyFalse", [](const Time&) { return While([] { return false; }); }, 2, "3"},
    {"WhileTurnsFalse", [](const Time& time) { return While([&time] { return time.FrameCount() < 4; }); }, 0, "4"},
};

// The case name becomes part of the test name, so it must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Waits, WaitKindTest, ::testing::ValuesIn(waitCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(RoutineTest, UntilIsCheckedOncePerFrameAndNotWhereItIsAwaited) {
  int checks = 0;
  const RoutineHandle handle = host.StartRoutine(AwaitThen(Until([&] {
                                                             ++checks;
                                                             return false;
                                                           }),
                                                           [] {}));
  // Starting the routine reaches the co_await but does not evaluate the condition; the three
  // checks below come from the three frames.
  EXPECT_EQ(checks, 0);

  RunFrames(3);

  EXPECT_EQ(checks, 3);
  EXPECT_TRUE(handle.Running());
}

TEST_F(RoutineTest, RealSecondsCountFromTheLiveClockAndSecondsFromTheFrameStart) {
  host.onUpdate = [&] {
    host.onUpdate = nullptr;
    // Separates the two time sources within frame 1, which started at 0. Seconds counts from that
    // start and is due at 0.5, so frame 2 at 0.85 resumes it. RealSeconds counts from the live 0.6
    // and is due at 1.1, which frame 3 reaches.
    clock->Advance(0.6);
    host.StartRoutine(AwaitThen(Seconds(0.5F), [this] { journal.push_back("frame time@" + Moment()); }));
    host.StartRoutine(AwaitThen(RealSeconds(0.5), [this] { journal.push_back("real time@" + Moment()); }));
  };

  RunFrames(3);

  EXPECT_EQ(journal, (Journal{"frame time@2", "real time@3"}));
}

TEST_F(RoutineTest, RoutineStartedDuringAResumePassWaitsForALaterPass) {
  const Note note = Noter();
  // A routine started in the frame pass can still join the end-of-frame pass of the same frame,
  // since that pass has yet to come. One that waits for the kind of pass now running has to wait
  // for the next frame's.
  host.StartRoutine(AwaitThen(NextFrame(), [&] {
    note("frame pass");
    host.StartRoutine(AwaitThen(NextFrame(), [&] { note("next frame"); }));
    host.StartRoutine(AwaitThen(EndOfFrame(), [&] { note("end of frame"); }));
  }));
  host.StartRoutine(AwaitThen(EndOfFrame(), [&] {
    note("end pass");
    host.StartRoutine(AwaitThen(EndOfFrame(), [&] { note("later end of frame"); }));
  }));

  RunFrames(3);

  const Journal expected = {"frame pass@1", "end pass@1/end", "end of frame@1/end", "next frame@2",
                            "later end of frame@2/end"};
  EXPECT_EQ(journal, expected);
}

TEST_F(RoutineTest, StoppedRoutineIsNeverResumedAndItsFrameIsFreed) {
  auto token = std::make_shared<int>(0);
  const RoutineHandle handle = host.StartRoutine(Forever(token));
  RunFrames(1);
  ASSERT_EQ(*token, 1);

  host.StopRoutine(handle);
  RunFrames(2);

  EXPECT_FALSE(handle.Running());
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(*token, 1);
}

TEST_F(RoutineTest, RoutineStoppedWhileRunningFinishesOnlyItsCurrentStep) {
  Event<> signal;
  RoutineHandle handle;
  // Captures the variable, not its value: handle is reassigned for both stoppers and is read only
  // when the routine acts in frame 1, after StartRoutine has returned.
  signal.AddListener([&] { host.StopRoutine(handle); });
  const std::vector<std::pair<std::string, std::function<void()>>> stoppers = {
      {"stops itself", [&] { host.StopRoutine(handle); }},
      {"stopped by a listener it triggers", [&] { signal.Invoke(); }},
  };
  for (const auto& [name, stop] : stoppers) {
    SCOPED_TRACE(name);
    auto token = std::make_shared<int>(0);
    handle = host.StartRoutine(ActThenContinue(stop, token));

    RunFrames(3);

    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(*token, 1);
    EXPECT_EQ(token.use_count(), 1);
  }
}

TEST_F(RoutineTest, ConditionThatStopsItsOwnRoutineEndsIt) {
  auto token = std::make_shared<int>(0);
  RoutineHandle handle;
  // The handle is passed by reference because it is assigned only when StartRoutine returns. That
  // is early enough, as the condition is first checked in frame 1.
  handle = host.StartRoutine([](Component& owner, RoutineHandle& self, std::shared_ptr<int> count) -> Routine {
    // The condition runs while the routine is suspended and stops it from there. Returning true
    // must then not resume it, which would raise the count to 1.
    co_await Until([&] {
      owner.StopRoutine(self);
      return true;
    });
    ++*count;
  }(host, handle, token));

  RunFrames(2);

  EXPECT_FALSE(handle.Running());
  EXPECT_EQ(*token, 0);
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThatComponentsRoutines) {
  Host& other = scene.Add<Host>();
  auto mine = std::make_shared<int>(0);
  auto theirs = std::make_shared<int>(0);
  host.StartRoutine(Forever(mine));
  host.StartRoutine(Forever(mine));
  const RoutineHandle survivor = other.StartRoutine(Forever(theirs));

  host.StopAllRoutines();
  RunFrames(2);

  // Both of this host's coroutine frames held a copy, so a count of 1 shows that both were
  // destroyed and not merely left suspended.
  EXPECT_EQ(mine.use_count(), 1);
  EXPECT_TRUE(survivor.Running());
  EXPECT_EQ(*theirs, 2);
}

TEST_F(RoutineTest, AwaitedRoutineRunsAtOnceAndItsParentContinuesInTheStepItFinishes) {
  const Note note = Noter();
  auto child = [](Note note) -> Routine {
    note("child first");
    co_await NextFrame();
    note("child last");
  };
  auto quick = [](Note note) -> Routine {
    note("quick");
    co_return;
  };
  // The two lambdas are parameters as well, so the parent's coroutine frame holds the closures for
  // as long as it may call them.
  const RoutineHandle handle = host.StartRoutine([](Note note, auto child, auto quick) -> Routine {
    co_await quick(note);
    note("after quick");
    co_await child(note);
    note("after child");
    co_await NextFrame();
    note("parent last");
  }(note, child, quick));

  // Nothing has ticked yet: quick finishes without suspending, so the parent goes straight on and
  // runs the child up to its first wait, all inside StartRoutine.
  EXPECT_EQ(journal, (Journal{"quick@0", "after quick@0", "child first@0"}));
  RunFrames(2);

  const Journal expected = {"quick@0",      "after quick@0", "child first@0",
                            "child last@1", "after child@1", "parent last@2"};
  EXPECT_EQ(journal, expected);
  EXPECT_FALSE(handle.Running());
}

TEST_F(RoutineTest, StoppingAParentFreesTheRoutineItAwaits) {
  auto token = std::make_shared<int>(0);
  const RoutineHandle handle =
      host.StartRoutine([](std::shared_ptr<int> count) -> Routine { co_await Forever(count); }(token));
  RunFrames(2);
  ASSERT_EQ(*token, 2);

  host.StopRoutine(handle);

  // The parent and the awaited Forever each held a copy, so both frames have to be gone for the
  // count to reach 1.
  EXPECT_EQ(token.use_count(), 1);
}

TEST(RoutineLifetimeTest, DestroyingTheSceneFreesEveryRoutine) {
  auto token = std::make_shared<int>(0);
  {
    Scene scene("scene", std::make_shared<ManualClock>());
    Host& host = scene.Add<Host>();
    host.StartRoutine(Forever(token));
    host.StartRoutine([](std::shared_ptr<int> count) -> Routine { co_await Forever(count); }(token));
    scene.Tick();
    // One reference belongs to the test, one to the direct Forever, one to the wrapping lambda's
    // parameter and one to the Forever it awaits.
    ASSERT_EQ(token.use_count(), 4);
  }
  EXPECT_EQ(token.use_count(), 1);
}

Routine Fails(Wait wait) {
  co_await wait;
  throw std::runtime_error("broken step");
}

TEST_F(RoutineTest, ExceptionsAreReportedAndEndOnlyTheirRoutine) {
  auto token = std::make_shared<int>(0);
  const RoutineHandle healthy = host.StartRoutine(Forever(token));

  const RoutineHandle atStart = host.StartRoutine([]() -> Routine {
    throw std::runtime_error("broken start");
    // Never reached, but a co_return is what makes this lambda a coroutine. Without it the
    // exception would leave the plain call before StartRoutine was entered.
    co_return;
  }());
  EXPECT_EQ(errors, Journal{"broken start"});
  EXPECT_FALSE(atStart.Running());

  host.StartRoutine(Fails(NextFrame()));
  // An int carries no message, so the report falls back to a fixed text.
  host.StartRoutine(AwaitThen(Until([]() -> bool { throw 42; }), [] {}));
  // The exception passes through the co_await into a parent that does not catch it, and is
  // reported once, not once per routine.
  host.StartRoutine([]() -> Routine { co_await Fails(EndOfFrame()); }());
  RunFrames(2);

  // The NextFrame and Until failures come from the frame pass of frame 1, in start order, and the
  // EndOfFrame failure follows after rendering.
  EXPECT_EQ(errors, (Journal{"broken start", "broken step", "Unknown exception", "broken step"}));
  EXPECT_TRUE(rendered);
  EXPECT_TRUE(healthy.Running());
  EXPECT_EQ(*token, 2);
}

TEST_F(RoutineTest, ParentCanCatchWhatEscapesAnAwaitedRoutine) {
  const Note note = Noter();
  host.StartRoutine([](Note note) -> Routine {
    try {
      co_await Fails(NextFrame());
    } catch (const std::runtime_error& error) {
      note(error.what());
    }
    // Placed after the handler because C++ does not allow co_await inside a catch block.
    co_await NextFrame();
    note("parent goes on");
  }(note));

  RunFrames(2);

  EXPECT_EQ(journal, (Journal{"broken step@1", "parent goes on@2"}));
  EXPECT_TRUE(errors.empty());
}

TEST(RoutineHandleTest, HandlesCompareByTheRoutineTheyName) {
  Scene scene("scene", std::make_shared<ManualClock>());
  Host& host = scene.Add<Host>();
  const RoutineHandle first = host.StartRoutine(AwaitThen(NextFrame(), [] {}));
  const RoutineHandle second = host.StartRoutine(AwaitThen(NextFrame(), [] {}));
  const RoutineHandle copy = first;

  EXPECT_EQ(copy, first);
  EXPECT_NE(first, second);
  // A default-constructed handle names no routine; it can be queried and compared without one.
  EXPECT_FALSE(RoutineHandle().Running());
  EXPECT_NE(RoutineHandle(), first);
}

}  // namespace
}  // namespace marvisto::engine
