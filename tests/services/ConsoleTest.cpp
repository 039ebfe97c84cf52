/*
 * Logs messages through the global log and checks what the console keeps, shows and colours, and
 * which kinds the scene's log component passes on. A console receives messages from its
 * construction on, so each test creates it before logging. Entries holds the full record, while
 * VisibleEntries is the view after collapsing.
 */
#include <gtest/gtest.h>

#include "ModalPanelRig.h"
#include "services/Console.h"
#include "services/DebugLogMessager.h"

namespace marvisto {
namespace {

// Copies the texts out of the visible entries, so a later log call cannot disturb the result being
// compared.
std::vector<std::string> Shown(const Console& console) {
  std::vector<std::string> messages;
  for (const Console::LogEntry* entry : console.VisibleEntries()) messages.push_back(entry->message);
  return messages;
}

TEST(ConsoleLog, KeepsEveryLoggedMessageWithItsKindAndStackTrace) {
  Console console;
  Log::Error("disk full");
  Log::Write(LogKind::Exception, "bad cast", "at Share()");
  Log::Warning("slow");
  ASSERT_EQ(console.Entries().size(), 3U);
  EXPECT_EQ(console.Entries()[1].stackTrace, "at Share()");
  EXPECT_EQ(console.Entries()[2].type, LogKind::Warning);
}

TEST(ConsoleLog, ColoursEachKind) {
  const Console::Colour red{255, 0, 0};
  const Console::Colour white{255, 255, 255};
  EXPECT_EQ(Console::ColourOf(LogKind::Error), red);
  EXPECT_EQ(Console::ColourOf(LogKind::Exception), red);
  EXPECT_EQ(Console::ColourOf(LogKind::Assertion), white);
  EXPECT_EQ(Console::ColourOf(LogKind::Message), white);
  // The warning colour is checked by range and not by exact value: strong red and green with
  // little blue, a yellow.
  const Console::Colour warning = Console::ColourOf(LogKind::Warning);
  EXPECT_GT(warning.red, 200);
  EXPECT_GT(warning.green, 200);
  EXPECT_LT(warning.blue, 50);
}

TEST(ConsoleLog, CollapseHidesAMessageEqualToTheOneBeforeIt) {
  Console console;
  for (const char* message : {"A", "A", "B", "A"}) Log::Message(message);
  EXPECT_EQ(Shown(console), (std::vector<std::string>{"A", "A", "B", "A"}));
  // Collapsing compares neighbours and not the whole log: of A, A, B, A the second A goes, but the
  // last stays because B precedes it.
  console.SetCollapse(true);
  EXPECT_EQ(Shown(console), (std::vector<std::string>{"A", "B", "A"}));
  // Two more A follow an A, so the view keeps its three rows while the log grows.
  Log::Message("A");
  Log::Message("A");
  EXPECT_EQ(Shown(console), (std::vector<std::string>{"A", "B", "A"}));
}

TEST(ConsoleLog, ClearEmptiesIt) {
  Console console;
  Log::Message("one");
  console.Clear();
  EXPECT_TRUE(console.Entries().empty());
  Log::Message("two");
  EXPECT_EQ(Shown(console), (std::vector<std::string>{"two"}));
}

TEST(ConsoleLog, TheBackQuoteShowsAndHidesItButNotWhileTyping) {
  Console console;
  EXPECT_TRUE(console.HandleKeyDown(Console::toggleKey, false));
  EXPECT_TRUE(console.Shown());
  // The second argument says that the user is typing. The key is then declined and the state left
  // alone, so the character can go to the text field.
  EXPECT_FALSE(console.HandleKeyDown(Console::toggleKey, true));
  EXPECT_TRUE(console.Shown());
  EXPECT_FALSE(console.HandleKeyDown('a', false));
  EXPECT_TRUE(console.HandleKeyDown(Console::toggleKey, false));
  EXPECT_FALSE(console.Shown());
}

TEST(ConsoleLog, StopsListeningWhenDisabled) {
  ModalPanelRig rig;
  auto& console = rig.scene.Add<Console>();
  Log::Message("before");
  console.SetEnabled(false);
  Log::Message("after");
  console.SetEnabled(true);
  Log::Message("again");
  // Enabling the console again does not resume the listening, so "again" is missing as well as
  // "after".
  EXPECT_EQ(Shown(console), (std::vector<std::string>{"before"}));
}

struct MessagerCase {
  LogKind kind;
  bool written;
};

class DebugLogMessagerKinds : public testing::TestWithParam<MessagerCase> {};

TEST_P(DebugLogMessagerKinds, WritesErrorsWarningsAndMessagesOnly) {
  Console console;
  DebugLogMessager::Print(GetParam().kind, "scene loaded");
  // An empty text is dropped whatever its kind, which is why two calls leave one entry at most.
  DebugLogMessager::Print(GetParam().kind, "");
  ASSERT_EQ(console.Entries().size(), GetParam().written ? 1U : 0U);
  if (GetParam().written) EXPECT_EQ(console.Entries()[0].type, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DebugLogMessagerKinds,
                         testing::Values(MessagerCase{LogKind::Error, true}, MessagerCase{LogKind::Warning, true},
                                         MessagerCase{LogKind::Message, true}, MessagerCase{LogKind::Assertion, false},
                                         MessagerCase{LogKind::Exception, false}));

TEST(DebugLogMessagerMoment, WritesAtCreationOrAtStart) {
  ModalPanelRig rig;
  // The console must exist before the components are added, since the Creation one writes during
  // Add.
  Console console;
  rig.scene.Add<DebugLogMessager>(LogKind::Message, "created", DebugLogMessager::LogMoment::Creation);
  rig.scene.Add<DebugLogMessager>(LogKind::Message, "started", DebugLogMessager::LogMoment::Start);
  EXPECT_EQ(Shown(console), (std::vector<std::string>{"created"}));
  rig.Frames(1);
  EXPECT_EQ(Shown(console), (std::vector<std::string>{"created", "started"}));
}

}  // namespace
}  // namespace marvisto
