/*
 * Turns a log into lines of text and back, one line per entry with a tag first and then the wall
 * time. Cues are written before pictures, so only the wall times relate the two kinds after
 * loading.
 */
#include "LockstepLog.h"

#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace marvisto::bench {

void LockstepLog::Save(const std::string& path) const {
  std::ofstream out(path);
  // Seventeen significant digits bring a double back exactly; the default six would turn 12345.678
  // into 12345.7.
  out << std::setprecision(17);
  for (const Cue& cue : cues) out << "c " << cue.wallSeconds << " " << static_cast<int>(cue.kind) << " " << cue.value << "\n";
  for (const Picture& picture : pictures) {
    out << "p " << picture.wallSeconds;
    for (const int frame : picture.frames) out << " " << frame;
    out << "\n";
  }
  if (!out) throw std::runtime_error("could not write " + path);
}

LockstepLog LockstepLog::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("could not read " + path);
  LockstepLog log;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string tag;
    double wall = 0;
    fields >> tag >> wall;
    if (tag == "c") {
      int kind = 0;
      double value = 0;
      fields >> kind >> value;
      log.cues.push_back({wall, static_cast<LockstepScript::Kind>(kind), value});
      continue;
    }
    std::vector<int> frames;
    // The end of the line ends the list, so "p 1.5 30 30 31" loads as wall time 1.5 with three
    // frames.
    for (int frame = 0; fields >> frame;) frames.push_back(frame);
    log.pictures.push_back({wall, std::move(frames)});
  }
  return log;
}

}  // namespace marvisto::bench
