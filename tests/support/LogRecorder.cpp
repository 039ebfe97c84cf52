/*
 * Registers a log listener on construction and removes it on destruction; in between, the listener
 * appends to lines, which the queries scan.
 */
#include "support/LogRecorder.h"

#include <algorithm>

namespace marvisto {

LogRecorder::LogRecorder()
    : id(Log::AddListener([this](const std::string& message, const std::string& stackTrace, LogKind kind) {
        // The listener captures this, so it must be removed before the object goes.
        lines.push_back({message, stackTrace, kind});
      })) {}

LogRecorder::~LogRecorder() { Log::RemoveListener(id); }

// Finds text anywhere in a message or stack trace, whereas Has compares the kind and the whole
// message.
bool LogRecorder::Contains(const std::string& text) const {
  return std::any_of(lines.begin(), lines.end(), [&](const Line& line) { 
    return line.message.find(text) != std::string::npos || line.stackTrace.find(text) != std::string::npos;
  });
}

bool LogRecorder::Has(LogKind kind, const std::string& message) const {
  return std::any_of(lines.begin(), lines.end(), [&](const Line& line) { return line.kind == kind && line.message == message; });
}

int LogRecorder::Count(LogKind kind) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& line) { return line.kind == kind; }));
}

}  // namespace marvisto
