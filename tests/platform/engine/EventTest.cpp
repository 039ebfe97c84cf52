/*
 * Exercises Event by adding, removing and invoking listeners, with several of the changes made
 * from inside a running listener. The listeners write into locals captured by reference, and the
 * tests compare what was recorded. Together they pin down that Invoke follows insertion order,
 * skips a listener removed before its turn and leaves a newly added one for the next Invoke.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Event.h"

namespace marvisto::engine {
namespace {

TEST(EventTest, ListenersRunInTheOrderTheyWereAdded) {
  Event<int, std::string> event;
  using Call = std::tuple<char, int, std::string>;
  std::vector<Call> calls;
  event.AddListener([&](int n, const std::string& s) { calls.emplace_back('a', n, s); });
  event.AddListener([&](int n, const std::string& s) { calls.emplace_back('b', n, s); });

  event.Invoke(7, "x");

  EXPECT_EQ(calls, (std::vector<Call>{{'a', 7, "x"}, {'b', 7, "x"}}));
}

TEST(EventTest, ListenerAddedDuringInvokeWaitsForTheNextInvoke) {
  Event<> event;
  int late = 0;
  event.AddListener([&] { event.AddListener([&] { ++late; }); });

  event.Invoke();
  EXPECT_EQ(late, 0);

  // This pass reaches the listener added by the first one and also adds another, which has to wait
  // in turn, so late is 1 and not 2.
  event.Invoke();
  EXPECT_EQ(late, 1);
}

TEST(EventTest, ListenerRemovedDuringInvokeIsNotCalled) {
  Event<> event;
  std::vector<std::string> calls;
  ListenerId second = 0;
  event.AddListener([&] {
    calls.push_back("first");
    event.RemoveListener(second);
  });
  // The id exists only now, after the first listener was registered; that listener captured the
  // variable by reference and reads it during Invoke.
  second = event.AddListener([&] { calls.push_back("second"); });
  event.AddListener([&] { calls.push_back("third"); });

  event.Invoke();

  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(event.ListenerCount(), 2U);
}

TEST(EventTest, ListenerCanRemoveItselfWhileRunning) {
  Event<> event;
  std::vector<std::string> calls;
  ListenerId self = 0;
  // Read after the removal: the listener must outlive its own removal.
  std::string captured = "self";
  self = event.AddListener([&, captured] {
    event.RemoveListener(self);
    calls.push_back(captured);
  });
  event.AddListener([&] { calls.push_back("next"); });

  event.Invoke();
  event.Invoke();

  EXPECT_EQ(calls, (std::vector<std::string>{"self", "next", "next"}));
}

TEST(EventTest, RemoveAllDuringInvokeStopsTheRest) {
  Event<> event;
  int calls = 0;
  event.AddListener([&] {
    ++calls;
    event.RemoveAllListeners();
  });
  event.AddListener([&] { ++calls; });

  event.Invoke();

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.ListenerCount(), 0U);
}

TEST(EventTest, RemovingAnUnknownIdLeavesListenersAlone) {
  Event<> event;
  const ListenerId id = event.AddListener([] {});
  event.RemoveListener(id);
  event.AddListener([] {});

  // Another listener was added after this id was removed, so the count would drop to 0 if the id
  // had been handed out again.
  event.RemoveListener(id);

  EXPECT_EQ(event.ListenerCount(), 1U);
}

}  // namespace
}  // namespace marvisto::engine
