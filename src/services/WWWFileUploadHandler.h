#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "services/UploadResponse.h"

namespace marvisto {

class Desktop;
class MobileBridge;
class WebClient;

// Runs the web requests of sharing: uploads of a presentation's copy, and handing a shared link
// on (to the phone's share sheet, or on the desktop to the clipboard).
class WWWFileUploadHandler : public engine::Component {
 public:
  using OnResponse = std::function<void(std::optional<UploadResponse>)>;

  enum class ShareIntentKind { URL = 0 };

  static constexpr const char* shareSubject = "Check out this Marvisto collection!";

  WWWFileUploadHandler(WebClient& client, MobileBridge& bridge, Desktop& desktop);

  void Upload(const std::filesystem::path& file, OnResponse onResponse);
  void ShareIntent(ShareIntentKind kind, const std::string& text);

  WebClient& Client() { return client; }

  // The upload endpoint's full address.
  std::string URL;

 private:
  engine::Routine UploadRoutine(std::filesystem::path file, OnResponse onResponse);

  WebClient& client;
  MobileBridge& bridge;
  Desktop& desktop;
};

}  // namespace marvisto
