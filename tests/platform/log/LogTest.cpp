/*
 * Registers listeners on the static Log functions, logs lines and compares what was heard, then
 * reads back the text of a player log file. Listeners belong to the whole process and their
 * lambdas refer to test locals, so each test removes the ones that could still be called after it
 * ends. The order of registration matters, since listeners are called in that order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "support/ScratchFolder.h"

namespace marvisto {
namespace {

struct Line {
  std::string message;
  LogKind kind;
  bool operator==(const Line&) const = default;
};

TEST(Log, ListenersHearEveryKindInOrder) {
  std::vector<Line> first;
  std::vector<std::string> order;
  const auto a = Log::AddListener([&](const std::string& message, const std::string&, LogKind kind) {
    first.push_back({message, kind});
    order.push_back("a");
  });
  const auto b = Log::AddListener([&](const std::string&, const std::string&, LogKind) { order.push_back("b"); });

  Log::Error("e");
  Log::Assertion("a");
  Log::Warning("w");
  Log::Message("m");
  Log::Exception(std::runtime_error("x"));
  Log::RemoveListener(a);
  Log::RemoveListener(b);
  Log::Message("unheard");

  EXPECT_EQ(first, (std::vector<Line>{{"e", LogKind::Error},
                                      {"a", LogKind::Assertion},
                                      {"w", LogKind::Warning},
                                      {"m", LogKind::Message},
                                      {"x", LogKind::Exception}}));
  // Five lines heard by two listeners make ten calls, and the line logged after the removal adds
  // none.
  EXPECT_EQ(order.size(), 10u);
  EXPECT_EQ(order[0], "a");
  EXPECT_EQ(order[1], "b");
}

TEST(Log, AListenerRemovedByAnEarlierOneIsNotCalled) {
  int laterCalls = 0;
  Log::ListenerId later = 0;
  // The lambda holds `later` by reference because that id is known once the second listener is
  // registered, one statement below.
  const auto earlier = Log::AddListener([&](auto&&...) { Log::RemoveListener(later); });
  later = Log::AddListener([&](auto&&...) { ++laterCalls; });
  Log::Message("once");
  Log::RemoveListener(earlier);
  EXPECT_EQ(laterCalls, 0);
}

TEST(Log, AListenerMayLogWithoutLoopingForever) {
  int calls = 0;
  const auto id = Log::AddListener([&](const std::string& message, auto&&...) {
    ++calls;
    // The inner line does not match "outer", so the exchange ends after two calls.
    if (message == "outer") Log::Warning("inner");
  });
  Log::Error("outer");
  Log::RemoveListener(id);
  EXPECT_EQ(calls, 2);
}

TEST(Log, EveryLineGoesToThePlayerLog) {
  ScratchFolder scratch;
  // The test does not create "data" itself, so opening the log has to cope with the absent folder.
  const auto file = scratch.Path() / "data" / "output_log.txt";
  Log::OpenPlayerLog(file);
  Log::Warning("disk nearly full");
  Log::Write(LogKind::Error, "seek failed", "at Seek()");
  Log::ClosePlayerLog();
  Log::Message("after close");

  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[Warning] disk nearly full\n[Error] seek failed\nat Seek()\n");
}

}  // namespace
}  // namespace marvisto
