/*
 * Keeps one description per player of how it decodes, and sums up the distinct ones. A report that
 * changes the summary is logged; forgetting a player logs nothing, so its effect shows in the log
 * at the next report.
 */
#include "platform/media/VideoDecoding.h"

#include <filesystem>
#include <map>
#include <set>

#include "platform/log/Log.h"

namespace marvisto {
namespace {

// The player's address serves only as a key and is not dereferenced.
std::map<const void*, std::string>& Decoders() {
  static std::map<const void*, std::string> decoders;
  return decoders;
}

// The summary the log last gave.
std::string& Logged() {
  static std::string logged;
  return logged;
}

std::string Described(std::string_view decoder) {
  if (decoder.empty() || decoder == "no") return "software";
  return "hardware (" + std::string(decoder) + ")";
}

void LogWhenChanged() {
  const std::string summary = VideoDecoding::Summary();
  if (summary.empty() || summary == Logged()) return;
  Logged() = summary;
  Log::Message("Video decoding: " + summary);
}

}  // namespace

bool VideoDecoding::DeviceOffered() {
  static const bool offered = [] {
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) return true;
    // With the error code given, a missing directory yields an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
      if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
  }();
  return offered;
}

void VideoDecoding::Report(const void* player, std::string_view decoder) {
  Decoders()[player] = Described(decoder);
  LogWhenChanged();
}

void VideoDecoding::Forget(const void* player) { Decoders().erase(player); }

std::string VideoDecoding::Summary() {
  // The set drops duplicates and sorts, so the same mix of decoders gives the same text whichever
  // player reported first.
  std::set<std::string> kinds;
  for (const auto& [player, kind] : Decoders()) kinds.insert(kind);
  std::string summary;
  for (const std::string& kind : kinds) summary += (summary.empty() ? "" : " and ") + kind;
  return summary;
}

}  // namespace marvisto
