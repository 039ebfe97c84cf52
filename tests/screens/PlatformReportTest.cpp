/*
 * Runs a report component for one frame in a scene of its own and compares the messages logged
 * meanwhile with the exact expected line. Comparing the whole list also catches a second message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "screens/PlatformReport.h"

namespace marvisto {
namespace {

std::vector<std::string> MessagesOfFirstFrame(const PlatformCheck& check) {
  std::vector<std::string> messages;
  // The callback holds a reference to the local list, so it has to be removed before the function
  // returns. Warnings and errors are filtered out.
  const auto id = Log::AddListener([&](const std::string& message, const std::string&, LogKind kind) {
    if (kind == LogKind::Message) messages.push_back(message);
  });
  engine::Scene scene("report", std::make_shared<engine::ManualClock>());
  scene.Add<PlatformReport>(check);
  scene.Tick();
  Log::RemoveListener(id);
  return messages;
}

TEST(PlatformReport, LogsBothAnswersWhenTheSceneStarts) {
  EXPECT_EQ(MessagesOfFirstFrame(PlatformCheck({RuntimePlatform::LinuxPlayer}, RuntimePlatform::LinuxPlayer)),
            std::vector<std::string>{"IsMobile? False    IsStandalone: True"});
  EXPECT_EQ(MessagesOfFirstFrame(PlatformCheck({RuntimePlatform::Android}, RuntimePlatform::Android)),
            std::vector<std::string>{"IsMobile? True    IsStandalone: False"});
}

}  // namespace
}  // namespace marvisto
