#pragma once

#include <string>
#include <vector>

#include "platform/sys/Desktop.h"

namespace marvisto {

// Remembers what the product asked the desktop to open or copy, instead of starting a browser.
class RecordingDesktop : public Desktop {
 public:
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return opens;
  }
  void CopyToClipboard(const std::string& text) override { clipboard = text; }

  std::vector<std::string> opened;
  std::string clipboard;
  bool opens = true;
};

}  // namespace marvisto
