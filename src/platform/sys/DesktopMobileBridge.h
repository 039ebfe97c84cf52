#pragma once

#include "platform/sys/MobileBridge.h"

namespace marvisto {

// The desktop build's bridge: nothing is available.
class DesktopMobileBridge : public MobileBridge {
 public:
  bool Available() const override { return false; }
  void ShareText(const std::string& subject, const std::string& text) override;
};

}  // namespace marvisto
