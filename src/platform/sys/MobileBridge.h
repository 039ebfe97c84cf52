#pragma once

#include <string>

namespace marvisto {

// The calls only a phone build can make. Where they are not available the product takes its
// desktop path instead.
class MobileBridge {
 public:
  virtual ~MobileBridge() = default;

  virtual bool Available() const = 0;
  // Hands a text to the system's share sheet; throws std::runtime_error where not available.
  virtual void ShareText(const std::string& subject, const std::string& text) = 0;
};

}  // namespace marvisto
