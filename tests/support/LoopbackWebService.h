#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/net/WebClient.h"
#include "platform/sys/DeploymentSettings.h"

namespace marvisto {

// The test command's loopback HTTPS service. A host names how the service behaves (its first
// path segment, see tests/support/loopback_web_service.py) and a tag of the running test, under
// which the service records what it received.
class LoopbackWebService {
 public:
  // While one lives, the process trusts the system's authorities only, and the service's per-run
  // certificate is as untrusted as any self-signed one.
  class WithoutExtraTrust {
   public:
    WithoutExtraTrust();
    ~WithoutExtraTrust();
    WithoutExtraTrust(const WithoutExtraTrust&) = delete;
    WithoutExtraTrust& operator=(const WithoutExtraTrust&) = delete;

   private:
    std::string saved;
  };

  // A mailer key made up for this test run.
  static const std::string& TestMailerKey();

  // Fails the running test when the service is not there.
  LoopbackWebService();

  std::string Host(const std::string& mode) const;
  // An https link to a file of the test's own, as the service serves it.
  std::string FileLink(const std::filesystem::path& file) const;
  DeploymentSettings Settings(const std::string& mode) const;
  WebClient::Config ClientConfig(int timeoutMs = 10000) const;
  // What the service received under this test's tag for that mode, oldest first.
  QJsonArray Received(const std::string& mode) const;

  // Pumps the event loop until done holds or a generous limit passes; each turn runs tick.
  static bool RunUntil(const std::function<bool()>& done, const std::function<void()>& tick = {});

 private:
  std::string base;
  std::string caFile;
  std::string tag;
};

}  // namespace marvisto
