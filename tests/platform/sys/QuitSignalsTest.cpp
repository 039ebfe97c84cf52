/*
 * Raises real signals in the test process and checks that QuitSignals turns each into one later
 * callback and restores the earlier handler when destroyed.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <csignal>
#include <optional>

#include "platform/sys/QuitSignals.h"

namespace marvisto {
namespace {

TEST(QuitSignals, TerminateAndHangUpBecomeOneCallOnTheMainThread) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    int calls = 0;
    QuitSignals quit([&calls] { ++calls; });
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_EQ(calls, 0) << "not from inside the handler";
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000)) << signal;
    EXPECT_EQ(calls, 1) << signal;
  }
}

TEST(QuitSignals, TheHandlerBeforeComesBackAtTheEnd) {
  // Static, because a lambda used as a signal handler cannot capture.
  static std::optional<int> caught;
  const auto previous = std::signal(SIGHUP, [](int signal) { caught = signal; });
  { QuitSignals quit([] {}); }
  std::raise(SIGHUP);
  EXPECT_EQ(caught, SIGHUP);
  // Handlers are process-wide, so the original goes back for later tests.
  std::signal(SIGHUP, previous);
}

}  // namespace
}  // namespace marvisto
