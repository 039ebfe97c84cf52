/*
 * Keeps log messages in memory for a window and raises onChanged when entries or view settings
 * change. The constructor subscribes to the log, and either OnDisable or the destructor ends that
 * subscription. Collapsing filters only the view, so switching it off brings the repeats back.
 */
#include "services/Console.h"

namespace marvisto {

Console::Console() {
  listener = Log::AddListener([this](const std::string& message, const std::string& stackTrace, LogKind type) {
    AddLogEntry(message, stackTrace, type);
  });
}

Console::~Console() {
  if (listener) Log::RemoveListener(*listener);
}

void Console::OnDisable() {
  if (!listener) return;
  Log::RemoveListener(*listener);
  // Emptying the id keeps the destructor from removing the same listener twice.
  listener.reset();
}

void Console::AddLogEntry(const std::string& message, const std::string& stackTrace, LogKind type) {
  entries.push_back({message, stackTrace, type});
  onChanged.Invoke();
}

void Console::ToggleConsole() {
  show = !show;
  onChanged.Invoke();
}

bool Console::HandleKeyDown(int key, bool typingInTextField) {
  if (key != toggleKey || typingInTextField) return false;
  ToggleConsole();
  return true;
}

void Console::Clear() {
  entries.clear();
  onChanged.Invoke();
}

void Console::SetCollapse(bool value) {
  if (collapse == value) return;
  collapse = value;
  onChanged.Invoke();
}

std::vector<const Console::LogEntry*> Console::VisibleEntries() const {
  std::vector<const LogEntry*> visible;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    // Compares with the neighbour in the full list, so A, A, B, A shows as A, B, A. Stack trace
    // and kind are ignored.
    if (collapse && index > 0 && entries[index].message == entries[index - 1].message) continue;
    // These pointers go stale once an entry is added or the list is cleared.
    visible.push_back(&entries[index]);
  }
  return visible;
}

Console::Colour Console::ColourOf(LogKind type) {
  switch (type) {
    case LogKind::Error:
    case LogKind::Exception: return {255, 0, 0};
    case LogKind::Warning: return {255, 235, 4};
    case LogKind::Assertion:
    case LogKind::Message: return {255, 255, 255};
  }
  return {};
}

}  // namespace marvisto
