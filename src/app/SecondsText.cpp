/*
 * Formats seconds through a 32-byte buffer, in which snprintf truncates longer text.
 */
#include "app/SecondsText.h"

#include <cstdio>

namespace marvisto {

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

}  // namespace marvisto
