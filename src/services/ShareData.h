#pragma once

#include <string>

namespace marvisto {

// What one finished e-mail share reports.
struct ShareData {
  int markCollectionCount = 0;
  std::string fileName;
  std::string sharedTo;
  bool success = false;
};

}  // namespace marvisto
