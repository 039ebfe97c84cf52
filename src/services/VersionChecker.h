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
// the app when a newer one exists, or when this is the first run after an update. Nothing the
// check at start meets on the way (no network, a bad reply) is put in front of the user: it is
// logged as a warning. A check the user asks for says its outcome, whatever it is.
class VersionChecker : public engine::Component {
 public:
  static constexpr const char* endpointPath = "/marvisto/api/version.php";
  static constexpr const char* updatePagePath = "/marvisto/getupdate.php";
  static constexpr const char* readyToUpdateKey = "readyToUpdate";
  static constexpr const char* notSetUpMessage = "The version check is not set up on this computer.";
  static constexpr const char* unreachableMessage = "Could not reach the update service.";
  static constexpr const char* unreadableMessage = "The update service's answer could not be read.";
  static constexpr const char* upToDateMessage = "Marvisto is up to date.";

  VersionChecker(WebClient& client, Preferences& preferences, Desktop& desktop, const PlatformCheck& platformCheck,
                 const DeploymentSettings& settings, std::string appVersion);

  void Start() override;

  void CheckForUpdate();
  void DisplayAvailableUpdate();
  void OpenUpdatePage();
  // The user's own check: offers a newer version, or says why there is none to offer.
  void CheckOnRequest();
  // While the check started by CheckForUpdate waits for its reply.
  bool Checking() const { return check.Running(); }
  bool CheckingOnRequest() const { return requestedCheck.Running(); }

  QLabel* updatePanelHeaderText = nullptr;
  engine::Event<> OnUpdateFound;
  engine::Event<> OnUpdated;
  // The version endpoint's address; empty while no web service host is set.
  const std::string URL;

 private:
  engine::Routine RequestVersionCheck();
  engine::Routine WaitForUpdateResponse(std::shared_ptr<WebRequest> request);
  engine::Routine AnswerRequestedCheck(std::shared_ptr<WebRequest> request);
  void OfferUpdate(const std::string& latest);
  std::optional<UploadResponse> ReadReply(const WebRequest& request) const;
  std::optional<VersionNumber> ParseVersion(const std::string& text) const;

  WebClient& client;
  Preferences& preferences;
  Desktop& desktop;
  const PlatformCheck& platformCheck;
  std::string updatePage;
  std::string appVersion;
  engine::RoutineHandle check;
  engine::RoutineHandle requestedCheck;
};

}  // namespace marvisto
