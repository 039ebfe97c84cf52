#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "services/ShareData.h"

class QLineEdit;
class QWidget;

namespace marvisto {

class Cuevane;
class EditorUIControl;
class PlatformCheck;
class ShareService;
class WWWFileUploadHandler;
struct DeploymentSettings;

// Shares the open presentation: by e-mail through the app's mailer from the share panel, or as a
// link from the upload service (the phone's way, and the desktop's "Share as link"). It shows the
// outcome in the modal panel once, in its frame step while it is enabled.
class ShareCuevaneController : public engine::Component {
 public:
  enum class ShareState { Idle = 0, Succeeded = 1, Failed = 2 };
  using DocumentSource = std::function<std::shared_ptr<Cuevane>()>;

  static constexpr const char* MatchEmailPattern =
      R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z0-9]+[\w-]+\.)+[a-zA-Z]{1}[a-zA-Z0-9-]{1,23})$)";
  // The longest address mail systems carry; longer text never reaches the pattern.
  static constexpr std::size_t longestEmailAddress = 254;
  static constexpr const char* emailNotSetUpMessage = "Sharing by e-mail is not set up on this computer.";

  ShareCuevaneController(WWWFileUploadHandler& uploadHandler, const DeploymentSettings& settings,
                         std::filesystem::path tempPath, const PlatformCheck& platformCheck);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void ActivatePanel();
  void Share();
  void ShareLink();

  static bool IsValidEmail(const std::optional<std::string>& text);
  // The persistent data folder's "temp".
  static std::filesystem::path TempPathIn(const std::filesystem::path& persistentDataFolder);

  ShareState State() const { return state; }

  // The owner of the open document.
  DocumentSource cuevaneController;
  QLineEdit* emailAddressField = nullptr;
  QLineEdit* messageField = nullptr;
  QWidget* sharePanel = nullptr;
  EditorUIControl* editorUIControl = nullptr;

  engine::Event<> onEnabled;
  engine::Event<> onDisabled;
  engine::Event<ShareData> onShareComplete;

 private:
  enum class ShareKind { Email, Link };

  void DeleteTemporaryFiles() const;
  std::shared_ptr<Cuevane> Document() const;
  void Start(ShareKind kind, const std::shared_ptr<Cuevane>& document, ShareService& service,
             const std::string& to);
  void OnShareDone(bool success);
  void ShowFailure();
  void ShowSuccess();
  void RaiseShareComplete(bool success);
  void ShowMessage(const std::string& message) const;
  std::string AddressText() const;
  bool EmailSetUp() const;

  WWWFileUploadHandler& uploadHandler;
  const DeploymentSettings& settings;
  std::filesystem::path tempPath;
  const PlatformCheck& platformCheck;
  ShareState state = ShareState::Idle;
  ShareKind kind = ShareKind::Email;
  int sharedCollectionCount = 0;
  std::string sharedFileName;
  std::string sharedLink;
};

}  // namespace marvisto
