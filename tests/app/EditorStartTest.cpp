#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/Cuevane.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

extern char** environ;

namespace marvisto {
namespace {

constexpr int starts = 25;
// A start takes well under a second here; a hung one never gets there.
constexpr int startDeadlineMs = 30000;

// `marvisto --play FILE` on the test command's X display, its folders in scratch, its standard
// output on a pipe; killed when done with.
class StartedEditor {
 public:
  StartedEditor(const std::filesystem::path& home, const std::filesystem::path& presentation) {
    std::vector<std::string> environment{std::string("DISPLAY=") + std::getenv("MARVISTO_TEST_DISPLAY"),
                                         "QT_QPA_PLATFORM=xcb", "MARVISTO_REPORT_FIRST_PICTURE=1"};
    for (const char* name : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"}) {
      environment.push_back(std::string(name) + "=" + home.string());
    }
    // Ours first: the first of a name is the one a program reads.
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string play = "--play";
    std::string file = presentation.string();
    std::vector<char*> argv{const_cast<char*>(MARVISTO_EXECUTABLE), play.data(), file.data(), nullptr};

    int ends[2];
    if (pipe(ends) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    started = posix_spawn(&pid, MARVISTO_EXECUTABLE, &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    output = ends[0];
  }
  ~StartedEditor() {
    if (started) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (output >= 0) close(output);
  }
  StartedEditor(const StartedEditor&) = delete;
  StartedEditor& operator=(const StartedEditor&) = delete;

  // Whether the editor says it drew a picture on every screen before the deadline.
  bool ShowsEveryScreen() {
    QElapsedTimer waited;
    waited.start();
    std::string seen;
    while (started && waited.elapsed() < startDeadlineMs) {
      pollfd polled{output, POLLIN, 0};
      if (poll(&polled, 1, static_cast<int>(startDeadlineMs - waited.elapsed())) <= 0) return false;
      char buffer[512];
      const ssize_t count = read(output, buffer, sizeof buffer);
      if (count <= 0) return false;
      seen.append(buffer, static_cast<std::size_t>(count));
      if (seen.find("first picture on every screen") != std::string::npos) return true;
    }
    return false;
  }

  bool started = false;

 private:
  pid_t pid = 0;
  int output = -1;
};

// Several players opening their sound and pictures at once once hung a start for good.
TEST(EditorStart, FourScreensStartEveryTimeInARow) {
  if (std::getenv("MARVISTO_TEST_DISPLAY") == nullptr) GTEST_SKIP() << "needs the X display the test command provides";
  const ScratchFolder scratch;
  Cuevane document("unused.cvn", nullptr, PlaybackType::MultiScreen);
  for (int index = 0; index < 4; ++index) document.AddCollection(TestMedia::Video({.seconds = 4.0 + index}).string());
  const std::filesystem::path presentation = scratch.Path() / "four.cvn";
  document.SaveTo(presentation.string(), true);

  for (int start = 1; start <= starts; ++start) {
    // A first start each time: its own settings and data folders.
    const std::filesystem::path home = scratch.Path() / ("home-" + std::to_string(start));
    std::filesystem::create_directories(home);
    StartedEditor editor(home, presentation);
    ASSERT_TRUE(editor.started);
    ASSERT_TRUE(editor.ShowsEveryScreen()) << "start " << start << " of " << starts << " showed no picture";
  }
}

}  // namespace
}  // namespace marvisto
