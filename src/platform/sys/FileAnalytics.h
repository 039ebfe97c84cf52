#pragma once

#include <filesystem>
#include <string>

#include "platform/sys/Analytics.h"

namespace marvisto {

class WebClient;

// The desktop's analytics service: each event is appended as one JSON line to a file, and posted
// to a collector when one is set.
class FileAnalytics : public Analytics {
 public:
  FileAnalytics(std::filesystem::path file, WebClient* client = nullptr, std::string collectorUrl = {});

  void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;

  static std::string JsonLine(const std::string& name, const AnalyticsParameters& parameters);

 private:
  std::filesystem::path file;
  WebClient* client;
  std::string collectorUrl;
};

}  // namespace marvisto
