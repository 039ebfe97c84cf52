#pragma once

#include <string>
#include <vector>

#include "LockstepScript.h"

namespace marvisto::bench {

// What a viewer of several screens saw: in each picture, the frame every screen showed, and when
// each step of the script was taken. Kept as text so a child process can hand it over in a file.
class LockstepLog {
 public:
  struct Picture {
    double wallSeconds;
    std::vector<int> frames;
  };
  struct Cue {
    double wallSeconds;
    LockstepScript::Kind kind;
    double value;
  };

  void AddPicture(double wallSeconds, std::vector<int> frames) { pictures.push_back({wallSeconds, std::move(frames)}); }
  void AddCue(double wallSeconds, const LockstepScript::Step& step) {
    cues.push_back({wallSeconds, step.kind, step.value});
  }

  const std::vector<Picture>& Pictures() const { return pictures; }
  const std::vector<Cue>& Cues() const { return cues; }

  // Throws std::runtime_error when the file cannot be written or read.
  void Save(const std::string& path) const;
  static LockstepLog Load(const std::string& path);

 private:
  std::vector<Picture> pictures;
  std::vector<Cue> cues;
};

}  // namespace marvisto::bench
