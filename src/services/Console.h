#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/log/Log.h"
#include "platform/log/LogKind.h"

namespace marvisto {

// Collects every message written to the log, for a window that shows them on request, coloured
// by kind. The back-quote key shows and hides it, except while the user types in a text field.
class Console : public engine::Component {
 public:
  struct LogEntry {
    std::string message;
    std::string stackTrace;
    LogKind type = LogKind::Message;
  };
  struct Colour {
    int red = 255;
    int green = 255;
    int blue = 255;
    bool operator==(const Colour&) const = default;
  };

  static constexpr int toggleKey = 96;
  static constexpr const char* clearLabel = "Clear";
  static constexpr const char* clearTooltip = "Clear the contents of the console.";
  static constexpr const char* collapseLabel = "Collapse";
  static constexpr const char* collapseTooltip = "Hide repeated messages.";

  Console();
  ~Console() override;

  void OnDisable() override;

  void AddLogEntry(const std::string& message, const std::string& stackTrace, LogKind type);
  void ToggleConsole();
  // A key went down; true when it toggled the console.
  bool HandleKeyDown(int key, bool typingInTextField);
  void Clear();
  void SetCollapse(bool value);

  // What the window lists: with collapse on, a message equal to the one before it is left out.
  std::vector<const LogEntry*> VisibleEntries() const;
  static Colour ColourOf(LogKind type);

  bool Shown() const { return show; }
  bool Collapsed() const { return collapse; }
  const std::vector<LogEntry>& Entries() const { return entries; }

  // Raised after anything the window shows has changed.
  engine::Event<> onChanged;

 private:
  std::vector<LogEntry> entries;
  bool show = false;
  bool collapse = false;
  std::optional<Log::ListenerId> listener;
};

}  // namespace marvisto
