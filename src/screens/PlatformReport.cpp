/*
 * Logs a single line on start with both platform answers, each bool spelled out as a word.
 */
#include "screens/PlatformReport.h"

#include "platform/log/Log.h"

namespace marvisto {
namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void PlatformReport::Start() {
  Log::Message(std::string("IsMobile? ") + TrueFalse(platformCheck.IsMobile()) +
               "    IsStandalone: " + TrueFalse(platformCheck.IsStandalone()));
}

}  // namespace marvisto
