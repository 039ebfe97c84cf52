/*
 * Declares the Qt-backed Desktop, which keeps no state between calls.
 */
#pragma once

#include "platform/sys/Desktop.h"

namespace marvisto {

class SystemDesktop : public Desktop {
 public:
  bool OpenUrl(const std::string& url) override;
  void CopyToClipboard(const std::string& text) override;
};

}  // namespace marvisto
