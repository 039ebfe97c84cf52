#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Routine.h"
#include "services/ShareService.h"

namespace marvisto {

class WWWFileUploadHandler;

// Sends the presentation by e-mail through the app's web mailer, which posts it with the
// recipient's address and an optional message. The copy is deleted once the mailer answered.
class MailerShareService : public ShareService, public std::enable_shared_from_this<MailerShareService> {
 public:
  static constexpr const char* endpointPath = "/marvisto/api/mailer.php";

  // The handler runs the request; endpoint is the mailer's full address.
  MailerShareService(WWWFileUploadHandler& runner, std::filesystem::path tempPath, std::string endpoint,
                     std::string mailerApiKey);

  void Share(const std::shared_ptr<Cuevane>& document, const std::string& to, OnDone onDone) override;

  std::string message;

 private:
  static engine::Routine WWWRequest(std::shared_ptr<MailerShareService> self, std::string to,
                                    std::filesystem::path file, OnDone completion);

  WWWFileUploadHandler& runner;
  std::filesystem::path tempPath;
  std::string endpoint;
  std::string mailerApiKey;
};

}  // namespace marvisto
