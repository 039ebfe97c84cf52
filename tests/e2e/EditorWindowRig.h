#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "app/EditorSession.h"
#include "support/ScratchFolder.h"

class QWidget;

namespace marvisto {

// The editor in a real, shown and active window with real players, and the user's ways into it.
class EditorWindowRig {
 public:
  static constexpr int deadlineMs = 20000;

  EditorWindowRig();

  // Types the path into the path field and presses Enter, as a user adds a file.
  void TypePathAndEnter(const std::string& path);
  // Adds a source and waits until the first screen shows it.
  void AddAndWaitShown(const std::string& path);
  bool WaitFor(const std::function<bool()>& condition) const;
  // Lets the engine run this many frames, so that what input set going has had its chance to show.
  bool PassFrames(int frames) const;
  // The modal panel is shown, opaque, and is what the pointer meets at its centre.
  bool MessageOnTop() const;
  QString Message() const;

  ScratchFolder scratch;
  std::unique_ptr<EditorSession> session;
};

}  // namespace marvisto
