#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"
#include "services/UploadResponse.h"
#include "services/VersionNumber.h"

class QLabel;

namespace marvisto {

class Desktop;
class PlatformCheck;
class Preferences;
class WebClient;
class WebRequest;
struct DeploymentSettings;

// Asks the version service for the latest published version at start (desktop only) and tells
// the app when a newer one exists, or when this is the first run after an update. Nothing it
// meets on the way (no network, a bad reply) is put in front of the user: it is logged as a warning.
class VersionChecker : public engine::Component {
 public:
  static constexpr const char* endpointPath = "/marvisto/api/version.php";
  static constexpr const char* updatePagePath = "/marvisto/getupdate.php";
  static constexpr const char* readyToUpdateKey = "readyToUpdate";

  VersionChecker(WebClient& client, Preferences& preferences, Desktop& desktop, const PlatformCheck& platformCheck,
                 const DeploymentSettings& settings, std::string appVersion);

  void Start() override;

  void CheckForUpdate();
  void DisplayAvailableUpdate();
  void OpenUpdatePage();
  // While the check started by CheckForUpdate waits for its reply.
  bool Checking() const { return check.Running(); }

  QLabel* updatePanelHeaderText = nullptr;
  engine::Event<> OnUpdateFound;
  engine::Event<> OnUpdated;
  // The version endpoint's address; empty while no web service host is set.
  const std::string URL;

 private:
  engine::Routine RequestVersionCheck();
  engine::Routine WaitForUpdateResponse(std::shared_ptr<WebRequest> request);
  std::optional<UploadResponse> ReadReply(const WebRequest& request) const;
  std::optional<VersionNumber> ParseVersion(const std::string& text) const;

  WebClient& client;
  Preferences& preferences;
  Desktop& desktop;
  const PlatformCheck& platformCheck;
  std::string updatePage;
  std::string appVersion;
  engine::RoutineHandle check;
};

}  // namespace marvisto
