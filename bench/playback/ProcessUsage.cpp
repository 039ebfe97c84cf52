#include "ProcessUsage.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace marvisto::bench {
namespace {

constexpr double kibPerMib = 1024;

std::string ProcFile(pid_t pid, const char* name) { return "/proc/" + std::to_string(pid) + "/" + name; }

// Fields 14 and 15 of stat, user and system time in clock ticks; the name before them may hold blanks.
std::optional<double> CpuSecondsOf(pid_t pid) {
  std::ifstream file(ProcFile(pid, "stat"));
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  const auto nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(nameEnd + 2));
  std::string field;
  // After the name come state (field 3) and ten more before utime.
  for (int skipped = 0; skipped < 11; ++skipped) fields >> field;
  long long userTicks = 0;
  long long systemTicks = 0;
  if (!(fields >> userTicks >> systemTicks)) return std::nullopt;
  return static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A "Name:   1234 kB" line of a status-like file, in MiB; 0 when absent.
double MebibytesOf(const std::string& path, const std::string& name) {
  std::ifstream file(path);
  std::string line;
  const std::string prefix = name + ":";
  while (std::getline(file, line)) {
    if (!line.starts_with(prefix)) continue;
    return std::stod(line.substr(prefix.size())) / kibPerMib;
  }
  return 0;
}

}  // namespace

std::optional<ProcessUsage> ProcessUsage::Of(pid_t pid) {
  const auto cpu = CpuSecondsOf(pid);
  if (!cpu) return std::nullopt;
  ProcessUsage usage;
  usage.cpuSeconds = *cpu;
  usage.rssMiB = MebibytesOf(ProcFile(pid, "status"), "VmRSS");
  usage.hwmMiB = MebibytesOf(ProcFile(pid, "status"), "VmHWM");
  usage.pssMiB = MebibytesOf(ProcFile(pid, "smaps_rollup"), "Pss");
  return usage;
}

ProcessUsage& ProcessUsage::operator+=(const ProcessUsage& other) {
  cpuSeconds += other.cpuSeconds;
  rssMiB += other.rssMiB;
  hwmMiB += other.hwmMiB;
  pssMiB += other.pssMiB;
  return *this;
}

}  // namespace marvisto::bench
