/*
 * Makes exports fail, or stops them part way, and checks the exit code, the message and that the
 * output folder holds no leftovers. The fixture writes a valid two-second presentation and an
 * empty output folder, and To() builds options for it; a test that needs a bad input overwrites
 * the presentation first. Most tests run the command in this process through Export, some step a
 * VideoExport by hand, and those about signals, full disks and arguments start the built program.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ExportMedia.h"
#include "app/ExportCommand.h"
#include "app/VideoExport.h"
#include "support/LoopbackWebService.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

namespace fs = std::filesystem;

using ExportMedia::CommandResult;
using ExportMedia::Export;

// Gives bare names, sorted because a directory is listed in no fixed order. Hidden files are
// listed too, so a leftover temporary file would show up.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename());
  std::ranges::sort(files);
  return files;
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ExportFailures : public testing::Test {
 protected:
  ExportFailures() {
    ExportMedia::WritePresentation(presentation, {TestMedia::SolidColour("green", 2)}, "");
    fs::create_directory(outputs);
  }

  ExportOptions To(const fs::path& output) const {
    return {.file = presentation.string(), .output = output.string(), .width = 640, .height = 360};
  }

  ScratchFolder folder;
  fs::path presentation = folder.File("talk.cvn");
  fs::path outputs = folder.File("out");
};

TEST_F(ExportFailures, AMissingVideoIsNamedBeforeAnythingIsWritten) {
  const fs::path missing = folder.File("gone.mp4");
  ExportMedia::WritePresentation(presentation, {missing}, "");

  const CommandResult result = Export(To(outputs / "talk.mp4"));

  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("error: cannot read '" + missing.string() + "'"), std::string::npos) << result.err;
  EXPECT_TRUE(FilesIn(outputs).empty());
}

// The metadata filters in these graphs print to written.txt when they run, so the file must still
// be missing at the end.
TEST_F(ExportFailures, FilterGraphsAsVideoOrMusicWriteNothingAndAreNamed) {
  const std::string written = folder.File("written.txt").string();
  const std::string video = "av://lavfi:testsrc=d=1,metadata=mode=print:file=" + written;
  const std::string music = "av://lavfi:sine=d=0.05,ametadata=mode=print:file=" + written;
  // The first round has a graph as its only video, the second a real video with a graph as music.
  // Here the music alone is enough to fail the export.
  for (const auto& [videos, tracks] :
       std::vector<std::pair<std::vector<fs::path>, std::vector<std::pair<fs::path, float>>>>{
           {{video}, {}}, {{TestMedia::SolidColour("green", 2)}, {{music, 1.0F}}}}) {
    ExportMedia::WritePresentation(presentation, videos, "", false, tracks);
    const CommandResult result = Export(To(outputs / "talk.mp4"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("av://lavfi:"), std::string::npos) << result.err;
    EXPECT_TRUE(FilesIn(outputs).empty());
  }
  EXPECT_FALSE(fs::exists(written));
}

TEST_F(ExportFailures, AVideoLinkIsExportedOnlyOverATrustedConnection) {
  const LoopbackWebService service;
  const std::string link = service.FileLink(TestMedia::SolidColour("green", 2));
  ExportMedia::WritePresentation(presentation, {link}, "");
  {
    // Lasts until the end of this block, so the export after it runs with the service's extra
    // trust back in place and succeeds from the same presentation.
    const LoopbackWebService::WithoutExtraTrust untrusted;
    const CommandResult result = Export(To(outputs / "talk.mp4"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("error: cannot read '" + link + "'"), std::string::npos) << result.err;
    EXPECT_TRUE(FilesIn(outputs).empty());
  }
  const CommandResult result = Export(To(outputs / "talk.mp4"));
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NEAR(ExportMedia::DurationSeconds(outputs / "talk.mp4"), 2, 0.1);
}

TEST_F(ExportFailures, AVideoOfUnknownLengthIsNamed) {
  // A bare H.264 stream says nothing of its length.
  const fs::path stream = folder.File("bare.h264");
  QProcess ffmpeg;
  // Copies the encoded pictures without the container, which is where the length was kept. The
  // ffmpeg program must be on the path.
  ffmpeg.start("ffmpeg", {"-v", "error", "-i", QString::fromStdString(TestMedia::SolidColour("green", 2).string()),
                          "-an", "-c:v", "copy", "-f", "h264", QString::fromStdString(stream.string())});
  ASSERT_TRUE(ffmpeg.waitForFinished(60000));
  ExportMedia::WritePresentation(presentation, {stream}, "");

  const CommandResult result = Export(To(outputs / "talk.mp4"));

  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "error: cannot tell how long '" + stream.string() + "' lasts\n");
  EXPECT_TRUE(FilesIn(outputs).empty());
}

TEST_F(ExportFailures, AnUnreadablePresentationIsNamed) {
  const CommandResult result =
      Export({.file = DataFile("truncated.cvn").string(), .output = (outputs / "talk.mp4").string()});

  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.err.starts_with("error: cannot read the presentation '")) << result.err;
  EXPECT_TRUE(FilesIn(outputs).empty());
}

TEST_F(ExportFailures, AnOutputThatExistsIsReplacedOnlyWhenForced) {
  const fs::path output = outputs / "talk.mp4";
  std::ofstream(output) << "keep me";

  // The refusal must come before the file is touched, so its old contents are read back
  // afterwards.
  const CommandResult refused = Export(To(output));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "error: '" + output.string() + "' already exists; --force replaces it\n");
  EXPECT_EQ(Contents(output), "keep me");

  ExportOptions forced = To(output);
  forced.force = true;
  EXPECT_EQ(Export(forced).exitCode, 0);
  EXPECT_NEAR(ExportMedia::DurationSeconds(output), 2, 0.1);
  // Also shows that the forced export left no temporary file beside the result.
  EXPECT_EQ(FilesIn(outputs), std::vector<fs::path>{"talk.mp4"});
}

TEST_F(ExportFailures, AFolderThatIsNotThereIsNamed) {
  const CommandResult result = Export(To(outputs / "nowhere" / "talk.mp4"));

  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "error: cannot write in '" + (outputs / "nowhere").string() + "': no such folder\n");
}

TEST_F(ExportFailures, TheOutputMayNotBeOneOfThePresentationsVideos) {
  // The same arguments as in the fixture's constructor, so that the output is the very video the
  // presentation plays. Force is set to get past the refusal to replace an existing file, which
  // would otherwise answer first.
  ExportOptions options = To(TestMedia::SolidColour("green", 2));
  options.force = true;

  const CommandResult result = Export(options);

  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("is one of the presentation's videos"), std::string::npos) << result.err;
}

TEST_F(ExportFailures, AnExportLeftUnfinishedLeavesNoFile) {
  {
    VideoExport job(To(outputs / "talk.mp4"));
    // Ten steps are well short of the 2 s video, so the job is still unfinished when the output's
    // name is checked and it is abandoned.
    for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(job.Step());
    EXPECT_FALSE(fs::exists(outputs / "talk.mp4"));
    job.Abandon();
    EXPECT_TRUE(FilesIn(outputs).empty());
  }
  {
    // This job is dropped without Abandon(), so its destructor has to clean up. The folder is
    // looked at only after the block has ended.
    VideoExport job(To(outputs / "talk.mp4"));
    ASSERT_TRUE(job.Step());
  }
  EXPECT_TRUE(FilesIn(outputs).empty());
}

QString Program() { return QString::fromUtf8(MARVISTO_EXECUTABLE); }

// A disk that fills up: the shell limits the size of files its child may write.
TEST_F(ExportFailures, AFullDiskGivesAClearErrorAndNoFile) {
  QProcess program;
  // Going over the limit raises SIGXFSZ, which would kill the program. An ignored signal stays
  // ignored across exec, so the write fails with "File too large" instead and the program can
  // report it. The limit of 8 counts blocks of 1024 bytes, and the arguments after the command
  // become $0, $1 and $2.
  const QString command = "trap '' XFSZ; ulimit -f 8; exec \"$0\" export \"$1\" \"$2\" --size 640x360";
  program.start("bash", {"-c", command, Program(), QString::fromStdString(presentation.string()),
                         QString::fromStdString((outputs / "talk.mp4").string())});
  ASSERT_TRUE(program.waitForFinished(120000));

  EXPECT_EQ(program.exitCode(), 1);
  EXPECT_TRUE(program.readAllStandardError().toStdString().ends_with(
      "error: cannot write '" + (outputs / "talk.mp4").string() + "': File too large\n"));
  EXPECT_TRUE(FilesIn(outputs).empty());
}

// The export program, started on a long video and stopped by a signal once it has begun writing.
class StoppedExport : public ExportFailures, public testing::WithParamInterface<int> {
 protected:
  // Returns all that the program wrote to standard error, before and after the signal. The longer
  // video, 20 s or 600 frames at 30 per second, gives the signal time to arrive before the export
  // is done.
  std::string Run(int signal) {
    ExportMedia::WritePresentation(presentation, {TestMedia::SolidColour("green", 20)}, "");
    program.setReadChannel(QProcess::StandardError);
    program.start(Program(), {"export", QString::fromStdString(presentation.string()),
                              QString::fromStdString((outputs / "talk.mp4").string())});
    const std::string started = "exporting 600 frames (20.000 s) to " + (outputs / "talk.mp4").string() + "\n";
    std::string err;
    // The line may arrive in pieces, so the text is gathered until it holds the whole line. The
    // wait gives up when 60 s pass without output or the program ends.
    while (err.find(started) == std::string::npos && program.waitForReadyRead(60000))
      err += program.readAllStandardError().toStdString();
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_NE(err.find(started), std::string::npos) << err;
    kill(static_cast<pid_t>(program.processId()), signal);
    EXPECT_TRUE(program.waitForFinished(60000));
    return err + program.readAllStandardError().toStdString();
  }

  QProcess program;
};

TEST_F(StoppedExport, AnInterruptedExportSaysSoAndLeavesNoFile) {
  const std::string err = Run(SIGINT);

  // 128 plus 2, the number of SIGINT, as shells report it. The program gets there by exiting
  // normally, after it has cleaned up and printed its message.
  EXPECT_EQ(program.exitCode(), 130);
  EXPECT_TRUE(err.ends_with("error: export interrupted; nothing was written\n")) << err;
  EXPECT_TRUE(FilesIn(outputs).empty());
}

bool FolderTakesUnnamedFiles(const fs::path& folder) {
  // O_TMPFILE opens a file that has no name in the folder, and the system frees it once it is
  // closed. File systems without support refuse the open, which is the answer wanted here.
  const int file = open(folder.c_str(), O_TMPFILE | O_RDWR, 0600);
  if (file < 0) return false;
  close(file);
  return true;
}

TEST_F(StoppedExport, AKilledExportLeavesNoFile) {
  // SIGKILL cannot be caught, so no clean-up code runs. The folder stays empty only if the
  // unfinished file never had a name in it.
  if (!FolderTakesUnnamedFiles(outputs)) GTEST_SKIP() << "this file system keeps a hidden file until it is removed";
  Run(SIGKILL);

  // QProcess reports a death by signal as a crash, which shows that the kill came before the
  // export could finish.
  EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
  EXPECT_TRUE(FilesIn(outputs).empty());
}

// Checks that the arguments reach the export: at 25 frames per second a limit of 1 s makes 25
// frames out of the 2 s video.
TEST(ExportCommandProgram, WritesTheVideoAndSaysWhatItMade) {
  ScratchFolder folder;
  const fs::path presentation = folder.File("talk.cvn");
  ExportMedia::WritePresentation(presentation, {TestMedia::SolidColour("green", 2)}, "");
  QProcess program;
  program.start(Program(), {"export", QString::fromStdString(presentation.string()),
                            QString::fromStdString(folder.File("talk.mp4").string()), "--size", "320x180", "--fps",
                            "25", "--limit", "1"});
  ASSERT_TRUE(program.waitForFinished(60000));

  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  EXPECT_EQ(program.readAllStandardOutput().toStdString(), folder.File("talk.mp4").string() + ": 25 frames, 1.000 s\n");
  EXPECT_NEAR(ExportMedia::DurationSeconds(folder.File("talk.mp4")), 1, 0.05);
}

}  // namespace
}  // namespace marvisto
