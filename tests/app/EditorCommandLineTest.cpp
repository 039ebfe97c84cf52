#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QElapsedTimer>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

extern char** environ;

namespace marvisto {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The editor started with raw argument bytes, its folders in scratch; stopped when the test ends.
class EditorProcess {
 public:
  EditorProcess(const ScratchFolder& scratch, const std::vector<std::string>& arguments) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    for (const char* name : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"}) {
      environment.push_back(std::string(name) + "=" + scratch.Path().string());
    }
    environment.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> argv{const_cast<char*>(MARVISTO_EXECUTABLE)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    started = posix_spawn(&pid, MARVISTO_EXECUTABLE, nullptr, nullptr, argv.data(), envp.data()) == 0;
  }
  ~EditorProcess() {
    if (!started) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  EditorProcess(const EditorProcess&) = delete;
  EditorProcess& operator=(const EditorProcess&) = delete;

  bool started = false;

 private:
  pid_t pid = 0;
};

// Waits for the editor to write a line containing one of the texts to its log, up to a minute.
std::string LogLineWithAnyOf(const std::filesystem::path& log, const std::vector<std::string>& texts) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 60000) {
    std::istringstream lines(ReadAll(log));
    for (std::string line; std::getline(lines, line);) {
      for (const std::string& text : texts) {
        if (line.find(text) != std::string::npos) return line;
      }
    }
    QThread::msleep(50);
  }
  return {};
}

TEST(EditorCommandLine, AFileNameThatIsNotUtf8IsOpenedByItsBytes) {
  const ScratchFolder scratch;
  // Broken on purpose: the log then says what became of the file, read or not found.
  const std::filesystem::path file = scratch.Path() / "caf\xe9.cvn";
  std::ofstream(file) << "{\"markCollections\":";

  const EditorProcess editor(scratch, {file.string()});
  ASSERT_TRUE(editor.started);
  const std::string line =
      LogLineWithAnyOf(scratch.Path() / "Marvisto" / "output_log.txt", {"parse error", "caf"});

  EXPECT_NE(line.find("parse error at byte 19"), std::string::npos) << line;
}

}  // namespace
}  // namespace marvisto
