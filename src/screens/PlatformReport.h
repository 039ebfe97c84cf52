#pragma once

#include "platform/engine/Component.h"
#include "screens/PlatformCheck.h"

namespace marvisto {

// Writes the platform answers to the log when the scene starts, so every log tells what ran.
class PlatformReport : public engine::Component {
 public:
  explicit PlatformReport(const PlatformCheck& platformCheck) : platformCheck(platformCheck) {}

  void Start() override;

 private:
  const PlatformCheck& platformCheck;
};

}  // namespace marvisto
