/*
 * Tests how the argument list becomes an action with its options, or a refusal with a reason. Four
 * tables drive parameterised tests: the choice of action and files, the options of timeline, the
 * options of export, and the exact texts of refusals. Each test calls the static
 * CommandLine::Parse with a complete argument list and inspects the returned value, so no state
 * passes from one case to the next. A new option needs rows for an accepted value, for its limits
 * and for a missing value.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/CommandLine.h"

namespace marvisto {
namespace {

using Action = CommandLine::Action;

// The arguments start with the program's name, as argv does, so the first word that counts is the
// second one.
struct ParseCase {
  std::vector<std::string> arguments;
  Action action;
  std::vector<std::string> files;
};

// Each table has a fixture class of its own, which lets all of them use the instantiation name
// Table: the full test names still differ by suite.
class CommandLineCases : public testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineCases, Parses) {
  const ParseCase& c = GetParam();
  const CommandLine parsed = CommandLine::Parse(c.arguments);
  EXPECT_EQ(parsed.action, c.action);
  // Refused rows expect an empty list: files named on a refused command line, as in "check a.cvn
  // b.cvn", are not passed on.
  EXPECT_EQ(parsed.files, c.files);
}

// A first word of check or timeline selects a command; otherwise the words are files for the
// editor. The word -style is skipped, neither a file nor an error, while the unknown --frobnicate
// is refused. A --help after a file still wins, and the file is then not listed.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineCases,
    testing::Values(ParseCase{{"marvisto"}, Action::OpenEditor, {}},
                    ParseCase{{"marvisto", "a.cvn", "b.cvn"}, Action::OpenEditor, {"a.cvn", "b.cvn"}},
                    ParseCase{{"marvisto", "-style", "a.cvn"}, Action::OpenEditor, {"a.cvn"}},
                    ParseCase{{"marvisto", "a.cvn", "--help"}, Action::ShowHelp, {}},
                    ParseCase{{"marvisto", "--version"}, Action::ShowVersion, {}},
                    ParseCase{{"marvisto", "check", "talk.cvn"}, Action::Check, {"talk.cvn"}},
                    ParseCase{{"marvisto", "check"}, Action::Invalid, {}},
                    ParseCase{{"marvisto", "check", "a.cvn", "b.cvn"}, Action::Invalid, {}},
                    ParseCase{{"marvisto", "--frobnicate"}, Action::Invalid, {}},
                    ParseCase{{"marvisto", "timeline", "talk.cvn"}, Action::Timeline, {"talk.cvn"}},
                    ParseCase{{"marvisto", "timeline"}, Action::Invalid, {}}));

struct TimelineParseCase {
  std::vector<std::string> options;
  std::optional<TimelineOptions> parsed;  // none: the arguments are refused
};

class TimelineOptionCases : public testing::TestWithParam<TimelineParseCase> {};

TEST_P(TimelineOptionCases, ReadsTheOptionsOrRefusesThem) {
  std::vector<std::string> arguments{"marvisto", "timeline", "talk.cvn"};
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  const CommandLine parsed = CommandLine::Parse(arguments);
  // An empty optional stands for a refusal, which must also carry a text for the user.
  const std::optional<TimelineOptions>& expected = GetParam().parsed;
  if (!expected) {
    EXPECT_EQ(parsed.action, Action::Invalid);
    EXPECT_FALSE(parsed.problem.empty());
    return;
  }
  // Stops here on a wrong action, since comparing the options would only add noise; the parser's
  // own reason is printed with the failure.
  ASSERT_EQ(parsed.action, Action::Timeline) << parsed.problem;
  // The file is compared with the fixed name, not with the expected options, because the table's
  // rows leave it unset.
  EXPECT_EQ(parsed.timeline.file, "talk.cvn");
  EXPECT_EQ(parsed.timeline.video, expected->video);
  EXPECT_EQ(parsed.timeline.fps, expected->fps);
  EXPECT_DOUBLE_EQ(parsed.timeline.limitSeconds, expected->limitSeconds);
}

// The first row gives no options and so checks the defaults. The frame rate is tested at its
// edges: 0 is refused, 1000 accepted, 1001 refused. Trailing text as in "60fps" is refused instead
// of being read as 60. A limit of 0 is accepted here, but a negative or infinite one is not.
INSTANTIATE_TEST_SUITE_P(
    Table, TimelineOptionCases,
    testing::Values(TimelineParseCase{{}, TimelineOptions{}},
                    TimelineParseCase{{"--video", "/v/a.mp4", "--fps", "30", "--limit", "12.5"},
                                      TimelineOptions{.video = "/v/a.mp4", .fps = 30, .limitSeconds = 12.5}},
                    TimelineParseCase{{"--limit", "0"}, TimelineOptions{.limitSeconds = 0}},
                    TimelineParseCase{{"--fps", "0"}, std::nullopt},
                    TimelineParseCase{{"--fps", "1000"}, TimelineOptions{.fps = 1000}},
                    TimelineParseCase{{"--fps", "1001"}, std::nullopt},
                    TimelineParseCase{{"--fps", "2147483647"}, std::nullopt},
                    TimelineParseCase{{"--fps", "60fps"}, std::nullopt},
                    TimelineParseCase{{"--limit", "-1"}, std::nullopt},
                    TimelineParseCase{{"--limit", "inf"}, std::nullopt},
                    TimelineParseCase{{"--fps"}, std::nullopt},
                    TimelineParseCase{{"--speed", "2"}, std::nullopt}));

}  // namespace
}  // namespace marvisto

namespace marvisto {
namespace {

struct ExportParseCase {
  std::vector<std::string> options;
  // None: the arguments are refused.
  std::optional<ExportOptions> expected;
};

class ExportOptionCases : public testing::TestWithParam<ExportParseCase> {};

TEST_P(ExportOptionCases, ReadsTheOptionsOrRefusesThem) {
  // Export takes two names, the presentation and the output, so the options under test start at
  // the fifth word.
  std::vector<std::string> arguments{"marvisto", "export", "talk.cvn", "talk.mp4"};
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  const CommandLine parsed = CommandLine::Parse(arguments);
  if (!GetParam().expected) {
    EXPECT_EQ(parsed.action, CommandLine::Action::Invalid);
    return;
  }
  ASSERT_EQ(parsed.action, CommandLine::Action::Export) << parsed.problem;
  const ExportOptions& expected = *GetParam().expected;
  EXPECT_EQ(parsed.exportOptions.file, "talk.cvn");
  EXPECT_EQ(parsed.exportOptions.output, "talk.mp4");
  EXPECT_EQ(parsed.exportOptions.width, expected.width);
  EXPECT_EQ(parsed.exportOptions.height, expected.height);
  EXPECT_EQ(parsed.exportOptions.fps, expected.fps);
  // Plain equality is enough for the row that sets a limit, because 12.5 has an exact binary form.
  EXPECT_EQ(parsed.exportOptions.limitSeconds, expected.limitSeconds);
  EXPECT_EQ(parsed.exportOptions.force, expected.force);
}

// The size must be given as WIDTHxHEIGHT: "1280" alone is refused, as are 0x0 and the odd width
// 641, while 640x360 passes. Unlike timeline, export refuses a limit of 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ExportOptionCases,
    testing::Values(ExportParseCase{{}, ExportOptions{}},
                    ExportParseCase{{"--size", "640x360", "--force", "--fps", "25", "--limit", "12.5"},
                                    ExportOptions{.width = 640, .height = 360, .fps = 25, .limitSeconds = 12.5, .force = true}},
                    ExportParseCase{{"--size", "641x360"}, std::nullopt},
                    ExportParseCase{{"--size", "1280"}, std::nullopt},
                    ExportParseCase{{"--size", "0x0"}, std::nullopt},
                    ExportParseCase{{"--fps", "0"}, std::nullopt},
                    ExportParseCase{{"--limit", "0"}, std::nullopt},
                    ExportParseCase{{"--limit"}, std::nullopt},
                    ExportParseCase{{"--loop"}, std::nullopt}));

struct ProblemCase {
  std::vector<std::string> arguments;
  std::string problem;
};

class CommandLineProblems : public testing::TestWithParam<ProblemCase> {};

// The reason is compared as a whole, so changing a message means changing its row.
TEST_P(CommandLineProblems, SayWhatIsWrong) {
  const CommandLine parsed = CommandLine::Parse(GetParam().arguments);
  EXPECT_EQ(parsed.action, CommandLine::Action::Invalid);
  EXPECT_EQ(parsed.problem, GetParam().problem);
}

// The first two rows differ only in the word after --bogus, yet expect the same text: an unknown
// name is reported as such, whether or not a value follows, and not as missing a value. In the
// last row --strict does not count as a file, so the complaint is about the number of files.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineProblems,
    testing::Values(ProblemCase{{"marvisto", "timeline", "f.cvn", "--bogus"}, "unknown option --bogus"},
                    ProblemCase{{"marvisto", "timeline", "f.cvn", "--bogus", "1"}, "unknown option --bogus"},
                    ProblemCase{{"marvisto", "timeline", "f.cvn", "--fps"}, "--fps needs a value"},
                    ProblemCase{{"marvisto", "timeline", "f.cvn", "g.cvn"}, "unexpected argument g.cvn"},
                    ProblemCase{{"marvisto", "export", "f.cvn", "f.mp4", "--loop"}, "unknown option --loop"},
                    ProblemCase{{"marvisto", "export", "f.cvn", "f.mp4", "--size"}, "--size needs a value"},
                    ProblemCase{{"marvisto", "check", "f.cvn", "--bogus"}, "unknown option --bogus"},
                    ProblemCase{{"marvisto", "check", "--strict"}, "check takes exactly one file"}));

TEST(CheckCommandLine, StrictMayComeBeforeOrAfterTheFile) {
  // Both orders must give the same result, so the option cannot be taken for the file name when it
  // comes first.
  for (const auto& arguments : {std::vector<std::string>{"marvisto", "check", "--strict", "talk.cvn"},
                                std::vector<std::string>{"marvisto", "check", "talk.cvn", "--strict"}}) {
    const CommandLine parsed = CommandLine::Parse(arguments);
    ASSERT_EQ(parsed.action, CommandLine::Action::Check) << parsed.problem;
    EXPECT_EQ(parsed.check.file, "talk.cvn");
    EXPECT_TRUE(parsed.check.strict);
  }
  EXPECT_FALSE(CommandLine::Parse({"marvisto", "check", "talk.cvn"}).check.strict);
}

// The output name is required and is not derived from the presentation's name.
TEST(ExportCommandLine, NeedsAPresentationAndAnOutput) {
  EXPECT_EQ(CommandLine::Parse({"marvisto", "export", "talk.cvn"}).action, CommandLine::Action::Invalid);
}

}  // namespace
}  // namespace marvisto
