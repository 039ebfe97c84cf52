/*
 * Checks the order in which a Scene runs component hooks, posted work, routines and render
 * listeners, and how enabling, quitting and destruction affect it. Probes write to a journal held
 * by reference, which the tests compare with an expected list. TickAndTake clears that journal
 * before it ticks, so hooks that fire between frames have to be checked before the next call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ProbeComponent.h"
#include "platform/engine/ManualClock.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Wait.h"

namespace marvisto::engine {
namespace {

using test::ProbeComponent;
using Journal = std::vector<std::string>;

// Keeps a reference to the journal, which must outlive the routine, but its own copies of name and
// wait; the same wait is awaited again on each round.
Routine NoteEveryFrame(Journal& journal, std::string name, Wait wait) {
  for (;;) {
    co_await wait;
    journal.push_back(name);
  }
}

class SceneTest : public ::testing::Test {
 protected:
  ProbeComponent& Probe(const std::string& name) { return scene.Add<ProbeComponent>(name, journal); }

  Journal TickAndTake() {
    journal.clear();
    scene.Tick();
    // The clock moves after the tick, so the first frame runs at time 0 and the fifth at 1.0.
    clock->Advance(0.25);
    return journal;
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  Journal journal;
  // Declared after the journal so that it is destroyed first: the probes still write "Destroyed"
  // during teardown.
  Scene scene{"scene", clock};
};

TEST_F(SceneTest, FrameRunsItsStepsInOrder) {
  ProbeComponent& first = Probe("A");
  Probe("B");
  EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

  first.StartRoutine(NoteEveryFrame(journal, "routine", NextFrame()));
  first.StartRoutine(NoteEveryFrame(journal, "endOfFrame", EndOfFrame()));
  scene.onRender.AddListener([this] { journal.push_back("render"); });
  scene.Post([this] { journal.push_back("posted"); });

  const Journal frame = {"A.Start", "B.Start",      "posted",       "A.Update", "B.Update",
                         "routine", "A.LateUpdate", "B.LateUpdate", "render",   "endOfFrame"};
  EXPECT_EQ(TickAndTake(), frame);
  // Start and the posted work ran once in the first frame and do not come back, while the routines
  // wait again and return.
  const Journal next = {"A.Update", "B.Update", "routine", "A.LateUpdate", "B.LateUpdate", "render", "endOfFrame"};
  EXPECT_EQ(TickAndTake(), next);
}

TEST_F(SceneTest, ComponentAddedDuringAFrameStartsBeforeItsFirstUpdateNextFrame) {
  ProbeComponent& host = Probe("A");
  host.onUpdate = [&] {
    host.onUpdate = nullptr;
    Probe("C");
  };

  // C is awakened and enabled inside A's Update but gets no LateUpdate in this frame; its frame
  // calls begin with Start in the next one.
  const Journal first = {"A.Start", "A.Update", "C.Awake", "C.OnEnable", "A.LateUpdate"};
  EXPECT_EQ(TickAndTake(), first);
  const Journal second = {"C.Start", "A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"};
  EXPECT_EQ(TickAndTake(), second);
}

TEST_F(SceneTest, DisabledComponentGetsNoFrameCallsAndStartsWhenEnabled) {
  ProbeComponent& probe = Probe("A");
  probe.SetEnabled(false);
  // Repeating the current state has no effect, so the journal shows a single OnDisable.
  probe.SetEnabled(false);
  EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "A.OnDisable"}));

  EXPECT_EQ(TickAndTake(), Journal{});

  probe.SetEnabled(true);
  EXPECT_EQ(journal, Journal{"A.OnEnable"});
  EXPECT_EQ(TickAndTake(), (Journal{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(SceneTest, ComponentDisabledByAnEarlierUpdateMissesThisFrame) {
  ProbeComponent& first = Probe("A");
  ProbeComponent& second = Probe("B");
  TickAndTake();
  first.onUpdate = [&] { second.SetEnabled(false); };

  EXPECT_EQ(TickAndTake(), (Journal{"A.Update", "B.OnDisable", "A.LateUpdate"}));
}

TEST_F(SceneTest, RoutinesOfADisabledComponentPauseAndContinueWhenEnabled) {
  ProbeComponent& probe = Probe("A");
  int resumes = 0;
  probe.StartRoutine([](int& count) -> Routine {
    co_await Seconds(0.5F);
    ++count;
  }(resumes));
  probe.SetEnabled(false);
  for (int frame = 0; frame < 4; ++frame) {
    TickAndTake();
  }
  EXPECT_EQ(resumes, 0);

  // The four disabled frames ran at 0 to 0.75 seconds. The wait was due at 0.5 and kept counting
  // during the pause, so the first enabled frame, at 1.0, resumes it immediately.
  probe.SetEnabled(true);
  TickAndTake();
  EXPECT_EQ(resumes, 1);
}

TEST_F(SceneTest, WorkPostedWhileThePostedQueueRunsWaitsForTheNextFrame) {
  scene.Post([this] {
    journal.push_back("outer");
    scene.Post([this] { journal.push_back("inner"); });
  });

  EXPECT_EQ(TickAndTake(), Journal{"outer"});
  EXPECT_EQ(TickAndTake(), Journal{"inner"});
}

TEST_F(SceneTest, QuitAndFocusReachEveryComponentInOrder) {
  // Being disabled keeps A out of the frame calls, but not out of the quit and focus hooks.
  Probe("A").SetEnabled(false);
  Probe("B");
  journal.clear();

  scene.Quit();
  scene.SetFocus(false);
  scene.SetFocus(true);

  const Journal expected = {"A.OnApplicationQuit", "B.OnApplicationQuit", "A.Blur", "B.Blur", "A.Focus", "B.Focus"};
  EXPECT_EQ(journal, expected);
}

TEST(SceneLifetimeTest, ComponentsAreDestroyedInReverseCreationOrder) {
  Journal journal;
  {
    Scene scene("scene", std::make_shared<ManualClock>());
    scene.Add<ProbeComponent>("A", journal);
    scene.Add<ProbeComponent>("B", journal);
    journal.clear();
  }
  EXPECT_EQ(journal, (Journal{"B.Destroyed", "A.Destroyed"}));
}

}  // namespace
}  // namespace marvisto::engine
