/*
 * Starts programs with their output on a pipe, ends them, and tells how many cores and how much
 * load a run has. The caller owns the Child it gets and must pass it to StopChild once, which
 * frees both the process and the pipe.
 */
#include "ChildProcess.h"

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace marvisto::bench {

Child StartChild(std::vector<std::string> arguments,
                 const std::vector<std::pair<std::string, std::string>>& environment, const Cores& cores,
                 ChildErrors errors) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::exit(1);
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    // Affinity and variables are set after the fork, so they apply to the child and leave the
    // benchmark itself unchanged.
    if (cores) {
      cpu_set_t set;
      CPU_ZERO(&set);
      for (const int core : *cores) CPU_SET(core, &set);
      sched_setaffinity(0, sizeof set, &set);
    }
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    dup2(pipeEnds[1], STDOUT_FILENO);
    if (errors == ChildErrors::ToThePipe) dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    if (errors == ChildErrors::Dropped && !std::freopen("/dev/null", "w", stderr)) _exit(126);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when the program could not be run.
    _exit(127);
  }
  // With the parent's write end closed, a read reports the end once no process holds the pipe for
  // writing.
  close(pipeEnds[1]);
  return {pid, pipeEnds[0], {}};
}

void StopChild(Child& child) {
  kill(child.pid, SIGKILL);
  waitpid(child.pid, nullptr, 0);
  close(child.output);
}

int CoresOf(const Cores& cores) {
  if (cores) return static_cast<int>(cores->size());
  cpu_set_t set;
  sched_getaffinity(0, sizeof set, &set);
  return CPU_COUNT(&set);
}

double LoadAverage() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

}  // namespace marvisto::bench
