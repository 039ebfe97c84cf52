#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <optional>

#include "services/ShareService.h"
#include "services/UploadResponse.h"

namespace marvisto {

class WWWFileUploadHandler;

// Uploads the presentation to the app's web service and hands the link it answers with on. The
// uploaded copy stays in the temporary folder until the next start.
class UploadShareService : public ShareService, public std::enable_shared_from_this<UploadShareService> {
 public:
  static constexpr const char* endpointPath = "/marvisto/api/cvnupload.php";

  explicit UploadShareService(WWWFileUploadHandler& uploadHandler, std::filesystem::path tempPath);

  void Share(const std::shared_ptr<Cuevane>& document, const std::string& to, OnDone onDone) override;

  // Only an http or https address is handed on as a link.
  static bool IsWebLink(const std::string& text);

  // Told the link before onDone(true).
  std::function<void(const std::string& link)> onLinkShared;

 private:
  void HandleResponse(const std::optional<UploadResponse>& response, const OnDone& onDone);

  WWWFileUploadHandler& uploadHandler;
  std::filesystem::path tempPath;
};

}  // namespace marvisto
