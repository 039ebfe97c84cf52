#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

class QLabel;

namespace marvisto {

// Shows the running version, with one leading "v", in its text widgets.
class VersionInfo : public engine::Component {
 public:
  VersionInfo(std::string appVersion, std::vector<QLabel*> texts);

  void Start() override;

  static std::string WithLeadingV(const std::string& version);

  std::string Version;

 private:
  std::string appVersion;
  std::vector<QLabel*> texts;
};

}  // namespace marvisto
