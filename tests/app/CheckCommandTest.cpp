/*
 * Tests the check command, which prints a presentation's contents and names the media it cannot
 * find. Most tests write a small file into a scratch folder, run the command in-process through
 * Check, and compare the exit code and both output streams. The last two start the built program
 * instead, because crashes, hangs and the real exit code show only there. Expected outputs are
 * mostly compared whole, so a change to the wording or the order of lines has to be made here too.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/CheckCommand.h"
#include "support/ScratchFolder.h"

namespace marvisto {
namespace {

struct CheckResult {
  int exitCode;
  std::string out;
  std::string err;
};

// Calls the command directly with string streams in place of the real output, so a test can
// compare the two streams separately.
CheckResult Check(const std::string& path, bool strict = false) {
  std::ostringstream out, err;
  const int exitCode = RunCheckCommand({.file = path, .strict = strict}, out, err);
  return {exitCode, out.str(), err.str()};
}

// The media named in the sample are not expected on the test machine, hence the two "not found"
// lines at the end. The exit code is still 0 because the check is not strict, and the https
// address is not looked for.
TEST(CheckCommand, ListsCollectionsMarksPlaybackTypeAndMusic) {
  const CheckResult result = Check(DataFile("two-videos-with-music.cvn").string());
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "collection name: Intro  path: /videos/intro.mp4  duration: 60  volume: 0.5  opacity: 1  marks: 2\n"
            "Type: Jump  Time: 12  Value: 30  RepeatCount: 0  changeDone: False  firedCount: 0 resetFcTime: 0  "
            "resetFcCount: 0\n"
            "Type: Loop  Time: 40.5  Value: 35  RepeatCount: 2  changeDone: False  firedCount: 0 resetFcTime: 0  "
            "resetFcCount: 0\n"
            "collection name: (none)  path: https://example.org/talk.mp4  duration: 20  volume: 1  opacity: 0.75  "
            "marks: 1\n"
            "Type: CropZoom  Time: 3  Value: -1  RepeatCount: 0  changeDone: False  firedCount: 0 resetFcTime: 0  "
            "resetFcCount: 0\n"
            "playbackType: MultiScreen\n"
            "audioTrack file: /music/theme.mp3  volume: 0.8\n"
            "video not found: /videos/intro.mp4\n"
            "music not found: /music/theme.mp3\n");
}

// GoogleTest builds a new fixture for each test, so each starts with its own scratch folder and
// file names may repeat between tests.
class CheckCommandFiles : public testing::Test {
 protected:
  // A name may include a folder, as in "media/talk.cvn", but that folder must exist already, since
  // ofstream does not create it. Binary mode writes the bytes as given. The full path is returned,
  // ready for Check.
  std::string Write(const std::string& name, const std::string& contents) {
    const auto path = scratch.Path() / name;
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
  }
  ScratchFolder scratch;
};

struct ErrorCase {
  std::string name;
  std::string contents;
  std::string message;  // what the error line must say after "error: "; empty = any message
};

// An empty file and a JSON null each have a fixed message. For the other cases only the "error: "
// prefix is required, so the wording of those errors may change without breaking the test.
TEST_F(CheckCommandFiles, ReaderErrorsGiveExitOneAndTheMessage) {
  const std::vector<ErrorCase> cases = {
      {"empty.cvn", "", "Missing argument: contents"},
      {"null.cvn", "null", "Missing argument: cuevane"},
      {"malformed.cvn", "{\"markCollections\": [", ""},
      {"wrong-kind.cvn", "{\"markCollections\": [{\"marks\": [{\"bc\": \"soon\"}]}]}", ""},
      {"not-an-object.cvn", "[1, 2, 3]", ""},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CheckResult result = Check(Write(c.name, c.contents));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    ASSERT_TRUE(result.err.starts_with("error: ")) << result.err;
    if (!c.message.empty()) {
      EXPECT_EQ(result.err, "error: " + c.message + "\n");
    }
  }
}

TEST_F(CheckCommandFiles, AFileThatCannotBeReadIsNamedWithTheReason) {
  const std::filesystem::path folder = scratch.Path();
  // The link's target is relative, so it resolves inside the scratch folder, where no nowhere.cvn
  // exists. The link itself does exist, which is why its message differs from that of gone.cvn.
  std::filesystem::create_symlink("nowhere.cvn", folder / "dangling.cvn");
  // Opening a FIFO for reading normally blocks until a writer appears, so the command has to
  // recognise the file's kind before it opens it; otherwise this test would hang.
  ASSERT_EQ(::mkfifo((folder / "fifo.cvn").c_str(), 0600), 0);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {(folder / "gone.cvn").string(), (folder / "gone.cvn").string() + ": no such file"},
      {folder.string(), folder.string() + ": a folder, not a file"},
      {(folder / "dangling.cvn").string(), (folder / "dangling.cvn").string() + ": a symbolic link to a missing file"},
      {(folder / "fifo.cvn").string(), (folder / "fifo.cvn").string() + ": not a regular file"},
      {"", "no file name given"},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path);
    const CheckResult result = Check(path);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "error: " + message + "\n");
  }
}

TEST_F(CheckCommandFiles, AFileThatIsNotAPresentationIsSaidToBeSo) {
  // The first contents hold zero bytes, so the length 16 is passed; without it the string would
  // end at the first zero and be empty. The literal is split after \x20 because the f of "ftyp"
  // would otherwise be read as another hex digit.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a.mp4", std::string("\0\0\0\x20" "ftypisom\0\0\x02\0", 16)},
      {"player.log", "2024-05-01 12:00 started\n"},
      {"list.json", "[1, 2, 3]"},
      {"spaces.cvn", "  \n "},
  };
  for (const auto& [name, contents] : cases) {
    SCOPED_TRACE(name);
    const std::string path = Write(name, contents);
    const CheckResult result = Check(path);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "error: '" + path + "' is not a presentation\n");
  }
  // A presentation cut short is still told where its text breaks off.
  const CheckResult truncated = Check(Write("cut.cvn", "{\"markCollections\": ["));
  EXPECT_TRUE(truncated.err.starts_with("error: parse error at byte ")) << truncated.err;
}

TEST_F(CheckCommandFiles, EachVideoOrMusicFileNotFoundIsNamedAndFailsAStrictCheck) {
  std::filesystem::create_directory(scratch.Path() / "media");
  const std::string here = Write("media/here.mp4", "video");
  // The presentation names this file without a folder, so it is found by looking beside talk.cvn.
  // The name elsewhere.mp4 is written the same way but has no such file, and is reported.
  Write("media/beside.mp4", "video");
  const std::string gone = (scratch.Path() / "media/gone.mp4").string();
  const std::string presentation =
      Write("media/talk.cvn", "{\"markCollections\":[{\"bm\":\"" + here + "\"},{\"bm\":\"" + gone +
                                   "\"},{\"bm\":\"beside.mp4\"},{\"bm\":\"elsewhere.mp4\"},"
                                   "{\"bm\":\"https://example.org/talk.mp4\"},{\"bm\":\"Webcam Stream:Camera\"}],"
                                   "\"audioTracks\":[{\"ow\":\"" + here + "\"},{\"ow\":\"/music/theme.mp3\"}]}");
  // Missing videos come first, in the order of their collections, then missing music. The web
  // address and the webcam entry are not files to look for, so neither may appear here.
  const std::string missing =
      "video not found: " + gone + "\nvideo not found: elsewhere.mp4\nmusic not found: /music/theme.mp3\n";

  const CheckResult lenient = Check(presentation);
  EXPECT_EQ(lenient.exitCode, 0);
  // Including the end of the last track's line pins that the missing files follow it directly,
  // with nothing in between.
  EXPECT_TRUE(lenient.out.ends_with("volume: 1\n" + missing)) << lenient.out;

  const CheckResult strict = Check(presentation, true);
  EXPECT_EQ(strict.exitCode, 1);
  // Strictness changes the exit code alone; the printed text must stay the same.
  EXPECT_EQ(strict.out, lenient.out);

  const CheckResult complete = Check(Write("media/complete.cvn", "{\"markCollections\":[{\"bm\":\"" + here + "\"}]}"), true);
  EXPECT_EQ(complete.exitCode, 0);
  EXPECT_EQ(complete.out.find("not found"), std::string::npos) << complete.out;
}

// The reader decodes the JSON escapes into real control characters, and the printed text must show
// them as visible escapes again. Printed raw, the line break in the name would start a line of its
// own that looks like the command's output, and the escape character could drive the terminal.
TEST_F(CheckCommandFiles, ControlCharactersAreEscapedAndLongValuesCut) {
  const std::string presentation = Write(
      "evil.cvn",
      "{\"markCollections\":[{\"bl\":\"\\u001b]0;owned\\u0007\\nforged line\\r\",\"bm\":\"/v/a\\u009bb.mp4\","
      "\"marks\":[{\"bc\":1,\"bd\":2,\"be\":0,\"bf\":0}]}],\"audioTracks\":[{\"ow\":\"/m/\\tx.mp3\",\"ox\":1}]}");
  const CheckResult result = Check(presentation);
  EXPECT_EQ(result.out,
            "collection name: \\x1b]0;owned\\x07\\nforged line\\r  path: /v/a\\u009bb.mp4  duration: 0  volume: 1  "
            "opacity: 1  marks: 1\n"
            "Type: Speed  Time: 1  Value: 2  RepeatCount: 0  changeDone: False  firedCount: 0 resetFcTime: 0  "
            "resetFcCount: 0\n"
            "playbackType: SingleScreen\n"
            "audioTrack file: /m/\\tx.mp3  volume: 1\n"
            "video not found: /v/a\\u009bb.mp4\n"
            "music not found: /m/\\tx.mp3\n");

  // The number has 10,001 digits. The error must stay under 300 characters and show "..." where
  // text was left out, rather than repeat the whole value.
  const CheckResult huge = Check(Write("huge.cvn", "{\"playbackType\":1" + std::string(10000, '0') + "}"));
  EXPECT_EQ(huge.exitCode, 1);
  EXPECT_LT(huge.err.size(), 300U) << huge.err;
  EXPECT_NE(huge.err.find("..."), std::string::npos) << huge.err;
}

// The real program on hostile input: it must exit with 1 and a message, never crash.
TEST_F(CheckCommandFiles, TheProgramSurvivesGarbage) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(20261230);
  std::string binary(64 * 1024, '\0');
  for (char& byte : binary) byte = static_cast<char>(random());
  const std::string valid = "{\"markCollections\":[{\"marks\":[{\"bc\":12.5,\"bd\":2.0,\"be\":0,\"bf\":0}]}]}";

  // The inputs strain different things: 200,000 open brackets and 100,000 nested objects would
  // exhaust the stack of a parser that recurses per level, while 40 MiB of blanks put the
  // misplaced string far into the text.
  const std::vector<std::pair<std::string, std::string>> inputs = {
      {"binary.cvn", binary},
      {"truncated.cvn", valid.substr(0, valid.size() / 2)},
      {"deep-arrays.cvn", std::string(200000, '[')},
      {"deep-objects.cvn", [] {
         std::string text;
         for (int i = 0; i < 100000; ++i) text += "{\"a\":";
         return text;
       }()},
      {"huge.cvn", "{\"markCollections\":[" + std::string(40 * 1024 * 1024, ' ') + "\"x\"]}"},
      {"huge-number.cvn", "{\"playbackType\":1" + std::string(5000, '0') + "}"},
  };
  for (const auto& [name, contents] : inputs) {
    SCOPED_TRACE(name);
    QProcess program;
    program.start(QString::fromUtf8(MARVISTO_EXECUTABLE), {"check", QString::fromStdString(Write(name, contents))});
    // A program that hangs fails here after a minute instead of stalling the whole test run.
    ASSERT_TRUE(program.waitForFinished(60000));
    // QProcess gives a meaningful exit code only after a normal exit, so a crash has to be ruled
    // out separately.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.readAllStandardError().startsWith("error: "));
  }
}

// Covers the way from the program's own arguments to its standard output, which the in-process
// tests bypass.
TEST(CheckCommandProgram, PrintsTheDocumentAndExitsZero) {
  QProcess program;
  program.start(QString::fromUtf8(MARVISTO_EXECUTABLE), {"check", QString::fromStdString(DataFile("two-videos-with-music.cvn").string())});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(program.readAllStandardOutput().startsWith("collection name: Intro"));
}

}  // namespace
}  // namespace marvisto
