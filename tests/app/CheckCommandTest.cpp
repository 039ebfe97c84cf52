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

CheckResult Check(const std::string& path) {
  std::ostringstream out, err;
  const int exitCode = RunCheckCommand(path, out, err);
  return {exitCode, out.str(), err.str()};
}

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
            "audioTrack file: /music/theme.mp3  volume: 0.8\n");
}

class CheckCommandFiles : public testing::Test {
 protected:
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
    if (!c.message.empty()) EXPECT_EQ(result.err, "error: " + c.message + "\n");
  }
}

TEST_F(CheckCommandFiles, AFileThatCannotBeReadIsNamedWithTheReason) {
  const std::filesystem::path folder = scratch.Path();
  std::filesystem::create_symlink("nowhere.cvn", folder / "dangling.cvn");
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

// The real program on hostile input: it must exit with 1 and a message, never crash.
TEST_F(CheckCommandFiles, TheProgramSurvivesGarbage) {
  std::mt19937 random(20261230);
  std::string binary(64 * 1024, '\0');
  for (char& byte : binary) byte = static_cast<char>(random());
  const std::string valid = "{\"markCollections\":[{\"marks\":[{\"bc\":12.5,\"bd\":2.0,\"be\":0,\"bf\":0}]}]}";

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
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.readAllStandardError().startsWith("error: "));
  }
}

TEST(CheckCommandProgram, PrintsTheDocumentAndExitsZero) {
  QProcess program;
  program.start(QString::fromUtf8(MARVISTO_EXECUTABLE), {"check", QString::fromStdString(DataFile("two-videos-with-music.cvn").string())});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(program.readAllStandardOutput().startsWith("collection name: Intro"));
}

}  // namespace
}  // namespace marvisto
